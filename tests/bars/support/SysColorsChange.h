#pragma once
// One system colour changed for a test and put back after it.

#include "platform/gdi/SystemInfo.h"

namespace barstest {

class SysColorsChange {
public:
    SysColorsChange(int index, win::COLORREF color) : index_(index), saved_(win::GetSysColor(index))
    {
        win::SetSysColors(1, &index_, &color);
    }
    ~SysColorsChange() { win::SetSysColors(1, &index_, &saved_); }
    SysColorsChange(const SysColorsChange&) = delete;
    SysColorsChange& operator=(const SysColorsChange&) = delete;

private:
    int index_;
    win::COLORREF saved_;
};

}  // namespace barstest
