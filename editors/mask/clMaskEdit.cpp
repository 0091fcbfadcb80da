/*
 * Keeps an edit mask and its kind checked as a pair in the settings, and steers a text editor by a
 * mode object built from that pair. The settings prove a pair by compiling it in a short-lived
 * mode, at once or when the enclosing update ends. The editor owns a mode of its own, which
 * PropertiesChanged brings into line with the settings, and keys, mouse, paste and undo consult it
 * around the base text editor's handling. A mode that answers true lets a key go on; false
 * swallows it. Changes in the inner edit refresh maskedText_, which the window text reports.
 * Handlers may free the editor, so several methods test a link to it before touching members
 * again.
 */
#include "editors/mask/clMaskEdit.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"

#include "controls/clClasses.h"
#include "controls/clObjectLinkHolder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <utility>

namespace editors {

namespace {

bool IsRegExprKind(TclEditMaskKind kind)
{
    // Both expression kinds count as one syntax, so going from emkRegExpr to emkRegExprEx keeps
    // the mask, while going from emkStandard to either drops it.
    return kind == emkRegExpr || kind == emkRegExprEx;
}

// A picture is no expression and an expression no picture: a mask does not survive a change of syntax.
bool ChangesSyntax(TclEditMaskKind from, TclEditMaskKind to)
{
    return IsRegExprKind(from) != IsRegExprKind(to);
}

}  // namespace

const classes::TTypeInfo& EditMaskKindType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclEditMaskKind", {"emkStandard", "emkRegExpr", "emkRegExprEx"});
    return type;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomMaskEditProperties

TclCustomMaskEditProperties::TclCustomMaskEditProperties(classes::TPersistent* owner)
    : TclCustomTextEditProperties(owner)
{
    // Validation on enter starts switched on; ValidateDisplayValue is where an incomplete masked
    // text is turned into an error.
    SetValidateOnEnter(true);
}

TclCustomMaskEditProperties::~TclCustomMaskEditProperties() = default;

const classes::TClassInfo& TclCustomMaskEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclCustomMaskEditProperties", &TclCustomTextEditProperties::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// A source of another class gets only the base's copying. Between mask settings the whole copy
// runs in one update, so the new kind and the new mask are checked together when the lock goes,
// not one against the other's old partner. The mask is read through EditMask(), so a default
// supplied by the source's provider is copied as a mask of its own.
void TclCustomMaskEditProperties::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclCustomMaskEditProperties*>(source);
    if (!other) {
        TclCustomTextEditProperties::Assign(source);
        return;
    }
    TclUpdateLock update(this);
    TclCustomTextEditProperties::Assign(source);
    SetMaskKind(other->maskKind_);
    SetEditMask(other->EditMask());
    SetCaseInsensitive(other->caseInsensitive_);
    SetIgnoreMaskBlank(other->ignoreMaskBlank_);
    SetAlwaysShowBlanksAndLiterals(other->alwaysShowBlanksAndLiterals_);
}

// Runs for each change and again when an update ends, and does the pair's bookkeeping before the
// base passes the change on. Inside an update it leaves the held pair alone; with the update count
// at 0 it settles the pair, which may empty the mask, restore the old pair or raise
// EclMaskEditError.
void TclCustomMaskEditProperties::Changed()
{
    // While an update holds a kind or a mask not yet checked together the mode of the last checked pair
    // serves.
    const bool updateEnded = UpdateCount() == 0;
    // The cached mode is dropped even if kind and mask are the same, since other settings may have
    // changed. It stays only while a held pair is still being served.
    if (!checkedPairHeld_ || updateEnded) {
        temporaryMode_.reset();
    }
    // updateEnded is tested first, so a notification inside the update does not let go of the held
    // pair; the exchange then releases it once. Example: kind emkStandard with mask "000" is held
    // and the update sets only emkRegExpr. editMask_ still equals checkedMask_, so it is emptied.
    // Had the update set "[0-9]+" as well, the two would differ and the new mask would go on to
    // the check below.
    if (updateEnded && std::exchange(checkedPairHeld_, false) && ChangesSyntax(checkedKind_, maskKind_) &&
        editMask_ == checkedMask_) {
        // The kind changed syntax in the update and no mask of its own came with it.
        editMask_.clear();
    }
    if (maskUnchecked_ && updateEnded) {
        // The update that set the mask ended: the kind is known now. A refused mask gives way to the pair
        // checked before it, and the other changes of the update still reach the editor.
        maskUnchecked_ = false;
        try {
            // The mode is a temporary with no editor, gone at the end of the statement; all that
            // counts is whether AssignMask raises.
            ModeClassOf(maskKind_)(nullptr, this)->AssignMask(editMask_);
        } catch (const EclMaskEditError&) {
            // The fields are written directly. SetMaskKind would empty the mask on a change of
            // syntax, and each setter would notify separately; here both are back in place before
            // the single base notification, and the error then goes on to whoever ended the
            // update.
            maskKind_ = checkedKind_;
            editMask_ = checkedMask_;
            TclCustomTextEditProperties::Changed();
            throw;
        }
    }
    TclCustomTextEditProperties::Changed();
}

