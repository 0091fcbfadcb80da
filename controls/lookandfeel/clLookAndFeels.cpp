/*
 * Decides which painter class draws a control, from a kind, a native-style flag and a skin name
 * that a look-and-feel either sets itself or takes from its master. The chain of masters ends at
 * one root, which the controllers read and write. When a resolved value changes, the look-and-feel
 * refreshes its cached values and painter, then tells its listeners; dependants are among these,
 * so the change runs down the chain. System colour changes and changes of the registered skin
 * painters enter by the same path. The root has to exist before other look-and-feels, since they
 * attach to it on construction.
 */
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/painters/clThemedPainter.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Listeners.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>

namespace controls {

namespace {

bool skinsEnabled = true;
// Null until InitializeLookAndFeels has run and again after FinalizeLookAndFeels, so the users
// here test it first.
TclLookAndFeel* rootLookAndFeel = nullptr;

// lfUltraFlat leaves the switch and shares the last return with values outside the enumeration, so
// a painter is chosen for whatever kind comes in.
TclCustomLookAndFeelPainterClass PainterOfKind(TclLookAndFeelKind kind)
{
    switch (kind) {
    case lfFlat: return TclFlatLookAndFeelPainter::Class();
    case lfStandard: return TclStandardLookAndFeelPainter::Class();
    case lfOffice11: return TclOffice11LookAndFeelPainter::Class();
    case lfUltraFlat: break;
    }
    return TclUltraFlatLookAndFeelPainter::Class();
}

// Listeners are compared as IInterface pointers, so that adding and removing agree on which
// listener is the same one.
classes::IInterface* Identity(IclLookAndFeelListener* listener)
{
    return listener;
}

// A listener without an object behind it counts as no controller.
bool IsController(IclLookAndFeelListener* listener)
{
    const classes::TObject* object = listener->ListenerObject();
    return object && object->InheritsFrom(TclLookAndFeelController::StaticClass());
}

// The one hidden window that hears of system colour changes, while any notifier exists.
struct PaletteListener {
    win::HWND window = nullptr;
    int references = 0;
    std::vector<TclSystemPaletteChangedNotifier*> primary;
    std::vector<TclSystemPaletteChangedNotifier*> others;
};
PaletteListener palette;

void FireAll(const std::vector<TclSystemPaletteChangedNotifier*>& group)
{
    rtl::TellListeners(group, true, [](TclSystemPaletteChangedNotifier* notifier) { notifier->FirePaletteChanged(); });
}

// The shared Office 11 colours are refreshed before anyone is told, so a notifier that reads them
// gets the new ones. The primary group hears before the others. Handled or not, the message goes
// on to DefWindowProc.
void PaletteMessage(win::TMessage& message)
{
    if (message.Msg == win::WM_SYSCOLORCHANGE) {
        gui::RunHandlingExceptions(nullptr, [] {
            uxOffice11ColorsRefresh();
            FireAll(palette.primary);
            FireAll(palette.others);
        });
    }
    message.Result = win::DefWindowProc(palette.window, message.Msg, message.WParam, message.LParam);
}

void AddPaletteListenerRef()
{
    // The count before the increment decides: at 0 the colours are referenced and the window is
    // made, at 1 or more only the count grows.
    if (palette.references++ > 0)
        return;
    uxOffice11ColorsAddRef();
    palette.window = win::AllocateHWnd(&PaletteMessage);
}

void ReleasePaletteListenerRef()
{
    // Going from 2 to 1 returns here, going from 1 to 0 tears down. The window goes before the
    // colours are released, because its handler refreshes them.
    if (--palette.references > 0)
        return;
    win::DeallocateHWnd(palette.window);
    palette.window = nullptr;
    uxOffice11ColorsRelease();
}

}  // namespace

const classes::TTypeInfo& LookAndFeelKindType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TclLookAndFeelKind", {"lfFlat", "lfStandard", "lfUltraFlat", "lfOffice11"});
    return type;
}

bool clSkinsEnabled()
{
    return skinsEnabled;
}

void clSetSkinsEnabled(bool value)
{
    // Only the flag changes. FindSkinPainter reads it at each lookup, so a look-and-feel keeps its
    // current painter until it resolves again, for example through RefreshAll.
    skinsEnabled = value;
}

// TclSystemPaletteChangedNotifier

TclSystemPaletteChangedNotifier::TclSystemPaletteChangedNotifier(bool primary) : primary_(primary)
{
    AddPaletteListenerRef();
    (primary ? palette.primary : palette.others).push_back(this);
}

