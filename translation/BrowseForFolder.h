#pragma once
// TtrBrowseForFolder: the settings of the system's folder browser (root folder, options, caption,
// title, events) and the selected folder, with the folder's identity as the shell parses it. Tied to a
// translation component, it makes that component carry every dialog text, the browser's among them.
// No operation shows the browser: the settings are stored, and the selected folder is what code sets.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/services/Shell.h"

#include <cstdint>
#include <optional>
#include <string>

namespace translation {

class TtrCustomLang;

enum TBIFlag : std::uint8_t {
    BrowseForComputer, BrowseForPrinter, BrowseIncludeFiles, BrowseIncludeURLs, DontGoBelowDomain, EditBox,
    NewDialogStyle, ReturnFSAncestors, ReturnOnlyFSDirs, Shareable, StatusText, Validate
};
using TBIFlags = std::uint16_t;  // bit 1 << TBIFlag
const classes::TTypeInfo& BIFlagsType();

// The shell's special folders, by name in alphabetical order.
enum TCSIDL : std::uint8_t {
    csAdminTools, csAltStartup, csAppData, csBitBucket, csCommonAdminTools, csCommonAltStartup, csCommonAppData,
    csCommonDesktopDir, csCommonDocuments, csCommonFavorites, csCommonPrograms, csCommonStartMenu,
    csCommonStartup, csCommonTemplates, csControls, csCookies, csDesktop, csDesktopDir, csDrives, csFavorites,
    csFonts, csHistory, csInternet, csInternetCache, csLocalAppData, csMyPictures, csNetHood, csNetwork,
    csPersonal, csPrintHood, csPrinters, csProfile, csProgram_Files, csProgram_Files_Common, csPrograms, csRecent,
    csSendTo, csStartMenu, csStartup, csSystemDir, csTemplates, csWindowsDir
};
constexpr int kSpecialFolderCount = 42;
const classes::TTypeInfo& CSIDLType();
// The shell's number of a special folder.
int CsidlNumber(TCSIDL folder);

using TSelectionChangedEvent = rtl::Method<void(classes::TObject* sender, const std::string& folder)>;
using TValidateFailedEvent = rtl::Method<void(classes::TObject* sender, const std::string& text, bool& accept)>;

class TtrBrowseForFolder : public classes::TComponent {
public:
    explicit TtrBrowseForFolder(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool CanCreateSpecialFolder() const { return canCreateSpecialFolder_; }
    void SetCanCreateSpecialFolder(bool value) { canCreateSpecialFolder_ = value; }
    const std::string& DialogCaption() const { return dialogCaption_; }
    void SetDialogCaption(const std::string& value) { dialogCaption_ = value; }
    TBIFlags Flags() const { return flags_; }
    void SetFlags(TBIFlags value) { flags_ = value; }
    TCSIDL RootFolder() const { return rootFolder_; }
    void SetRootFolder(TCSIDL value) { rootFolder_ = value; }
    TtrCustomLang* trLingua() const { return trLingua_; }
    // A translation component given takes every dialog text (NeedAllDlgs); untying leaves it so.
    void SettrLingua(TtrCustomLang* value);
    const std::string& SelectedDir() const { return selectedDir_; }
    // Another path replaces the held folder identity by the new path's; none when it names no folder.
    void SetSelectedDir(const std::string& value);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }

    // The identity of SelectedDir; none when it names no existing folder.
    const std::optional<win::FolderIdentity>& SelectedFolder() const { return selectedFolder_; }

    classes::TNotifyEvent OnShow;
    TSelectionChangedEvent OnSelectionChanged;
    TValidateFailedEvent OnValidateFailed;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    bool canCreateSpecialFolder_ = false;
    std::string dialogCaption_;
    TBIFlags flags_ = (1u << ReturnFSAncestors) | (1u << ReturnOnlyFSDirs);
    TCSIDL rootFolder_ = csDesktop;
    TtrCustomLang* trLingua_ = nullptr;
    std::string selectedDir_;
    std::string title_;
    std::optional<win::FolderIdentity> selectedFolder_;
};

}  // namespace translation
