// Reads arbitrary date and time formats: as a format of its own, and as the locale's short date, long
// date and time formats, date separator and AM/PM strings from which the format controller builds its
// masks and display formats. Every regular-expression mask it builds compiles.
#include "editors/values/clFormatController.h"
#include "editors/values/clFormats.h"
#include "editors/values/clRegExpr.h"
#include "tests/fuzz/FuzzInput.h"

#include "platform/rtl/FormatSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// An empty mask is no mask; every other one compiles.
void MustCompile(const std::string& mask)
{
    if (mask.empty())
        return;
    editors::TclRegExpr expression;
    rtl::TStringStream source(mask);
    try {
        expression.CompileStream(&source);
    } catch (const editors::EclRegExprError&) {
        fuzz::Check(false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    auto source = rtl::FixedLocaleSource::UnitedStates();
    source->Set(rtl::LocaleItem::ShortDateFormat, in.Text(40));
    source->Set(rtl::LocaleItem::LongDateFormat, in.Text(40));
    source->Set(rtl::LocaleItem::TimeFormat, in.Text(40));
    source->Set(rtl::LocaleItem::DateSeparator, in.Text(2));
    source->Set(rtl::LocaleItem::TimeSeparator, in.Text(2));
    source->Set(rtl::LocaleItem::TimeAMString, in.Text(6));
    source->Set(rtl::LocaleItem::ShortMonthName1 + in.Byte() % 12, in.Text(10));
    std::string format;
    while (in.More())
        format += char(in.Byte());
    rtl::SetLocaleSource(std::move(source));

    editors::TclDateTimeFormatInfo info;
    if (!editors::clParseDateTimeFormat(format, info, rtl::DefaultFormatSettings()))
        fuzz::Check(info.Items.empty());
    for (const auto& item : info.Items)
        fuzz::Check(item.Kind <= editors::dtikTimeSeparator);
    editors::clStandardEditMask(info, editors::TclStandardMaskMode::Time, rtl::DefaultFormatSettings());
    editors::clDisplayFormat(info);
    MustCompile(editors::clDateRegExprPattern(info, rtl::DefaultFormatSettings()));
    MustCompile(editors::clTimeRegExprPattern(info, rtl::DefaultFormatSettings()));

    editors::TclFormatController controller;
    MustCompile(controller.RegExprDateEditMask());
    MustCompile(controller.RegExprDateTimeEditMask());
    rtl::SetLocaleSource(nullptr);
    return 0;
}
