/*
 * Keeps the library's texts, button icons, language list and HTML Help entry point for the whole
 * process. InitializeResources loads the help module and feeds the built-in string table to the
 * one TrptResources object, which rptGetResources makes on first request; FinalizeResources gives
 * both up. A table that reads without error merges into the texts already there, and the script
 * engine's messages are then sent on to the scripts. Texts are stored wide and turned into the
 * current code page when asked for, while the object and preview icon lists are filled from packed
 * strips on first use.
 */
#include "report/model/rptRes.h"

#include "platform/classes/Persistent.h"
#include "platform/classes/Resources.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Modules.h"
#include "report/model/detail/Units.h"
#include "report/model/rptReportScript.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptGraphicUtils.h"
#include "report/model/xml/rptGZip.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace report {

namespace {

constexpr std::string_view kStringTable = "REPORTSTRINGS";
constexpr win::UINT HH_DISPLAY_TOC = 1;
using HtmlHelpProc = win::HWND (*)(win::HWND caller, const char* file, win::UINT command, std::uintptr_t data);

// The help pages of the library's windows.
constexpr std::pair<std::string_view, std::string_view> kHelpTopics[] = {
    {"TrptDesignerForm", "Designer.htm"},
    {"TrptOptionsEditor", "Designer_options.htm"},
    {"TrptReportEditorForm", "Report_options.htm"},
    {"TrptPageEditorForm", "Page_options.htm"},
    {"TrptCrossEditorForm", "Cross_tab_reports.htm"},
    {"TrptChartEditorForm", "Diagrams.htm"},
    {"TrptSyntaxMemo", "Script.htm"},
    {"TrptDialogPage", "Dialogue_forms.htm"},
    {"TrptDialogComponent", "Data_access_components.htm"},
    {"TrptVarEditorForm", "Variables.htm"},
    {"TrptHighlightEditorForm", "Conditional_highlighting.htm"},
    {"TrptSysMemoEditorForm", "Inserting_aggregate_function.htm"},
    {"TrptFormatEditorForm", "Values_formatting.htm"},
    {"TrptGroupEditorForm", "Report_with_groups.htm"},
    {"TrptPictureEditorForm", "Picture_object.htm"},
    {"TrptMemoEditorForm", "Text_object.htm"},
    {"TrptSQLEditorForm", "TrptADOQuery.htm"},
};

// XML files beside the program that are no languages.
constexpr std::string_view kNotLanguages[] = {"wizstyle.xml", "users.xml", "config.xml", "schedule.xml"};

// The mutex guards these fields, not what callers do with the TrptResources object once they have
// it. It is not recursive, so code that holds it must not call rptGetResources or rptDisplayHHelp,
// which lock it again.
struct ResourcesData {
    std::mutex mutex;
    std::unique_ptr<TrptResources> resources;
    win::HMODULE htmlHelpModule = nullptr;
    HtmlHelpProc htmlHelp = nullptr;
};

ResourcesData& ResourcesState()
{
    static ResourcesData state;
    return state;
}

}  // namespace

// rptGetResources runs this constructor with the mutex held, so nothing called from here may ask
// for the resources.
TrptResources::TrptResources()
    : disabledButtonIcons_(std::make_unique<gui::TImageList>(16, 16)),
      mainButtonIcons_(std::make_unique<gui::TImageList>(16, 16)),
      objectIcons_(std::make_unique<gui::TImageList>(16, 16)),
      previewButtonIcons_(std::make_unique<gui::TImageList>(16, 16)),
      wizardIcons_(std::make_unique<gui::TImageList>(32, 32))
{
    // Set before the first Add, because Add and Get look names up with Find, which relies on the
    // sorted order.
    names_.SetSorted(true);
    languageNames_.SetSorted(true);
    BuildLanguagesList();
}

TrptResources::~TrptResources() = default;

namespace {

// A strip packed as the program's gzip container; none when the program does not carry the resource.
std::unique_ptr<gui::TBitmap> PackedStrip(std::string_view resource)
{
    const std::optional<std::string_view> packed = classes::FindResource(resource, classes::RT_RCDATA);
    if (!packed)
        return nullptr;
    rtl::TStringStream source{std::string(*packed)};
    rtl::TMemoryStream unpacked;
    rptGZipDecompress(source, unpacked);
    // Unpacking leaves the position behind the last byte written, and the bitmap is read from the
    // current position.
    unpacked.SetPosition(0);
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->LoadFromStream(unpacked);
    return bitmap;
}

// Cuts the strip into 16 by 16 images. Without clear the images already in the list stay.
void AddStrip(gui::TImageList& list, gui::TBitmap& bitmap, bool clear)
{
    if (clear)
        list.Clear();
    rptSliceImageStrip(bitmap, 16, 16, nullptr, list);
}

}  // namespace

