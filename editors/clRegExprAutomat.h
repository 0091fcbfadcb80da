#pragma once
// The automaton of a compiled regular expression: character classes, the states that carry them, and the
// stepping over typed text with its history, so that a step back restores exactly what was before.
//
// State lists hold simple states only, each once: every union marks the states it visits with the number
// of its computation, so a pass-through state is entered once per computation (cycles of them end) and a
// step costs at most the automaton's states plus links.

#include <cstdint>
#include <memory>
#include <vector>

namespace editors {

class TclRegExpr;
class TclRegExprParserAlts;

class TclRegExprItem {
public:
    virtual ~TclRegExprItem() = default;
    // A symbol matching while case is ignored rewrites c to its own letter.
    virtual bool MatchesChar(char& c, bool ignoreCase) const = 0;
    virtual std::unique_ptr<TclRegExprItem> Duplicate() const = 0;
};

class TclRegExprSymbol final : public TclRegExprItem {
public:
    explicit TclRegExprSymbol(char symbol) : symbol_(symbol) {}
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
    char Symbol() const { return symbol_; }

private:
    char symbol_;
};

// The separators of the locale in force when a character is tested.
class TclRegExprTimeSeparator final : public TclRegExprItem {
public:
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
};

class TclRegExprDateSeparator final : public TclRegExprItem {
public:
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
};

// Start to end inclusive as unsigned bytes; letter case is not folded.
class TclRegExprSubrange final : public TclRegExprItem {
public:
    TclRegExprSubrange(char start, char finish) : start_(start), finish_(finish) {}
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;

private:
    char start_;
    char finish_;
};

class TclRegExprEnumeration : public TclRegExprItem {
public:
    explicit TclRegExprEnumeration(bool negated) : negated_(negated) {}
    bool MatchesChar(char& c, bool ignoreCase) const final { return Test(c, ignoreCase) != negated_; }
    bool Negated() const { return negated_; }

protected:
    virtual bool Test(char& c, bool ignoreCase) const = 0;

private:
    bool negated_;
};

class TclRegExprUserEnumeration final : public TclRegExprEnumeration {
public:
    using TclRegExprEnumeration::TclRegExprEnumeration;
    void Add(std::unique_ptr<TclRegExprItem> item) { items_.push_back(std::move(item)); }
    std::unique_ptr<TclRegExprItem> Duplicate() const override;

protected:
    bool Test(char& c, bool ignoreCase) const override;

private:
    std::vector<std::unique_ptr<TclRegExprItem>> items_;
};

class TclRegExprDigit final : public TclRegExprEnumeration {
public:
    using TclRegExprEnumeration::TclRegExprEnumeration;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;

protected:
    bool Test(char& c, bool ignoreCase) const override;
};

// ASCII letters, digits and '_'.
class TclRegExprIdLetter final : public TclRegExprEnumeration {
public:
    using TclRegExprEnumeration::TclRegExprEnumeration;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;

protected:
    bool Test(char& c, bool ignoreCase) const override;
};

// Blank, NUL, TAB, LF, FF and CR.
class TclRegExprSpace final : public TclRegExprEnumeration {
public:
    using TclRegExprEnumeration::TclRegExprEnumeration;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;

protected:
    bool Test(char& c, bool ignoreCase) const override;
};

class TclRegExprAll final : public TclRegExprItem {
public:
    bool MatchesChar(char&, bool) const override { return true; }
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
};

class TclRegExprSimpleState;
class TclRegExprState;
using TclRegExprStates = std::vector<TclRegExprSimpleState*>;

// One union over the automaton: the states still to visit, the number that marks the visited ones and
// the simple states found. The automaton lends the list of states to visit, so that a step over a large
// state list allocates nothing once the list has grown.
class TclRegExprWalk {
public:
    TclRegExprWalk(std::uint64_t computation, TclRegExprStates& found, std::vector<TclRegExprState*>& pending)
        : computation_(computation), found_(found), pending_(pending)
    {
        pending_.clear();
    }
    // Visits the successors of state, in order.
    void Follow(const TclRegExprState& state);
    void Found(TclRegExprSimpleState* state) { found_.push_back(state); }
    // Runs visit once for every state followed, also for those its calls follow.
    template <class Visit>
    void Run(Visit visit);

private:
    std::uint64_t computation_;
    TclRegExprStates& found_;
    std::vector<TclRegExprState*>& pending_;
};

class TclRegExprState {
public:
    virtual ~TclRegExprState() = default;
    virtual void StatesAfterChar(char& c, bool ignoreCase, TclRegExprWalk& walk) = 0;
    // A state of the same kind without successors.
    virtual std::unique_ptr<TclRegExprState> Duplicate() const = 0;
    // The simple states reached from this state without consuming a character.
    virtual void EntryStates(TclRegExprWalk& walk) = 0;

