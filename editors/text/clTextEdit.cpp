/*
 * Runs a text editor around an inner edit window, keeping the text shown and the editor's edit
 * value in step. Inserted text is composed with the current selection, checked by the active
 * properties and handed to the data binding; in the other direction the edit value is formatted
 * and shown. Window text messages sent to the editor join the same path. Depending on the editing
 * style, either the inner edit shows the text or the editor paints it. Many steps can run event
 * handlers that destroy the editor, so members are touched afterwards only once a holder says it
 * is still alive.
 */
#include "editors/text/clTextEdit.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/text/clFilterTextEditHelper.h"
#include "editors/text/clTextEditPainting.h"
#include "editors/values/clVariants.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomTextEdit

TclCustomEditMakeup TclCustomTextEdit::PartsFor(const TclCustomEditPropertiesClass& propertiesClass,
                                               TclInnerEditClass innerEditClass)
{
    TclCustomEditMakeup parts;
    parts.propertiesClass = propertiesClass;
    // A null class falls back to the plain inner text edit, so a derived editor names one only
    // when it needs another.
    parts.innerEditClass = innerEditClass ? innerEditClass : &TclCustomInnerTextEdit::Create;
    return parts;
}

TclCustomTextEdit::TclCustomTextEdit(classes::TComponent* owner, bool editsInPlace,
                                     const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomTextEdit(owner, editsInPlace, PartsFor(propertiesClass))
{
}

TclCustomTextEdit::TclCustomTextEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts)
    : TclCustomEdit(owner, editsInPlace, parts)
{
    Initialize();
}

TclCustomTextEdit::~TclCustomTextEdit()
{
    // The text is saved while the inner edit still exists: Text() and WindowText() answer from
    // this copy once the inner edit can no longer be reached.
    if (TclCustomInnerTextEdit* inner = InnerTextEditControl()) {
        textAtDestruction_ = inner->Text();
    }
    destroyed_ = true;
    if (formatListening_) {
        clSharedFormatController()->DetachListener(this);
    }
    // The lookup data was created with a pointer to this editor, so it goes before the base class
    // is torn down.
    lookupData_.reset();
}

const classes::TClassInfo& TclCustomTextEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomTextEdit", &TclCustomEdit::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomTextEdit>(c).Implements<IclFormatChangeListener>();
    });
    return info;
}

std::int32_t TclCustomTextEdit::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

TclCustomInnerTextEdit* TclCustomTextEdit::InnerTextEditControl() const
{
    return dynamic_cast<TclCustomInnerTextEdit*>(InnerControl());
}

IclInnerTextEdit* TclCustomTextEdit::InnerTextEdit() const
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    return inner ? inner->GetHelper() : nullptr;
}

// Called from the constructor, so virtual calls made here stop at this class and do not reach
// overrides in derived editors. The handlers are connected only when the inner control is a text
// edit.
void TclCustomTextEdit::Initialize()
{
    // The base constructor ran the base initialisation; what follows is the text editor's.
    beepOnEnter_ = true;
    completedTail_ = false;
    if (TclCustomInnerTextEdit* inner = InnerTextEditControl()) {
        inner->SetColor(gui::clWindow);
        inner->OnSelChange = classes::TNotifyEvent::Of<&TclCustomTextEdit::HandleSelectionChange>(this);
        InnerEdit()->SetOnChange(classes::TNotifyEvent::Of<&TclCustomTextEdit::HandleInnerEditChange>(this));
    }
    SetBounds(Left(), Top(), 121, 21);
    if (TclTextEditLookupDataClass lookupClass = ActiveProperties()->LookupDataClass()) {
        lookupData_.reset(lookupClass(this));
        lookupData_->OnCurrentKeyChanged = classes::TNotifyEvent::Of<&TclCustomTextEdit::HandleLookupKeyChange>(this);
    }
    clSharedFormatController()->AttachListener(this);
    // Remembered so that the destructor detaches only a listener that was really attached.
    formatListening_ = true;
}

void TclCustomTextEdit::ApplyFormatChange()
{
    controls::TclObjectLinkHolder self(this);
    // Changed() can run handlers that destroy the editor, hence the check before the edit value is
    // formatted again with the new settings.
    ActiveProperties()->Changed();
    if (self) {
        SynchronizeDisplayValue();
    }
}

void TclCustomTextEdit::ApplyInnerEditStyle()
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner || Creating()) {
        return;
    }
    TclCustomEditViewInfo* info = EditViewInfo();
    inner->SetColor(info->backgroundColor);
    inner->Font()->Assign(ActiveStyle()->DisplayFont());
    // The colour is set after Assign, so that the view info's text colour wins over the one in the
    // style's font.
    inner->Font()->SetColor(info->textColor);
}

