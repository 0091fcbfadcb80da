/*
 * Keeps a dialog page and the window behind it in step, and turns the window's events into runs of
 * the report's script procedures. Caption, colour, bounds and font go to the window as they are
 * set; border style, position and state wait until it is about to be shown. ShowModal calls
 * PrepareWindow, which binds the events to the relays, and these go through RunEvent or
 * RunParamEvent to the report. Bounds come back by CopyWindowBounds when the window is made, when
 * it is activated and when a move or resize ends.
 */
#include "report/preview/rptDialogPage.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SyncObjs.h"
#include "platform/rtl/Variant.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/preview/detail/Units.h"
#include "report/preview/rptDialogControl.h"
#include "report/preview/rptDialogForm.h"

namespace report {

TrptDialogPage::TrptDialogPage(classes::TComponent* owner) : TrptPage(owner)
{
    // The tag is only borrowed to carry a signal into the window's constructor, so it is put back
    // on both ways out, by return and by exception.
    const std::int32_t previousTag = Tag();
    const TrptReport* report = OwningReport();
    // Without a thread-safe report the tag becomes 0 instead of staying as it was, so an old tag
    // equal to the marker cannot pass for the signal.
    SetTag(report && report->EngineOptions()->ThreadSafeMode ? TrptDialogForm::kThreadSafeTag : 0);
    try {
        window_ = std::make_unique<TrptDialogForm>(this);
    } catch (...) {
        SetTag(previousTag);
        throw;
    }
    SetTag(previousTag);
    // With key preview the window gets keys before the control that has the focus, so the page's
    // key procedures run wherever the focus is.
    window_->SetKeyPreview(true);
    window_->SetShowHint(true);
    window_->SetColor(color_);
    // The page reads as the window it makes, so that a template that gives no bounds, or bounds the
    // window refuses, is saved with the window it made and read back to the same.
    CopyWindowBounds();
    // The font is set once the window exists, since FontChanged hands it on only then.
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
}

void detail::GlobalLockToTheEnd::TakeGlobalLock()
{
    // The guard is built inside the base's optional, so leaving this method does not release the
    // lock; the destruction of that base does.
    held_.emplace(rptGlobalLock());
}

TrptDialogPage::~TrptDialogPage()
{
    // Scripts on other threads may be walking the report's objects: the page leaves them whole or not at
    // all, its removal from its owner and its parent included. The controls go before the window they
    // sit on.
    TakeGlobalLock();
    FreeChildren();
    window_.reset();
}

const classes::TClassInfo& TrptDialogPage::StaticClass()
{
    using P = TrptDialogPage;
    // The defaults named here equal the initial values of the fields in the class. Change both
    // together, or a value left out of a stored page as being the default would read back as
    // another.
    static const classes::TClassInfo info("TrptDialogPage", &TrptPage::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<P>(c)
            .Property("BorderStyle", gui::FormBorderStyleType(), &P::BorderStyle, &P::SetBorderStyle)
            .Default(gui::bsSizeable)
            .Property("Caption", &P::Caption, &P::SetCaption)
            .Property("Color", gui::ColorType(), &P::Color, &P::SetColor).Default(gui::clBtnFace)
            .Property("Position", gui::PositionType(), &P::Position, &P::SetPosition).Default(gui::poScreenCenter)
            .Property("WindowState", gui::WindowStateType(), &P::WindowState, &P::SetWindowState)
            .Default(gui::wsNormal)
            .Property("Left", &P::Left, &P::SetLeft)
            .Property("Top", &P::Top, &P::SetTop)
            .Property("Width", &P::Width, &P::SetWidth)
            .Property("Height", &P::Height, &P::SetHeight)
            .Property("OnActivate", &P::OnActivate)
            .Property("OnClick", &P::OnClick)
            .Property("OnDeactivate", &P::OnDeactivate)
            .Property("OnHide", &P::OnHide)
            .Property("OnShow", &P::OnShow)
            .Property("OnResize", &P::OnResize)
            .Property("OnCloseQuery", &P::OnCloseQuery)
            .Property("OnKeyDown", &P::OnKeyDown)
            .Property("OnKeyPress", &P::OnKeyPress)
            .Property("OnKeyUp", &P::OnKeyUp);
    });
    return info;
}

std::string TrptDialogPage::GetTypeName() const
{
    return rptGetResources().Get("obDlgPage");
}

void TrptDialogPage::SetCaption(const std::string& value)
{
    caption_ = value;
    window_->SetCaption(value);
}

void TrptDialogPage::SetColor(gui::TColor value)
{
    color_ = value;
    // The pointer is null until the window's constructor has returned. A colour set before that is
    // only stored, and the page's constructor passes it on.
    if (window_)
        window_->SetColor(value);
}