TclSystemPaletteChangedNotifier::~TclSystemPaletteChangedNotifier()
{
    // Leaves its list before giving up the reference, so no palette message can reach a destroyed
    // notifier. primary_ has to keep its constructed value, as it picks the list to search.
    std::erase(primary_ ? palette.primary : palette.others, this);
    ReleasePaletteListenerRef();
}

void TclSystemPaletteChangedNotifier::FirePaletteChanged()
{
    if (OnPaletteNotify)
        OnPaletteNotify();
}

// TclLookAndFeel

TclLookAndFeel::TclLookAndFeel(classes::TPersistent* owner) : TclInterfacedPersistent(owner)
{
    paletteNotifier_.OnPaletteNotify = rtl::Method<void()>::Of<&TclLookAndFeel::ApplyNativeStyleChange>(this);
    // A new look-and-feel starts as a dependant of the root and takes over its values. The root
    // itself skips this, because rootLookAndFeel is still null while it is being built.
    if (rootLookAndFeel) {
        rootLookAndFeel->AddChangeListener(this);
        kind_ = ResolvedKind();
        nativeStyle_ = ResolvedNativeStyle();
        skinName_ = ResolvedSkinName();
        // Under native style the skin painter stays null, the same rule that
        // NotifyLookAndFeelChanged keeps.
        if (!nativeStyle_)
            skinPainter_ = ResolvedSkinPainter();
    }
    resolvedPainter_ = ResolvePainterClass(0);
}

TclLookAndFeel::TclLookAndFeel(RootTag) : TclLookAndFeel(nullptr)
{
    root_ = true;
}

TclLookAndFeel::~TclLookAndFeel()
{
    if (TclExtendedStylePainters* registry = clGetStylePainterRegistry())
        registry->RemovePaintersListener(this);
    // The notifier is a member and outlives this body, so its handler is cleared before the
    // teardown goes on.
    paletteNotifier_.OnPaletteNotify = nullptr;
    destroying_ = true;
    // Dependants answer with ChangeMaster(nullptr) and fall back to the root. Their call to
    // RemoveChangeListener on this object returns at once because destroying_ is already set,
    // which is why the list is cleared by hand afterwards.
    for (IclLookAndFeelListener* listener : std::vector<IclLookAndFeelListener*>(listeners_))
        listener->LookAndFeelDestroying(this);
    listeners_.clear();
    if (TclLookAndFeel* master = EffectiveMaster())
        master->RemoveChangeListener(this);
    if (root_ && rootLookAndFeel == this)
        rootLookAndFeel = nullptr;
}

const classes::TClassInfo& TclLookAndFeel::StaticClass()
{
    static const classes::TClassInfo info("TclLookAndFeel", &TclInterfacedPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<TclLookAndFeel>(c)
                                                  .Implements<IclLookAndFeelListener>()
                                                  .Implements<IclStylePaintersListener>()
                                                  .Property("Kind", LookAndFeelKindType(), &TclLookAndFeel::Kind,
                                                            &TclLookAndFeel::SetKind)
                                                  .Stored(&TclLookAndFeel::IsKindStored)
                                                  .Property("NativeStyle", &TclLookAndFeel::NativeStyle,
                                                            &TclLookAndFeel::SetNativeStyle)
                                                  .Stored(&TclLookAndFeel::IsNativeStyleStored)
                                                  // Written as the defined property below.
                                                  .Property("SkinName", &TclLookAndFeel::SkinName,
                                                            &TclLookAndFeel::SetSkinName)
                                                  .Stored(false);
                                          });
    return info;
}

// Copies the source's own values, its assigned flags and its master, then reports just the
// resolved values that differ from the saved ones. A source of another type goes to the base
// class.
void TclLookAndFeel::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TclLookAndFeel*>(source);
    if (!other)
        return TclInterfacedPersistent::Assign(source);
    SaveState();
    local_ = other->local_;
    assigned_ = other->assigned_;
    TclLookAndFeel* master = other->EffectiveMaster();
    // The root never gets a master, and a source that depends on this object must not make it its
    // own master.
    if (!root_ && master != this && master != EffectiveMaster())
        SwapMaster(master);
    ApplySavedStateChange();
}

void TclLookAndFeel::DefineProperties(classes::TFiler& filer)
{
    TclInterfacedPersistent::DefineProperties(filer);
    // Writes the local name, not the one inherited from a master. Reading goes through
    // SetSkinName, which marks the name as assigned.
    filer.DefineProperty(
        "SkinName", [this](classes::TReader& reader) { SetSkinName(reader.ReadString()); },
        [this](classes::TWriter& writer) { writer.WriteString(local_.skinName); }, IsSkinNameStored());
}

