#pragma once
// The automaton of a compiled regular expression: character classes, the states that carry them, and the
// stepping over typed text with its history, so that a step back restores exactly what was before.
//
// State lists hold simple states only, each once: every walk marks the states it visits with the number
// of its computation, so a pass-through state is entered once per computation (cycles of them end) and a
// step costs at most the automaton's states plus links. Once linked, the states are numbered and laid out
// in arrays, so that a step reads no state object, calls nothing for a plain character and allocates
// nothing once its lists have grown.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace editors {

class TclRegExpr;
class TclRegExprParserAlts;

// The one character an item stands for, when it stands for one: forced insertion types it.
enum class TclRegExprForces : std::uint8_t { Nothing, Symbol, DateSeparator, TimeSeparator };

class TclRegExprItem {
public:
    virtual ~TclRegExprItem() = default;
    // A symbol matching while case is ignored rewrites c to its own letter.
    virtual bool MatchesChar(char& c, bool ignoreCase) const = 0;
    virtual std::unique_ptr<TclRegExprItem> Duplicate() const = 0;
    virtual TclRegExprForces Forces() const { return TclRegExprForces::Nothing; }
};

class TclRegExprSymbol final : public TclRegExprItem {
public:
    explicit TclRegExprSymbol(char symbol) : symbol_(symbol) {}
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
    TclRegExprForces Forces() const override { return TclRegExprForces::Symbol; }
    char Symbol() const { return symbol_; }

private:
    char symbol_;
};

// The separators of the locale in force when a character is tested.
class TclRegExprTimeSeparator final : public TclRegExprItem {
public:
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
    TclRegExprForces Forces() const override { return TclRegExprForces::TimeSeparator; }
};

class TclRegExprDateSeparator final : public TclRegExprItem {
public:
    bool MatchesChar(char& c, bool ignoreCase) const override;
    std::unique_ptr<TclRegExprItem> Duplicate() const override;
    TclRegExprForces Forces() const override { return TclRegExprForces::DateSeparator; }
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

class TclRegExprState {
public:
    virtual ~TclRegExprState() = default;
    // Null for a pass-through state.
    virtual const TclRegExprSimpleState* AsSimple() const { return nullptr; }

    void AddSuccessor(TclRegExprState* state) { successors_.push_back(state); }
    const std::vector<TclRegExprState*>& Successors() const { return successors_; }

private:
    friend class TclRegExprAutomat;
    std::vector<TclRegExprState*> successors_;
    // The state's place among the automaton's numbered states, once it has one.
    std::uint32_t number_ = Unnumbered;
    static constexpr std::uint32_t Unnumbered = UINT32_MAX;
};

class TclRegExprSimpleState final : public TclRegExprState {
public:
    // The automaton's start state alone has no item.
    explicit TclRegExprSimpleState(std::unique_ptr<TclRegExprItem> item) : item_(std::move(item)) {}
    const TclRegExprSimpleState* AsSimple() const override { return this; }

    bool Accepting = false;
    const TclRegExprItem* Item() const { return item_.get(); }

private:
    std::unique_ptr<TclRegExprItem> item_;
};

// A pass-through state at the entry or the exit of a group.
class TclRegExprBlockState final : public TclRegExprState {};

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
    bool AtInitialState() const { return !current_.empty() && current_.front() == StartNode; }
    void InsertForced();
    void RemoveForced();

    static constexpr int MaxLinks = 65536;

private:
    // A linked state as stepping reads it: its successors are a range of successors_, in their order.
    struct Node {
        const TclRegExprItem* item;  // null for a pass-through state and for the start state
        bool simple;
        bool accepting;
        TclRegExprForces forces;
        char symbol;
        std::uint32_t firstSuccessor;
        std::uint32_t successorCount;
        std::uint64_t visited;  // the number of the last walk that reached it
    };
    struct Frame {
        std::uint32_t next;
        std::uint32_t end;
    };
    static constexpr std::uint32_t StartNode = 0;

    using List = std::vector<std::uint32_t>;
    // How to rebuild the list before a step from the list after it: the two share their first prefix
    // and their last suffix states, and the previous list's middle is kept in undone_ from start.
    struct Undo {
        std::size_t prefix;
        std::size_t suffix;
        std::size_t start;
    };

    void Flatten();
    // Fills to with the simple states reached from the states of from through pass-through states, each
    // once and in depth-first order, keeping those that take accepts. Order matters: a character matched
    // while case is ignored is rewritten by each state that takes it, and the states after it test what
    // it wrote.
    template <class Take>
    void Follow(const List& from, List& to, Take take);
    // next_ becomes the current list.
    void Commit();
    // The list before the last step.
    void Previous(List& previous) const;
    bool HoldsAccepting(const List& list) const;
    // True, with its character, when every member stands for one and the same character.
    bool IsForced(const List& list, char& forced) const;

    TclRegExpr& owner_;
    std::unique_ptr<TclRegExprParserAlts> alternatives_;
    TclRegExprSimpleState start_{nullptr};
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> successors_;
    std::uint64_t computation_ = 0;
    std::vector<Frame> frames_;
    List current_;
    // The steps taken since the last rewind. A step of typing mostly keeps most of the list (a repeated
    // character keeps all of it), so only what changed is kept: a full copy of each list made a long
    // text over a large pattern write its states times its characters.
    std::vector<Undo> history_;
    List undone_;
    // Lists being built, kept for their room.
    List next_;
    List previous_;
};

}  // namespace editors
