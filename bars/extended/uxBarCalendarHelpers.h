#pragma once
// What the date navigator and its month list share: the months they show and the rectangles they fill.

#include "platform/wintypes/GdiTypes.h"

#include <string>

namespace bars {

// The first day of the date's month.
double uxBarFirstOfMonth(double date);
// The month's long name, a blank and the year, as the navigator's title and the month list show them.
std::string uxBarMonthTitle(double date);
void uxBarFillWithColor(win::HDC dc, const win::RECT& rect, win::COLORREF color);

}  // namespace bars