void TrptDialogPage::SetLeft(double value)
{
    // Converted before anything is stored: if the conversion throws, page and window both keep
    // their old value.
    const int pixels = rptWindowPixels("A dialog window's left", value);
    TrptPage::SetLeft(value);
    if (window_)
        window_->SetLeft(pixels);
}

void TrptDialogPage::SetTop(double value)
{
    const int pixels = rptWindowPixels("A dialog window's top", value);
    TrptPage::SetTop(value);
    if (window_)
        window_->SetTop(pixels);
}

void TrptDialogPage::SetWidth(double value)
{
    // Converted first as in SetLeft, but by the helper for sizes instead of the one for positions.
    const int pixels = rptWindowExtent("A dialog window's width", value);
    TrptPage::SetWidth(value);
    if (window_)
        window_->SetWidth(pixels);
}

void TrptDialogPage::SetHeight(double value)
{
    const int pixels = rptWindowExtent("A dialog window's height", value);
    TrptPage::SetHeight(value);
    if (window_)
        window_->SetHeight(pixels);
}

void TrptDialogPage::FontChanged(classes::TObject* sender)
{
    TrptPage::FontChanged(sender);
    // Assign copies the values, so the page and the window each keep a font object of their own.
    if (window_)
        window_->Font()->Assign(Font());
}

gui::TModalResult TrptDialogPage::ShowModal()
{
    PrepareWindow();
    window_->SetBorderStyle(borderStyle_);
    window_->SetFormStyle(gui::fsNormal);
    // Where the user leaves the window reaches the page through this handler; WindowResize runs
    // the script procedure and copies no bounds.
    window_->OnSizeMoveEnd = gui::TNotifyEvent::Of<&TrptDialogPage::WindowSizeMoveEnd>(this);
    gui::TModalResult result;
    try {
        result = window_->ShowModal();
    } catch (...) {
        // The style goes back to staying on top here as well, so a failed run leaves the window in
        // the same state as a finished one.
        window_->SetFormStyle(gui::fsStayOnTop);
        throw;
    }
    window_->SetFormStyle(gui::fsStayOnTop);
    return result;
}

bool TrptDialogPage::AskBeforeRun(const TrptDialogRunner& runner)
{
    // A hidden page asks nothing, which counts as consent to go on; so does a window without
    // controls below.
    if (!Visible())
        return true;
    // Set here too, because a runner may show the window by another way than ShowModal.
    window_->SetBorderStyle(borderStyle_);
    if (window_->ControlCount() == 0)
        return true;
    if (runner)
        runner(this);
    else
        ShowModal();
    // Read from the window and not from ShowModal's answer, so that it also holds after a runner.
    // Only mrCancel stops the report; a window closed with another result lets it go on.
    return ModalResult() != gui::mrCancel;
}

gui::TModalResult TrptDialogPage::ModalResult() const
{
    return window_->ModalResult();
}

void TrptDialogPage::SetModalResult(gui::TModalResult value)
{
    window_->SetModalResult(value);
}

void TrptDialogPage::CopyWindowBounds()
{
    // The base setters: the window has these bounds already.
    TrptPage::SetLeft(window_->Left());
    TrptPage::SetTop(window_->Top());
    TrptPage::SetWidth(window_->Width());
    TrptPage::SetHeight(window_->Height());
}

void TrptDialogPage::PrepareWindow()
{
    const TrptReport* report = OwningReport();
    // Worked out before the window is hidden, because the relays bound at an earlier showing are
    // still in place and hiding can run OnHide with this flag. A page without a report gets true.
    eventsAlways_ = !(report && report->EngineOptions()->DestroyForms);
    // A window that is already visible cannot be shown modally.
    if (window_->Visible())
        window_->Hide();
    window_->SetPosition(position_);
    window_->SetWindowState(windowState_);
    window_->OnActivate = gui::TNotifyEvent::Of<&TrptDialogPage::WindowActivate>(this);
    window_->OnClick = gui::TNotifyEvent::Of<&TrptDialogPage::WindowClick>(this);
    window_->OnCloseQuery = gui::TCloseQueryEvent::Of<&TrptDialogPage::WindowCloseQuery>(this);
    window_->OnDeactivate = gui::TNotifyEvent::Of<&TrptDialogPage::WindowDeactivate>(this);
    window_->OnHide = gui::TNotifyEvent::Of<&TrptDialogPage::WindowHide>(this);
    window_->OnKeyDown = gui::TKeyEvent::Of<&TrptDialogPage::WindowKeyDown>(this);
    window_->OnKeyPress = gui::TKeyPressEvent::Of<&TrptDialogPage::WindowKeyPress>(this);
    window_->OnKeyUp = gui::TKeyEvent::Of<&TrptDialogPage::WindowKeyUp>(this);
    window_->OnShow = gui::TNotifyEvent::Of<&TrptDialogPage::WindowShow>(this);
    window_->OnResize = gui::TNotifyEvent::Of<&TrptDialogPage::WindowResize>(this);
    window_->OnMouseMove = gui::TMouseMoveEvent::Of<&TrptDialogPage::WindowMouseMove>(this);
}

