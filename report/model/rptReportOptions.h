#pragma once
// What a report says about itself: its report options, stored with the report and replaced only by
// copying.

#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/StringList.h"

#include <memory>
#include <string>

namespace gui {
class TPicture;
}

namespace report {

class TrptReport;

class TrptReportOptions : public classes::TPersistent {
public:
    // report: the owning report, whose errors and events the options use (may be null).
    explicit TrptReportOptions(TrptReport* report = nullptr);
    ~TrptReportOptions() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Copies the published options of another report options object (the connection name without its
    // look-up); anything else is ignored.
    void Assign(const classes::TPersistent* source) override;
    // Empties the connection, initialisation string, name and passwords; unless InfoOnly also the
    // author, description, picture and version and makes the dates the current time.
    void Clear();
    // True for an empty password or the one accepted before; otherwise asks for it in the password
    // window. A wrong or cancelled one adds "Invalid password" to the report's errors, reports them and
    // gives false.
    bool CheckPassword();

    const std::string& ConnectionName() const { return connectionName_; }
    // Stores the name; a name given while the report has OnConnectionString is looked up in the
    // registry's connection keys, and every string found goes to the event.
    void SetConnectionName(const std::string& name);
    // The password last accepted; a template saved with the current one is not asked for it again.
    const std::string& PreviousPassword() const { return previousPassword_; }
    void SetPreviousPassword(std::string password) { previousPassword_ = std::move(password); }
    rtl::TStringList* Description() const { return description_.get(); }
    gui::TPicture* Picture() const { return picture_.get(); }
    void SetPicture(gui::TPicture* picture);
    TrptReport* Report() const { return report_; }

    std::string Author;
    bool Compressed = false;
    double CreateDate = 0;
    std::string InitString;
    std::string Name;
    double LastChange = 0;
    std::string Password;
    std::string VersionBuild;
    std::string VersionMajor;
    std::string VersionMinor;
    std::string VersionRelease;
    // Not published: the report is loaded only for its information.
    bool InfoOnly = false;

private:
    TrptReport* report_;
    std::string connectionName_;
    std::unique_ptr<rtl::TStringList> description_;
    std::unique_ptr<gui::TPicture> picture_;
    std::string previousPassword_;
};

}  // namespace report