// The three value resolvers share one order: the own value if its flag is assigned, else the
// master's current value, else a fixed default. With no master the kind is lfUltraFlat.
TclLookAndFeelKind TclLookAndFeel::ResolvedKind() const
{
    if (assigned_ & lfvKind)
        return local_.kind;
    const TclLookAndFeel* master = EffectiveMaster();
    return master ? master->Kind() : lfUltraFlat;
}

bool TclLookAndFeel::ResolvedNativeStyle() const
{
    if (assigned_ & lfvNativeStyle)
        return local_.nativeStyle;
    const TclLookAndFeel* master = EffectiveMaster();
    return master ? master->NativeStyle() : false;
}

TuxSkinName TclLookAndFeel::ResolvedSkinName() const
{
    if (assigned_ & lfvSkinName)
        return local_.skinName;
    const TclLookAndFeel* master = EffectiveMaster();
    return master ? master->SkinName() : TuxSkinName();
}

// Null means no skin applies, and ResolvePainterClass then falls back to the kind.
TclCustomLookAndFeelPainterClass TclLookAndFeel::ResolvedSkinPainter() const
{
    TclCustomLookAndFeelPainterClass painter = nullptr;
    if (assigned_ & lfvSkinName)
        FindSkinPainter(local_.skinName, painter);
    else if (const TclLookAndFeel* master = EffectiveMaster())
        master->FindSkinPainter(master->SkinName(), painter);
    return painter;
}

// The output is cleared first, so it is null on the early return for an empty name, a missing
// registry or disabled skins.
bool TclLookAndFeel::FindSkinPainter(const TuxSkinName& name, TclCustomLookAndFeelPainterClass& painter) const
{
    painter = nullptr;
    const TclExtendedStylePainters* registry = clGetStylePainterRegistry();
    if (name.empty() || !registry || !skinsEnabled)
        return false;
    return registry->PainterOfName(name, painter);
}

// Runs when the system palette changes. The flag itself may be unchanged, but passing it forces
// the painter to be resolved again and the listeners to be told.
void TclLookAndFeel::ApplyNativeStyleChange()
{
    NotifyLookAndFeelChanged(lfvNativeStyle);
}

// The flag is set even when the value stays the same. With a master at lfStandard,
// SetKind(lfStandard) tells nobody, yet a later change of the master to lfFlat no longer alters
// the kind here. SetNativeStyle and SetSkinName work alike.
void TclLookAndFeel::SetKind(TclLookAndFeelKind value)
{
    const TclLookAndFeelKind current = kind_;
    local_.kind = value;
    assigned_ |= lfvKind;
    if (ResolvedKind() != current)
        NotifyLookAndFeelChanged(lfvKind);
}

void TclLookAndFeel::SetNativeStyle(bool value)
{
    const bool current = nativeStyle_;
    local_.nativeStyle = value;
    assigned_ |= lfvNativeStyle;
    if (ResolvedNativeStyle() != current)
        NotifyLookAndFeelChanged(lfvNativeStyle);
}

void TclLookAndFeel::SetSkinName(const TuxSkinName& value)
{
    const TuxSkinName current = skinName_;
    local_.skinName = value;
    assigned_ |= lfvSkinName;
    if (ResolvedSkinName() != current)
        NotifyLookAndFeelChanged(lfvSkinName);
}

// Clearing a flag returns that value to the master, setting one brings back the local value. With
// a local lfFlat under a master at lfOffice11, clearing lfvKind turns the kind to lfOffice11 and
// reports lfvKind.
void TclLookAndFeel::SetAssignedValues(TclLookAndFeelValues value)
{
    value &= lfvKind | lfvNativeStyle | lfvSkinName;
    if (value == assigned_)
        return;
    SaveState();
    assigned_ = value;
    ApplySavedStateChange();
}

void TclLookAndFeel::AddChangeListener(IclLookAndFeelListener* listener)
{
    // A dying look-and-feel takes no new listeners (its dependants turning to the root while it dies).
    if (!listener || destroying_ || (!root_ && IsController(listener)))
        return;
    const auto same = [listener](IclLookAndFeelListener* l) { return Identity(l) == Identity(listener); };
    if (std::any_of(listeners_.begin(), listeners_.end(), same))
        return;
    listeners_.push_back(listener);
    // Counted after the duplicate test, so a controller added twice counts once and its single
    // removal balances it.
    if (root_ && IsController(listener))
        ++controllers_;
}