// An empty list is filled from the packed strip; one that already holds images, for instance from
// SetObjectIcons, is returned as it is. Without the resource the list stays empty and the next
// call looks again. The list remains owned by this object.
gui::TImageList* TrptResources::ObjectIcons()
{
    if (objectIcons_->Count() == 0)
        if (std::unique_ptr<gui::TBitmap> strip = PackedStrip("ObjectButtons"))
            SetObjectIcons(*strip, false);
    return objectIcons_.get();
}

gui::TImageList* TrptResources::PreviewButtonIcons()
{
    if (previewButtonIcons_->Count() == 0)
        if (std::unique_ptr<gui::TBitmap> strip = PackedStrip("PreviewButtons"))
            SetPreviewButtonIcons(*strip, false);
    return previewButtonIcons_.get();
}

void TrptResources::SetPreviewButtonIcons(gui::TBitmap& bitmap, bool clear)
{
    AddStrip(*previewButtonIcons_, bitmap, clear);
}

void TrptResources::SetObjectIcons(gui::TBitmap& bitmap, bool clear)
{
    AddStrip(*objectIcons_, bitmap, clear);
}

// An unknown name comes back as its own text, so a gap in the table shows up as the name. The
// conversion happens at each call, so a new code page also applies to texts loaded earlier. One
// leading "!" is dropped: "!Open" gives "Open", and "!!Open" gives "!Open".
std::string TrptResources::Get(std::string_view name) const
{
    int index;
    std::string text = names_.Find(std::string(name), index)
        ? rptWideToMultiByte(values_.Strings(int(reinterpret_cast<std::intptr_t>(names_.Objects(index)))),
                             rtl::DEFAULT_CHARSET, codePage_)
        : std::string(name);
    if (!text.empty() && text.front() == '!')
        text.erase(0, 1);
    return text;
}

// The object stored with a name is no pointer but the index of its text in values_. Sorting moves
// names as others arrive, while the index travels with its name: the first name added keeps text 0
// even when a later one sorts ahead of it. A known name has its text replaced in place.
void TrptResources::Add(const std::string& name, const std::u16string& text)
{
    int index;
    if (names_.Find(name, index)) {
        values_.SetStrings(int(reinterpret_cast<std::intptr_t>(names_.Objects(index))), text);
        return;
    }
    names_.AddObject(name, reinterpret_cast<void*>(std::intptr_t(values_.Add(text))));
}

void TrptResources::AddStrings(std::string_view xml)
{
    rtl::TStringStream stream{std::string(xml)};
    LoadFromStream(stream);
}

void TrptResources::LoadFromStream(rtl::TStream& stream)
{
    TrptXMLDocument document;
    document.LoadFromStream(stream);
    const TrptXMLItem& root = document.Root();
    if (root.Name() == "Resources") {
        const std::string codePageText = root.Prop("CodePage");
        int codePage = 0;
        if (!rtl::TryStrToInt(codePageText, codePage) || !rtl::IsSupportedCodePage(codePage))
            throw rtl::EConvertError("The string table's code page \"" + codePageText + "\" is not supported");
        // All entries are converted before the code page or the table changes, so an exception on
        // the way leaves the old texts with their old code page.
        std::vector<std::pair<std::string, std::u16string>> entries;
        for (int i = 0; i < root.Count(); ++i) {
            const TrptXMLItem& item = root.Items(i);
            if (item.Name() == "StrRes")
                entries.emplace_back(item.Prop("Name"), XMLToWide(item.Prop("Text", TrptXMLEncoding::Utf8),
                                                                  TrptXMLEncoding::Utf8));
        }
        codePage_ = codePage;
        for (const auto& [name, text] : entries)
            Add(name, text);
    }
    // Runs for a root of another name too, which adds no texts and sends the current messages
    // again.
    PushScriptMessages();
}

// The position in the array tells a script which message it gets, so the order is that of
// kScriptMessageNames.
void TrptResources::PushScriptMessages() const
{
    TrptScriptMessages messages;
    for (std::size_t i = 0; i < messages.size(); ++i)
        messages[i] = Get(kScriptMessageNames[i]);
    SetScriptMessages(messages);
}

