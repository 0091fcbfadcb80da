#pragma once
// Weak object links: a link names its object until the object is destroyed, and null from then on.

#include "platform/classes/Persistent.h"

namespace controls {

// A weak reference: the object it names, or null once that object was destroyed.
struct TclObjectLink {
    classes::TObject* Ref = nullptr;
};

// Null for null.
TclObjectLink* clCreateObjectLink(classes::TObject* object);
void clReleaseObjectLink(TclObjectLink* link);
// Every link to the object names null from now on.
void clInvalidateObjectLinks(classes::TObject* object);

namespace detail {
// Frees the process's list of live links.
void FinalizeObjectLinks();
}  // namespace detail

}  // namespace controls
