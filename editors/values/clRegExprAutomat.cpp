/*
 * Turns the parsed alternatives into a numbered graph of states and walks that graph over typed
 * text. The constructor links the items through a Linker, marks what accepts and flattens the
 * result into arrays, which must come last because stepping never looks at the links again. From
 * then on the position in the pattern is a list of state numbers. Step and InsertForced find the
 * next list with Follow and make it current with Commit, which records what changed; StepBack and
 * RemoveForced rebuild the earlier list from that record. The working lists are shared, so one
 * walk must end before another begins.
 */
#include "editors/values/clRegExprAutomat.h"

#include "editors/values/clRegExpr.h"
#include "editors/values/clRegExprParser.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>

namespace editors {

bool TclRegExprSymbol::MatchesChar(char& c, bool ignoreCase) const
{
    if (c == symbol_)
        return true;
    // Both letters are compared in upper case, so with case ignored a pattern's 'a' takes a typed
    // 'A', and c leaves here as 'a'.
    if (!ignoreCase || rtl::AnsiUpperChar(c) != rtl::AnsiUpperChar(symbol_))
        return false;
    // Typed text takes the pattern's letter case.
    c = symbol_;
    return true;
}

std::unique_ptr<TclRegExprItem> TclRegExprSymbol::Duplicate() const
{
    return std::make_unique<TclRegExprSymbol>(symbol_);
}

bool TclRegExprTimeSeparator::MatchesChar(char& c, bool) const
{
    return c == rtl::DefaultFormatSettings().TimeSeparator;
}

std::unique_ptr<TclRegExprItem> TclRegExprTimeSeparator::Duplicate() const
{
    return std::make_unique<TclRegExprTimeSeparator>();
}

bool TclRegExprDateSeparator::MatchesChar(char& c, bool) const
{
    return c == rtl::DefaultFormatSettings().DateSeparator;
}

std::unique_ptr<TclRegExprItem> TclRegExprDateSeparator::Duplicate() const
{
    return std::make_unique<TclRegExprDateSeparator>();
}

bool TclRegExprSubrange::MatchesChar(char& c, bool) const
{
    // Plain char may be signed, which would make a byte such as 0xE9 negative and sort it below
    // 'a'; the casts keep ranges into the upper half working. A range whose start is above its
    // finish matches nothing.
    return std::uint8_t(c) >= std::uint8_t(start_) && std::uint8_t(c) <= std::uint8_t(finish_);
}

std::unique_ptr<TclRegExprItem> TclRegExprSubrange::Duplicate() const
{
    return std::make_unique<TclRegExprSubrange>(start_, finish_);
}

// Tells only whether c is listed; the base class applies the negation afterwards. The search ends
// at the first item that matches, so with case ignored that item decides the letter case c takes.
bool TclRegExprUserEnumeration::Test(char& c, bool ignoreCase) const
{
    for (const auto& item : items_) {
        if (item->MatchesChar(c, ignoreCase))
            return true;
    }
    return false;
}

std::unique_ptr<TclRegExprItem> TclRegExprUserEnumeration::Duplicate() const
{
    // The items are owned singly, so the copy needs its own duplicate of each, in the same order,
    // because the order decides which item matches first.
    auto copy = std::make_unique<TclRegExprUserEnumeration>(Negated());
    for (const auto& item : items_)
        copy->Add(item->Duplicate());
    return copy;
}

bool TclRegExprDigit::Test(char& c, bool) const
{
    return c >= '0' && c <= '9';
}

std::unique_ptr<TclRegExprItem> TclRegExprDigit::Duplicate() const
{
    return std::make_unique<TclRegExprDigit>(Negated());
}

bool TclRegExprIdLetter::Test(char& c, bool) const
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::unique_ptr<TclRegExprItem> TclRegExprIdLetter::Duplicate() const
{
    return std::make_unique<TclRegExprIdLetter>(Negated());
}

bool TclRegExprSpace::Test(char& c, bool) const
{
    return clIsBlank(c);
}

std::unique_ptr<TclRegExprItem> TclRegExprSpace::Duplicate() const
{
    return std::make_unique<TclRegExprSpace>(Negated());
}

std::unique_ptr<TclRegExprItem> TclRegExprAll::Duplicate() const
{
    return std::make_unique<TclRegExprAll>();
}

namespace {

using ParserItems = std::vector<std::unique_ptr<TclRegExprParserItem>>;

// Used for accepting, where it does not matter whether an item is empty through its quantifier or
// its content. An alternative without items counts as empty.
bool MayAllMatchEmpty(const ParserItems& items)
{
    for (const auto& item : items) {
        if (!item->MayMatchEmpty())
            return false;
    }
    return true;
}

// Used for linking, which skips an item only when the item itself is optional. A group that is
// merely able to be empty inside needs no skipping: LinkGroup gives it a link from entry to exit.
bool AllOptional(const ParserItems& items)
{
    for (const auto& item : items) {
        if (!item->IsOptional())
            return false;
    }
    return true;
}

// Links every alternative's items to what may follow them, counting the links against the bound.
class Linker {
public:
    explicit Linker(TclRegExprErrors& errors) : errors_(errors) {}

