#pragma once
// A region handle freed when it goes.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"

namespace editorstest {

class Region {
public:
    explicit Region(win::HRGN handle = win::CreateRectRgn(0, 0, 0, 0)) : handle_(handle) {}
    ~Region() { win::DeleteObject(handle_); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    win::HRGN Handle() const { return handle_; }

private:
    win::HRGN handle_;
};

}  // namespace editorstest
