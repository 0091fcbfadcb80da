/*
 * Runs a compiled pattern over typed text one character at a time and works out the characters the
 * pattern forces. The constructor links the parser's states, marks those where the text may end,
 * and makes the start state the current list. Step replaces that list with the simple states that
 * took the character and keeps the old one on the history, from which StepBack restores it. Step
 * and PossibleNextStates lend one pending list to their walks, so one walk must end before another
 * begins. InsertForced and RemoveForced move the same list and history and report each character
 * through the owner's handlers.
 */
#include "editors/clRegExprAutomat.h"

#include "editors/clEdit.h"
#include "editors/clRegExpr.h"
#include "editors/clRegExprParser.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringUtils.h"

namespace editors {

bool TclRegExprSymbol::MatchesChar(char& c, bool ignoreCase) const
{
    // The exact byte is tried first, so text already in the pattern's case stays as typed. With
    // symbol 'A' and typed 'a', ignoring case gives true and c becomes 'A'; minding case gives
    // false.
    if (c == symbol_)
        return true;
    if (!ignoreCase || rtl::AnsiUpperCase(std::string_view(&c, 1)) != rtl::AnsiUpperCase(std::string_view(&symbol_, 1)))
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
    // Plain char may be signed. Without the casts a range from 'a' to 0xE9 would match nothing,
    // because 0xE9 would compare as a negative number.
    return std::uint8_t(c) >= std::uint8_t(start_) && std::uint8_t(c) <= std::uint8_t(finish_);
}

std::unique_ptr<TclRegExprItem> TclRegExprSubrange::Duplicate() const
{
    return std::make_unique<TclRegExprSubrange>(start_, finish_);
}

bool TclRegExprUserEnumeration::Test(char& c, bool ignoreCase) const
{
    // The first item that matches ends the search, so it alone may rewrite c. An empty enumeration
    // tests false, which MatchesChar turns into true for a negated one.
    for (const auto& item : items_) {
        if (item->MatchesChar(c, ignoreCase))
            return true;
    }
    return false;
}

std::unique_ptr<TclRegExprItem> TclRegExprUserEnumeration::Duplicate() const
{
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

void TclRegExprWalk::Follow(const TclRegExprState& state)
{
    // Pushed last first, so that the successors are visited in their order.
    pending_.insert(pending_.end(), state.successors_.rbegin(), state.successors_.rend());
}

// Reports itself and not its successors: those are followed by the next Step. The start state has
// no item and so takes no character.
void TclRegExprSimpleState::StatesAfterChar(char& c, bool ignoreCase, TclRegExprWalk& walk)
{
    if (item_ && item_->MatchesChar(c, ignoreCase))
        walk.Found(this);
}

std::unique_ptr<TclRegExprState> TclRegExprSimpleState::Duplicate() const
{
    return std::make_unique<TclRegExprSimpleState>(item_ ? item_->Duplicate() : nullptr);
}

std::unique_ptr<TclRegExprState> TclRegExprBlockState::Duplicate() const
{
    return std::make_unique<TclRegExprBlockState>();
}

namespace {

using ParserItems = std::vector<std::unique_ptr<TclRegExprParserItem>>;

// Decides whether the start state accepts. True for an empty alternative, which matches the empty
// text.
bool MayAllMatchEmpty(const ParserItems& items)
{
    for (const auto& item : items) {
        if (!item->MayMatchEmpty())
            return false;
    }
    return true;
}

// Asks for optional items only. A group whose content may be empty needs no mention here, since
// its own link from entry to exit lets a walk pass through it.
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
        // One linker counts for the whole automaton, groups and start state included. Link number
        // 65536 is still added; the next one raises instead.
        if (++links_ > TclRegExprAutomat::MaxLinks) {
            errors_.Add(0, 0, TooComplexText);
            throw EclRegExprError(&errors_);
        }
        from->AddSuccessor(to);
    }
    // The entries of the items from the first up to the first that is not optional.
    void LinkToFirstEntries(TclRegExprState* from, const ParserItems& items, size_t first)
    {
        // For the items a?, b?, c this links to a, b and c and stops there, because nothing after
        // c can be reached without matching it.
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
            // Repetition is a link from the item's exit back to its entry.
            if (item.Quantifier().AllowsMany())
                Link(item.ExitState(), item.EntryState());
            if (auto group = dynamic_cast<const TclRegExprParserBlockItem*>(&item))
                LinkGroup(*group);
        }
    }
    // Example: (ab|c?) links its entry to a and c, and straight to its exit because the second
    // alternative is optional throughout. Then a leads to b, and both b and c lead to the exit.
    void LinkGroup(const TclRegExprParserBlockItem& group)
    {
        bool passes = false;
        for (const auto& alt : group.Alternatives.Items) {
            LinkToFirstEntries(group.EntryState(), alt->Items, 0);
            passes = passes || AllOptional(alt->Items);
        }
        if (passes)
            Link(group.EntryState(), group.ExitState());
        for (const auto& alt : group.Alternatives.Items)
            LinkAlternative(*alt);
        // The mirror image of LinkToFirstEntries: from the end backwards, each item may be the
        // last one matched until one that is not optional is reached.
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
    // The start state goes to the first entries of each alternative. It accepts when at least one
    // alternative may match nothing from end to end.
    for (const auto& alt : alternatives_->Items) {
        linker.LinkToFirstEntries(&start_, alt->Items, 0);
        start_.Accepting = start_.Accepting || MayAllMatchEmpty(alt->Items);
    }
    current_.push_back(&start_);
}

TclRegExprAutomat::~TclRegExprAutomat() = default;

bool TclRegExprAutomat::Step(char& c, bool ignoreCase)
{
    // The next list is mostly about as long as the current one: sized once, not grown from empty.
    TclRegExprStates next;
    next.reserve(current_.size());
    TclRegExprWalk walk(++computation_, next, pending_);
    // The pending list is used from its back, so following the current states last first visits
    // the first state's successors first.
    for (auto state = current_.rbegin(); state != current_.rend(); ++state)
        walk.Follow(**state);
    walk.Run([&](TclRegExprState& state) { state.StatesAfterChar(c, ignoreCase, walk); });
    // Leaves before the history is touched, which keeps the current list and StepBack as they were
    // when the character is refused.
    if (next.empty())
        return false;
    history_.push_back(std::move(current_));
    current_ = std::move(next);
    return true;
}

bool TclRegExprAutomat::StepBack()
{
    if (history_.empty())
        return false;
    current_ = std::move(history_.back());
    history_.pop_back();
    return true;
}

void TclRegExprAutomat::Rewind()
{
    // Dropping the history as well means that a StepBack right after this returns false.
    history_.clear();
    current_.assign(1, &start_);
}

bool TclRegExprAutomat::HoldsAccepting(const TclRegExprStates& states)
{
    for (const TclRegExprSimpleState* state : states) {
        if (state->Accepting)
            return true;
    }
    return false;
}

// Like Step without a character: simple states add themselves and block states pass the walk on to
// their successors. The current list and the history stay as they are.
TclRegExprStates TclRegExprAutomat::PossibleNextStates(const TclRegExprStates& states)
{
    TclRegExprStates next;
    next.reserve(states.size());
    TclRegExprWalk walk(++computation_, next, pending_);
    for (auto state = states.rbegin(); state != states.rend(); ++state)
        walk.Follow(**state);
    walk.Run([&](TclRegExprState& state) { state.EntryStates(walk); });
    return next;
}

bool TclRegExprAutomat::IsForced(const TclRegExprStates& states, char& forced) const
{
    if (states.empty())
        return false;
    // Separators are compared by the character they stand for now, so a date separator and the
    // symbol '/' agree while the locale uses '/'. Classes, ranges and the start state's null item
    // fail each cast and end the search with false.
    for (size_t i = 0; i < states.size(); ++i) {
        const TclRegExprItem* item = states[i]->Item();
        char c;
        if (auto symbol = dynamic_cast<const TclRegExprSymbol*>(item))
            c = symbol->Symbol();
        else if (dynamic_cast<const TclRegExprDateSeparator*>(item))
            c = rtl::DefaultFormatSettings().DateSeparator;
        else if (dynamic_cast<const TclRegExprTimeSeparator*>(item))
            c = rtl::DefaultFormatSettings().TimeSeparator;
        else
            return false;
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
    // Stops as soon as the text may end here, so optional tails are not added. For a digit, '-',
    // digit: after "1" the only next state is '-', which is inserted; the digit after it is not
    // forced.
    while (!HoldsAccepting(current_)) {
        TclRegExprStates next = PossibleNextStates(current_);
        char forced;
        if (!IsForced(next, forced))
            return;
        // The handler runs before the state moves, so it still finds the automaton in front of the
        // inserted character.
        if (owner_.OnForcedInsert)
            owner_.OnForcedInsert(forced);
        history_.push_back(std::move(current_));
        current_ = std::move(next);
    }
}

void TclRegExprAutomat::RemoveForced()
{
    char forced;
    // Undoes what InsertForced would add again. For a digit, '-', digit at "1-", the '-' is taken
    // back, and the loop ends at the digit, which is no forced state.
    while (IsForced(current_, forced) && !history_.empty()) {
        const TclRegExprStates& previous = history_.back();
        char before;
        // A character typed where the text could already end, or where another could have been
        // typed, was a choice and stays.
        if (HoldsAccepting(previous) || !IsForced(PossibleNextStates(previous), before))
            return;
        if (owner_.OnForcedRemove)
            owner_.OnForcedRemove();
        current_ = std::move(history_.back());
        history_.pop_back();
    }
}

}  // namespace editors
