/*
 * Routes help requests to HTML Help or WinHelp and opens named topics. A router puts RouteHelp
 * into the application's help event; a request then passes the router's own OnHelp, the handler
 * that was there before it, and last one of the two CarryOut methods. HelpJump goes straight to a
 * viewer without asking those handlers. The library handle, its entry point and the current help
 * file sit in the shared library state, so the library must be started before a router is built or
 * used.
 */
#include "components/HelpRouter.h"

#include "components/LibraryState.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringUtils.h"
#include "platform/services/Help.h"
#include "platform/services/Modules.h"
#include "platform/win/Input.h"

#include <algorithm>

namespace components {

namespace {

constexpr win::UINT kHelpCommand = 258;   // HELP_COMMAND: run a WinHelp macro
// For HTML Help, the finder command opens the contents, the tab command the contents for data 0
// and the index otherwise, and both key commands the index.
constexpr win::WORD kHelpFinder = 11;
constexpr win::WORD kHelpTab = 15;
constexpr win::WORD kHelpKey = 257;
constexpr win::WORD kHelpPartialKey = 261;
constexpr std::size_t kMacroLimit = 255;
constexpr win::COLORREF kDefaultPopupColour = 536870911;

using HtmlHelpProc = win::HWND (*)(win::HWND, const char*, win::UINT, win::ULONG_PTR);

HelpRouterState& Router()
{
    return State().helpRouter;
}

// A missing entry point and a null window from HTML Help both come back as false.
bool CallHtmlHelp(win::HWND caller, const char* file, win::UINT command, win::ULONG_PTR data)
{
    auto proc = reinterpret_cast<HtmlHelpProc>(Router().htmlHelpProc);
    return proc && proc(caller, file, command, data) != nullptr;
}

}  // namespace

// The names stand in the order of THelpType's values, counted from 0, so "htMixedMode" goes with
// 2.
const classes::TTypeInfo& HelpTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType("THelpType", {"htWinhelp", "htHTMLhelp", "htMixedMode"});
    return type;
}

const classes::TTypeInfo& HelpEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<bool(win::WORD, int, bool&)>("THelpEvent");
    return type;
}

const classes::TTypeInfo& ShowTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TShowType", {"stDefault", "stMain", "stPopup"});
    return type;
}

bool LoadHtmlHelp()
{
    HelpRouterState& state = Router();
    if (!state.htmlHelp) {
        state.htmlHelpProc = nullptr;
        // An exception from the load ends up as a null handle, the same as a plain failure, so
        // callers have one case to handle.
        try {
            state.htmlHelp = win::LoadLibrary("HHCTRL.OCX");
        } catch (const std::exception&) {
            state.htmlHelp = nullptr;
        }
        // A library without this entry point still counts as loaded and is not loaded again.
        // HtmlHelpAvailable therefore tests the entry point and not the handle.
        if (state.htmlHelp)
            state.htmlHelpProc = win::GetProcAddress(state.htmlHelp, "HtmlHelpA");
    }
    return state.htmlHelp != nullptr;
}

bool HtmlHelpLoaded()
{
    return Router().htmlHelp != nullptr;
}

// Both pointers are cleared together: a stale entry point would lead CallHtmlHelp into an unmapped
// library. A later HtmlHelpAvailable loads it afresh.
void UnloadHtmlHelp()
{
    HelpRouterState& state = Router();
    if (state.htmlHelp)
        win::FreeLibrary(state.htmlHelp);
    state.htmlHelp = nullptr;
    state.htmlHelpProc = nullptr;
}

// The macro text takes 11 characters before the topic and 2 after it, so a topic of up to 242
// characters fits whole within 255.
std::string JumpIdMacro(const std::string& topic)
{
    return ("JumpID(\"\",\"" + topic + "\")").substr(0, kMacroLimit);
}