// Has to run before the caller writes the kind or the mask, as it saves the values still in the
// fields. Later calls in the same update find the flag set and keep the first pair, so after two
// changes of kind the pair from before the update is the one restored. Outside an update it does
// nothing.
void TclCustomMaskEditProperties::HoldCheckedPair()
{
    if (UpdateCount() > 0 && !std::exchange(checkedPairHeld_, true)) {
        checkedKind_ = maskKind_;
        checkedMask_ = editMask_;
    }
}

const classes::TClassInfo& TclCustomMaskEditProperties::GetContainerClass() const
{
    return TclMaskEdit::StaticClass();
}

// With a mask each value passes here; completeness is judged later on the display text, in
// ValidateDisplayValue.
bool TclCustomMaskEditProperties::IsEditValueValid(rtl::Variant& value, bool focused)
{
    return IsMasked() || TclCustomTextEditProperties::IsEditValueValid(value, focused);
}

TclMaskEditModeClass TclCustomMaskEditProperties::ModeClassOf(TclEditMaskKind kind) const
{
    switch (kind) {
    case emkRegExpr: return &TclMaskEditRegExprMode::Create;
    case emkRegExprEx: return &TclMaskEditRegExprExMode::Create;
    default: return &TclMaskEditStandardMode::Create;
    }
}

// The provider is asked only for a blank picture mask. A blank expression stays blank, which
// IsMasked reads as no mask, and a provider that leaves the string empty has the same effect.
std::string TclCustomMaskEditProperties::EditMask() const
{
    if (maskKind_ == emkStandard && clIsBlankMask(editMask_)) {
        if (IclEditDefaultValuesProvider* provider = DefaultValuesProvider()) {
            std::string mask;
            provider->DefaultEditMask(mask);
            return mask;
        }
    }
    return editMask_;
}

void TclCustomMaskEditProperties::SetEditMask(const std::string& value)
{
    // The comparison is with the mask in effect, not the stored one. Setting the very mask a
    // provider already supplies stores it without a check or a notification, since nothing visible
    // changes.
    if (value == EditMask()) {
        editMask_ = value;
        return;
    }
    if (UpdateCount() > 0) {
        HoldCheckedPair();
        // Only marks the mask for the check in Changed; until then TemporaryMode goes on serving
        // the held pair.
        maskUnchecked_ = true;
    } else {
        // A mask that does not compile raises here, before anything is stored.
        ModeClassOf(maskKind_)(nullptr, this)->AssignMask(value);
    }
    editMask_ = value;
    Changed();
}

void TclCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool value)
{
    if (alwaysShowBlanksAndLiterals_ != value) {
        alwaysShowBlanksAndLiterals_ = value;
        Changed();
    }
}

void TclCustomMaskEditProperties::SetCaseInsensitive(bool value)
{
    // An upper or lower character case forces case insensitivity, so false is taken only under
    // ecNormal. The notification goes out even when the value stays the same.
    caseInsensitive_ = value || CharCase() != gui::ecNormal;
    Changed();
}

void TclCustomMaskEditProperties::SetMaskKind(TclEditMaskKind value)
{
    if (maskKind_ != value) {
        // Stands before both the clearing and the new kind, so that the held pair is the old kind
        // with its old mask.
        HoldCheckedPair();
        // Inside an update the mask may follow its kind: the update's end decides.
        if (UpdateCount() == 0 && ChangesSyntax(maskKind_, value)) {
            editMask_.clear();
        }
        maskKind_ = value;
        Changed();
    }
}

void TclCustomMaskEditProperties::WriteCharCase(gui::TEditCharCase value)
{
    if (value == gui::ecUpperCase || value == gui::ecLowerCase) {
        // Set directly and before the base call, so a notification raised there finds the case and
        // the insensitivity already in agreement.
        caseInsensitive_ = true;
    }
    TclCustomTextEditProperties::WriteCharCase(value);
}

// Under a mask MaxLength is put back to 0 whatever was set. The write may lead back here, and
// maxLengthSetting_ makes that inner call return at once instead of recursing.
void TclCustomMaskEditProperties::HandleMaxLengthChange()
{
    if (!IsMasked()) {
        TclCustomTextEditProperties::HandleMaxLengthChange();
        return;
    }
    if (maxLengthSetting_) {
        return;
    }
    TclFieldHold<bool> setting(this, maxLengthSetting_, true);
    TclUpdateLock update(this);
    SetMaxLength(0);
}

