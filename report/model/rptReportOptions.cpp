/*
 * Keeps a report's descriptive data, asks for its password and turns a connection name into
 * connection strings. The published properties travel through StaticClass and Assign, while the
 * accepted password and InfoOnly stay outside both. CheckPassword remembers what it accepted, so
 * that one password is asked for once, and Clear forgets it. The owning report is needed only for
 * passing on errors and connection strings; without one the options still work as plain data.
 */
#include "report/model/rptReportOptions.h"

#include "platform/gui/graphics/Picture.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Clock.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/windows/rptPasswordWindow.h"
#include "report/model/windows/rptWindows.h"

#include <array>

namespace report {

namespace {

constexpr const char* kConnectionsKey = "\\Software\\Zazi Zazarev\\Connections";

}  // namespace

TrptReportOptions::TrptReportOptions(TrptReport* report)
    : report_(report), description_(std::make_unique<rtl::TStringList>()),
      picture_(std::make_unique<gui::TPicture>(this))
{
    // One reading of the clock serves both, so a new report's two dates are exactly equal.
    CreateDate = LastChange = rtl::Now();
}

TrptReportOptions::~TrptReportOptions() = default;

const classes::TClassInfo& TrptReportOptions::StaticClass()
{
    using O = TrptReportOptions;
    // ConnectionName is published with its setter, so setting it through this table also runs the
    // registry look-up, unlike Assign.
    static const classes::TClassInfo info("TrptReportOptions", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<O>(c)
            .Property("Author", &O::Author)
            .Property("Compressed", &O::Compressed).Default(0)
            .Property("ConnectionName", &O::ConnectionName, &O::SetConnectionName)
            .Property("CreateDate", classes::DateTimeType(), &O::CreateDate)
            .Property("Description", &O::Description)
            .Property("InitString", &O::InitString)
            .Property("Name", &O::Name)
            .Property("LastChange", classes::DateTimeType(), &O::LastChange)
            .Property("Password", &O::Password)
            .Property("Picture", &O::Picture, &O::SetPicture)
            .Property("VersionBuild", &O::VersionBuild)
            .Property("VersionMajor", &O::VersionMajor)
            .Property("VersionMinor", &O::VersionMinor)
            .Property("VersionRelease", &O::VersionRelease);
    });
    return info;
}

void TrptReportOptions::Assign(const classes::TPersistent* source)
{
    // The cast gives null for a null source as well as for one of another class, so both leave the
    // options untouched.
    const auto* options = dynamic_cast<const TrptReportOptions*>(source);
    if (!options || options == this)
        return;
    Author = options->Author;
    Compressed = options->Compressed;
    connectionName_ = options->connectionName_;
    CreateDate = options->CreateDate;
    description_->Assign(*options->description_);
    InitString = options->InitString;
    Name = options->Name;
    LastChange = options->LastChange;
    Password = options->Password;
    picture_->Assign(options->picture_.get());
    VersionBuild = options->VersionBuild;
    VersionMajor = options->VersionMajor;
    VersionMinor = options->VersionMinor;
    VersionRelease = options->VersionRelease;
}

void TrptReportOptions::Clear()
{
    if (!InfoOnly) {
        Author.clear();
        Compressed = false;
        CreateDate = LastChange = rtl::Now();
        description_->Clear();
        picture_->Assign(nullptr);
        VersionBuild.clear();
        VersionMajor.clear();
        VersionMinor.clear();
        VersionRelease.clear();
    }
    // Written to the field, not through SetConnectionName. The accepted password goes too, so a
    // password set later is asked for even if it is the same one.
    connectionName_.clear();
    InitString.clear();
    Name.clear();
    Password.clear();
    previousPassword_.clear();
}

void TrptReportOptions::SetPicture(gui::TPicture* picture)
{
    picture_->Assign(picture);
}

bool TrptReportOptions::CheckPassword()
{
    // With "abc" accepted once, later calls return here; when Password becomes "abd" the two
    // differ and the window is shown again.
    if (Password.empty() || Password == previousPassword_)
        return true;
    std::string entered;
    const std::unique_ptr<TrptPasswordWindow> window = CreatePasswordWindow();
    // No window at all counts as a refusal, just like a cancelled or mistyped entry.
    if (window && window->Execute(entered) && entered == Password) {
        previousPassword_ = Password;
        return true;
    }
    if (report_) {
        report_->Errors().Add(rptGetResources().Get("Invalid password"));
        report_->ReportErrors();
    }
    return false;
}

void TrptReportOptions::SetConnectionName(const std::string& name)
{
    // Stored before the tests, so the name is kept even when no look-up follows.
    connectionName_ = name;
    if (name.empty() || !report_ || !report_->OnConnectionString)
        return;
    // The order matters to the handler: machine before user, and the plain key before the one
    // ending in VIZ. The loop does not stop at a hit, so one name can raise the event up to four
    // times, and a handler that keeps just one string ends with the last.
    const std::array<std::pair<win::HKEY, std::string>, 4> keys = {{
        {win::HKEY_LOCAL_MACHINE, kConnectionsKey},
        {win::HKEY_CURRENT_USER, kConnectionsKey},
        {win::HKEY_LOCAL_MACHINE, std::string(kConnectionsKey) + "VIZ"},
        {win::HKEY_CURRENT_USER, std::string(kConnectionsKey) + "VIZ"},
    }};
    for (const auto& [root, key] : keys) {
        win::TRegistry registry;
        registry.SetRootKey(root);
        if (!registry.OpenKeyReadOnly(key))
            continue;
        const win::TRegDataType type = registry.GetDataType(name);
        // Values that are not strings are passed over here, before ReadString is asked for them.
        if (type != win::rdString && type != win::rdExpandString)
            continue;
        const std::string value = registry.ReadString(name);
        if (!value.empty())
            report_->OnConnectionString(value);
    }
}

}  // namespace report