// Works out the text that would result from replacing the selection with s, without writing it to
// the inner edit. Inserting, cutting and pasting all ask here first. On false, result and caret
// may already have been written and must not be used. It is not free of side effects: it can
// select all and, for a user action, request editing.
bool TclCustomTextEdit::ComposeInsertedText(const std::string& s, std::string& result, int& caret)
{
    TclCustomTextEditProperties* active = ActiveProperties();
    const TclTextEditingStyle style = active->EditingStyle();
    if (UserAction() && style == tesNoEdit) {
        return false;
    }
    if (style == tesFixedList || style == tesNoEdit) {
        SelectAll();
    }
    const std::string text = Text();
    // The selection is clamped to the text, since the substr calls below throw when they start
    // beyond its end.
    const int selStart = std::clamp(SelStart(), 0, int(text.size()));
    const int selLength = std::clamp(SelLength(), 0, int(text.size()) - selStart);
    const int maxLength = active->MaxLength();
    // MaxLength is counted in UTF-16 units, not in bytes, and the inserted part has priority over
    // the text behind it. With a limit of 5, inserting "XYZW" after "ab" in "abcd" gives the head
    // "abXYZ" and the caret 5, and "cd" is pushed out; inserting just "X" gives "abXcd" and the
    // caret 3.
    if (UserAction() && (style == tesEdit || style == tesNoEdit) && maxLength > 0) {
        std::u16string head = rtl::AnsiToWide(text.substr(0, std::size_t(selStart)) + s);
        if (int(head.size()) > maxLength) {
            head.resize(std::size_t(maxLength));
        }
        // The limit lies before the caret, so nothing can be inserted there: with a limit of 5 and
        // the caret at 7, the cut head has 5 characters and the insertion is refused.
        if (int(head.size()) < selStart) {
            return false;
        }
        caret = int(head.size());
        std::u16string whole = head + rtl::AnsiToWide(text.substr(std::size_t(selStart + selLength)));
        if (int(whole.size()) > maxLength) {
            whole.resize(std::size_t(maxLength));
        }
        result = rtl::WideToAnsi(whole);
    } else if (style == tesFixedList) {
        // In a fixed list the new text stands for the whole item, whatever was there before.
        result = s;
        caret = int(s.size());
    } else {
        result = text.substr(0, std::size_t(selStart)) + s + text.substr(std::size_t(selStart + selLength));
        caret = selStart + int(s.size());
    }
    rtl::Variant value(result);
    // Editing is requested last, so a text that fails the check never puts the data into edit
    // mode. The result is then read back from the variant, so that a correction made by the check
    // reaches the caller.
    if (!active->IsDisplayValueValid(value, HasFocusState()) || (UserAction() && !RequestEditing())) {
        return false;
    }
    result = rtl::VarToStr(value);
    return true;
}

void TclCustomTextEdit::CheckEditBounds()
{
    TclCustomTextEditProperties* active = ActiveProperties();
    if (DataBinding()->DataAvailable() && active->HasNumericValue() && !IsInplaceEditing() && active->HasValueBounds()) {
        HandleBoundsCheck();
    }
}

void TclCustomTextEdit::DoOnNewLookupDisplayText(const std::string& text)
{
    clFireOwnThenShared(this, &TclCustomTextEditProperties::OnNewLookupDisplayText, text);
}

// Measures with a screen device context, so the inner edit needs no window of its own yet. The old
// font is selected back before the context is released, because the context is shared and the font
// belongs to the inner edit.
int TclCustomTextEdit::InnerEditTextHeight()
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner) {
        return 0;
    }
    win::HDC dc = win::GetDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, inner->Font()->Handle());
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(dc, &metrics);
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

bool TclCustomTextEdit::IsUnboundEditing()
{
    IclEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    return !EditsInPlace() && !(provider && provider->HasDataStorage());
}

bool TclCustomTextEdit::SetTextDirect(const std::string& text)
{
    controls::TclObjectLinkHolder self(this);
    if (!RequestEditing()) {
        return false;
    }
    SetText(text);
    if (!self) {
        return false;
    }
    // Marked after SetText, because outside a user action showing a text ends by clearing the
    // modified flag.
    MarkModified(true);
    return true;
}

// The change counts as the user's only while the editor has the focus. Without it the text is
// still checked, but InternalSetDisplayValue then takes the new edit value over and leaves the
// editor unmodified.
void TclCustomTextEdit::InsertTextAtSelection(const std::string& s)
{
    TclUserActionHold user(this, HasFocusState());
    std::string result;
    int caret = 0;
    if (ComposeInsertedText(s, result, caret)) {
        InternalSetDisplayValue(rtl::Variant(result));
        if (user.Alive()) {
            SetSelStart(caret);
        }
    }
}

void TclCustomTextEdit::ClearSelectionText()
{
    if (SelLength() <= 0) {
        return;
    }
    // Start and text are read before the change: removing 3 characters at 2 from "abcdef" joins
    // "ab" and "f", and the caret goes back to 2. If the check or the request to edit refuses,
    // applied stays false and the caret is left alone.
    const int start = SelStart();
    const std::string text = Text();
    bool applied = false;
    if (WithUserAction(HasFocusState(), [&] {
            applied = ApplyDisplayText(text.substr(0, std::size_t(start)) + text.substr(std::size_t(start + SelLength())));
        }) &&
        applied) {
        SetSelStart(start);
    }
}

// --- the editor base's operations ---