void TclLookAndFeel::RemoveChangeListener(IclLookAndFeelListener* listener)
{
    if (destroying_ || !listener)
        return;
    const auto same = [listener](IclLookAndFeelListener* l) { return Identity(l) == Identity(listener); };
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), same);
    if (it == listeners_.end())
        return;
    listeners_.erase(it);
    // When the last controller leaves, the root is reset. With two controllers the first removal
    // leaves 1 and does nothing, the second reaches 0.
    if (root_ && IsController(listener) && --controllers_ == 0)
        Reset();
}

// A null master_ means the root is followed, and the root answers null, which ends the chain.
TclLookAndFeel* TclLookAndFeel::EffectiveMaster() const
{
    if (root_)
        return nullptr;
    return master_ ? master_ : rootLookAndFeel;
}

void TclLookAndFeel::SwapMaster(TclLookAndFeel* master)
{
    // The old master must be left before master_ changes, since EffectiveMaster depends on that
    // field.
    if (TclLookAndFeel* old = EffectiveMaster())
        old->RemoveChangeListener(this);
    master_ = master;
    if (TclLookAndFeel* now = EffectiveMaster())
        now->AddChangeListener(this);
}

// Null returns this look-and-feel to the root. The state is saved before the swap so that
// ApplySavedStateChange can report only real differences.
void TclLookAndFeel::ChangeMaster(TclLookAndFeel* master)
{
    if (root_ || master == this || master == EffectiveMaster())
        return;
    SaveState();
    SwapMaster(master);
    ApplySavedStateChange();
}

void TclLookAndFeel::RefreshAll()
{
    NotifyLookAndFeelChanged(lfvKind | lfvNativeStyle | lfvSkinName);
}

// Style 3 stands for native style and leaves the kind alone. Other numbers switch native style off
// first: 4 then sets lfOffice11, while an unlisted one such as 7 keeps the kind.
void TclLookAndFeel::SetFromPainterStyle(int style)
{
    SetNativeStyle(style == 3);
    if (NativeStyle())
        return;
    switch (style) {
    case 0: SetKind(lfFlat); break;
    case 1: SetKind(lfStandard); break;
    case 2: SetKind(lfUltraFlat); break;
    case 4: SetKind(lfOffice11); break;
    default: break;
    }
}

TclCustomLookAndFeelPainterClass TclLookAndFeel::GetActivePainter() const
{
    return explicitPainter_ ? explicitPainter_ : resolvedPainter_;
}

TclCustomLookAndFeelPainterClass TclLookAndFeel::PainterForThemedType(TuxThemedObjectType type) const
{
    // Turns the type into a one-bit mask, so type 3 asks about mask 8. The type must be below 32.
    return ResolvePainterClass(std::uint32_t(1) << type);
}

void TclLookAndFeel::LookAndFeelChanged(TclLookAndFeel*, TclLookAndFeelValues changed)
{
    HandleMasterChange(changed);
}

void TclLookAndFeel::LookAndFeelDestroying(TclLookAndFeel*)
{
    ChangeMaster(nullptr);
}

void TclLookAndFeel::PaintersChanged(TclCustomLookAndFeelPainterClass)
{
    RefreshAll();
}

void TclLookAndFeel::HandleMasterChange(TclLookAndFeelValues changed)
{
    // Values assigned here hide the master's, so their flags are dropped. If nothing is left,
    // NotifyLookAndFeelChanged returns and the change stops at this branch.
    NotifyLookAndFeelChanged(changed & ~assigned_);
}

// Native style wins if the themes for the given types are available, then the skin, then the kind.
// As skinPainter_ is null under native style, missing themes lead straight to the painter of the
// kind.
TclCustomLookAndFeelPainterClass TclLookAndFeel::ResolvePainterClass(std::uint32_t themedTypes) const
{
    if (nativeStyle_ && AreThemeTypesAvailable(themedTypes))
        return TclWinXPLookAndFeelPainter::Class();
    if (skinPainter_)
        return skinPainter_;
    return PainterOfKind(kind_);
}

void TclLookAndFeel::NotifyLookAndFeelChanged(TclLookAndFeelValues changed)
{
    if (!changed || destroying_)
        return;
    // The cached values and the painter are renewed before any listener hears of the change,
    // because dependants resolve theirs from this object during the call.
    kind_ = ResolvedKind();
    nativeStyle_ = ResolvedNativeStyle();
    skinName_ = ResolvedSkinName();
    skinPainter_ = nativeStyle_ ? nullptr : ResolvedSkinPainter();
    resolvedPainter_ = ResolvePainterClass(0);
    // Listens to the registry only while a skin painter is in use, as its changes matter only
    // then.
    if (TclExtendedStylePainters* registry = clGetStylePainterRegistry()) {
        if (skinPainter_)
            registry->AddPaintersListener(this);
        else
            registry->RemovePaintersListener(this);
    }
    // A listener may leave the list (or add others) while it is told: the position is visited again
    // when its listener left, so the next one is not skipped.
    for (std::size_t i = 0; i < listeners_.size();) {
        IclLookAndFeelListener* listener = listeners_[i];
        listener->LookAndFeelChanged(this, changed);
        // With A, B and C in the list, if A leaves while told, B moves to position 0 and i stays
        // 0. Listeners added at the end are reached too, since the size is read anew each round.
        if (i < listeners_.size() && listeners_[i] == listener)
            ++i;
    }
    if (OnChanged)
        OnChanged(this, changed);
}