// Gives the settings a mode for work without an editor's own, cached until kind, mask or another
// setting changes. It may raise EclMaskEditError when the pair does not compile. The pointer
// belongs to the settings and is good only until the next change or rebuild, so callers use it at
// once.
TclMaskEditCustomMode* TclCustomMaskEditProperties::TemporaryMode()
{
    // A kind or a mask set inside an update may not compile until the other follows: the last checked
    // pair serves until the update ends.
    const bool held = checkedPairHeld_ && UpdateCount() > 0;
    // While a pair is held the cached mode is returned without comparing, because maskKind_ and
    // editMask_ may already be ahead of it.
    if (held && temporaryMode_) {
        return temporaryMode_.get();
    }
    const TclEditMaskKind kind = held ? checkedKind_ : maskKind_;
    const std::string mask = held ? checkedMask_ : EditMask();
    if (!temporaryMode_ || temporaryMode_->KindOfMask() != kind || temporaryMode_->Mask() != mask) {
        temporaryMode_.reset();
        std::unique_ptr<TclMaskEditCustomMode> mode = ModeClassOf(kind)(nullptr, this);
        // The mask is assigned before the mode is stored: if it raises, temporaryMode_ stays empty
        // and no half-made mode is left in the cache.
        mode->AssignMask(mask);
        temporaryMode_ = std::move(mode);
    }
    return temporaryMode_.get();
}

void TclCustomMaskEditProperties::PrepareDisplayValue(const rtl::Variant& value, rtl::Variant& displayValue,
                                                      bool focused)
{
    IclEditDefaultValuesProvider* provider = DefaultValuesProvider();
    // An unfocused value with a display format from the provider is shown in that format, and the
    // mask is left out.
    if (!IsMasked() || (!focused && provider && provider->IsDisplayFormatDefined(true))) {
        TclCustomTextEditProperties::PrepareDisplayValue(value, displayValue, focused);
        return;
    }
    rtl::Variant plain;
    // The base first turns the value into plain display text, and the mask is then laid over the
    // result. The choice between MergeText and DisplayFormOfText follows the same rule as the
    // editor's InternalSetDisplayValue, so the two have to be changed together.
    TclCustomTextEditProperties::PrepareDisplayValue(value, plain, focused);
    const std::string text = rtl::VarToStr(plain);
    TclMaskEditCustomMode* mode = TemporaryMode();
    if (focused || maskKind_ != emkStandard || alwaysShowBlanksAndLiterals_) {
        displayValue = rtl::Variant(mode->MergeText(text, true));
    } else {
        displayValue = rtl::Variant(mode->DisplayFormOfText(text, true));
    }
}

void TclCustomMaskEditProperties::ValidateDisplayValue(rtl::Variant& displayValue, std::string& errorText, bool& error,
                                                       TclCustomEdit* edit)
{
    if (!error && IsMasked()) {
        auto* maskEdit = dynamic_cast<TclCustomMaskEdit*>(edit);
        // An editor's own mode is preferred; another kind of editor, or none, is checked with the
        // settings' temporary mode. An error found earlier is kept and its text is not replaced.
        // The base runs in either case and sees the error flag.
        TclMaskEditCustomMode* mode = maskEdit && maskEdit->Mode() ? maskEdit->Mode() : TemporaryMode();
        if (!mode->IsTextComplete(rtl::VarToStr(displayValue))) {
            error = true;
            errorText = controls::clFetchResourceText(clResMaskEditInvalid);
        }
    }
    TclCustomTextEditProperties::ValidateDisplayValue(displayValue, errorText, error, edit);
}