bool TclCustomTextEdit::ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent)
{
    if (!HandleAllocated() || IsDestroying()) {
        return false;
    }
    controls::TclObjectLinkHolder self(this);
    const bool changed = TclCustomEdit::ShortRefreshContainer(p, button, shift, isMouseEvent);
    // The inner edit takes colours and font from the view info and the style, so they are passed
    // on only after the base has reported a change.
    if (changed && self) {
        ApplyInnerEditStyle();
    }
    return changed;
}

// Places the inner edit as a strip of text height inside the client area, by the vertical
// alignment. The flag stops a second entry while setting the bounds and aligning the children,
// both of which can lead back here.
void TclCustomTextEdit::AdjustInnerEditPosition()
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner || adjustingPosition_) {
        return;
    }
    TclFieldHold<bool> adjusting(this, adjustingPosition_, true);
    // The editor's other children share the area inside the frame with the inner edit, not the whole
    // window, which the inner edit moved would have aligned them in again.
    DisableAlign();
    TclAtExit enable(this, [this] { EnableAlign(); });
    // The text is as high as the inner edit's font; the rest of the client area is the editor's.
    const int height = InnerEditTextHeight();
    const win::RECT client = EditViewInfo()->clientRect;
    const int clientHeight = client.bottom - client.top;
    int top = client.top;
    switch (ActiveProperties()->Alignment()->Vert()) {
    case taBottomJustify: top = client.bottom - height; break;
    case taVCenter: top = client.top + (clientHeight - height) / 2; break;
    default: break;
    }
    // Text higher than the client area would start above it: with a client area from 2 to 20 and a
    // height of 24, centring gives 2 + (-6) / 2 = -1, which is raised to 2 so that the top of the
    // text stays visible.
    top = std::max<int>(top, client.top);
    const int width = client.right - client.left + 1;
    // Equal bounds are not set again, which spares the inner edit a pointless move.
    if (inner->Left() != client.left || inner->Top() != top || inner->Width() != width || inner->Height() != height) {
        inner->SetBounds(client.left, top, width, height);
    }
    // The container clips the inner edit anew: all of it is hidden while the editor paints the text.
    win::RECT aligned = InnerControlShowBounds();
    AlignControls(inner, aligned);
}

win::RECT TclCustomTextEdit::InnerControlShowBounds()
{
    // Off the cell's lines in place, off a themed frame's inner edge standalone.
    win::RECT r = TclCustomEdit::InnerControlShowBounds();
    const TclCustomEditViewInfo& info = *EditViewInfo();
    const TclTextEditingStyle editing = ActiveProperties()->EditingStyle();
    if (EditsInPlace()) {
        ++r.top;
        --r.bottom;
    } else if (info.borderStyle != cbsNone && info.nativeStyle && (editing == tesEdit || editing == tesEditList)) {
        --r.right;
        --r.bottom;
    }
    return r;
}

void TclCustomTextEdit::Loaded()
{
    TclCustomEdit::Loaded();
    Refresh();
}

void TclCustomTextEdit::DoExit()
{
    controls::TclObjectLinkHolder self(this);
    TclCustomEdit::DoExit();
    if (self) {
        // The completed tail lasts only while the user is typing, so it is dropped on leaving,
        // once the base's exit handling has run and left the editor alive.
        SetCompletedTail(false);
    }
}

// Besides the deleting keys, the keys that step through the lookup list count, since moving to
// another item changes the value. They do not count while a popup is open, nor do Up and Down with
// Alt held.
bool TclCustomTextEdit::IsValueChangingKey(win::WORD key, gui::TShiftState shift)
{
    if (key == win::VK_DELETE || TclCustomEdit::IsValueChangingKey(key, shift)) {
        return true;
    }
    TclCustomTextEditProperties* active = ActiveProperties();
    if (!active->UseLookupData() || !lookupData_ || lookupData_->HasNoItems() || !LookupNavigationAllowed(0) ||
        HasOpenPopup()) {
        return false;
    }
    return key == win::VK_PRIOR || key == win::VK_NEXT ||
           ((key == win::VK_UP || key == win::VK_DOWN) && !gui::Has(shift, gui::ssAlt));
}

bool TclCustomTextEdit::IsValueChangingChar(char key)
{
    // Made unsigned first, or characters above 127 would be negative where char is signed: 0xE9
    // would be -23 and fail the test for 32 and above.
    const auto code = static_cast<unsigned char>(key);
    return code == 8 || code == 22 || code == 24 || code >= 32;
}

bool TclCustomTextEdit::IsValidChar(char key)
{
    return TclCustomEdit::IsValidChar(key) || ActiveProperties()->ValidChars().test(static_cast<unsigned char>(key));
}

