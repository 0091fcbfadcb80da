/*
 * Describes a folder-browser component to the run-time type system and keeps its stored state
 * consistent. The set and enum types built here carry the names under which StaticClass publishes
 * the properties, and their order follows the enums in the header. Most setters just store a
 * value. Changing the selected path also parses it into a folder identity, and tying a translation
 * component registers for its removal, so that Notification can clear the pointer.
 */
#include "translation/BrowseForFolder.h"

#include "translation/Lang.h"

namespace translation {

namespace {

// Indexed by TCSIDL, so the values stand in the order of that enum's names and not in numeric
// order. For example, csDesktop has ordinal 16 and yields 0x00. A name added or moved in the enum
// needs the same change here.
constexpr int kCsidlNumbers[kSpecialFolderCount] = {
    0x30, 0x1D, 0x1A, 0x0A, 0x2F, 0x1E, 0x23, 0x19, 0x2E, 0x1F, 0x17, 0x16, 0x18, 0x2D, 0x03, 0x21, 0x00,
    0x10, 0x11, 0x06, 0x14, 0x22, 0x01, 0x20, 0x1C, 0x27, 0x13, 0x12, 0x05, 0x1B, 0x04, 0x28, 0x26, 0x2B,
    0x02, 0x08, 0x09, 0x0B, 0x07, 0x25, 0x15, 0x24};

const classes::TTypeInfo& SelectionChangedEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, const std::string&)>("TSelectionChangedEvent");
    return type;
}

const classes::TTypeInfo& ValidateFailedEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, const std::string&, bool&)>("TValidateFailedEvent");
    return type;
}

}  // namespace

const classes::TTypeInfo& BIFlagsType()
{
    // A name's position is its bit in TBIFlags: EditBox is the sixth name, so it has ordinal 5 and
    // bit 1 << 5. Keep the order equal to TBIFlag.
    static const classes::TTypeInfo element = classes::EnumType(
        "TBIFlag", {"BrowseForComputer", "BrowseForPrinter", "BrowseIncludeFiles", "BrowseIncludeURLs",
                    "DontGoBelowDomain", "EditBox", "NewDialogStyle", "ReturnFSAncestors", "ReturnOnlyFSDirs",
                    "Shareable", "StatusText", "Validate"});
    static const classes::TTypeInfo type = classes::SetType("TBIFlags", element);
    return type;
}

const classes::TTypeInfo& CSIDLType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TCSIDL", {"csAdminTools", "csAltStartup", "csAppData", "csBitBucket", "csCommonAdminTools",
                   "csCommonAltStartup", "csCommonAppData", "csCommonDesktopDir", "csCommonDocuments",
                   "csCommonFavorites", "csCommonPrograms", "csCommonStartMenu", "csCommonStartup",
                   "csCommonTemplates", "csControls", "csCookies", "csDesktop", "csDesktopDir", "csDrives",
                   "csFavorites", "csFonts", "csHistory", "csInternet", "csInternetCache", "csLocalAppData",
                   "csMyPictures", "csNetHood", "csNetwork", "csPersonal", "csPrintHood", "csPrinters", "csProfile",
                   "csProgram_Files", "csProgram_Files_Common", "csPrograms", "csRecent", "csSendTo",
                   "csStartMenu", "csStartup", "csSystemDir", "csTemplates", "csWindowsDir"});
    return type;
}

int CsidlNumber(TCSIDL folder)
{
    // No range check is made, so folder must be one of the declared enumerators.
    return kCsidlNumbers[folder];
}

TtrBrowseForFolder::TtrBrowseForFolder(classes::TComponent* owner) : classes::TComponent(owner) {}

const classes::TClassInfo& TtrBrowseForFolder::StaticClass()
{
    using B = TtrBrowseForFolder;
    // The defaults given here must agree with the member initialisers in the header. For Flags
    // that is bits 7 and 8, 0x80 | 0x100 = 0x180.
    static const classes::TClassInfo info("TtrBrowseForFolder", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createComponent = [](classes::TComponent* owner) { return new TtrBrowseForFolder(owner); };
        classes::ClassBuilder<B>(c)
            .Property("CanCreateSpecialFolder", &B::CanCreateSpecialFolder, &B::SetCanCreateSpecialFolder).Default(0)
            .Property("DialogCaption", &B::DialogCaption, &B::SetDialogCaption)
            .Property("Flags", BIFlagsType(), &B::Flags, &B::SetFlags)
                .Default((1 << ReturnFSAncestors) | (1 << ReturnOnlyFSDirs))
            .Property("RootFolder", CSIDLType(), &B::RootFolder, &B::SetRootFolder).Default(csDesktop)
            .Property("trLingua", &B::trLingua, &B::SettrLingua)
            .Property("SelectedDir", &B::SelectedDir, &B::SetSelectedDir)
            .Property("Title", &B::Title, &B::SetTitle)
            .Property("OnShow", classes::NotifyEventType(), &B::OnShow)
            .Property("OnSelectionChanged", SelectionChangedEventType(), &B::OnSelectionChanged)
            .Property("OnValidateFailed", ValidateFailedEventType(), &B::OnValidateFailed);
    });
    return info;
}

void TtrBrowseForFolder::SettrLingua(TtrCustomLang* value)
{
    // Giving the same component again must not cancel its notification, so the old one is released
    // just when it differs.
    if (trLingua_ && trLingua_ != value)
        RemoveFreeNotification(trLingua_);
    trLingua_ = value;
    if (!value)
        return;
    FreeNotification(value);
    value->SetNeedAllDlgs(true);
}

void TtrBrowseForFolder::SetSelectedDir(const std::string& value)
{
    if (value == selectedDir_)
        return;
    selectedDir_ = value;
    // Cleared before parsing, so that a parse that throws cannot leave the old folder's identity
    // beside the new path.
    selectedFolder_.reset();
    selectedFolder_ = win::ParseFolderPath(value);
}

void TtrBrowseForFolder::Notification(classes::TComponent* component, classes::TOperation operation)
{
    classes::TComponent::Notification(component, operation);
    // The component is going away, so the pointer is dropped before it can dangle. Other
    // components' removals leave the tie alone.
    if (operation == classes::TOperation::Remove && component == trLingua_)
        trLingua_ = nullptr;
}

}  // namespace translation
