#pragma once
// An object link held for a scope: code that calls a handler which may free the object goes on only
// while the link still names it.

#include "controls/clClasses.h"

namespace editors {

class TclObjectLinkScope {
public:
    explicit TclObjectLinkScope(classes::TObject* object) : link_(controls::clCreateObjectLink(object)) {}
    ~TclObjectLinkScope() { controls::clReleaseObjectLink(link_); }
    TclObjectLinkScope(const TclObjectLinkScope&) = delete;
    TclObjectLinkScope& operator=(const TclObjectLinkScope&) = delete;
    bool Alive() const { return link_ && link_->Ref; }

private:
    controls::TclObjectLink* link_;
};

}  // namespace editors
