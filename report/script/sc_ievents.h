#pragma once
// Event relays: the object between a host event and the script procedure attached to it. The host
// calls the relay's entry routine with the event's own parameters; the relay hands them to the
// procedure as Variants, runs it, and copies the values of the var parameters back to the host.
//
// A relay lives in the item table of the script in which the assignment ran. It watches the host
// object and its procedure; when either the relay or the procedure goes while the host lives and the
// host's event still calls the relay, it clears that event, so a host never calls a relay or a
// procedure that is gone.

#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Variant.h"

#include <initializer_list>
#include <memory>
#include <typeinfo>

namespace script {

class TscProcVariable;
class TscCustomEvent;

// A relay class as an event member names it: the host event type it serves and how to make one.
struct TscRelayClass {
    const std::type_info* eventType;
    std::unique_ptr<TscCustomEvent> (*create)(classes::TObject* instance, TscProcVariable* handler);
};

class TscCustomEvent : public classes::TObject {
public:
    TscCustomEvent(classes::TObject* instance, TscProcVariable* handler);
    ~TscCustomEvent() override;

    // The relay's entry routine bound to this relay, as the host event's handler.
    virtual classes::TMethodRef HandlerEntry() = 0;
    // Remembers the event the relay was installed in, to clear it when the relay goes.
    void Installed(const classes::TPropInfo& event) { event_ = &event, entry_ = HandlerEntry(); }

    // The procedure is being freed: the host's event no longer calls this relay.
    void HandlerGone();

    // Null once the procedure is gone.
    TscProcVariable* Handler() const { return handler_; }
    classes::TObject* Instance() const { return instance_; }

protected:
    // Runs the procedure with the arguments in its parameters (Null in those past the arguments),
    // unless it is running already. False when it did not run.
    bool CallHandler(std::initializer_list<rtl::Variant> args);
    // The procedure's parameter after the call, when it declares one at that index.
    bool Result(int index, rtl::Variant& value) const;

private:
    class Watcher;
    void InstanceGone() { instance_ = nullptr; }
    void Detach();

    TscProcVariable* handler_;
    classes::TObject* instance_;
    const classes::TPropInfo* event_ = nullptr;
    classes::TMethodRef entry_;
    std::unique_ptr<Watcher> watcher_;
};

// The relay class of each host event type.
template <class Relay>
const TscRelayClass& RelayClassOf();

class TscNotifyEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender);
};

class TscMouseEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, gui::TMouseButton button, gui::TShiftState shift, int x, int y);
};

class TscMouseMoveEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, gui::TShiftState shift, int x, int y);
};

class TscKeyEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
};

class TscKeyPressEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, char& key);
};

class TscCloseEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, gui::TCloseAction& action);
};

class TscCloseQueryEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, bool& canClose);
};

class TscCanResizeEvent : public TscCustomEvent {
public:
    using TscCustomEvent::TscCustomEvent;
    classes::TMethodRef HandlerEntry() override;
    void Relay(classes::TObject* sender, int& newWidth, int& newHeight, bool& resize);
};

}  // namespace script
