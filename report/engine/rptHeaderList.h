#pragma once
// The bands the engine prints again at the top of each new page and column: report title and page
// header at the start of a page, then the column header and the headers of data and groups that ask to
// be reprinted, each with the page region's left at the time it joined.

#include <memory>
#include <vector>

namespace report {

class TrptBand;

class TrptHeaderListItem {
public:
    TrptHeaderListItem(TrptBand* band, double x, bool addedWhileKeeping)
        : Band(band), X(x), AddedWhileKeeping(addedWhileKeeping)
    {
    }

    TrptBand* Band;
    double X;
    bool AddedWhileKeeping;
};

class TrptHeaderList {
public:
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    TrptHeaderListItem& Items(int index) const { return *items_.at(std::size_t(index)); }
    // Appends, even for no band.
    void AppendBand(TrptBand* band, bool addedWhileKeeping, double x);
    // Removes the first item of the band.
    void RemoveItem(TrptBand* band);

private:
    std::vector<std::unique_ptr<TrptHeaderListItem>> items_;
};

}  // namespace report
