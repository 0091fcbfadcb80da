/*
 * Reduces dates to their month for paging and titles, and fills rectangles with a plain colour.
 */
#include "bars/extended/uxBarCalendarHelpers.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Paint.h"

namespace bars {

double uxBarFirstOfMonth(double date)
{
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(date, year, month, day);
    return rtl::EncodeDate(year, month, 1);
}

std::string uxBarMonthTitle(double date)
{
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(date, year, month, day);
    // Months count from 1 and the name table from 0: month 3 reads entry 2.
    return rtl::DefaultFormatSettings().LongMonthNames[month - 1] + " " + std::to_string(year);
}

void uxBarFillWithColor(win::HDC dc, const win::RECT& rect, win::COLORREF color)
{
    const win::HBRUSH brush = win::CreateSolidBrush(color);
    win::FillRect(dc, &rect, brush);
    // The brush belongs to this call; left undeleted, each fill would leak one.
    win::DeleteObject(brush);
}

}  // namespace bars