    void AddSuccessor(TclRegExprState* state) { successors_.push_back(state); }
    const std::vector<TclRegExprState*>& Successors() const { return successors_; }

private:
    friend class TclRegExprWalk;
    std::vector<TclRegExprState*> successors_;
    std::uint64_t visited_ = 0;
};

class TclRegExprSimpleState final : public TclRegExprState {
public:
    // The automaton's start state alone has no item.
    explicit TclRegExprSimpleState(std::unique_ptr<TclRegExprItem> item) : item_(std::move(item)) {}
    void StatesAfterChar(char& c, bool ignoreCase, TclRegExprWalk& walk) override;
    std::unique_ptr<TclRegExprState> Duplicate() const override;
    void EntryStates(TclRegExprWalk& walk) override { walk.Found(this); }

    bool Accepting = false;
    const TclRegExprItem* Item() const { return item_.get(); }

private:
    std::unique_ptr<TclRegExprItem> item_;
};

// A pass-through state at the entry or the exit of a group.
class TclRegExprBlockState final : public TclRegExprState {
public:
    void StatesAfterChar(char&, bool, TclRegExprWalk& walk) override { walk.Follow(*this); }
    std::unique_ptr<TclRegExprState> Duplicate() const override;
    void EntryStates(TclRegExprWalk& walk) override { walk.Follow(*this); }
};

class TclRegExprAutomat {
public:
    // Links the parsed alternatives (the automaton takes them), marks the accepting states and sets the
    // start state. Raises EclRegExprError when the links would pass the automaton's bound.
    TclRegExprAutomat(TclRegExpr& owner, std::unique_ptr<TclRegExprParserAlts> alternatives);
    ~TclRegExprAutomat();

    // False, and nothing changed, when no state takes c.
    bool Step(char& c, bool ignoreCase);
    bool StepBack();
    void Rewind();
    bool AtAcceptState() const { return HoldsAccepting(current_); }
    bool AtInitialState() const { return !current_.empty() && current_.front() == &start_; }
    void InsertForced();
    void RemoveForced();

    static constexpr int MaxLinks = 65536;

private:
    static bool HoldsAccepting(const TclRegExprStates& states);
    TclRegExprStates PossibleNextStates(const TclRegExprStates& states);
    // True, with its character, when every member stands for one and the same character.
    bool IsForced(const TclRegExprStates& states, char& forced) const;

    TclRegExpr& owner_;
    std::vector<TclRegExprStates> history_;
    TclRegExprStates current_;
    std::unique_ptr<TclRegExprParserAlts> alternatives_;
    TclRegExprSimpleState start_{nullptr};
    std::uint64_t computation_ = 0;
    std::vector<TclRegExprState*> pending_;
};

template <class Visit>
void TclRegExprWalk::Run(Visit visit)
{
    while (!pending_.empty()) {
        TclRegExprState* state = pending_.back();
        pending_.pop_back();
        if (state->visited_ == computation_)
            continue;
        state->visited_ = computation_;
        visit(*state);
    }
}

}  // namespace editors
