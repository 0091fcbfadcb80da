#pragma once
// A number as the program's reports and windows write it in the neutral locale: grouped by thousands
// with ',', '.' before the decimals.

#include <cmath>
#include <cstdio>
#include <string>

namespace testsupport {

// value with decimals, grouped by thousands.
inline std::string Grouped(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits = buffer;
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(std::size_t(at), ",");
    return (value < 0 ? "-" : "") + whole + fraction;
}

}  // namespace testsupport