// Regroups a number while the user types and otherwise passes the change to the base. Text shown
// by SynchronizeDisplayValue is left alone through synchronizing_, as it is already formatted.
void TclCustomTextEdit::HandleInnerEditChange(classes::TObject* sender)
{
    if (HasFocusState() && ActiveProperties()->UsesThousandSeparators(true) && !synchronizing_) {
        const std::string text = Text();
        if (clIsNumericText(text)) {
            const std::string regrouped = clRegroupNumericText(text);
            if (regrouped != text) {
                // The caret stays after as many characters that are no separators as before.
                const char separator = rtl::DefaultFormatSettings().ThousandSeparator;
                const int caret = SelStart();
                // Separators move as the number grows, so the caret is measured in other
                // characters: "1234" with the caret at 2 has two of them before it, and in "1,234"
                // the second ends at position 3, which becomes the new caret.
                const int digits = int(std::count_if(text.begin(), text.begin() + std::min<int>(caret, int(text.size())),
                                                     [&](char c) { return c != separator; }));
                InnerEdit()->SetEditValue(rtl::Variant(regrouped));
                int position = 0;
                for (int seen = 0; position < int(regrouped.size()) && seen < digits; ++position) {
                    seen += regrouped[std::size_t(position)] != separator;
                }
                SetSelStart(position);
                // The ungrouped text does not go on to the base. Once a text equals its regrouped
                // form, it takes the path below.
                return;
            }
        }
    }
    if (!WithChangeEventsLocked([&] { TclCustomEdit::HandleInnerEditChange(sender); })) {
        return;
    }
    // The inner edit is not what the user sees here, so the editor itself has to paint the new
    // text.
    if (!IsInnerEditDisplayCurrent()) {
        RefreshInnerEditDisplay();
    }
}

void TclCustomTextEdit::KeyPress(char& key)
{
    // Cleared before the base handles the key, so that with no popup open a leftover flag does not
    // affect this Escape.
    if (key == 0x1B && swallowEnterEscape_ && !HasOpenPopup()) {
        swallowEnterEscape_ = false;
    }
    TclCustomEdit::KeyPress(key);
}

// Lets the base handle the key first and then adds caret, completion and lookup handling by
// editing style. A key set to 0 is used up and goes no further.
void TclCustomTextEdit::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclCustomTextEditProperties* active = ActiveProperties();
    const TclTextEditingStyle style = active->EditingStyle();
    const gui::TShortCut shortCut = gui::ShortCut(key, shift);
    // A fixed list has no caret to move and no characters to delete, so these keys only end the
    // completion. The clear key and the click shortcut are let through even when they are one of
    // these keys.
    if (style == tesFixedList && shortCut != active->ClearKey() && shortCut != active->ClickShortCut() &&
        (key == win::VK_LEFT || key == win::VK_RIGHT || key == win::VK_DELETE)) {
        SetCompletedTail(false);
        FireAfterKeyDown(key, shift);
        key = 0;
        return;
    }
    auto updated = InnerEditUpdatingWhileHandling(key);
    IclInnerTextEdit* inner = InnerTextEdit();
    // Both the tail and the key are saved because the base call can change them, and the test for
    // Return below needs their former state.
    const bool hadTail = completedTail_;
    const win::WORD original = key;
    TclCustomEdit::DoEditKeyDown(key, shift);
    if (!updated.Alive()) {
        return;
    }
    if (original == win::VK_RETURN && hadTail) {
        SelectAll();
    }
    if (key != 0) {
        switch (key) {
        case win::VK_LEFT:
        case win::VK_RIGHT:
            if (!gui::Has(shift, gui::ssShift) && SelLength() > 0) {
                // Both ends are read before the selection is collapsed. For 3 characters selected
                // from 2, Left puts the caret at 2 and Right at 5; the key is then used up, or the
                // caret would move one further.
                const int start = SelStart();
                const int end = start + SelLength();
                SetSelLength(0);
                SetSelStart(key == win::VK_LEFT ? start : end);
                key = 0;
            }
            SetCompletedTail(false);
            break;
        case win::VK_DELETE:
            // The text of an edit list must stay an item of the list, so Delete is reported and
            // used up without removing a character.
            if (style == tesEditList) {
                FireAfterKeyDown(key, shift);
                key = 0;
            } else {
                SetCompletedTail(false);
            }
            break;
        case win::VK_PRIOR:
        case win::VK_NEXT:
        case win::VK_END:
        case win::VK_HOME:
        case win::VK_UP:
        case win::VK_DOWN:
            // Outside a fixed list, Home and End move the caret within the text and stay with the
            // inner edit. In a fixed list they fall through to the lookup navigation.
            if ((key == win::VK_END || key == win::VK_HOME) && style != tesFixedList) {
                if (key == win::VK_END && SelLength() == 0) {
                    SetCompletedTail(false);
                }
                break;
            }
            if (active->UseLookupData() && LookupNavigationAllowed(0) && lookupData_ && !lookupData_->HasNoItems()) {
                MoveInLookup(key, shift);
                if (!updated.Alive()) {
                    return;
                }
                key = 0;
            } else if (key != win::VK_HOME && key != win::VK_END && !(inner && inner->GetMultiLine())) {
                FireAfterKeyDown(key, shift);
                key = 0;
            }
            break;
        default:
            break;
        }
    }
}

void TclCustomTextEdit::FillSizeParams(TclEditSizeParams& params)
{
    if (EditViewInfo()) {
        params.height = -1;
        params.width = -1;
        params.maxLineCount = 1;
    }
}

std::string TclCustomTextEdit::GetDisplayText()
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    return inner ? inner->Text() : std::string();
}

std::string TclCustomTextEdit::Text() const
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    // During destruction the inner edit may already be gone, so the text saved by the destructor
    // stands in for it.
    return inner ? inner->Text() : textAtDestruction_;
}

