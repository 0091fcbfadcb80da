#pragma once
// The locale's decimal and thousands separators for a test, taken by the number texts as the program
// takes them at start-up. The test puts the locale source back (rtl::SetLocaleSource(nullptr)) when done.

#include "analysis/Globals.h"
#include "platform/rtl/FormatSettings.h"

#include <string>

namespace testsupport {

inline void UseSeparators(char decimal, char thousands)
{
    auto locale = rtl::FixedLocaleSource::UnitedStates();
    locale->Set(rtl::LocaleItem::DecimalSeparator, std::string(1, decimal));
    locale->Set(rtl::LocaleItem::ThousandSeparator, std::string(1, thousands));
    rtl::SetLocaleSource(std::move(locale));
    analysis::InitNumberSeparators();
}

}  // namespace testsupport