const classes::TClassInfo& TclMaskEditProperties::StaticClass()
{
    static const classes::TClassInfo info("TclMaskEditProperties", &TclCustomMaskEditProperties::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclMaskEditProperties;
        using E = TclEditorEntries;
        // The default of 0 agrees with the initial false of alwaysShowBlanksAndLiterals_; change
        // one and the other must follow. The shared groups come from TclEditorEntries and are
        // merged with these two entries.
        const TclPublishedGroup<T> own = [](classes::ClassBuilder<T>& table) {
            table
                .Property("AlwaysShowBlanksAndLiterals", &T::AlwaysShowBlanksAndLiterals,
                          &T::SetAlwaysShowBlanksAndLiterals)
                .Default(0)
                .Property("OnNewLookupDisplayText", NewLookupDisplayTextEventType(), &T::OnNewLookupDisplayText);
        };
        clPublishMerged<T>(c, {&E::TextEdit<T>, &E::FreeText<T>, &E::Mask<T>, own});
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomMaskEdit

TclCustomMaskEdit::TclCustomMaskEdit(classes::TComponent* owner, bool editsInPlace,
                                     const TclCustomEditPropertiesClass& propertiesClass)
    : TclCustomMaskEdit(owner, editsInPlace, PartsFor(propertiesClass))
{
}

// Initialize is virtual, but a call from a constructor stops at this class: an override in a
// derived class is not reached from here.
TclCustomMaskEdit::TclCustomMaskEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts)
    : TclCustomTextEdit(owner, editsInPlace, parts)
{
    Initialize();
}

TclCustomMaskEdit::~TclCustomMaskEdit() = default;

const classes::TClassInfo& TclCustomMaskEdit::StaticClass()
{
    static const classes::TClassInfo info("TclCustomMaskEdit", &TclCustomTextEdit::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

// The first mode is a standard one whatever kind the settings hold; PropertiesChanged replaces it
// when it finds the kinds different.
void TclCustomMaskEdit::Initialize()
{
    // The text editor's initialisation ran in its constructor.
    mode_ = TclMaskEditStandardMode::Create(this, nullptr);
    shiftSelecting_ = false;
    if (IsMasked()) {
        ActiveProperties()->SetBlankText(mode_->BlankPicture());
    }
}

// The update is held on Properties(), the editor's own settings, for as long as the reader works.
// Release is called by hand so that the error raised by the final check can be caught here and
// reported to the reader, and loading can go on.
void TclCustomMaskEdit::ReadState(classes::TReader& reader)
{
    // Stored data holds the mask before its kind: the mask is checked once both are read, and a refused
    // one is the damage of the mask alone.
    TclUpdateLock<TclCustomMaskEditProperties> update(Properties());
    TclCustomTextEdit::ReadState(reader);
    try {
        // A handler the settings' notification runs may free the editor: nothing follows either way.
        static_cast<void>(update.Release());
    } catch (const EclMaskEditError& error) {
        reader.PropertyFault("Properties.EditMask", error.Message());
    }
}

// While loading, InternalSetDisplayValue hands text to the base without the mask. Once loading is
// over the text is sent through it again, with change events locked because this is no edit by the
// user.
void TclCustomMaskEdit::Loaded()
{
    TclCustomTextEdit::Loaded();
    if (IsMasked()) {
        TclChangeEventsLock events(this);
        ReapplyText();
    }
}

void TclCustomMaskEdit::ReapplyText()
{
    InternalSetDisplayValue(rtl::Variant(Text()));
}

// The flag tells HandleSelectionChange that the mode itself moves the selection; without it the
// mode would be asked to adjust the caret it is just placing. The old value is put back, not
// false, so nested calls stay covered.
void TclCustomMaskEdit::SetModeSelStart(int value)
{
    const bool was = std::exchange(modeSetsSelection_, true);
    SetSelStart(value);
    modeSetsSelection_ = was;
}

void TclCustomMaskEdit::SetModeSelLength(int value)
{
    const bool was = std::exchange(modeSetsSelection_, true);
    SetSelLength(value);
    modeSetsSelection_ = was;
}

// Sends a key on behalf of a mode. sendingKey_ keeps it away from the base's KeyDown, KeyPress and
// KeyUp, and keeps KeepAcceptedPrefix from running in the middle of the mode's work.
void TclCustomMaskEdit::SendKey(win::WORD key)
{
    TclFieldHold<bool> sending(this, sendingKey_, true);
    clSendKeyDown(this, key);
}

void TclCustomMaskEdit::SendChar(char key)
{
    TclFieldHold<bool> sending(this, sendingKey_, true);
    clSendChar(this, key);
}

void TclCustomMaskEdit::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (!sendingKey_) {
        TclCustomTextEdit::KeyDown(key, shift);
    }
}

void TclCustomMaskEdit::KeyPress(char& key)
{
    if (!sendingKey_) {
        TclCustomTextEdit::KeyPress(key);
    }
}

void TclCustomMaskEdit::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    if (!sendingKey_) {
        TclCustomTextEdit::KeyUp(key, shift);
    }
}

// Returns whether the arrow key should still go on to the base. With Ctrl the arrow becomes Home
// or End: that key is sent and the mode's answer for it is returned.
bool TclCustomMaskEdit::HandleLeftRight(win::WORD key, gui::TShiftState shift)
{
    const bool left = key == win::VK_LEFT;
    if (gui::Has(shift, gui::ssCtrl)) {
        SendKey(left ? win::VK_HOME : win::VK_END);
        return left ? mode_->HandleHomeKey() : mode_->HandleEndKey();
    }
    // Read before the mode handles the key, since handling may move the caret. A caret that only
    // arrives at the edge with this key raises no event; one that was already there, and whose key
    // the mode swallowed, raises AfterKeyDown.
    const bool atEdge = left ? mode_->CaretAtFirstPosition() : mode_->CaretAtLastPosition();
    if (left ? mode_->HandleLeftKey() : mode_->HandleRightKey()) {
        return true;
    }
    if (atEdge) {
        win::WORD edgeKey = key;
        FireAfterKeyDown(edgeKey, shift);
    }
    return false;
}

// Without a mask, and for the clear key and click keys, the base does everything. Otherwise the
// mode decides, and the base sees the key only if goesOn stays true; a swallowed key is set to 0.
// A ClearKey of 0 means none is set, so it is ruled out before the comparison.
void TclCustomMaskEdit::DoEditKeyDown(win::WORD& key, gui::TShiftState shift)
{
    TclCustomMaskEditProperties* active = ActiveProperties();
    const gui::TShortCut shortCut = gui::ShortCut(key, shift);
    if (!IsMasked() || (active->ClearKey() != 0 && shortCut == active->ClearKey()) || IsClickKey(key, shift)) {
        TclCustomTextEdit::DoEditKeyDown(key, shift);
        return;
    }
    if (!KeyMayEdit(key, shift)) {
        return;
    }
    if (key != win::VK_TAB) {
        // Tells the modes whether a caret movement extends the selection. Tab is left out because
        // Shift+Tab says nothing about selecting.
        shiftSelecting_ = gui::Has(shift, gui::ssShift);
    }
    bool goesOn = true;
    // The mode may trigger handlers that free the editor. RunModeKey reports that as false, and
    // then nothing of the editor is used.
    const bool alive = RunModeKey([&] {
        switch (key) {
        case win::VK_UP:
        case win::VK_DOWN:
            // With no popup open the arrow has nowhere to go: the event is fired and the key ends
            // here. With a popup it passes on to the base.
            if (!HasOpenPopup()) {
                FireAfterKeyDown(key, shift);
                goesOn = false;
            }
            break;
        case win::VK_LEFT:
        case win::VK_RIGHT: goesOn = HandleLeftRight(key, shift); break;
        case win::VK_DELETE:
            if (!gui::Has(shift, gui::ssShift)) {
                goesOn = mode_->HandleDeleteKey();
            } else if (SelLength() == 0) {
                // The inner edit takes Shift+Delete for no Backspace: the step back the mode allows is
                // made here.
                if (mode_->HandleBackspaceKey()) {
                    SendChar('\b');
                }
                goesOn = false;
            } else {
                // The inner edit cuts by itself, past the masked cut: it is done here instead.
                CutToClipboard();
                goesOn = false;
            }
            break;
        case win::VK_INSERT:
            if (gui::Has(shift, gui::ssShift) && !gui::Has(shift, gui::ssCtrl)) {
                PasteFromClipboard();
                goesOn = false;
            }
            break;
        case win::VK_HOME: goesOn = mode_->HandleHomeKey(); break;
        case win::VK_END: goesOn = mode_->HandleEndKey(); break;
        default: break;
        }
    });
    if (!alive) {
        return;
    }
    if (!goesOn) {
        key = 0;
        return;
    }
    TclCustomTextEdit::DoEditKeyDown(key, shift);
}

// Leaves the character in key for the inner edit to insert, or sets it to 0 to drop it. Tab,
// Escape and characters the editing check refuses are dropped before the mode is asked, and Enter
// passes untouched.
void TclCustomMaskEdit::DoEditKeyPress(char& key)
{
    if (!IsMasked()) {
        TclCustomTextEdit::DoEditKeyPress(key);
        return;
    }
    if (key == '\t' || key == 0x1B || !CheckKeyPressEditing(key)) {
        key = 0;
        return;
    }
    switch (key) {
    case '\r': return;
    // Copy, paste, cut and undo work on the whole text; no mask position takes them as characters.
    case 0x03:
    case 0x16:
    case 0x18:
    case 0x1A: TclCustomTextEdit::DoEditKeyPress(key); return;
    default: break;
    }
    bool goesOn = true;
    const bool alive =
        RunModeKey([&] { goesOn = key == '\b' ? mode_->HandleBackspaceKey() : mode_->HandleCharKey(key); });
    if (alive && !goesOn) {
        key = 0;
    }
}

// The mode adjusts the caret before the base runs its mouse handling, so handlers called there
// find it where the mask allows it.
void TclCustomMaskEdit::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    if (button == gui::mbLeft && IsMasked()) {
        mode_->AdjustCaretAfterMouse();
    }
    TclCustomTextEdit::MouseDown(button, shift, x, y);
}

