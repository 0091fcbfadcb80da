#pragma once
// THelpRouter takes over the application's help event, so every help request of the class library
// (F1 on a control's help context, Application.HelpCommand) arrives here as a WinHelp command and is
// carried out by HTML Help or WinHelp as HelpType says; HelpJump opens a named topic of a help file.
// HTML Help is bound by name on first use ("HtmlHelpA" of "HHCTRL.OCX"); where it is missing, HTML Help
// requests report false and routed requests go back to the application's own handling. Only one router
// may hook the application's help at a time.

#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <string>

namespace components {

enum THelpType { htWinhelp, htHTMLhelp, htMixedMode };
enum TShowType { stDefault, stMain, stPopup };

const classes::TTypeInfo& HelpTypeType();
const classes::TTypeInfo& ShowTypeType();
const classes::TTypeInfo& HelpEventType();

// HTML Help's library: loaded on first need; a failed load is tried again next time.
bool LoadHtmlHelp();
bool HtmlHelpLoaded();
void UnloadHtmlHelp();

// The WinHelp macro that jumps to topic, at most 255 characters: JumpID("","topic").
std::string JumpIdMacro(const std::string& topic);
// Topic names made file-name safe, byte by byte in the Windows-1252 sense.
std::string SafeTopicName(const std::string& topic);

class THelpRouter : public classes::TComponent {
public:
    // Raises "Multiple instances of THelpRouter are not allowed" while another router is hooked.
    explicit THelpRouter(classes::TComponent* owner);
    // The router that hooked gives the application back its earlier help event.
    ~THelpRouter() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    THelpType HelpType() const { return helpType_; }
    void SetHelpType(THelpType value) { helpType_ = value; }
    TShowType ShowType() const { return showType_; }
    void SetShowType(TShowType value) { showType_ = value; }
    const std::string& Helpfile() const { return helpfile_; }
    void SetHelpfile(const std::string& value) { helpfile_ = value; }
    const std::string& CHMPopupTopics() const { return chmPopupTopics_; }
    void SetCHMPopupTopics(const std::string& value) { chmPopupTopics_ = value; }
    bool ValidateID() const { return validateID_; }
    void SetValidateID(bool value) { validateID_ = value; }
    // Asked first for every routed request; clearing the call-help flag ends the request there.
    gui::THelpEvent OnHelp;

    bool HtmlHelpAvailable();
    bool HelpJump(const std::string& helpFile, const std::string& topic);
    bool RouteHelp(win::WORD command, int data, bool& callHelp);
    bool ShowHelpPopup(int x, int y, std::int32_t contextId, const std::string& text);

    // Where the next context popup shows; (0, 0) for the mouse cursor.
    win::POINT PopupPoint() const { return popupPoint_; }

private:
    bool CarryOutWithHtmlHelp(win::WORD command, int data);
    bool CarryOutWithWinHelp(win::WORD command, int data);
    gui::TCustomForm* ActiveForm() const;
    win::HWND HelpWindow() const;
    std::string RouterHelpFile() const;

    THelpType helpType_ = htWinhelp;
    TShowType showType_ = stDefault;
    std::string helpfile_;
    std::string chmPopupTopics_ = "CSHelp.txt";
    bool validateID_ = false;
    gui::THelpEvent savedHelp_;
    bool hooked_ = false;
    win::POINT popupPoint_{};
};

}  // namespace components