// Some characters are replaced and others dropped: "Q&A: 50%" becomes "Q+A_50_". Different topics
// can meet in one name, as "a b" and "a.b" both give "a_b", and a capital umlaut comes out as a
// small letter.
std::string SafeTopicName(const std::string& topic)
{
    std::string safe;
    for (const char c : topic) {
        // Where char is signed, bytes above 127 are negative and would miss the cases from 191 up
        // without this cast.
        switch (static_cast<unsigned char>(c)) {
        case ' ': case '%': case '.': safe += '_'; break;
        case '"': case '\'': case ',': case '/': case ':': case '?': case '\\': case '|': case 191: break;
        case '&': case '*': safe += '+'; break;
        case '<': case '>': safe += '~'; break;
        case '[': safe += '('; break;
        case ']': safe += ')'; break;
        case 196: case 228: safe += 'a'; break;
        case 214: case 246: safe += 'o'; break;
        case 220: case 252: safe += 'u'; break;
        case 223: safe += 's'; break;
        default: safe += c;
        }
    }
    return safe;
}

THelpRouter::THelpRouter(classes::TComponent* owner) : classes::TComponent(owner)
{
    // Router throws while the library is not started, so no router can be built before initialize.
    HelpRouterState& state = Router();
    if (state.router)
        throw rtl::Exception("Multiple instances of THelpRouter are not allowed");
    // At design time the router neither hooks the event nor takes the single place in the state,
    // so hooked_ stays false and the destructor has nothing to undo.
    if (!HasState(classes::csDesigning)) {
        savedHelp_ = gui::Application()->OnHelp;
        gui::Application()->OnHelp = gui::THelpEvent::Of<&THelpRouter::RouteHelp>(this);
        state.router = this;
        hooked_ = true;
    }
}

THelpRouter::~THelpRouter()
{
    // A router that never hooked (one rejected beside the live one) leaves the live one in place.
    if (!hooked_)
        return;
    gui::Application()->OnHelp = savedHelp_;
    // A router may outlive finalize, so the state is asked for in the way that does not throw; a
    // destructor must not let an exception out.
    if (LibraryState* state = StateIfStarted(); state && state->helpRouter.router == this)
        state->helpRouter.router = nullptr;
}

const classes::TClassInfo& THelpRouter::StaticClass()
{
    static const classes::TClassInfo info("THelpRouter", &classes::TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<THelpRouter>(c)
            .Property("HelpType", HelpTypeType(), &THelpRouter::HelpType, &THelpRouter::SetHelpType)
            .Property("ShowType", ShowTypeType(), &THelpRouter::ShowType, &THelpRouter::SetShowType)
            .Default(stDefault)
            .Property("Helpfile", &THelpRouter::Helpfile, &THelpRouter::SetHelpfile)
            .Property("CHMPopupTopics", &THelpRouter::CHMPopupTopics, &THelpRouter::SetCHMPopupTopics)
            .Property("ValidateID", &THelpRouter::ValidateID, &THelpRouter::SetValidateID)
            .Property("OnHelp", HelpEventType(), &THelpRouter::OnHelp);
    });
    return info;
}

// Falls back step by step: the screen's active form, its active custom form, then the owner if
// that is a form. The result is null when none of them fits, and callers test for it.
gui::TCustomForm* THelpRouter::ActiveForm() const
{
    if (gui::TCustomForm* form = gui::Screen()->ActiveForm())
        return form;
    if (gui::TCustomForm* form = gui::Screen()->ActiveCustomForm())
        return form;
    return dynamic_cast<gui::TCustomForm*>(Owner());
}

// Takes only a form whose window already exists; otherwise the application's window is the caller.
win::HWND THelpRouter::HelpWindow() const
{
    gui::TCustomForm* form = ActiveForm();
    if (form && form->HandleAllocated())
        return form->Handle();
    return gui::Application()->Handle();
}

// The router's own Helpfile wins, then a non-empty file of the active form, then the
// application's.
std::string THelpRouter::RouterHelpFile() const
{
    if (!helpfile_.empty())
        return helpfile_;
    std::string file = gui::Application()->HelpFile();
    gui::TCustomForm* form = ActiveForm();
    if (form && form->HandleAllocated() && !form->HelpFile().empty())
        file = form->HelpFile();
    return file;
}

bool THelpRouter::HtmlHelpAvailable()
{
    if (!HtmlHelpLoaded())
        LoadHtmlHelp();
    return Router().htmlHelpProc != nullptr;
}