void TclCustomMaskEdit::MouseMove(gui::TShiftState shift, int x, int y)
{
    if (gui::Has(shift, gui::ssLeft) && IsMasked()) {
        // A drag with the left button counts as extending the selection, as Shift with an arrow
        // does. The flag is lent for this one adjustment and then given back, so the state of the
        // last key is not lost.
        const bool was = std::exchange(shiftSelecting_, true);
        mode_->AdjustCaretAfterMouse();
        shiftSelecting_ = was;
    }
    TclCustomTextEdit::MouseMove(shift, x, y);
}

void TclCustomMaskEdit::DblClick()
{
    if (IsMasked()) {
        mode_->PrepareSelectAll();
    }
    TclCustomTextEdit::DblClick();
}

void TclCustomMaskEdit::DoEnter()
{
    // The mode prepares for a full selection only when AutoSelect will ask for one, and before the
    // base carries out the entry.
    if (IsMasked() && ActiveProperties()->AutoSelect()) {
        mode_->PrepareSelectAll();
    }
    TclCustomTextEdit::DoEnter();
}

void TclCustomMaskEdit::HandleSelectionChange(classes::TObject* sender)
{
    TclCustomTextEdit::HandleSelectionChange(sender);
    // Selection changes not made by the mode, such as ones set from outside, are brought to a
    // caret position the mode accepts.
    if (!modeSetsSelection_ && IsMasked()) {
        mode_->AdjustCaretAfterMouse();
    }
}

