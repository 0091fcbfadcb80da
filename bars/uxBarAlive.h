#pragma once
// A weak link to an object that a handler it calls may free: true while the object lives. Bar controls
// and item controls hold one around every call into item code.

#include "controls/clClasses.h"

namespace bars::detail {

class ObjectAlive {
public:
    explicit ObjectAlive(classes::TObject* object) : link_(controls::clCreateObjectLink(object)) {}
    ~ObjectAlive() { controls::clReleaseObjectLink(link_); }
    ObjectAlive(const ObjectAlive&) = delete;
    ObjectAlive& operator=(const ObjectAlive&) = delete;
    explicit operator bool() const { return link_ && link_->Ref; }

private:
    controls::TclObjectLink* link_;
};

}  // namespace bars::detail