    void Link(TclRegExprState* from, TclRegExprState* to)
    {
        // The count runs over the whole automaton: link 65536 is still made, the next one raises.
        // The exception points to the owner's error list, which outlives this half-built
        // automaton.
        if (++links_ > TclRegExprAutomat::MaxLinks) {
            errors_.Add(0, 0, TooComplexText);
            throw EclRegExprError(&errors_);
        }
        from->AddSuccessor(to);
    }
    // The entries of the items from the first up to the first that is not optional.
    void LinkToFirstEntries(TclRegExprState* from, const ParserItems& items, size_t first)
    {
        // For the items a b? c and a start at index 1, from is linked to b and, as b may be left
        // out, to c as well. Past the last item there is nothing to link.
        for (size_t i = first; i < items.size(); ++i) {
            Link(from, items[i]->EntryState());
            if (!items[i]->IsOptional())
                return;
        }
    }
    void LinkAlternative(const TclRegExprParserAlt& alt)
    {
        for (size_t i = 0; i < alt.Items.size(); ++i) {
            const TclRegExprParserItem& item = *alt.Items[i];
            LinkToFirstEntries(item.ExitState(), alt.Items, i + 1);
            // Repetition is a link from the item's exit back to its own entry. It is added after
            // the links onward, and that order is the order in which Follow visits them.
            if (item.Quantifier().AllowsMany())
                Link(item.ExitState(), item.EntryState());
            if (auto group = dynamic_cast<const TclRegExprParserBlockItem*>(&item))
                LinkGroup(*group);
        }
    }
    void LinkGroup(const TclRegExprParserBlockItem& group)
    {
        // One alternative that can be skipped whole is enough to let the group be passed: in
        // (a|b?) the entry leads to a, to b and straight to the exit.
        bool passes = false;
        for (const auto& alt : group.Alternatives.Items) {
            LinkToFirstEntries(group.EntryState(), alt->Items, 0);
            passes = passes || AllOptional(alt->Items);
        }
        if (passes)
            Link(group.EntryState(), group.ExitState());
        for (const auto& alt : group.Alternatives.Items)
            LinkAlternative(*alt);
        // Walks each alternative from its end, since every item that only optional ones follow may
        // be the last one matched. In (ab?) both b and a lead to the exit.
        for (const auto& alt : group.Alternatives.Items) {
            for (auto item = alt->Items.rbegin(); item != alt->Items.rend(); ++item) {
                Link((*item)->ExitState(), group.ExitState());
                if (!(*item)->IsOptional())
                    break;
            }
        }
    }

private:
    TclRegExprErrors& errors_;
    int links_ = 0;
};

}  // namespace

TclRegExprAutomat::TclRegExprAutomat(TclRegExpr& owner, std::unique_ptr<TclRegExprParserAlts> alternatives)
    : owner_(owner), alternatives_(std::move(alternatives))
{
    // A single linker serves the items and the start state, so that the bound covers all links
    // together.
    Linker linker(owner.errors_);
    for (const auto& alt : alternatives_->Items)
        linker.LinkAlternative(*alt);
    // An item that may match empty lets the accepting mark pass to the items before it, whether its
    // quantifier or its content makes it so: x(a?) accepts "x".
    for (const auto& alt : alternatives_->Items) {
        for (auto item = alt->Items.rbegin(); item != alt->Items.rend(); ++item) {
            (*item)->MarkAccepting();
            if (!(*item)->MayMatchEmpty())
                break;
        }
    }
    for (const auto& alt : alternatives_->Items) {
        // The start state is linked like an item standing before every alternative. It accepts
        // when some alternative may match nothing, which makes the empty text a complete match.
        linker.LinkToFirstEntries(&start_, alt->Items, 0);
        start_.Accepting = start_.Accepting || MayAllMatchEmpty(alt->Items);
    }
    Flatten();
    Rewind();
}

TclRegExprAutomat::~TclRegExprAutomat() = default;

// Numbers the states in the order they are first reached. The start state goes first and so gets
// 0, the value of StartNode; a state that cannot be reached gets no number and no node.
void TclRegExprAutomat::Flatten()
{
    std::vector<TclRegExprState*> states;
    const auto number = [&](TclRegExprState* state) {
        if (state->number_ == TclRegExprState::Unnumbered) {
            state->number_ = std::uint32_t(states.size());
            states.push_back(state);
        }
        return state->number_;
    };
    number(&start_);
    // The list grows while it is walked, hence the index instead of iterators. Each pass adds
    // exactly one node, so a state's number is also its index in nodes_.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const TclRegExprState* state = states[i];
        // Zeroed, so visited is 0, a number no walk has: Follow raises the counter before using
        // it.
        Node node{};
        node.firstSuccessor = std::uint32_t(successors_.size());
        node.successorCount = std::uint32_t(state->Successors().size());
        for (TclRegExprState* successor : state->Successors())
            successors_.push_back(number(successor));
        if (const TclRegExprSimpleState* simple = state->AsSimple()) {
            node.simple = true;
            node.accepting = simple->Accepting;
            // A borrowed pointer: the items stay owned by the parsed alternatives, which the
            // automaton keeps for that reason.
            node.item = simple->Item();
            if (node.item) {
                node.forces = node.item->Forces();
                if (node.forces == TclRegExprForces::Symbol)
                    node.symbol = static_cast<const TclRegExprSymbol*>(node.item)->Symbol();
            }
        }
        nodes_.push_back(node);
    }
}