void TclCustomTextEdit::SetText(const std::string& value)
{
    if (HandleAllocated()) {
        // With a window, the text goes through WM_SETTEXT and so through HandleWindowText, the
        // same path as a text set from outside. Being passed as a C string, it ends at its first
        // NUL.
        win::SendMessage(Handle(), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(value.c_str()));
    } else {
        ApplyDisplayText(value);
    }
}

// Shows the value and, when no user action is running, carries it through to the edit value and
// clears the modified flag. During a user action this part is skipped. The editor is checked again
// after ResyncEditValue, because storing a value can run handlers.
void TclCustomTextEdit::InternalSetDisplayValue(const rtl::Variant& value)
{
    controls::TclObjectLinkHolder self(this);
    DataBinding()->ShowDisplayValue(value);
    if (self && !UserAction()) {
        ResetLookupHighlight();
        ResyncEditValue();
        if (self) {
            SetModified(false);
        }
    }
}

void TclCustomTextEdit::ApplyValidatedDisplayValue(const rtl::Variant& displayValue)
{
    TclCustomTextEditProperties* active = ActiveProperties();
    if (active->EditingStyle() == tesEdit && active->UseLookupData() && lookupData_) {
        const std::string text = rtl::VarToStr(displayValue);
        // A text that is not in the list is announced before the base applies it, so a handler
        // that adds it to the list has done so by then. The other editing styles do not announce
        // new texts.
        if (!lookupData_->ContainsText(text)) {
            DoOnNewLookupDisplayText(text);
        }
    }
    TclCustomEdit::ApplyValidatedDisplayValue(displayValue);
}

// Pushes the active properties down to the lookup data and the inner edit, then checks bounds and
// lookup text against the new settings. The base is called last, and the inner control is fetched
// again after it instead of trusting the earlier pointer.
void TclCustomTextEdit::PropertiesChanged(classes::TObject* sender)
{
    TclCustomTextEditProperties* active = ActiveProperties();
    IclInnerTextEdit* inner = InnerTextEdit();
    if (inner) {
        inner->SetAlignment(active->Alignment()->Horz());
    }
    if (active->UseLookupData() && lookupData_) {
        lookupData_->HandleSettingsChange();
        // While a lookup text change is in progress the current key is left alone, so this call
        // does not move it in the middle of that change.
        if (!lookupTextChange_) {
            lookupData_->ResyncCurrentKey();
        }
    }
    if (!IsInnerEditDisplayCurrent()) {
        RefreshInnerEditDisplay();
    }
    if (inner) {
        TclCustomInnerTextEdit* control = InnerTextEditControl();
        control->SetImeMode(active->ImeMode());
        control->SetImeName(active->ImeName());
        inner->SetAlignment(active->Alignment()->Horz());
        // In place, Activate selects the text itself, so the inner edit must not do it on its own.
        inner->SetAutoSelect(active->AutoSelect() && !EditsInPlace());
        inner->SetCharCase(active->CharCase());
        inner->SetEchoMode(active->EchoMode());
        inner->SetHideSelection(active->HideSelection());
        inner->SetImeMode(active->ImeMode());
        inner->SetImeName(active->ImeName());
        inner->SetMaxLength(active->MaxLength());
        inner->SetOEMConvert(active->OEMConvert());
        inner->SetPasswordChar(active->PasswordChar());
    }
    CheckEditBounds();
    if (!Validated() || !HasFocusState()) {
        ValidateLookupText();
    }
    RefreshInnerEditDisplay();
    TclCustomEdit::PropertiesChanged(sender);
    if (TclCustomInnerTextEdit* control = InnerTextEditControl()) {
        control->Invalidate();
    }
}

bool TclCustomTextEdit::ApplyDisplayText(const std::string& text)
{
    rtl::Variant value(text);
    // Checked before editing is requested, so a rejected text leaves the data untouched. What gets
    // shown is the variant after the check, not the text passed in.
    if (!ActiveProperties()->IsDisplayValueValid(value, HasFocusState())) {
        return false;
    }
    if (UserAction() && !RequestEditing()) {
        return false;
    }
    InternalSetDisplayValue(value);
    return true;
}

void TclCustomTextEdit::SetInnerEditDisplayValue(const rtl::Variant& value)
{
    IclCustomInnerEdit* inner = InnerEdit();
    // An equal text is not written again, which leaves the caret and the selection where they are.
    if (inner && !(rtl::VarToStr(value) == Text())) {
        inner->SetEditValue(value);
    }
}

