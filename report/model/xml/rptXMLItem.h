#pragma once
// An element of the report library's XML trees.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

enum class TrptXMLEncoding;

// One element. It owns its children; deleting an item deletes them and takes it out of its parent.
class TrptXMLItem {
public:
    TrptXMLItem() = default;
    ~TrptXMLItem();
    TrptXMLItem(const TrptXMLItem&) = delete;
    TrptXMLItem& operator=(const TrptXMLItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Everything after the name inside the start tag: the attributes, already escaped.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Written between start and end tag when the item has no children; the reader never fills it.
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }
    // Carried for the owner of the document; not written.
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }

    TrptXMLItem* Parent() const { return parent_; }
    // Whether the children are in memory.
    bool Loaded() const { return loaded_; }
    // Whether the children may be moved out of memory (UnloadItem).
    bool Unloadable() const { return unloadable_; }
    void SetUnloadable(bool unloadable) { unloadable_ = unloadable; }
    // Where the unloaded element starts in the store that holds it.
    std::int64_t Offset() const { return offset_; }

    // Deletes the children; an unloadable item is then no longer loaded.
    void Clear();
    int Count() const { return int(children_.size()); }
    // EListError "List index out of bounds (%d)" for a bad index.
    TrptXMLItem& Items(int index) const;
    TrptXMLItem& Add();
    // Moves item (with its children) here, out of its former parent: at the end, or at index.
    void AddItem(TrptXMLItem& item);
    void InsertItem(int index, TrptXMLItem& item);
    // The first child of that name, without regard to case; -1 when none.
    int IndexOf(std::string_view name) const;
    int IndexOfItem(const TrptXMLItem& item) const;
    // The child of that name; a new, empty one of that name when there is none.
    TrptXMLItem& FindItem(std::string_view name);

    // The value of an attribute (unescaped, in the encoding its text is in: the process code page unless
    // told), found without regard to case where a blank precedes its name; empty when there is none.
    std::string Prop(std::string_view name) const;
    std::string Prop(std::string_view name, TrptXMLEncoding encoding) const;
    // Replaces the attribute in place, or appends it.
    void SetProp(std::string_view name, std::string_view value);

private:
    friend class TrptXMLDocument;
    friend class TrptXMLReader;

    void Detach();

    std::string name_;
    std::string text_;
    std::string value_;
    void* data_ = nullptr;
    TrptXMLItem* parent_ = nullptr;
    std::vector<TrptXMLItem*> children_;
    // Where the element of an unloaded item is kept: nowhere yet, in the stream of the partial read
    // that left it there, or in the temporary file it was unloaded to.
    enum class Store { None, Source, TempFile };

    bool loaded_ = true;
    bool unloadable_ = false;
    Store store_ = Store::None;
    std::int64_t offset_ = 0;
};

}  // namespace report