// Walks with an explicit stack instead of recursion, so deeply nested groups cannot exhaust the
// call stack. The result list is emptied first and must therefore be a different list from the one
// walked.
template <class Take>
void TclRegExprAutomat::Follow(const List& from, List& to, Take take)
{
    to.clear();
    // A new number makes all earlier marks stale at once, without clearing them. The origins share
    // it, so a state reached from two of them is listed once.
    const std::uint64_t computation = ++computation_;
    // The range being walked stays in locals; frames_ keeps the rest of each range left for a
    // pass-through state, to be walked when the states behind it are done.
    Node* const nodes = nodes_.data();
    const std::uint32_t* const successors = successors_.data();
    for (const std::uint32_t origin : from) {
        std::uint32_t next = nodes[origin].firstSuccessor;
        std::uint32_t end = next + nodes[origin].successorCount;
        for (;;) {
            if (next == end) {
                if (frames_.empty())
                    break;
                next = frames_.back().next;
                end = frames_.back().end;
                frames_.pop_back();
                continue;
            }
            const std::uint32_t index = successors[next++];
            Node& reached = nodes[index];
            if (reached.visited == computation)
                continue;
            // Marked before take is asked, so a state that refuses the character is not asked
            // again in this walk.
            reached.visited = computation;
            if (!reached.simple) {
                // next is already past the pass-through state, so the frame holds just the
                // siblings still to visit, and they come after everything behind that state.
                frames_.push_back({next, end});
                next = reached.firstSuccessor;
                end = next + reached.successorCount;
            } else if (take(reached)) {
                to.push_back(index);
            }
        }
    }
}

