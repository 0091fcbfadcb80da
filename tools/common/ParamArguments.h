#pragma once
// "N=value" arguments of the developer tools: parameter N of the parameter table takes value (a number
// with '.' as the decimal point) for the tool's run.

#include <string>

namespace rtl {
struct FormatSettings;
}

namespace tools {

// The settings the tools read and write numbers with, whatever the locale: '.' as the decimal point.
const rtl::FormatSettings& PointSettings();

// Whether argument has the form of one: digits, '=', anything.
bool IsParamArgument(const std::string& argument);

// Sets the parameter; rtl::EConvertError naming the fault for an argument not of the form, a parameter
// that is not defined, or a value outside the parameter's range.
void ApplyParamArgument(const std::string& argument);

}  // namespace tools
