#pragma once
// The colour a brush was made with, as the GDI describes it.

#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

namespace barstest {

inline win::COLORREF BrushColor(win::HBRUSH brush)
{
    win::LOGBRUSH record{};
    EXPECT_NE(win::GetObject(brush, sizeof(record), &record), 0) << "the brush exists";
    return record.lbColor;
}

}  // namespace barstest
