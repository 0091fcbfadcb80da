#pragma once
// An outline held as a plain tree, walked through the outline interface the document writer reads.

#include "report/model/rptCustomOutline.h"
#include "report/model/xml/rptXMLItem.h"

#include <string>
#include <vector>

namespace export_test {

struct OutlineItem {
    std::string text;
    int page = 0;
    int top = 0;
    std::vector<OutlineItem> children;
};

class TreeOutline : public report::TrptCustomOutline {
public:
    TreeOutline(report::TrptCustomPreviewPages& pages, std::vector<OutlineItem> items)
        : TrptCustomOutline(pages), root_{"", 0, 0, std::move(items)}
    {
    }

    int GetItemCount() override { return int(Current().children.size()); }
    void AddItem(const std::string& text, double top) override
    {
        Current().children.push_back({text, 0, int(top), {}});
        path_.push_back(int(Current().children.size()) - 1);
    }
    void EnterItem(int index) override { path_.push_back(index); }
    void LevelRoot() override { path_.clear(); }
    void LevelUp() override
    {
        if (!path_.empty())
            path_.pop_back();
    }
    void ReadItem(int index, std::string& text, int& page, int& top) override
    {
        const OutlineItem& item = Current().children.at(std::size_t(index));
        text = item.text;
        page = item.page;
        top = item.top;
    }
    void MoveFollowingItems(report::TrptXMLItem*, double) override {}
    void AdoptFollowingItems(report::TrptXMLItem*, report::TrptXMLItem*) override {}
    report::TrptXMLItem* GetLastItem() override { return nullptr; }

private:
    OutlineItem& Current()
    {
        OutlineItem* item = &root_;
        for (const int index : path_)
            item = &item->children.at(std::size_t(index));
        return *item;
    }

    OutlineItem root_;
    std::vector<int> path_;
};

}  // namespace export_test