// Needs saved_ to have been filled by SaveState before the change. If the resolved values match
// it, the flags stay 0 and nobody is told.
void TclLookAndFeel::ApplySavedStateChange()
{
    TclLookAndFeelValues changed = 0;
    if (ResolvedKind() != saved_.kind)
        changed |= lfvKind;
    if (ResolvedNativeStyle() != saved_.nativeStyle)
        changed |= lfvNativeStyle;
    if (ResolvedSkinName() != saved_.skinName)
        changed |= lfvSkinName;
    NotifyLookAndFeelChanged(changed);
}

TclLookAndFeel* GetRootLookAndFeel()
{
    return rootLookAndFeel;
}

// TclLookAndFeelController

TclLookAndFeelController::TclLookAndFeelController(classes::TComponent* owner) : TComponent(owner)
{
    // Being on the root's list is what makes this controller count towards keeping the root's
    // settings.
    if (rootLookAndFeel)
        rootLookAndFeel->AddChangeListener(this);
}

TclLookAndFeelController::~TclLookAndFeelController()
{
    if (rootLookAndFeel)
        rootLookAndFeel->RemoveChangeListener(this);
}

const classes::TClassInfo& TclLookAndFeelController::StaticClass()
{
    // The defaults lfUltraFlat and 0 match what the root resolves to while nothing is assigned.
    static const classes::TClassInfo info(
        "TclLookAndFeelController", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TclLookAndFeelController>(c)
                .Implements<IclLookAndFeelListener>()
                .Property("Kind", LookAndFeelKindType(), &TclLookAndFeelController::Kind,
                          &TclLookAndFeelController::SetKind)
                .Default(lfUltraFlat)
                .Property("NativeStyle", &TclLookAndFeelController::NativeStyle,
                          &TclLookAndFeelController::SetNativeStyle)
                .Default(0)
                .Property("SkinName", &TclLookAndFeelController::SkinName, &TclLookAndFeelController::SetSkinName)
                .Stored(&TclLookAndFeelController::IsSkinNameStored);
        });
    return info;
}

TclLookAndFeelKind TclLookAndFeelController::Kind() const
{
    return rootLookAndFeel ? rootLookAndFeel->Kind() : lfUltraFlat;
}

// The value is stored in the root, so it reaches all controllers and each look-and-feel that
// inherits it. Without a root it is dropped.
void TclLookAndFeelController::SetKind(TclLookAndFeelKind value)
{
    if (rootLookAndFeel)
        rootLookAndFeel->SetKind(value);
}

bool TclLookAndFeelController::NativeStyle() const
{
    return rootLookAndFeel && rootLookAndFeel->NativeStyle();
}

void TclLookAndFeelController::SetNativeStyle(bool value)
{
    if (rootLookAndFeel)
        rootLookAndFeel->SetNativeStyle(value);
}

TuxSkinName TclLookAndFeelController::SkinName() const
{
    return rootLookAndFeel ? rootLookAndFeel->SkinName() : TuxSkinName();
}

void TclLookAndFeelController::SetSkinName(const TuxSkinName& value)
{
    if (rootLookAndFeel)
        rootLookAndFeel->SetSkinName(value);
}

std::int32_t TclLookAndFeelController::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

namespace detail {
void InitializeLookAndFeels()
{
    skinsEnabled = true;
    // Forms store their controllers.
    classes::RegisterClass(TclLookAndFeelController::StaticClass());
    // A look-and-feel built before this point would resolve through the root later but not be on
    // its list, and so would miss its changes.
    rootLookAndFeel = new TclLookAndFeel(TclLookAndFeel::RootTag{});
}

void FinalizeLookAndFeels()
{
    // The pointer stays set until the end of the destructor, so dependants told of the end still
    // resolve the root's values and see no change.
    delete rootLookAndFeel;
    rootLookAndFeel = nullptr;
    classes::UnRegisterClass(TclLookAndFeelController::StaticClass());
}
}  // namespace detail

}  // namespace controls
