/*
 * Turns an argument such as "12=3.5" into a new value for one entry of analysis::ParamTable.
 * IsParamArgument looks just at the part before the "=", while ApplyParamArgument reads both sides
 * and throws EConvertError if the form, number or range is wrong. The value is stored after every
 * check, so a refused argument changes nothing.
 */
#include "tools/common/ParamArguments.h"

#include "analysis/ParamTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <cstdint>

namespace tools {

namespace {

// A single-precision parameter value with the digits it holds.
std::string SingleNumber(float value)
{
    return rtl::FloatToStrF(value, rtl::FloatFormat::General, 7, 0, PointSettings());
}

}  // namespace

const rtl::FormatSettings& PointSettings()
{
    static const rtl::FormatSettings settings = [] {
        rtl::FormatSettings s;
        s.DecimalSeparator = '.';
        return s;
    }();
    return settings;
}

bool IsParamArgument(const std::string& argument)
{
    const size_t equals = argument.find('=');
    // The first character that is not a digit must be the "=" itself: "12=x" passes, "1a=2" and
    // "=5" do not.
    return equals != std::string::npos && equals > 0 && argument.find_first_not_of("0123456789") == equals;
}

void ApplyParamArgument(const std::string& argument)
{
    using analysis::DefinedParamCount;
    const size_t equals = argument.find('=');
    std::int32_t number = 0;
    double value = 0;
    if (equals == std::string::npos || !rtl::TryStrToInt(argument.substr(0, equals), number) ||
        !rtl::TryStrToFloat(argument.substr(equals + 1), value, PointSettings()))
        throw rtl::EConvertError("'" + argument + "' is not of the form N=value (a parameter number and a number)");
    if (number < 1 || number > DefinedParamCount)
        throw rtl::EConvertError("There is no parameter " + rtl::IntToStr(number) + "; parameters are 1.." +
                                 rtl::IntToStr(DefinedParamCount));
    analysis::TParamRecord& record = *analysis::ParamTable[number];
    // Compared in single precision, as stored: 0.1 as a double lies just below 0.1f and would fail
    // a minimum of 0.1.
    if (float(value) < record.MinValue || float(value) > record.MaxValue)
        throw rtl::EConvertError("Parameter " + rtl::IntToStr(number) + " must lie between " +
                                 SingleNumber(record.MinValue) + " and " + SingleNumber(record.MaxValue));
    record.Value = float(value);
}

}  // namespace tools