bool THelpRouter::HelpJump(const std::string& helpFile, const std::string& topic)
{
    std::string& current = Router().currentHelpFile;
    // The chosen file is kept in the shared state, and the steps below rewrite it in place.
    current = helpFile.empty() ? RouterHelpFile() : helpFile;
    if (helpType_ == htWinhelp) {
        current = rtl::ChangeFileExt(current, ".hlp");
        const std::string macro = JumpIdMacro(topic);
        // WinHelp is called twice: the first call opens the file, the second runs the jump macro
        // in it. If the first fails, the macro is not tried.
        if (!win::WinHelp(HelpWindow(), current.c_str(), gui::HELP_CONTENTS, 0))
            return false;
        return win::WinHelp(HelpWindow(), current.c_str(), kHelpCommand, reinterpret_cast<win::ULONG_PTR>(macro.c_str())) != 0;
    }
    if (!HtmlHelpAvailable())
        return false;
    // The extension has to change before the page is appended, since afterwards the last dot may
    // belong to the page.
    current = rtl::ChangeFileExt(current, ".chm");
    std::string page = topic;
    // Comparing four characters lets both ".htm" and ".html" pass unchanged. With ValidateID on,
    // "My Topic" becomes "My_Topic.htm"; the name is cleaned before the ending is added, or its
    // dot would turn into "_" as well.
    if (!page.empty() && rtl::LowerCase(rtl::ExtractFileExt(page)).substr(0, 4) != ".htm") {
        if (validateID_)
            page = SafeTopicName(page);
        page += ".htm";
    }
    // An empty topic opens the help file itself; otherwise the address reads like
    // "App.chm::/Intro.htm".
    if (!page.empty())
        current += "::/" + page;
    return CallHtmlHelp(nullptr, current.c_str(), win::HH_DISPLAY_TOPIC, 0);
}

bool THelpRouter::RouteHelp(win::WORD command, int data, bool& callHelp)
{
    bool result = false;
    if (OnHelp) {
        result = OnHelp(command, data, callHelp);
        if (!callHelp)
            return result;
    }
    // The earlier handler's result replaces that of OnHelp, and it is the one returned if HTML
    // Help turns out to be missing.
    if (savedHelp_) {
        result = savedHelp_(command, data, callHelp);
        if (!callHelp)
            return result;
    }
    // Set anew for each request, because HelpJump and popups leave a path with a page or another
    // file in it.
    Router().currentHelpFile = RouterHelpFile();
    // Under stMain a popup becomes an ordinary topic, and a popup position becomes command 0,
    // which opens nothing in either viewer.
    if (showType_ == stMain) {
        if (command == gui::HELP_CONTEXTPOPUP)
            command = gui::HELP_CONTEXT;
        else if (command == gui::HELP_SETPOPUP_POS)
            command = 0;
    }
    // Tested after the rewriting above, so in mixed mode with stMain a former popup goes to HTML
    // Help; other popups go to WinHelp.
    const bool popupCommand = command == gui::HELP_CONTEXTPOPUP || command == gui::HELP_SETPOPUP_POS;
    if (helpType_ == htHTMLhelp || (helpType_ == htMixedMode && !popupCommand)) {
        // Closing help that was never loaded is already done; going on would load the library
        // merely to close it.
        if (!HtmlHelpLoaded() && command == gui::HELP_QUIT) {
            callHelp = false;
            return true;
        }
        // Without HTML Help the application goes on with its own handling.
        if (!HtmlHelpAvailable())
            return result;
        Router().currentHelpFile = rtl::ChangeFileExt(Router().currentHelpFile, ".chm");
        result = CarryOutWithHtmlHelp(command, data);
    } else {
        result = CarryOutWithWinHelp(command, data);
    }
    callHelp = false;
    return result;
}