// Formats the edit value into the text to show. With the focus it takes the form for editing, and
// a value that is not valid gives the empty display value. Without the focus it takes the display
// form, and an invalid value is shown by its fallback text, or as empty when it cannot be
// converted. Validity is tested on a copy, so the fallback still sees the original value.
void TclCustomTextEdit::SynchronizeDisplayValue()
{
    TclCustomTextEditProperties* active = ActiveProperties();
    std::string text;
    const rtl::Variant value = EditValue();
    rtl::Variant copy = value;
    if (HasFocusState()) {
        if (active->IsEditValueValid(copy, true)) {
            rtl::Variant shown;
            active->PrepareDisplayValue(copy, shown, true);
            text = rtl::VarToStr(shown);
        } else {
            rtl::Variant empty;
            active->EmptyDisplayValue(empty);
            text = rtl::VarToStr(empty);
        }
    } else if (active->IsEditValueValid(copy, false)) {
        rtl::Variant shown;
        active->PrepareDisplayValue(copy, shown, false);
        text = rtl::VarToStr(shown);
    } else {
        try {
            text = clFallbackText(value);
        } catch (const rtl::EVariantError&) {
            text.clear();
        }
    }
    // Also when showing the text fails, the highlight goes and the display is refreshed.
    TclAtExit refresh(this, [this] {
        ResetLookupHighlight();
        RefreshInnerEditDisplay();
    });
    // Both are declared after the refresh and therefore end before it: when the display is
    // refreshed, the event lock and the synchronizing mark are already gone.
    TclChangeEventsLock events(this);
    TclFieldHold<bool> synchronizing(this, synchronizing_, true);
    DataBinding()->ShowDisplayValue(rtl::Variant(text));
}

void TclCustomTextEdit::ResyncEditValue()
{
    const rtl::Variant fresh = ConvertDisplayToEditValue(rtl::Variant(Text()));
    const rtl::Variant old = EditValue();
    // The types must match as well as the values: a text "5" replaces a number 5 instead of
    // passing for the same.
    const bool same = rtl::VarType(fresh) == rtl::VarType(old) && clVariantsEqualStrict(fresh, old);
    if (UserAction()) {
        MarkModified(true);
    } else {
        SetModified(false);
    }
    if (!same) {
        // Read again at this point, because changing the modified state above can run handlers.
        const bool wasUser = UserAction();
        DoSetEditValue(fresh, wasUser);
    }
}

void TclCustomTextEdit::RefreshInnerEditDisplay()
{
    if (HandleAllocated()) {
        Refresh();
        win::InvalidateRect(Handle(), nullptr, false);
    }
}

void TclCustomTextEdit::LockedInnerEditWndProc(win::TMessage& message)
{
    IclInnerTextEdit* inner = InnerTextEdit();
    if (message.Msg == win::WM_SETFOCUS && inner) {
        // While the inner edit is locked, the focus message goes straight to the default window
        // procedure and skips the editor's own focus handling. The automatic selection has to be
        // made up for here.
        InnerEdit()->CallDefWndProc(message);
        if (inner->GetAutoSelect()) {
            inner->SelectAll();
        }
        return;
    }
    TclCustomEdit::LockedInnerEditWndProc(message);
}

void TclCustomTextEdit::UnlockInnerEditRepainting()
{
    TclCustomEdit::UnlockInnerEditRepainting();
    IclInnerTextEdit* inner = InnerTextEdit();
    if (!inner || !InnerControl()->HandleAllocated()) {
        return;
    }
    const bool autoSelect = inner->GetAutoSelect();
    // The focus message is repeated so that the inner edit sets itself up as focused after the
    // lock. Automatic selection is off meanwhile, or the message would select everything and lose
    // the caret's place; the old setting is put back afterwards.
    inner->SetAutoSelect(false);
    win::SendMessage(InnerControl()->Handle(), win::WM_SETFOCUS, 0, 0);
    inner->SetAutoSelect(autoSelect);
}

void TclCustomTextEdit::Activate(std::unique_ptr<TclCustomEditData>& editData)
{
    TclCustomEdit::Activate(editData);
    if (HandleAllocated()) {
        // The caret starts at the front, and with AutoSelect the whole text is selected instead.
        SetSelStart(0);
        if (ActiveProperties()->AutoSelect()) {
            SelectAll();
        }
    }
}

void TclCustomTextEdit::CopyToClipboard()
{
    const TclTextEditingStyle style = ActiveProperties()->EditingStyle();
    if (style == tesFixedList || style == tesNoEdit) {
        SelectAll();
    }
    if (SelLength() > 0 && InnerTextEdit()) {
        InnerTextEdit()->CopyToClipboard();
    }
}

void TclCustomTextEdit::CutToClipboard()
{
    IclInnerTextEdit* inner = InnerTextEdit();
    if (SelLength() <= 0 || !inner) {
        return;
    }
    if (HasFocusState()) {
        // With the focus, the composed text serves only as a check: the cut itself is left to the
        // inner edit, which can then undo it. Without the focus, the selection is copied and then
        // replaced by an empty text.
        TclUserActionHold user(this, true);
        std::string result;
        int caret = 0;
        if (ComposeInsertedText("", result, caret)) {
            win::TMessage message{win::WM_CUT, 0, 0, 0};
            inner->CallDefWndProc(message);
        }
    } else {
        inner->CopyToClipboard();
        InsertTextAtSelection("");
    }
}

