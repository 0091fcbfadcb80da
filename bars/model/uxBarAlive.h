#pragma once
// A weak link to an object that the code it calls (item handlers, closing) may free, or that is kept for later
// (the object a waiting hint is for): the holder checks it after every call out and stops once it names nothing.

#include "controls/clClasses.h"

namespace bars {

class Alive {
public:
    Alive() = default;
    explicit Alive(classes::TObject* object) : link_(controls::clCreateObjectLink(object)) {}
    ~Alive() { controls::clReleaseObjectLink(link_); }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    explicit operator bool() const { return link_ && link_->Ref; }
    // The object, or null once it was destroyed.
    classes::TObject* Get() const { return link_ ? link_->Ref : nullptr; }
    void Reset(classes::TObject* object = nullptr)
    {
        if (object != Get()) {
            controls::TclObjectLink* previous = link_;
            link_ = controls::clCreateObjectLink(object);
            controls::clReleaseObjectLink(previous);
        }
    }

private:
    controls::TclObjectLink* link_ = nullptr;
};

}  // namespace bars
