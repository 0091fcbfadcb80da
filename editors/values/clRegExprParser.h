#pragma once
// The second phase of compiling a regular expression: tokens become a tree of alternatives, items and
// groups, each item owning the automaton states it will be linked through. Parameter quantifiers expand
// into copies; a group reference copies the group as written.

#include "editors/values/clRegExprAutomat.h"
#include "editors/values/clRegExprLexer.h"

#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclRegExprErrors;

class TclRegExprQuantifier {
public:
    virtual ~TclRegExprQuantifier() = default;
    virtual bool AllowsNone() const = 0;
    virtual bool AllowsMany() const = 0;
    virtual std::unique_ptr<TclRegExprQuantifier> Duplicate() const = 0;
    virtual std::string AsText() const = 0;
};

// Exactly once.
class TclRegExprSimpleQuantifier final : public TclRegExprQuantifier {
public:
    bool AllowsNone() const override { return false; }
    bool AllowsMany() const override { return false; }
    std::unique_ptr<TclRegExprQuantifier> Duplicate() const override;
    std::string AsText() const override { return {}; }
};

class TclRegExprQuestionQuantifier final : public TclRegExprQuantifier {
public:
    bool AllowsNone() const override { return true; }
    bool AllowsMany() const override { return false; }
    std::unique_ptr<TclRegExprQuantifier> Duplicate() const override;
    std::string AsText() const override { return "?"; }
};

class TclRegExprStarQuantifier final : public TclRegExprQuantifier {
public:
    bool AllowsNone() const override { return true; }
    bool AllowsMany() const override { return true; }
    std::unique_ptr<TclRegExprQuantifier> Duplicate() const override;
    std::string AsText() const override { return "*"; }
};

class TclRegExprPlusQuantifier final : public TclRegExprQuantifier {
public:
    bool AllowsNone() const override { return false; }
    bool AllowsMany() const override { return true; }
    std::unique_ptr<TclRegExprQuantifier> Duplicate() const override;
    std::string AsText() const override { return "+"; }
};

// An item is optional when its quantifier allows none; it has no quantifier when that is exactly once.
class TclRegExprParserItem {
public:
    explicit TclRegExprParserItem(std::unique_ptr<TclRegExprQuantifier> quantifier);
    virtual ~TclRegExprParserItem() = default;

    virtual bool MayMatchEmpty() const = 0;
    virtual std::unique_ptr<TclRegExprParserItem> Duplicate() const = 0;
    virtual std::string AsText() const = 0;
    virtual void MarkAccepting() = 0;

    // Where links enter and leave the item.
    virtual TclRegExprState* EntryState() const = 0;
    virtual TclRegExprState* ExitState() const = 0;
    // The simple states the item owns, its groups' included.
    virtual int SimpleStateCount() const = 0;
    // The items the item is made of, itself included: what a copy costs.
    virtual int NodeCount() const = 0;
    // How deep groups nest inside the item, itself included: 0 for a simple item.
    virtual int GroupDepth() const = 0;

    const TclRegExprQuantifier& Quantifier() const { return *quantifier_; }
    // Null keeps the quantifier.
    void SetQuantifier(std::unique_ptr<TclRegExprQuantifier> quantifier);
    bool IsOptional() const { return quantifier_->AllowsNone(); }
    bool HasQuantifier() const;

private:
    std::unique_ptr<TclRegExprQuantifier> quantifier_;
};

class TclRegExprParserSimpleItem final : public TclRegExprParserItem {
public:
    TclRegExprParserSimpleItem(std::unique_ptr<TclRegExprItem> item, std::unique_ptr<TclRegExprQuantifier> quantifier = nullptr);
    bool MayMatchEmpty() const override { return IsOptional(); }
    std::unique_ptr<TclRegExprParserItem> Duplicate() const override;
    std::string AsText() const override;
    void MarkAccepting() override { state_->Accepting = true; }
    TclRegExprState* EntryState() const override { return state_.get(); }
    TclRegExprState* ExitState() const override { return state_.get(); }
    int SimpleStateCount() const override { return 1; }
    int NodeCount() const override { return 1; }
    int GroupDepth() const override { return 0; }

private:
    std::unique_ptr<TclRegExprSimpleState> state_;
};

class TclRegExprParserAlt {
public:
    std::string AsText() const;
    std::vector<std::unique_ptr<TclRegExprParserItem>> Items;
};

class TclRegExprParserAlts {
public:
    std::string AsText() const;
    std::vector<std::unique_ptr<TclRegExprParserAlt>> Items;
};

// A group: its alternatives between a pass-through entry and exit.
class TclRegExprParserBlockItem final : public TclRegExprParserItem {
public:
    explicit TclRegExprParserBlockItem(std::unique_ptr<TclRegExprQuantifier> quantifier = nullptr);
    bool MayMatchEmpty() const override;
    std::unique_ptr<TclRegExprParserItem> Duplicate() const override;
    std::string AsText() const override;
    void MarkAccepting() override;
    TclRegExprState* EntryState() const override { return entry_.get(); }
    TclRegExprState* ExitState() const override { return exit_.get(); }
    int SimpleStateCount() const override;
    int NodeCount() const override;
    int GroupDepth() const override;

    TclRegExprParserAlts Alternatives;

private:
    std::unique_ptr<TclRegExprBlockState> entry_;
    std::unique_ptr<TclRegExprBlockState> exit_;
};

// Parses lexems into alternatives, recording every error in errors and going on after it. Raises
// EclRegExprError at once, "The regular expression is too complex", when groups would nest deeper than
// MaxGroupDepth (written, or made by stacked quantifiers, counts and references), or the expansions and
// references would make more than MaxSimpleStates simple states or MaxParserItems items: every copy counts,
// so any pattern is parsed in time and memory bounded by its length.
std::unique_ptr<TclRegExprParserAlts> clParseLexems(const TclLexems& lexems, TclRegExprErrors& errors);

constexpr int MaxGroupDepth = 1000;
// A step walks the states the text may be in, and a forced insertion may walk them once for each character
// it inserts: the bound keeps both to a size a mask is (the date and time masks with their words have a few
// hundred).
constexpr int MaxSimpleStates = 1024;
constexpr int MaxParameterCount = 255;
// Every group adds at least one link (its entry leads somewhere), so more items than the automaton may
// have links cannot be linked either.
constexpr int MaxParserItems = TclRegExprAutomat::MaxLinks;
constexpr const char* TooComplexText = "The regular expression is too complex";

}  // namespace editors