// Keeps only the part of the old list that differs. Going from {1,2,3,4} to {1,5,4}, the prefix is
// 1 and the suffix is 1, so {2,3} goes to undone_. After the swap next_ holds the old list as mere
// working room.
void TclRegExprAutomat::Commit()
{
    const std::size_t shorter = std::min(current_.size(), next_.size());
    std::size_t prefix = 0;
    while (prefix < shorter && current_[prefix] == next_[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // Counting the prefix in keeps the two shared parts from overlapping in the shorter list: from
    // {1,1} to {1} the prefix takes the only state and the suffix stays 0.
    while (prefix + suffix < shorter && current_[current_.size() - 1 - suffix] == next_[next_.size() - 1 - suffix])
        ++suffix;
    history_.push_back({prefix, suffix, undone_.size()});
    undone_.insert(undone_.end(), current_.begin() + std::ptrdiff_t(prefix), current_.end() - std::ptrdiff_t(suffix));
    current_.swap(next_);
}

// Needs at least one step in the history. The last step's middle is the tail of undone_, so it
// runs to the end: {1}, then {2,3}, then {4} gives {1,2,3,4} back.
void TclRegExprAutomat::Previous(List& previous) const
{
    const Undo& undo = history_.back();
    previous.assign(current_.begin(), current_.begin() + std::ptrdiff_t(undo.prefix));
    previous.insert(previous.end(), undone_.begin() + std::ptrdiff_t(undo.start), undone_.end());
    previous.insert(previous.end(), current_.end() - std::ptrdiff_t(undo.suffix), current_.end());
}

bool TclRegExprAutomat::Step(char& c, bool ignoreCase)
{
    Follow(current_, next_, [&](const Node& node) {
        // Most states of a long pattern are plain characters: those are told without a call.
        if (node.forces == TclRegExprForces::Symbol && (c == node.symbol || !ignoreCase))
            return c == node.symbol;
        return node.item && node.item->MatchesChar(c, ignoreCase);
    });
    if (next_.empty())
        return false;
    Commit();
    return true;
}

bool TclRegExprAutomat::StepBack()
{
    if (history_.empty())
        return false;
    Previous(next_);
    current_.swap(next_);
    // Only after the list is rebuilt may its record go, as Previous reads both the history entry
    // and this tail.
    undone_.resize(history_.back().start);
    history_.pop_back();
    return true;
}

void TclRegExprAutomat::Rewind()
{
    // The walk counter is left running: set back, it could meet marks of earlier walks and make
    // Follow skip states.
    history_.clear();
    undone_.clear();
    current_.assign(1, StartNode);
}

bool TclRegExprAutomat::HoldsAccepting(const List& list) const
{
    for (const std::uint32_t index : list) {
        if (nodes_[index].accepting)
            return true;
    }
    return false;
}

bool TclRegExprAutomat::IsForced(const List& list, char& forced) const
{
    if (list.empty())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Node& node = nodes_[list[i]];
        char c = node.symbol;
        switch (node.forces) {
        case TclRegExprForces::Symbol:
            break;
        case TclRegExprForces::DateSeparator:
            c = rtl::DefaultFormatSettings().DateSeparator;
            break;
        case TclRegExprForces::TimeSeparator:
            c = rtl::DefaultFormatSettings().TimeSeparator;
            break;
        case TclRegExprForces::Nothing:
            return false;
        }
        // The first member sets the character and the others must agree, so a date separator and a
        // plain '.' count as one while the locale's separator is '.'. The result is meaningful
        // only when true is returned.
        if (i > 0 && c != forced)
            return false;
        forced = c;
    }
    return true;
}

// Every state can reach an accepting one, and the next states of a list hold every state one step
// further, so this ends within as many steps as the automaton has states.
void TclRegExprAutomat::InsertForced()
{
    // Stops at a complete match, where typing more would be a choice. For \d\d-\d after two
    // digits, '-' is inserted, and the digit that follows ends the loop because it stands for no
    // single character.
    while (!HoldsAccepting(current_)) {
        Follow(current_, next_, [](const Node&) { return true; });
        char forced;
        if (!IsForced(next_, forced))
            return;
        // Committed before the event, so a handler finds the automaton already past the character.
        Commit();
        if (owner_.OnForcedInsert)
            owner_.OnForcedInsert(forced);
    }
}

void TclRegExprAutomat::RemoveForced()
{
    char forced;
    // A current list with one character does not prove that it was forced: after x(a|b) took 'a'
    // the list holds a alone. The walk from the previous list below finds b too, and the character
    // stays.
    while (!history_.empty() && IsForced(current_, forced)) {
        // Kept apart from next_, which the walk below overwrites. A previous list that accepts
        // ends the loop, just as InsertForced would have inserted nothing there.
        Previous(previous_);
        if (HoldsAccepting(previous_))
            return;
        char before;
        Follow(previous_, next_, [](const Node&) { return true; });
        if (!IsForced(next_, before))
            return;
        StepBack();
        if (owner_.OnForcedRemove)
            owner_.OnForcedRemove();
    }
}

}  // namespace editors
