#pragma once
// TNameIndex: components by name without regard to ASCII case (the case rule of SameText), so that a
// large owner or object tree finds a name without walking all its members. Several components may share
// a name; empty names are not indexed. The index holds no order: a caller that finds several asks its
// list which comes first. A component is indexed under the name it has: it leaves the index under that
// name before it takes another.
//
// The entries lie in one open table of (hash, component) pairs. A report of tens of thousands of objects
// asks for every name it gives whether the name is taken: such a lookup reads one place of the table,
// where a table of linked nodes read three scattered ones and allocated a node for every name added.

#include <cstddef>
#include <string_view>
#include <vector>

namespace classes {

class TComponent;

class TNameIndex {
public:
    void Add(std::string_view name, TComponent* component);
    void Remove(std::string_view name, TComponent* component);

    // Calls visit(component) for every component indexed under name.
    template <class Visit>
    void ForEach(std::string_view name, Visit visit) const
    {
        if (name.empty() || count_ == 0)
            return;
        const std::size_t hash = Hash(name);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].component; i = (i + 1) & mask)
            if (slots_[i].hash == hash && Named(*slots_[i].component, name))
                visit(slots_[i].component);
    }

private:
    struct Slot {
        std::size_t hash = 0;
        TComponent* component = nullptr;
    };

    static std::size_t Hash(std::string_view name);
    static bool Named(const TComponent& component, std::string_view name);
    void Grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace classes
