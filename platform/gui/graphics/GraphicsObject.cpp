#include "platform/gui/graphics/GraphicsObject.h"

#include "platform/gdi/GdiObjects.h"

#include <utility>

namespace gui {

const classes::TClassInfo& TGraphicsObject::StaticClass()
{
    static const classes::TClassInfo info("TGraphicsObject", &TPersistent::StaticClass());
    return info;
}

TGraphicsObject::~TGraphicsObject()
{
    DropHandle();
}

void TGraphicsObject::Changed()
{
    ChangedTo(nullptr);
}

void TGraphicsObject::ChangedTo(void* handle)
{
    // The owner hears of the change while a handle asked for is one of the new description (a window
    // told of the font keeps the handle it is given); the old one goes once the owner has let it go (a
    // canvas deselects it).
    void* old = std::exchange(handle_, handle);
    if (OnChange) {
        OnChange(this);
    }
    if (old && old != handle) {
        win::DeleteObject(old);
    }
}

void TGraphicsObject::DropHandle()
{
    if (handle_) {
        win::DeleteObject(handle_);
        handle_ = nullptr;
    }
}

}  // namespace gui
