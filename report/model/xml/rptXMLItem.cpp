/*
 * Keeps a tree in which each item holds its attributes as one escaped string instead of a parsed
 * list. Prop and SetProp search that string on each call and cut out or replace just the piece
 * they need. Parent pointer and child list mirror each other, so adding, moving and deleting
 * change both. Clear deletes the children, so an item placed under a parent must come from new.
 */
#include "report/model/xml/rptXMLItem.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/xml/rptXML.h"

#include <algorithm>

namespace report {

namespace {

// Where the attribute starts in text (at its name), or npos.
std::size_t FindAttribute(const std::string& text, std::string_view name)
{
    const std::string upper = " " + rtl::AnsiUpperCase(text);
    // With the text a="1" b="2" and the name b, the match is at 6 in the padded copy, which is
    // where b stands in the text itself.
    const std::size_t at = upper.find(" " + rtl::AnsiUpperCase(name) + "=\"");
    return at;  // the blank put in front makes this the attribute's position in text
}

}  // namespace

TrptXMLItem::~TrptXMLItem()
{
    Clear();
    Detach();
}

void TrptXMLItem::Detach()
{
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void TrptXMLItem::Clear()
{
    std::vector<TrptXMLItem*> children;
    children.swap(children_);
    for (TrptXMLItem* child : children) {
        // Without a parent the child's destructor skips Detach and leaves the lists alone while
        // this loop runs.
        child->parent_ = nullptr;
        delete child;
    }
    if (unloadable_)
        loaded_ = false;
}

TrptXMLItem& TrptXMLItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *children_[std::size_t(index)];
}

TrptXMLItem& TrptXMLItem::Add()
{
    auto* item = new TrptXMLItem;
    item->parent_ = this;
    children_.push_back(item);
    return *item;
}

void TrptXMLItem::AddItem(TrptXMLItem& item)
{
    InsertItem(Count(), item);
}

void TrptXMLItem::InsertItem(int index, TrptXMLItem& item)
{
    // Walking up to the root catches the item itself and its ancestors; a cycle would leave Clear
    // deleting items already being deleted.
    for (const TrptXMLItem* up = this; up; up = up->parent_)
        if (up == &item)
            throw rtl::EInvalidOperation("An XML item cannot become a child of itself");
    item.Detach();
    // Detach may just have shortened this very list: moving the first of three children to the end
    // comes in with index 3, and only 2 is valid now.
    index = std::clamp(index, 0, Count());
    children_.insert(children_.begin() + index, &item);
    item.parent_ = this;
}

int TrptXMLItem::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (rtl::AnsiSameText(children_[i]->name_, name))
            return int(i);
    return -1;
}

int TrptXMLItem::IndexOfItem(const TrptXMLItem& item) const
{
    auto it = std::find(children_.begin(), children_.end(), &item);
    return it == children_.end() ? -1 : int(it - children_.begin());
}

TrptXMLItem& TrptXMLItem::FindItem(std::string_view name)
{
    const int index = IndexOf(name);
    if (index >= 0)
        return *children_[std::size_t(index)];
    TrptXMLItem& item = Add();
    item.name_ = name;
    return item;
}

std::string TrptXMLItem::Prop(std::string_view name) const
{
    return Prop(name, TrptXMLEncoding::CodePage);
}

std::string TrptXMLItem::Prop(std::string_view name, TrptXMLEncoding encoding) const
{
    const std::size_t at = FindAttribute(text_, name);
    if (at == std::string::npos)
        return {};
    // Skips the name, the equals sign and the opening quote: for b at 6 the value starts at 9.
    // Without a closing quote it runs to the end of the text.
    const std::size_t start = at + name.size() + 2;
    const std::size_t end = text_.find('"', start);
    return XMLToStr(std::string_view(text_).substr(start, end == std::string::npos ? std::string::npos : end - start),
                    encoding);
}

void TrptXMLItem::SetProp(std::string_view name, std::string_view value)
{
    const std::string attribute = std::string(name) + "=\"" + StrToXML(value) + "\"";
    const std::size_t at = FindAttribute(text_, name);
    if (at != std::string::npos) {
        const std::size_t close = text_.find('"', at + name.size() + 2);
        text_.replace(at, close == std::string::npos ? std::string::npos : close + 1 - at, attribute);
    } else {
        // FindAttribute only matches after a blank, so the new attribute needs one to be found
        // again.
        if (!text_.empty() && text_.back() != ' ')
            text_ += ' ';
        text_ += attribute;
    }
}

}  // namespace report
