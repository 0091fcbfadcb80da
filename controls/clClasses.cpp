/*
 * Implements the base classes' clean-up and some small helpers for text, resources and events.
 * Destruction carries the main duties: a component invalidates the object links to it, and an
 * object list deletes its items. Text positions are 1-based, with one byte to a character.
 */
#include "controls/clClasses.h"

#include "controls/clObjectLinks.h"
#include "platform/classes/ResourceStrings.h"

#include <algorithm>

namespace controls {

// TclIUnknownObject, TclInterfacedPersistent, TclComponent

const classes::TClassInfo& TclIUnknownObject::StaticClass()
{
    static const classes::TClassInfo info("TclIUnknownObject", &TNonRefCountedObject::StaticClass());
    return info;
}

const classes::TClassInfo& TclInterfacedPersistent::StaticClass()
{
    static const classes::TClassInfo info("TclInterfacedPersistent", &TInterfacedPersistent::StaticClass());
    return info;
}

TclComponent::~TclComponent()
{
    Destroying();
    // Done here, while the object is still a TclComponent and the base destructor has not yet run.
    clInvalidateObjectLinks(this);
}

const classes::TClassInfo& TclComponent::StaticClass()
{
    static const classes::TClassInfo info("TclComponent", &TComponent::StaticClass());
    return info;
}

// TclObjectList, TclEventHandlerCollection

TclObjectList::~TclObjectList()
{
    // Called here because the base destructor can no longer reach this class's Clear, and the
    // objects would leak.
    Clear();
}

void TclObjectList::Clear()
{
    // Items must have been stored as TObject pointers, since the cast checks nothing. Null items
    // do no harm to delete.
    for (int i = 0; i < Count(); ++i)
        delete static_cast<classes::TObject*>(Get(i));
    TList::Clear();
}

void TclEventHandlerCollection::Remove(const TclEventHandler& handler)
{
    // Removes every entry equal to the handler, so one call undoes repeated Adds.
    std::erase(handlers_, handler);
}

void TclEventHandlerCollection::InvokeAll(classes::TObject* sender, const void* arguments) const
{
    // Walks the live list, so a handler must not add or remove handlers of this collection during
    // the call.
    for (const TclEventHandler& handler : handlers_)
        handler(sender, arguments);
}

// Texts and events

std::string clReadLocaleString(int locale, rtl::LocaleItem item, const std::string& defaultText)
{
    std::optional<std::string> text = rtl::GetLocaleInfo(locale, item);
    // An empty text that the locale does supply is returned as it is; only a missing one gives way
    // to the default.
    return text ? *text : defaultText;
}

int clCharByteLength(std::string_view text, int position)
{
    return position >= 1 && position <= int(text.size()) ? 1 : 0;
}

int clNextCharPosition(std::string_view text, int position)
{
    // In a text of 3 bytes position 3 leads to 4, one past the end, and 4 stays at 4.
    return std::min(position + 1, int(text.size()) + 1);
}

int clPrevCharPosition(std::string_view, int position)
{
    return std::max(position - 1, 1);
}

std::string clFetchResourceText(const classes::TResStringRec& resource)
{
    return classes::LoadResString(resource);
}

void clFireNotify(classes::TObject* sender, const classes::TNotifyEvent& event)
{
    // An event with no handler assigned is skipped, so callers need not test it.
    if (event)
        event(sender);
}

classes::TPersistent* clGetPersistentOwner(const classes::TPersistent* persistent)
{
    return persistent ? persistent->GetOwner() : nullptr;
}

}  // namespace controls