// The mode is told the length first, then prepares, and only after the base's insertion finishes
// the paste. That last step is skipped if a change handler freed the editor.
void TclCustomMaskEdit::InsertTextAtSelection(const std::string& s)
{
    if (!IsMasked()) {
        TclCustomTextEdit::InsertTextAtSelection(s);
        return;
    }
    controls::TclObjectLinkHolder self(this);
    mode_->SetPastedLength(int(s.size()));
    mode_->PreparePaste();
    TclCustomTextEdit::InsertTextAtSelection(s);
    if (self) {
        mode_->FinishPaste();
    }
}

void TclCustomMaskEdit::PasteFromClipboard()
{
    if (!IsMasked()) {
        TclCustomTextEdit::PasteFromClipboard();
        return;
    }
    // Needs an inner edit and text on the clipboard, otherwise does nothing. Going through
    // InsertTextAtSelection gives the paste the mode's preparation and finish.
    if (InnerTextEdit() && win::IsClipboardFormatAvailable(win::CF_TEXT)) {
        InsertTextAtSelection(gui::Clipboard()->AsText());
    }
}

void TclCustomMaskEdit::CutToClipboard()
{
    if (!IsMasked()) {
        TclCustomTextEdit::CutToClipboard();
        return;
    }
    IclInnerTextEdit* inner = InnerTextEdit();
    if (!inner || SelLength() <= 0) {
        return;
    }
    // A focused editor must first be granted editing; if that is refused nothing is copied either.
    // The copy comes before the deletion, which the mode may carry out itself or, by answering
    // true, leave to the Backspace sent here.
    if (!HasFocusState() || RequestEditing()) {
        inner->CopyToClipboard();
        if (mode_->HandleDeleteKey()) {
            SendChar('\b');
        }
    }
}

void TclCustomMaskEdit::AfterUndo()
{
    controls::TclObjectLinkHolder self(this);
    TclCustomTextEdit::AfterUndo();
    if (self && IsMasked()) {
        // Undo changes the inner text behind the mode's back, so the mode takes over what is now
        // shown.
        mode_->TakeText(Text());
    }
}

void TclCustomMaskEdit::SynchronizeDisplayValue()
{
    // The change events the showing releases may free the editor.
    controls::TclObjectLinkHolder self(this);
    TclCustomTextEdit::SynchronizeDisplayValue();
    if (self && IsMasked()) {
        mode_->TakeText(Text());
    }
}

void TclCustomMaskEdit::RefreshMaskedText()
{
    maskedText_ = mode_->DisplayFormOfText(Text(), true);
}

// Steps aside while a mode is handling a key or sending one, when the text may be half changed;
// RunModeKey calls it once after the work is done. It applies only to the modes derived from
// TclMaskEditRegExprMode.
void TclCustomMaskEdit::KeepAcceptedPrefix()
{
    if (modeKeys_ > 0 || sendingKey_ || !IsMasked()) {
        return;
    }
    if (auto* regExpr = dynamic_cast<TclMaskEditRegExprMode*>(mode_.get())) {
        // Cutting the text comes back here: the guard keeps it to one pass.
        ++modeKeys_;
        const auto release = rtl::ScopeExit([this] { --modeKeys_; });
        regExpr->KeepAcceptedPrefix();
    }
}

void TclCustomMaskEdit::HandleInnerEditChange(classes::TObject* sender)
{
    controls::TclObjectLinkHolder self(this);
    // The prefix is cut first, then maskedText_ is renewed, then the base spreads the change. In
    // this order a change handler that asks for the window text gets the new one.
    KeepAcceptedPrefix();
    if (!self) {
        return;
    }
    RefreshMaskedText();
    TclCustomTextEdit::HandleInnerEditChange(sender);
}

void TclCustomMaskEdit::GetWindowTextValue(std::string& text)
{
    if (IsMasked()) {
        text = maskedText_;
    } else {
        TclCustomTextEdit::GetWindowTextValue(text);
    }
}

// Sets the value twice: the first pass puts the text through the mask, and the second makes the
// edit value the form in maskedText_, the one GetWindowTextValue answers. It reports true even if
// the editor was freed on the way.
bool TclCustomMaskEdit::SetWindowTextValue(const std::string& text)
{
    if (!IsMasked()) {
        return TclCustomTextEdit::SetWindowTextValue(text);
    }
    controls::TclObjectLinkHolder self(this);
    InternalSetEditValue(rtl::Variant(text));
    if (self) {
        InternalSetEditValue(rtl::Variant(maskedText_));
    }
    return true;
}