// --- relays ---

void TrptDialogPage::RunEvent(const std::string& procedure)
{
    if (TrptReport* report = OwningReport(); report && !procedure.empty())
        report->RunScriptEvent(window_.get(), procedure, eventsAlways_);
}

bool TrptDialogPage::RunParamEvent(const std::string& procedure, rtl::Variant& params)
{
    // The array goes in and comes back: callers read the procedure's changes out of params, and
    // only after true. False means that nothing was run, so they leave the key or the close answer
    // as it came.
    TrptReport* report = OwningReport();
    if (!report || procedure.empty())
        return false;
    report->RunScriptParamEvent(procedure, window_.get(), params, eventsAlways_);
    return true;
}

void TrptDialogPage::RunKeyEvent(const std::string& procedure, win::WORD& key, gui::TShiftState shift)
{
    // The window is not part of the array, so the key is element 0 and the shift state element 1.
    rtl::Variant params =
        rtl::VarArrayOf({rtl::Variant(std::uint16_t(key)), rtl::Variant(std::uint8_t(rptShiftToInteger(shift)))});
    // Only the key is read back; a changed shift state is dropped. The key keeps its low 16 bits,
    // so 65549 comes back as 13.
    if (RunParamEvent(procedure, params))
        key = win::WORD(std::uint64_t(params.GetElement({0}).ToInt64()));
}

void TrptDialogPage::WindowActivate(classes::TObject*)
{
    // Copied before the script runs, so that OnActivate reads the place the window really took,
    // which its position setting may have changed.
    CopyWindowBounds();
    RunEvent(OnActivate);
    // The hooks run after the page's own procedure, and objects that are not dialog controls or
    // have no hook are passed over.
    for (TrptComponent* object : AllObjects())
        if (auto* control = dynamic_cast<TrptDialogControl*>(object); control && control->ActivateHook)
            control->ActivateHook(this);
}

void TrptDialogPage::WindowClick(classes::TObject*)
{
    RunEvent(OnClick);
}

void TrptDialogPage::WindowCloseQuery(classes::TObject*, bool& canClose)
{
    // The window's present answer goes in as the starting value, and stands when no procedure is
    // run.
    rtl::Variant params = rtl::VarArrayOf({rtl::Variant(canClose)});
    if (RunParamEvent(OnCloseQuery, params))
        canClose = params.GetElement({0}).ToBoolean();
}

void TrptDialogPage::WindowDeactivate(classes::TObject*)
{
    RunEvent(OnDeactivate);
}

void TrptDialogPage::WindowHide(classes::TObject*)
{
    RunEvent(OnHide);
}

void TrptDialogPage::WindowKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState shift)
{
    RunKeyEvent(OnKeyDown, key, shift);
}

void TrptDialogPage::WindowKeyPress(classes::TObject*, char& key)
{
    // The character travels as a text of one character.
    rtl::Variant params = rtl::VarArrayOf({rtl::Variant(std::string(1, key))});
    if (RunParamEvent(OnKeyPress, params)) {
        const std::string text = params.GetElement({0}).ToString();
        // An empty text cancels the key as '\0'; of a longer one only the first character counts,
        // so "ab" types "a".
        key = text.empty() ? '\0' : text[0];
    }
}

void TrptDialogPage::WindowKeyUp(classes::TObject*, win::WORD& key, gui::TShiftState shift)
{
    RunKeyEvent(OnKeyUp, key, shift);
}

void TrptDialogPage::WindowShow(classes::TObject*)
{
    // The window is told which control is active before the script's OnShow gets its turn.
    window_->Perform(gui::CM_FOCUSCHANGED, 0, win::LPARAM(window_->ActiveControl()));
    RunEvent(OnShow);
}

void TrptDialogPage::WindowResize(classes::TObject*)
{
    RunEvent(OnResize);
}

void TrptDialogPage::WindowMouseMove(classes::TObject*, gui::TShiftState, int, int)
{
    // No script procedure belongs to this event; the report just gets an empty progress text as
    // the mouse moves over the window.
    if (TrptReport* report = OwningReport())
        report->ShowProgressText({}, false);
}

void TrptDialogPage::WindowSizeMoveEnd(classes::TObject*)
{
    CopyWindowBounds();
}

namespace detail {

void InitializeDialogPage()
{
    // Registration lets the class be found by its name; FinalizeDialogPage takes it back.
    classes::RegisterClass(TrptDialogPage::StaticClass());
}

void FinalizeDialogPage()
{
    classes::UnRegisterClass(TrptDialogPage::StaticClass());
}

}  // namespace detail

}  // namespace report