bool THelpRouter::CarryOutWithHtmlHelp(win::WORD command, int data)
{
    const std::string& file = Router().currentHelpFile;
    // Going through the unsigned 32-bit type keeps a negative number from being sign-extended
    // where pointers have 64 bits: -1 becomes 0xFFFFFFFF.
    const auto value = win::ULONG_PTR(std::uint32_t(data));
    switch (command) {
    case gui::HELP_CONTEXT:
        return CallHtmlHelp(nullptr, file.c_str(), win::HH_HELP_CONTEXT, value);
    case gui::HELP_QUIT:
        return CallHtmlHelp(nullptr, nullptr, win::HH_CLOSE_ALL, 0);
    case gui::HELP_CONTENTS:
    case kHelpFinder:
        return CallHtmlHelp(nullptr, file.c_str(), win::HH_DISPLAY_TOC, 0);
    case kHelpTab:
        return CallHtmlHelp(nullptr, file.c_str(), data == 0 ? win::HH_DISPLAY_TOC : win::HH_DISPLAY_INDEX, 0);
    case kHelpKey:
    case kHelpPartialKey:
        return CallHtmlHelp(nullptr, file.c_str(), win::HH_DISPLAY_INDEX, value);
    case gui::HELP_CONTEXTPOPUP: {
        // The point (0, 0) stands for "not set" and is replaced by the cursor's place. It is
        // cleared after the popup, so a set position serves one popup only.
        if (popupPoint_ == win::POINT{})
            win::GetCursorPos(&popupPoint_);
        ShowHelpPopup(popupPoint_.x, popupPoint_.y, data, "");
        popupPoint_ = {};
        return true;
    }
    // For data 0xFFF60032 the low half 0x0032 gives x = 50 and the high half 0xFFF6 gives y = -10.
    case gui::HELP_SETPOPUP_POS:
        // A packed point: x in the low half, y in the high half, each signed.
        popupPoint_ = {std::int16_t(std::uint32_t(data) & 0xFFFF), std::int16_t(std::uint32_t(data) >> 16)};
        return false;
    default:
        return false;
    }
}

bool THelpRouter::CarryOutWithWinHelp(win::WORD command, int data)
{
    if (command == 0)
        return true;
    std::string& current = Router().currentHelpFile;
    // In mixed mode the popup topics may live in a WinHelp file of their own. A bare name is
    // looked for in the folder of the current help file; a name with a path is taken as it is.
    if (command == gui::HELP_CONTEXTPOPUP && helpType_ == htMixedMode &&
        rtl::LowerCase(rtl::ExtractFileExt(chmPopupTopics_)) == ".hlp") {
        current = rtl::ExtractFilePath(chmPopupTopics_).empty() ? rtl::ExtractFilePath(current) + chmPopupTopics_
                                                                : chmPopupTopics_;
    }
    const std::string file = rtl::ChangeFileExt(current, ".hlp");
    return win::WinHelp(HelpWindow(), file.c_str(), command, win::ULONG_PTR(std::uint32_t(data))) != 0;
}

bool THelpRouter::ShowHelpPopup(int x, int y, std::int32_t contextId, const std::string& text)
{
    if (!HtmlHelpAvailable())
        return false;
    win::HH_POPUP popup;
    popup.cbStruct = int(sizeof(win::HH_POPUP));
    popup.hinst = nullptr;
    // A text takes precedence over the context number: id 0 makes the popup show pszText, any
    // other id looks the topic up in the file.
    popup.idString = text.empty() ? win::UINT(contextId) : 0;
    popup.pszText = text.c_str();
    popup.pt = {x, y};
    popup.clrForeground = kDefaultPopupColour;
    popup.clrBackground = kDefaultPopupColour;
    popup.rcMargins = {-1, -1, -1, -1};
    popup.pszFont = "MS Sans Serif, 8";
    const auto record = reinterpret_cast<win::ULONG_PTR>(&popup);
    if (popup.idString == 0)
        return CallHtmlHelp(HelpWindow(), nullptr, win::HH_DISPLAY_TEXT_POPUP, record);
    // The default is stored, so the CHMPopupTopics property reads "CSHelp.txt" from then on.
    if (chmPopupTopics_.empty())
        chmPopupTopics_ = "CSHelp.txt";
    // The topic text is addressed inside the compiled file, as in "App.chm::/CSHelp.txt".
    std::string& current = Router().currentHelpFile;
    current = rtl::ChangeFileExt(RouterHelpFile(), ".chm") + "::/" + chmPopupTopics_;
    return CallHtmlHelp(HelpWindow(), current.c_str(), win::HH_DISPLAY_TEXT_POPUP, record);
}

}  // namespace components
