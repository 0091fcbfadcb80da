/*
 * Connects host events to script procedures through relay objects. RelayClassOf supplies a factory
 * for each event type; the relay it makes registers with its procedure and, when the host object
 * is a component, watches for that component's removal. When the event fires, the typed Relay
 * method packs the parameters into Variants, CallHandler runs the procedure, and Result fetches
 * var parameters to copy back. Host object and procedure may go in either order, so the pointers
 * to both are cleared as they go and tested before use.
 */
#include "report/script/sc_ievents.h"

#include "platform/rtl/Method.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_ivariables.h"


namespace script {

// Tells the relay when the host component goes, so the relay never touches it afterwards.
class TscCustomEvent::Watcher : public classes::TComponent {
public:
    explicit Watcher(TscCustomEvent& relay) : classes::TComponent(nullptr), relay_(relay) {}

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        classes::TComponent::Notification(component, operation);
        // Removal notices can concern other components too, so the sender is compared with the
        // watched instance before the pointer is dropped.
        if (operation == classes::TOperation::Remove && component == relay_.instance_)
            relay_.InstanceGone();
    }

private:
    TscCustomEvent& relay_;
};

namespace {

// Splits a bound method into the untyped data and code pair that an event property stores. The
// code pointer has to be cast back to its real signature before it is called.
template <auto Relay, class Self>
classes::TMethodRef EntryOf(Self* relay)
{
    auto method = rtl::MethodOf<Relay>(relay);
    return {method.Data(), reinterpret_cast<void (*)()>(method.Code())};
}

}  // namespace

template <class Relay>
const TscRelayClass& RelayClassOf()
{
    using Event = decltype(rtl::MethodOf<&Relay::Relay>(static_cast<Relay*>(nullptr)));
    // One static description exists per relay class, so the returned reference stays valid. The
    // null relay above appears only inside decltype and is never evaluated.
    static const TscRelayClass relayClass{
        &typeid(Event),
        [](classes::TObject* instance, TscProcVariable* handler) -> std::unique_ptr<TscCustomEvent> {
            return std::make_unique<Relay>(instance, handler);
        },
    };
    return relayClass;
}

// The template's body is in this source file, so a new relay class needs its own instantiation
// here or its users will not link.
template const TscRelayClass& RelayClassOf<TscNotifyEvent>();
template const TscRelayClass& RelayClassOf<TscMouseEvent>();
template const TscRelayClass& RelayClassOf<TscMouseMoveEvent>();
template const TscRelayClass& RelayClassOf<TscKeyEvent>();
template const TscRelayClass& RelayClassOf<TscKeyPressEvent>();
template const TscRelayClass& RelayClassOf<TscCloseEvent>();
template const TscRelayClass& RelayClassOf<TscCloseQueryEvent>();
template const TscRelayClass& RelayClassOf<TscCanResizeEvent>();

// Only components can announce their removal, so other objects get no watcher and Detach has to
// look them up instead.
TscCustomEvent::TscCustomEvent(classes::TObject* instance, TscProcVariable* handler)
    : handler_(handler), instance_(instance)
{
    if (auto* component = dynamic_cast<classes::TComponent*>(instance)) {
        watcher_ = std::make_unique<Watcher>(*this);
        component->FreeNotification(watcher_.get());
    }
    handler_->AddRelay(this);
}

TscCustomEvent::~TscCustomEvent()
{
    // A procedure that is already gone has cleared handler_, and there is then no list left to
    // leave.
    if (handler_)
        handler_->RemoveRelay(this);
    Detach();
}

void TscCustomEvent::HandlerGone()
{
    // Cleared first, so that the destructor does not later call RemoveRelay on a freed procedure.
    handler_ = nullptr;
    Detach();
}

void TscCustomEvent::Detach()
{
    // An object that is no component is known alive only while the object table holds it.
    const bool alive = instance_ && (watcher_ || IsRecorded(instance_));
    // The event is cleared only while it still holds this relay's entry. If another handler was
    // assigned in the meantime, that one stays in place.
    if (alive && event_ && event_->setMethod && event_->getMethod(*instance_) == entry_)
        event_->setMethod(*instance_, {});
    event_ = nullptr;
}