void TrptResources::BuildLanguagesList()
{
    languageNames_.Clear();
    rtl::TSearchRec found;
    for (int result = rtl::FindFirst(rptGetAppPath() + "*.xml", rtl::faAnyFile, found); result == 0;
         result = rtl::FindNext(found)) {
        // Lower case first, so that the comparison with kNotLanguages works however the file name
        // is written.
        std::string name = rtl::AnsiLowerCase(found.Name);
        if (std::find(std::begin(kNotLanguages), std::end(kNotLanguages), name) != std::end(kNotLanguages))
            continue;
        name[0] = rtl::AnsiUpperChar(name[0]);
        // Drops the four characters of ".xml": "GERMAN.XML" is listed as "German".
        languageNames_.Add(name.substr(0, name.size() - 4));
    }
    rtl::FindClose(found);
}

// The class name must equal an entry apart from case; a form of a derived class finds no page, and
// like a null form it opens the help at its start. For a TrptDesignerForm and the program help
// "Shop.hlp" the path ends in "Shop.chm::/Designer.htm".
void TrptResources::ShowHelp(const classes::TObject* form) const
{
    std::string topic;
    if (form)
        for (const auto& [className, page] : kHelpTopics)
            if (rtl::AnsiSameText(form->ClassName(), className))
                topic += "::/" + std::string(page);
    const gui::TApplication* application = gui::Application();
    std::string path = rptGetAppPath() + helpFileName_;
    // In a program with help of its own, the library's windows open the program's help, as its other
    // windows do: the library's own file is no part of it. The help opens at the window's page when the
    // program's help has one, else at its start.
    if (application && !application->HelpFile().empty()) {
        path = rtl::ChangeFileExt(application->HelpFile(), ".chm");
        if (rtl::ExtractFilePath(path).empty())
            path = rptGetAppPath() + path;
    }
    rptDisplayHHelp(application ? application->Handle() : nullptr, path + topic);
}

// The lock covers only making the object. The reference is valid until FinalizeResources; a call
// after that makes a new object without any texts.
TrptResources& rptGetResources()
{
    ResourcesData& state = ResourcesState();
    std::lock_guard lock(state.mutex);
    if (!state.resources)
        state.resources = std::make_unique<TrptResources>();
    return *state.resources;
}

// Numbered texts are stored under their decimal digits, so id 12 looks up "12" and returns "12"
// when the table has no such entry.
std::string rptGetResourceById(int id)
{
    return rptGetResources().Get(std::to_string(id));
}

// The function pointer is copied under the lock and called after its release, so the mutex is free
// while the help window opens. Without the help module the call does nothing.
void rptDisplayHHelp(win::HWND window, const std::string& path)
{
    HtmlHelpProc htmlHelp;
    {
        ResourcesData& state = ResourcesState();
        std::lock_guard lock(state.mutex);
        htmlHelp = state.htmlHelp;
    }
    if (htmlHelp)
        htmlHelp(window, path.c_str(), HH_DISPLAY_TOC, 0);
}

namespace detail {

void InitializeResources()
{
    // The inner block must release the mutex before the table is loaded, because rptGetResources
    // takes it again.
    ResourcesData& state = ResourcesState();
    {
        std::lock_guard lock(state.mutex);
        state.htmlHelpModule = win::LoadLibrary("HHCtrl.OCX");
        state.htmlHelp = state.htmlHelpModule
            ? reinterpret_cast<HtmlHelpProc>(win::GetProcAddress(state.htmlHelpModule, "HtmlHelpA"))
            : nullptr;
    }
    classes::TResourceStream table(kStringTable, classes::RT_RCDATA);
    rptGetResources().LoadFromStream(table);
}

// References from rptGetResources and the icon lists it owns end here. Clearing the function
// pointer along with the module turns later calls of rptDisplayHHelp into no-ops instead of jumps
// into an unloaded library.
void FinalizeResources()
{
    ResourcesData& state = ResourcesState();
    std::lock_guard lock(state.mutex);
    state.resources.reset();
    if (state.htmlHelpModule)
        win::FreeLibrary(state.htmlHelpModule);
    state.htmlHelpModule = nullptr;
    state.htmlHelp = nullptr;
}

}  // namespace detail

}  // namespace report
