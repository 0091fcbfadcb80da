// The pages a page list chooses, as printing and exporting ask for them page by page.

#include "report/pages/rptChosenPages.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using report::TrptChosenPages;

TEST(ChosenPages, AListChoosesItsPagesAndAnEmptyOneEvery)
{
    struct Case {
        const char* list;
        std::vector<int> chosen;  // page numbers of the five
    };
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5}},   {"2-3", {2, 3}},       {"1,3, 5", {1, 3, 5}}, {"4-", {4, 5}},
        {"7", {}},               {"2-9", {2, 3, 4, 5}}, {"3,3,1", {1, 3}},      {" ", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const TrptChosenPages pages(c.list, 5);
        std::vector<int> chosen;
        for (int index = 0; index < 5; ++index)
            if (pages.Holds(index))
                chosen.push_back(index + 1);
        EXPECT_EQ(chosen, c.chosen);
    }
    EXPECT_THROW(TrptChosenPages("2-x", 5), rtl::EConvertError);
}

}  // namespace