bool TscCustomEvent::CallHandler(std::initializer_list<rtl::Variant> args)
{
    // The parameters live in the procedure itself, so a nested event would overwrite those of the
    // running call. Such an event is dropped, and the host's var parameters keep their values.
    if (!handler_ || handler_->Executing())
        return false;
    const int given = int(args.size());
    // The procedure's own parameter count governs the loop. With one argument and three declared
    // parameters, the last two become Null; with five arguments and two parameters, the last three
    // are ignored.
    for (int i = 0; i < handler_->Count(); ++i)
        handler_->Params(i)->AssignValue(i < given ? args.begin()[i] : rtl::Variant::Null());
    handler_->EvaluateValue();
    return true;
}

// Returns false for a parameter the procedure did not declare, which lets the relays leave the
// host's value untouched.
bool TscCustomEvent::Result(int index, rtl::Variant& value) const
{
    if (!handler_ || index >= handler_->Count())
        return false;
    value = handler_->Params(index)->EvaluateValue();
    return true;
}

classes::TMethodRef TscNotifyEvent::HandlerEntry()
{
    return EntryOf<&TscNotifyEvent::Relay>(this);
}

void TscNotifyEvent::Relay(classes::TObject* sender)
{
    CallHandler({RecordObject(sender)});
}

classes::TMethodRef TscMouseEvent::HandlerEntry()
{
    return EntryOf<&TscMouseEvent::Relay>(this);
}

void TscMouseEvent::Relay(classes::TObject* sender, gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    CallHandler({RecordObject(sender), int(button), int(shift), x, y});
}

classes::TMethodRef TscMouseMoveEvent::HandlerEntry()
{
    return EntryOf<&TscMouseMoveEvent::Relay>(this);
}

void TscMouseMoveEvent::Relay(classes::TObject* sender, gui::TShiftState shift, int x, int y)
{
    CallHandler({RecordObject(sender), int(shift), x, y});
}

classes::TMethodRef TscKeyEvent::HandlerEntry()
{
    return EntryOf<&TscKeyEvent::Relay>(this);
}

void TscKeyEvent::Relay(classes::TObject* sender, win::WORD& key, gui::TShiftState shift)
{
    rtl::Variant value;
    // Index 1 is Key, after Sender. A procedure that declares Sender alone still runs, but the key
    // is not changed.
    if (CallHandler({RecordObject(sender), int(key), int(shift)}) && Result(1, value))
        key = win::WORD(value.ToInteger());
}

classes::TMethodRef TscKeyPressEvent::HandlerEntry()
{
    return EntryOf<&TscKeyPressEvent::Relay>(this);
}

void TscKeyPressEvent::Relay(classes::TObject* sender, char& key)
{
    rtl::Variant value;
    if (CallHandler({RecordObject(sender), rtl::Variant(key)}) && Result(1, value)) {
        const std::string text = value.ToString();
        // A script may assign a text of any length: 'abc' gives 'a', and an empty text gives the
        // zero character.
        key = text.empty() ? '\0' : text[0];
    }
}

classes::TMethodRef TscCloseEvent::HandlerEntry()
{
    return EntryOf<&TscCloseEvent::Relay>(this);
}

void TscCloseEvent::Relay(classes::TObject* sender, gui::TCloseAction& action)
{
    rtl::Variant value;
    if (CallHandler({RecordObject(sender), int(action)}) && Result(1, value)) {
        // An ordinal the close action does not have leaves the action as it was.
        const int ordinal = value.ToInteger();
        if (ordinal >= gui::caNone && ordinal <= gui::caMinimize)
            action = gui::TCloseAction(ordinal);
    }
}

classes::TMethodRef TscCloseQueryEvent::HandlerEntry()
{
    return EntryOf<&TscCloseQueryEvent::Relay>(this);
}

void TscCloseQueryEvent::Relay(classes::TObject* sender, bool& canClose)
{
    rtl::Variant value;
    if (CallHandler({RecordObject(sender), canClose}) && Result(1, value))
        canClose = value.ToBoolean();
}

classes::TMethodRef TscCanResizeEvent::HandlerEntry()
{
    return EntryOf<&TscCanResizeEvent::Relay>(this);
}

void TscCanResizeEvent::Relay(classes::TObject* sender, int& newWidth, int& newHeight, bool& resize)
{
    // Each var parameter is fetched separately, so a procedure declaring only the sender and the
    // width changes the width and leaves height and permission alone.
    if (!CallHandler({RecordObject(sender), newWidth, newHeight, resize}))
        return;
    rtl::Variant value;
    if (Result(1, value))
        newWidth = value.ToInteger();
    if (Result(2, value))
        newHeight = value.ToInteger();
    if (Result(3, value))
        resize = value.ToBoolean();
}

}  // namespace script
