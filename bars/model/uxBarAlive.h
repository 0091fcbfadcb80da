#pragma once
// A weak link to a bar control or item control that the code it calls (item handlers, closing) may free:
// the caller checks it after every call out and stops once it names nothing.

#include "controls/clClasses.h"

namespace bars {

class Alive {
public:
    explicit Alive(classes::TObject* object) : link_(controls::clCreateObjectLink(object)) {}
    ~Alive() { controls::clReleaseObjectLink(link_); }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    explicit operator bool() const { return link_ && link_->Ref; }

private:
    controls::TclObjectLink* link_;
};

}  // namespace bars
