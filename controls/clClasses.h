#pragma once
// The lowest classes of the controls: interface-capable objects that their owners free, the component base
// whose object links die with it, an owning object list, handlers called in order, and small text, resource
// and event helpers.

#include "platform/classes/Component.h"
#include "platform/classes/Interfaces.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/List.h"
#include "platform/rtl/Method.h"

#include <string>
#include <string_view>
#include <vector>

namespace controls {

// Interfaces without reference counting: such objects are freed by their owners.
class TclIUnknownObject : public classes::TNonRefCountedObject {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// A persistent with an owner given to its constructor.
class TclInterfacedPersistent : public classes::TInterfacedPersistent {
public:
    explicit TclInterfacedPersistent(classes::TPersistent* owner) : owner_(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override { return owner_; }

private:
    classes::TPersistent* owner_;
};

// The component base of the controls: object links to it die with it.
class TclComponent : public classes::TComponent {
public:
    explicit TclComponent(classes::TComponent* owner) : TComponent(owner) {}
    ~TclComponent() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The components this one depends on; none here.
    virtual void CollectLinkedComponents(std::vector<classes::TComponent*>& list) { (void)list; }
};

// A list that owns its objects.
class TclObjectList : public rtl::TList {
public:
    ~TclObjectList() override;
    // Frees every object, then empties the list.
    void Clear() override;
};

// Handlers called in array order.
using TclEventHandler = rtl::Method<void(classes::TObject* sender, const void* arguments)>;

class TclEventHandlerCollection {
public:
    void Add(const TclEventHandler& handler) { handlers_.push_back(handler); }
    void Remove(const TclEventHandler& handler);
    int Count() const { return int(handlers_.size()); }
    void InvokeAll(classes::TObject* sender, const void* arguments) const;

private:
    std::vector<TclEventHandler> handlers_;
};

// The locale's text for the item, or the default when it has none.
std::string clReadLocaleString(int locale, rtl::LocaleItem item, const std::string& defaultText);
// The byte length of the character at a 1-based position: 1 (the code pages here are one byte a
// character), 0 outside the text.
int clCharByteLength(std::string_view text, int position);
// The 1-based position of the next / previous character (at most one past the end, at least 1).
int clNextCharPosition(std::string_view text, int position);
int clPrevCharPosition(std::string_view text, int position);
std::string clFetchResourceText(const classes::TResStringRec& resource);

void clFireNotify(classes::TObject* sender, const classes::TNotifyEvent& event);
template <class Sig>
bool clSameMethod(const rtl::Method<Sig>& a, const rtl::Method<Sig>& b)
{
    return a == b;
}
classes::TPersistent* clGetPersistentOwner(const classes::TPersistent* persistent);

}  // namespace controls
