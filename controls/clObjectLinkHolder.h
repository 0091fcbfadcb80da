#pragma once
// A weak link to an object that the code it calls (event handlers, closing) may free, or that is kept for
// later (the object a waiting hint is for): the holder checks it after every call out and stops once it
// names nothing. It owns its link, so no early return or exception leaves one behind.

#include "controls/clObjectLinks.h"

namespace controls {

class TclObjectLinkHolder {
public:
    TclObjectLinkHolder() = default;
    explicit TclObjectLinkHolder(classes::TObject* object) : link_(clCreateObjectLink(object)) {}
    ~TclObjectLinkHolder() { clReleaseObjectLink(link_); }
    TclObjectLinkHolder(const TclObjectLinkHolder&) = delete;
    TclObjectLinkHolder& operator=(const TclObjectLinkHolder&) = delete;

    // False for a holder of nothing and once the object was destroyed.
    explicit operator bool() const { return link_ && link_->Ref; }
    // The object, or null once it was destroyed.
    classes::TObject* Get() const { return link_ ? link_->Ref : nullptr; }
    // A link whose object was destroyed is released too, rather than kept until the next object.
    void Reset(classes::TObject* object = nullptr)
    {
        if (object && object == Get()) {
            return;
        }
        TclObjectLink* previous = link_;
        link_ = clCreateObjectLink(object);
        clReleaseObjectLink(previous);
    }

private:
    TclObjectLink* link_ = nullptr;
};

}  // namespace controls