void TclCustomTextEdit::PasteFromClipboard()
{
    IclInnerTextEdit* inner = InnerTextEdit();
    if (!inner || !win::IsClipboardFormatAvailable(win::CF_TEXT)) {
        return;
    }
    // The inner edit holds one line, as every window text ends at its first NUL: that much of the clipboard
    // is what is checked and what lands.
    std::string text = gui::Clipboard()->AsText();
    // "ab" followed by a line break and "cd" pastes as "ab". The length 3 is needed for the NUL to
    // be among the characters searched. With none of them found, the minimum is the text's size
    // and nothing is erased, where erasing at npos would throw.
    text.erase(std::min(text.find_first_of(std::string_view("\0\r\n", 3)), text.size()));
    if (!HasFocusState()) {
        InsertTextAtSelection(text);
        return;
    }
    TclUserActionHold user(this, true);
    std::string result;
    int caret = 0;
    if (!ComposeInsertedText(text, result, caret)) {
        return;
    }
    win::TMessage limit{win::EM_GETLIMITTEXT, 0, 0, 0};
    inner->CallDefWndProc(limit);
    if (result.size() > std::size_t(limit.Result)) {
        // A list's item longer than MaxLength: the inner edit would cut it to a text that is no item.
        InternalSetDisplayValue(rtl::Variant(result));
    } else {
        // The text checked replaces the whole as the user's edit, so that an undo brings back the text before.
        win::TMessage select{win::EM_SETSEL, 0, -1, 0};
        inner->CallDefWndProc(select);
        win::TMessage replace{win::EM_REPLACESEL, 1, reinterpret_cast<win::LPARAM>(result.c_str()), 0};
        inner->CallDefWndProc(replace);
    }
    if (user.Alive()) {
        SetSelStart(caret);
    }
}

// True when the inner edit itself shows the text. In the remaining styles and in the designer the
// editor paints it, and ComputeInnerControlClip then hides the inner edit.
bool TclCustomTextEdit::IsInnerEditDisplayCurrent()
{
    const TclTextEditingStyle style = ActiveProperties()->EditingStyle();
    return (style == tesEdit || style == tesEditList) && InnerTextEditControl() && !InDesignMode();
}

void TclCustomTextEdit::InitializeViewData(TclCustomEditViewData& viewData)
{
    TclCustomEdit::InitializeViewData(viewData);
    auto* textData = dynamic_cast<TclCustomTextEditViewData*>(&viewData);
    TclCustomTextEditProperties* active = ActiveProperties();
    const TclTextEditingStyle style = active->EditingStyle();
    // The editor paints a selection only for text completed from a list; otherwise the view data
    // keeps what the base put in.
    if (!textData || !completedTail_ || !viewData.focused || !active->ListOnlySelection() ||
        (style != tesEditList && style != tesFixedList)) {
        return;
    }
    auto* info = dynamic_cast<TclCustomTextEditViewInfo*>(EditViewInfo());
    if (info && info->drawSelectionBar) {
        // The bar is the selection: the typed prefix stands out of it instead.
        textData->selStart = 0;
        // With "Ber" typed and completed to "Berlin", 3 characters are selected. The bar case
        // marks 0 to 3 in swapped colours, where the case below marks 3 to 6 as a usual selection.
        textData->selLength = int(Text().size()) - SelLength();
        textData->selBackgroundColor = gui::clHighlightText;
        textData->selTextColor = gui::clHighlight;
    } else {
        textData->selStart = SelStart();
        textData->selLength = SelLength();
        textData->selBackgroundColor = gui::clHighlight;
        textData->selTextColor = gui::clHighlightText;
    }
}

int TclCustomTextEdit::TextBaseline()
{
    auto* info = dynamic_cast<TclCustomTextEditViewInfo*>(EditViewInfo());
    return info ? info->TextBaseline() : 0;
}

win::RECT TclCustomTextEdit::ComputeInnerControlClip(const win::RECT& bounds, gui::TControl* control, bool& nothingCut)
{
    if (!IsInnerEditDisplayCurrent()) {
        // An empty rectangle clips the inner edit away entirely, so the text painted by the editor
        // shows.
        nothingCut = false;
        return {};
    }
    return TclCustomEdit::ComputeInnerControlClip(bounds, control, nothingCut);
}

void TclCustomTextEdit::SelectAll()
{
    if (IclInnerTextEdit* inner = InnerTextEdit()) {
        inner->SelectAll();
    }
}

int TclCustomTextEdit::SelStart()
{
    const TclTextEditingStyle style = ActiveProperties()->EditingStyle();
    IclInnerTextEdit* inner = InnerTextEdit();
    // A style without free editing has no caret of its own to report. A fixed list is the
    // exception while a completed tail is selected. The setters are less strict and ignore only
    // tesNoEdit, so a position set in a fixed list may read back as 0.
    if (!inner || style == tesNoEdit || (style == tesFixedList && !completedTail_)) {
        return 0;
    }
    return inner->GetSelStart();
}

void TclCustomTextEdit::SetSelStart(int value)
{
    IclInnerTextEdit* inner = InnerTextEdit();
    if (inner && ActiveProperties()->EditingStyle() != tesNoEdit) {
        inner->SetSelStart(value);
    }
}

int TclCustomTextEdit::SelLength()
{
    const TclTextEditingStyle style = ActiveProperties()->EditingStyle();
    IclInnerTextEdit* inner = InnerTextEdit();
    if (!inner || style == tesNoEdit || (style == tesFixedList && !completedTail_)) {
        return 0;
    }
    return inner->GetSelLength();
}