void TclCustomMaskEdit::InternalSetDisplayValue(const rtl::Variant& value)
{
    // During loading the text goes in as read; Loaded applies the mask afterwards.
    if (!IsMasked() || HasState(classes::csLoading)) {
        TclCustomTextEdit::InternalSetDisplayValue(value);
        return;
    }
    const std::string text = rtl::VarToStr(value);
    // The kind is taken from the mode, not from the settings, because the mode does the merging
    // and PropertiesChanged may not have replaced it yet.
    const bool standard = mode_->KindOfMask() == emkStandard;
    std::string shown;
    if (HasFocusState() || !standard || ActiveProperties()->AlwaysShowBlanksAndLiterals()) {
        shown = mode_->MergeText(text, true);
    } else {
        shown = mode_->DisplayFormOfText(text, true);
    }
    controls::TclObjectLinkHolder self(this);
    TclCustomTextEdit::InternalSetDisplayValue(rtl::Variant(shown));
    if (self && ModeFollowsText()) {
        mode_->TakeText(Text());
    }
}

rtl::Variant TclCustomMaskEdit::ConvertDisplayToEditValue(const rtl::Variant& value)
{
    if (!IsMasked()) {
        return TclCustomTextEdit::ConvertDisplayToEditValue(value);
    }
    const bool standard = mode_->KindOfMask() == emkStandard;
    // The kind is tested before the cast, which holds only for a standard mode. The flag marks
    // literals that are visible but are not to be saved, so they have to be taken out even without
    // focus.
    const bool unsavedShown = mode_->KindOfMask() == emkStandard &&
                              !static_cast<TclMaskEditStandardMode*>(mode_.get())->StandardMask().SaveLiteralChars() &&
                              ActiveProperties()->AlwaysShowBlanksAndLiterals();
    if (HasFocusState() || !standard || unsavedShown) {
        return rtl::Variant(mode_->DisplayFormOfText(rtl::VarToStr(value), true));
    }
    // An unfocused picture text is already in the form InternalSetDisplayValue gave it through
    // DisplayFormOfText, so it needs no second conversion.
    return value;
}

void TclCustomMaskEdit::LockInnerEditRepainting()
{
    if (!IsMasked()) {
        TclCustomTextEdit::LockInnerEditRepainting();
        return;
    }
    if (InnerControl() && InnerControl()->HandleAllocated()) {
        win::SendMessage(InnerControl()->Handle(), win::WM_SETREDRAW, 0, 0);
    }
}

void TclCustomMaskEdit::UnlockInnerEditRepainting()
{
    if (IsMasked() && InnerControl() && InnerControl()->HandleAllocated()) {
        // Turning redrawing back on does not paint what changed meanwhile, so the control is
        // invalidated as well.
        win::SendMessage(InnerControl()->Handle(), win::WM_SETREDRAW, 1, 0);
        InnerControl()->Invalidate();
    }
    TclCustomTextEdit::UnlockInnerEditRepainting();
}

