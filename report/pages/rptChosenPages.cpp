/*
 * Turns a page list into one flag per page on construction, so that Holds answers by a single
 * look-up. An empty list sets all_ instead, and the flags then go unread.
 */
#include "report/pages/rptChosenPages.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "report/model/rptUtils.h"

#include <algorithm>

namespace report {

TrptChosenPages::TrptChosenPages(std::string_view pageNumbers, int pageCount)
{
    rtl::TStringList numbers;
    rptParsePageNumbers(pageNumbers, numbers, pageCount);
    all_ = numbers.Count() == 0;
    // A negative page count gives no flags instead of a huge size.
    chosen_.assign(std::size_t(std::max(pageCount, 0)), false);
    for (int i = 0; i < numbers.Count(); ++i) {
        const int number = rtl::StrToInt(numbers.Strings(i));
        // Such a page would print or export nothing, and say it had.
        if (number < 1)
            throw rtl::EConvertError("There is no page " + std::to_string(number) + ": pages are numbered from 1");
        // Numbers past the end set nothing; all_ stays false.
        if (number <= pageCount)
            chosen_[std::size_t(number - 1)] = true;
    }
}

bool TrptChosenPages::Holds(int index) const
{
    if (all_)
        return true;
    return index >= 0 && std::size_t(index) < chosen_.size() && chosen_[std::size_t(index)];
}

}  // namespace report