void TclCustomTextEdit::SetSelLength(int value)
{
    IclInnerTextEdit* inner = InnerTextEdit();
    if (inner && ActiveProperties()->EditingStyle() != tesNoEdit) {
        inner->SetSelLength(value);
    }
}

std::string TclCustomTextEdit::SelText()
{
    IclInnerTextEdit* inner = InnerTextEdit();
    return inner ? inner->GetSelText() : std::string();
}

void TclCustomTextEdit::SetSelText(const std::string& value)
{
    if (IclInnerTextEdit* inner = InnerTextEdit()) {
        inner->SetSelText(value);
    }
}

// Finds the character at the caret by comparing the caret's x with those of the characters, which
// grow from left to right in a single line. Returns 0 for an empty text or an inner edit without a
// window.
int TclCustomTextEdit::CaretCharIndex()
{
    TclCustomInnerTextEdit* inner = InnerTextEditControl();
    if (!inner || !inner->HandleAllocated()) {
        return 0;
    }
    const int length = int(Text().size());
    win::POINT caret{};
    win::GetCaretPos(&caret);
    // The x word is signed: a character scrolled out to the left stands at a negative x.
    const auto xOf = [&](int index) {
        const auto answer = win::SendMessage(inner->Handle(), win::EM_POSFROMCHAR, win::WPARAM(index), 0);
        return int(std::int16_t(win::LOWORD(win::DWORD(answer))));
    };
    int lower = 0;
    int upper = length - 1;
    if (upper < 0) {
        return 0;
    }
    // Halves the range until two neighbours are left. With five characters 8 pixels wide and the
    // caret at 24, the range goes from 0..4 to 2..4 and then 2..3, and index 3 matches.
    while (upper - lower >= 2) {
        const int middle = (lower + upper) / 2;
        if (xOf(middle) < caret.x) {
            lower = middle;
        } else {
            upper = middle;
        }
    }
    if (xOf(lower) == caret.x) {
        return lower;
    }
    // When no character starts at the caret, it stands behind the last one: in the same text a
    // caret at 40 ends with upper at 4, whose x is 32, and gives 5.
    return xOf(upper) != caret.x ? upper + 1 : upper;
}

std::string TclCustomTextEdit::WindowText()
{
    // Window text can still be asked for while the editor is being torn down. The saved text
    // answers then, since the normal way needs the properties.
    if (destroyed_ || !Properties()) {
        return textAtDestruction_;
    }
    std::string text;
    GetWindowTextValue(text);
    return text;
}

void TclCustomTextEdit::HandleWindowText(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_GETTEXT: {
        const std::string text = WindowText();
        const auto size = static_cast<std::ptrdiff_t>(message.WParam);
        auto* buffer = reinterpret_cast<char*>(message.LParam);
        if (size < 1 || !buffer) {
            message.Result = 0;
            return;
        }
        // The size given includes the closing NUL: "Hello" into a buffer of 4 copies "Hel", adds
        // the NUL and reports 3.
        const std::size_t count = std::min<std::size_t>(text.size(), std::size_t(size - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = 0;
        message.Result = win::LRESULT(count);
        return;
    }
    case win::WM_GETTEXTLENGTH:
        message.Result = win::LRESULT(WindowText().size());
        return;
    default: {
        // Setting the text can send WM_SETTEXT to this window again. That inner message goes to
        // the base, which ends the recursion.
        if (settingText_) {
            TclCustomEdit::Dispatch(message);
            return;
        }
        TclFieldHold<bool> setting(this, settingText_, true);
        const auto* text = reinterpret_cast<const char*>(message.LParam);
        message.Result = SetWindowTextValue(text ? std::string(text) : std::string()) ? 1 : 0;
        return;
    }
    }
}

void TclCustomTextEdit::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_GETTEXT:
    case win::WM_GETTEXTLENGTH:
    case win::WM_SETTEXT:
        HandleWindowText(message);
        return;
    case win::WM_CLEAR:
        // The message ends here even when nothing may be cleared, so the base never gets to delete
        // text from a read-only editor.
        if (!ActiveProperties()->ReadOnly() && DataBinding()->DataAvailable()) {
            ClearSelectionText();
        }
        return;
    default:
        break;
    }
    TclCustomEdit::Dispatch(message);
}

// ------------------------------------------------------------------------------------------------------------
// TclTextEdit and the unit's start

const classes::TClassInfo& TclTextEdit::StaticClass()
{
    static const classes::TClassInfo info("TclTextEdit", &TclCustomTextEdit::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclTextEdit;
        clPublishMerged<T>(c, {&TclEditorEntries::TextEditorControl<T>});
        c.createComponent = [](classes::TComponent* owner) { return new TclTextEdit(owner); };
    });
    return info;
}

namespace {

// The class infos are passed as functions, so none of them has to exist yet when this object is
// initialised. Start and End are called explicitly through the two functions below, not by its
// construction.
TclEditorUnit textEditUnit{&TclTextEdit::StaticClass, &TclTextEditProperties::StaticClass,
                           clResTextEditDescription, &TclFilterTextEditHelper::StaticClass};

}  // namespace

namespace detail {

void InitializeTextEdit() { textEditUnit.Start(); }

void FinalizeTextEdit() { textEditUnit.End(); }

}  // namespace detail

}  // namespace editors