void TclCustomMaskEdit::PropertiesChanged(classes::TObject* sender)
{
    TclCustomMaskEditProperties* active = ActiveProperties();
    // Until Initialize has made a mode there is nothing to compare with the settings.
    if (!mode_) {
        TclCustomTextEdit::PropertiesChanged(sender);
        return;
    }
    // Held for the whole pass, because the steps below write MaxLength back into the very settings
    // whose change is being answered.
    active->SetChangeLocked(true);
    TclAtExit unlock(this, [active] { active->SetChangeLocked(false); });
    // 1. What changed.
    const std::string mask = active->EditMask();
    // Everything is compared with the old mode now, since step 2 may replace it. Example: from
    // emkStandard with "000" to emkRegExpr with an emptied mask, both flags are true and steps 2
    // and 3 both run; from emkRegExpr to emkRegExprEx with the same mask, only step 2 does, unless
    // FormatChanging is set.
    const bool maskChanged = mask != mode_->Mask() || active->FormatChanging();
    const bool kindChanged = mode_->KindOfMask() != active->MaskKind();
    const bool caseChanged = active->CharCase() != mode_->CharCase();
    const bool echoChanged = active->EchoMode() != mode_->EchoMode();
    // 2. A new mode; the settings dropped a mask of the other syntax with the kind's change.
    if (kindChanged) {
        mode_ = active->ModeClassOf(active->MaskKind())(this, nullptr);
        // Case and echo are given to the new mode before its mask and before the value is
        // refreshed, so the refresh already works with them.
        mode_->SetCharCase(active->CharCase());
        mode_->SetEchoMode(active->EchoMode());
        mode_->AssignMask(mask);
        if (IsMasked()) {
            mode_->RefreshEditValue();
        }
        active->SetBlankText(mode_->BlankPicture());
    }
    // 3. The new mask.
    if (maskChanged) {
        // A MaxLength left from unmasked use is cleared before the mask is assigned.
        if (active->MaxLength() != 0) {
            active->SetMaxLength(0);
        }
        mode_->AssignMask(mask);
        if (!clIsBlankMask(mask)) {
            mode_->RefreshEditValue();
        } else if (mode_->KindOfMask() == emkStandard && SelLength() == 1) {
            // With the picture gone, a selection of a single character is collapsed to a caret;
            // longer selections are left alone.
            SetModeSelLength(0);
        }
        active->SetBlankText(mode_->BlankPicture());
    }
    // 4. Case.
    if (caseChanged) {
        if (active->CharCase() == gui::ecNormal) {
            if (IclInnerTextEdit* inner = InnerTextEdit()) {
                // The inner edit is released from its forced case before the value is refreshed,
                // otherwise the refreshed text would be converted again.
                inner->SetCharCase(gui::ecNormal);
            }
            mode_->RefreshEditValue();
        }
        mode_->SetCharCase(active->CharCase());
    }
    // 5. The selection survives the echo change.
    int selStart = 0;
    int selLength = 0;
    // Saved before the base applies the change and put back in step 9. Without a window handle
    // there is no selection to keep.
    if (echoChanged && HandleAllocated()) {
        selStart = SelStart();
        selLength = SelLength();
    }
    // 6.
    if ((!InnerTextEditControl() || !rtl::VarIsNull(EditValue())) && IsMasked()) {
        mode_->ApplyPendingEmptyValue();
    }
    // 7.
    if (auto* regExpr = dynamic_cast<TclMaskEditRegExprMode*>(mode_.get())) {
        // Case insensitivity is not among the differences collected in step 1, so it is applied on
        // each pass.
        regExpr->ApplyCaseInsensitive();
    }
    // 8.
    TclCustomTextEdit::PropertiesChanged(sender);
    // 9.
    if (echoChanged) {
        if (HandleAllocated()) {
            SetModeSelStart(selStart);
            SetModeSelLength(selLength);
        }
        mode_->SetEchoMode(active->EchoMode());
    }
    // 10.
    if (kindChanged || caseChanged || maskChanged) {
        // maskedText_ depends on kind, mask and case, so it is rebuilt only now, when the mode has
        // all three. A change of echo alone leaves it as it is.
        RefreshMaskedText();
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclMaskEdit, the filter helper and the unit's start

const classes::TClassInfo& TclMaskEdit::StaticClass()
{
    static const classes::TClassInfo info("TclMaskEdit", &TclCustomMaskEdit::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclMaskEdit;
        clPublishMerged<T>(c, {&TclEditorEntries::TextEditorControl<T>});
        // Lets the class be created from its class information alone; the owner is passed on to
        // the new editor.
        c.createComponent = [](classes::TComponent* owner) { return new TclMaskEdit(owner); };
    });
    return info;
}

const classes::TClassInfo& TclFilterMaskEditHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterMaskEditHelper", &TclFilterTextEditHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterMaskEditHelper); };
    });
    return info;
}

void TclFilterMaskEditHelper::GetSupportedOperators(TclCustomEditProperties* sourceProperties,
                                                    TclValueTypeClass valueTypeClass, TclFilterOperators& operators,
                                                    bool extended)
{
    TclFilterTextEditHelper::GetSupportedOperators(sourceProperties, valueTypeClass, operators, extended);
    const auto* mask = dynamic_cast<const TclCustomMaskEditProperties*>(sourceProperties);
    if (mask && mask->IsMasked()) {
        // Takes bits 7 and 8 out of what the base offered and leaves the rest. With bits 0 to 8
        // set, 0x1FF & ~0x180 gives 0x07F.
        operators &= ~TclFilterOperators((1u << 7) | (1u << 8));
    }
}

void TclFilterMaskEditHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                         TclCustomEditProperties* source, bool keepButtons)
{
    TclFilterTextEditHelper::InitializeFilterProperties(target, source, keepButtons);
    auto* to = dynamic_cast<TclCustomMaskEditProperties*>(target);
    const auto* from = dynamic_cast<const TclCustomMaskEditProperties*>(source);
    if (!to) {
        return;
    }
    if (from && from->MaskKind() == emkRegExpr) {
        // Both kinds are expressions, so the mask the target already has survives the switch.
        to->SetMaskKind(emkRegExprEx);
    }
    // Comes last, since IsMasked must see the target's final mask and kind. A masked filter editor
    // does not select its text on entry, an unmasked one does.
    to->SetAutoSelect(!to->IsMasked());
}

namespace {

// The class functions are handed over uncalled. InitializeMaskEdit and FinalizeMaskEdit start and
// end this one unit.
TclEditorUnit maskEditUnit{&TclMaskEdit::StaticClass, &TclMaskEditProperties::StaticClass,
                           clResMaskEditDescription, &TclFilterMaskEditHelper::StaticClass};

}  // namespace

namespace detail {

void InitializeMaskEdit() { maskEditUnit.Start(); }

void FinalizeMaskEdit() { maskEditUnit.End(); }

}  // namespace detail

}  // namespace editors
