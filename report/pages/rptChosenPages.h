#pragma once
// The pages a page list ("1,3,5-12", read as rptParsePageNumbers reads it) chooses out of a report's
// prepared pages, asked page by page at once however many the report has.

#include <string_view>
#include <vector>

namespace report {

class TrptChosenPages {
public:
    // Raises EConvertError for a list that does not read, or names a page below 1.
    TrptChosenPages(std::string_view pageNumbers, int pageCount);

    // Whether the page at index (from 0) is chosen: every page is by an empty list.
    bool Holds(int index) const;

private:
    bool all_ = true;
    std::vector<bool> chosen_;
};

}  // namespace report
