/*
 * Builds the item tree from the tokens by recursive descent. A single cursor moves through the
 * tokens; plain ones become simple items, parentheses recurse into groups, and a quantifier
 * changes or wraps the item just before it in the same alternative. Ordinary errors are recorded
 * and parsing goes on, whereas exceeding a size or depth limit throws. The cost of copies is
 * worked out from the counting methods of the items and reserved before a copy is made, so those
 * counts have to agree with what duplication and expansion create.
 */
#include "editors/values/clRegExprParser.h"

#include "editors/values/clRegExpr.h"

#include <algorithm>

namespace editors {

// Quantifiers hold no data, so a new object of the same class is a complete copy.
std::unique_ptr<TclRegExprQuantifier> TclRegExprSimpleQuantifier::Duplicate() const
{
    return std::make_unique<TclRegExprSimpleQuantifier>();
}

std::unique_ptr<TclRegExprQuantifier> TclRegExprQuestionQuantifier::Duplicate() const
{
    return std::make_unique<TclRegExprQuestionQuantifier>();
}

std::unique_ptr<TclRegExprQuantifier> TclRegExprStarQuantifier::Duplicate() const
{
    return std::make_unique<TclRegExprStarQuantifier>();
}

std::unique_ptr<TclRegExprQuantifier> TclRegExprPlusQuantifier::Duplicate() const
{
    return std::make_unique<TclRegExprPlusQuantifier>();
}

// Null becomes "exactly once", so quantifier_ is never null and the other methods use it without a
// check.
TclRegExprParserItem::TclRegExprParserItem(std::unique_ptr<TclRegExprQuantifier> quantifier)
    : quantifier_(quantifier ? std::move(quantifier) : std::make_unique<TclRegExprSimpleQuantifier>())
{
}

void TclRegExprParserItem::SetQuantifier(std::unique_ptr<TclRegExprQuantifier> quantifier)
{
    if (quantifier)
        quantifier_ = std::move(quantifier);
}

// Tells by class rather than by text: only the exactly-once quantifier counts as none.
// ApplyQuantifier relies on this to choose between setting a quantifier and wrapping the item in a
// group.
bool TclRegExprParserItem::HasQuantifier() const
{
    return dynamic_cast<const TclRegExprSimpleQuantifier*>(quantifier_.get()) == nullptr;
}

TclRegExprParserSimpleItem::TclRegExprParserSimpleItem(std::unique_ptr<TclRegExprItem> item,
                                                       std::unique_ptr<TclRegExprQuantifier> quantifier)
    : TclRegExprParserItem(std::move(quantifier)), state_(std::make_unique<TclRegExprSimpleState>(std::move(item)))
{
}

// The copy gets a state of its own, because each occurrence in the pattern is linked separately.
// Only the character item and the quantifier go over, not the accepting mark.
std::unique_ptr<TclRegExprParserItem> TclRegExprParserSimpleItem::Duplicate() const
{
    return std::make_unique<TclRegExprParserSimpleItem>(state_->Item()->Duplicate(), Quantifier().Duplicate());
}

std::string TclRegExprParserSimpleItem::AsText() const
{
    return "item --> " + Quantifier().AsText() + "\r\n";
}

std::string TclRegExprParserAlt::AsText() const
{
    std::string text = "<Start_Alt>\r\n";
    for (const auto& item : Items)
        text += item->AsText();
    return text + "<Finish_Alt>\r\n";
}

std::string TclRegExprParserAlts::AsText() const
{
    std::string text;
    for (const auto& alt : Items)
        text += alt->AsText();
    return text;
}

TclRegExprParserBlockItem::TclRegExprParserBlockItem(std::unique_ptr<TclRegExprQuantifier> quantifier)
    : TclRegExprParserItem(std::move(quantifier)),
      entry_(std::make_unique<TclRegExprBlockState>()),
      exit_(std::make_unique<TclRegExprBlockState>())
{
}

// True if the quantifier allows none or if at least one alternative consists wholly of items that
// may be empty: (a?b*|c) may match empty through its first alternative, (a?b) may not. An
// alternative without items counts as empty, which makes the group that x{0} expands to empty as
// well.
bool TclRegExprParserBlockItem::MayMatchEmpty() const
{
    if (IsOptional())
        return true;
    for (const auto& alt : Alternatives.Items) {
        bool empty = true;
        for (const auto& item : alt->Items) {
            if (!item->MayMatchEmpty()) {
                empty = false;
                break;
            }
        }
        if (empty)
            return true;
    }
    return false;
}

// Copies the whole subtree, while the constructor makes a new entry and exit for the copy. Callers
// reserve NodeCount items and SimpleStateCount states first, since nothing here checks the limits.
std::unique_ptr<TclRegExprParserItem> TclRegExprParserBlockItem::Duplicate() const
{
    auto copy = std::make_unique<TclRegExprParserBlockItem>(Quantifier().Duplicate());
    for (const auto& alt : Alternatives.Items) {
        auto& copiedAlt = copy->Alternatives.Items.emplace_back(std::make_unique<TclRegExprParserAlt>());
        for (const auto& item : alt->Items)
            copiedAlt->Items.push_back(item->Duplicate());
    }
    return copy;
}

std::string TclRegExprParserBlockItem::AsText() const
{
    return "<Start_Block>\r\n" + Alternatives.AsText() + "<Finish_Block> --> " + Quantifier().AsText() + "\r\n";
}

// Marks the items the text may end on. Each alternative is walked from its end, and the walk goes
// on past an item only while that item may be empty: in ab?c* it marks c, b and a, in abc? only c
// and b.
void TclRegExprParserBlockItem::MarkAccepting()
{
    for (const auto& alt : Alternatives.Items) {
        for (auto item = alt->Items.rbegin(); item != alt->Items.rend(); ++item) {
            (*item)->MarkAccepting();
            if (!(*item)->MayMatchEmpty())
                break;
        }
    }
}

int TclRegExprParserBlockItem::SimpleStateCount() const
{
    int count = 0;
    for (const auto& alt : Alternatives.Items) {
        for (const auto& item : alt->Items)
            count += item->SimpleStateCount();
    }
    return count;
}

// Takes the deepest item of any alternative and adds this group: ((a)b) gives 2. Groups made by
// quantifiers and counts are included, as they are block items too.
int TclRegExprParserBlockItem::GroupDepth() const
{
    int deepest = 0;
    for (const auto& alt : Alternatives.Items) {
        for (const auto& item : alt->Items)
            deepest = std::max(deepest, item->GroupDepth());
    }
    return 1 + deepest;
}

// Counts groups as well as simple items: ((a)b) gives 4, two groups and two characters, where
// SimpleStateCount gives 2.
int TclRegExprParserBlockItem::NodeCount() const
{
    int count = 1;
    for (const auto& alt : Alternatives.Items) {
        for (const auto& item : alt->Items)
            count += item->NodeCount();
    }
    return count;
}

namespace {

std::string QuotedChar(char c)
{
    return "'" + std::string(1, c) + "'";
}

// Everything other than ? and * yields a plus, so callers must pass one of the three quantifier
// characters.
std::unique_ptr<TclRegExprQuantifier> QuantifierFor(char c)
{
    switch (c) {
    case '?': return std::make_unique<TclRegExprQuestionQuantifier>();
    case '*': return std::make_unique<TclRegExprStarQuantifier>();
    default: return std::make_unique<TclRegExprPlusQuantifier>();
    }
}

char CharOf(const TclLexem& lexem)
{
    return lexem.Text.empty() ? '\0' : lexem.Text[0];
}

// The character class a token stands for; literals and everything without a class of its own are
// symbols of their character.
std::unique_ptr<TclRegExprItem> ItemFor(const TclLexem& lexem)
{
    switch (lexem.Kind) {
    case lkAnyChar: return std::make_unique<TclRegExprAll>();
    case lkWordChar: return std::make_unique<TclRegExprIdLetter>(false);
    case lkNotWordChar: return std::make_unique<TclRegExprIdLetter>(true);
    case lkDigit: return std::make_unique<TclRegExprDigit>(false);
    case lkNotDigit: return std::make_unique<TclRegExprDigit>(true);
    case lkBlank: return std::make_unique<TclRegExprSpace>(false);
    case lkNotBlank: return std::make_unique<TclRegExprSpace>(true);
    case lkDateSeparator: return std::make_unique<TclRegExprDateSeparator>();
    case lkTimeSeparator: return std::make_unique<TclRegExprTimeSeparator>();
    // Operators inside brackets land here too and stand for their own character, so a star in an
    // enumeration is just a star.
    default: return std::make_unique<TclRegExprSymbol>(CharOf(lexem));
    }
}

// Holds the state of one parse: the cursor, the totals used so far and the groups seen. Parse
// leaves the cursor behind the tokens it read and resets nothing, so an object serves for one
// call.
class LexemParser {
public:
    LexemParser(const TclLexems& lexems, TclRegExprErrors& errors) : lexems_(lexems), errors_(errors) {}

    std::unique_ptr<TclRegExprParserAlts> Parse()
    {
        auto alternatives = std::make_unique<TclRegExprParserAlts>();
        ParseAlternatives(*alternatives, false, 0);
        return alternatives;
    }

private:
    // What ended an alternative. Bar makes ParseAlternatives start another one; Close and End both
    // finish the list.
    enum class AltEnd { Bar, Close, End };
    using Alt = TclRegExprParserAlt;
    using ItemPtr = std::unique_ptr<TclRegExprParserItem>;

    // The cursor may stand beyond the count, because ReadCounts advances even when no token is
    // left; hence the comparison with >= here and the null from Peek.
    bool AtEnd() const { return index_ >= lexems_.Count(); }
    const TclLexem* Peek(int ahead = 0) const
    {
        return index_ + ahead < lexems_.Count() ? &lexems_[index_ + ahead] : nullptr;
    }
    bool PeekIsOperator(char c) const
    {
        const TclLexem* next = Peek();
        return next && next->IsOperator(c);
    }
    // A null lexem means the pattern ended too early. It is reported at 0, 0, a position no token
    // has, as theirs count from 1.
    void ErrorAt(const TclLexem* lexem, std::string message)
    {
        errors_.Add(lexem ? lexem->Line : 0, lexem ? lexem->Column : 0, std::move(message));
    }
    // Unlike ErrorAt this ends the parse. The error is recorded before the throw, so it joins
    // those already in the list, and the partly built tree is freed as the stack unwinds.
    [[noreturn]] void TooComplex()
    {
        errors_.Add(0, 0, TooComplexText);
        throw EclRegExprError(&errors_);
    }
    // Accounts for states and items about to be made, before they are.
    void Reserve(std::int64_t states, std::int64_t items)
    {
        // The sums are 64-bit, so a product of item count and copies can be compared with the
        // limits without overflowing. The totals change only after both checks have passed.
        if (states_ + states > MaxSimpleStates || items_ + items > MaxParserItems)
            TooComplex();
        states_ += states;
        items_ += items;
    }
    // An item whose groups nest groupDepth deep, placed inside depth groups.
    void CheckDepth(int depth, std::int64_t groupDepth)
    {
        if (depth + groupDepth > MaxGroupDepth)
            TooComplex();
    }

    void ParseAlternatives(TclRegExprParserAlts& alternatives, bool inGroup, int depth);
    AltEnd ParseAlternative(Alt& alt, bool inGroup, int depth);
    void ParseGroup(Alt& alt, int depth);
    void CopyGroup(Alt& alt, const TclLexem& reference, int depth);
    ItemPtr ParseEnumeration();
    void ApplyQuantifier(Alt& alt, const TclLexem& lexem, int depth);
    void ApplyParameterQuantifier(Alt& alt, const TclLexem& brace, int depth);
    bool ReadCounts(int& low, int& high);
    bool ReadCount(const TclLexem* lexem, int& count);
    void SkipBraces(const TclLexem* failed);
    void SkipPastBraces();
    ItemPtr Expand(const TclRegExprParserItem& item, int low, int high);

    const TclLexems& lexems_;
    TclRegExprErrors& errors_;
    int index_ = 0;
    // states_ follows the states in the tree and goes down again when x{0} drops its item. items_
    // only grows, as a replaced item stays in written_ and still takes memory.
    std::int64_t states_ = 0;
    std::int64_t items_ = 0;
    // Every group in the order of its opening parenthesis. A group that a parameter quantifier replaced
    // by its expansion lives on in written_, as written, for the references to it.
    std::vector<const TclRegExprParserBlockItem*> groups_;
    std::vector<ItemPtr> written_;
};

// depth is the number of groups around these alternatives, 0 for the whole pattern. An alternative
// joins the list before it is read, so one that proves empty stays in the tree.
void LexemParser::ParseAlternatives(TclRegExprParserAlts& alternatives, bool inGroup, int depth)
{
    for (;;) {
        Alt& alt = *alternatives.Items.emplace_back(std::make_unique<Alt>());
        if (ParseAlternative(alt, inGroup, depth) != AltEnd::Bar)
            return;
    }
}

// An empty alternative is caught before the loop, by the token that would end it. That token is
// consumed here, so a|| reports its second bar and then the missing text after it, each once.
LexemParser::AltEnd LexemParser::ParseAlternative(Alt& alt, bool inGroup, int depth)
{
    if (AtEnd()) {
        ErrorAt(nullptr, "The alternative should not be empty");
        return AltEnd::End;
    }
    if (PeekIsOperator('|')) {
        ErrorAt(Peek(), "The alternative should not be empty");
        ++index_;
        return AltEnd::Bar;
    }
    if (inGroup && PeekIsOperator(')')) {
        ErrorAt(Peek(), "The block should not be empty");
        ++index_;
        return AltEnd::Close;
    }
    while (!AtEnd()) {
        // The token is consumed before it is dispatched, so the methods called below start at the
        // one after the opening character or quantifier.
        const TclLexem& lexem = lexems_[index_++];
        if (lexem.Kind == lkInteger) {
            ErrorAt(&lexem, "Illegal integer value");
            continue;
        }
        if (lexem.Kind == lkGroupReference) {
            CopyGroup(alt, lexem, depth);
            continue;
        }
        if (lexem.Kind != lkOperator) {
            Reserve(1, 1);
            alt.Items.push_back(std::make_unique<TclRegExprParserSimpleItem>(ItemFor(lexem)));
            continue;
        }
        switch (CharOf(lexem)) {
        case '(':
            ParseGroup(alt, depth);
            break;
        case ')':
            // At the top level there is no group to close, so the parenthesis is reported and the
            // alternative goes on.
            if (inGroup)
                return AltEnd::Close;
            ErrorAt(&lexem, "Illegal " + QuotedChar(')'));
            break;
        case '|':
            return AltEnd::Bar;
        case '[':
            alt.Items.push_back(ParseEnumeration());
            break;
        case '?':
        case '*':
        case '+':
            ApplyQuantifier(alt, lexem, depth);
            break;
        case '{':
            ApplyParameterQuantifier(alt, lexem, depth);
            break;
        case ',':
            break;
        default:
            ErrorAt(&lexem, "Illegal " + QuotedChar(CharOf(lexem)));
        }
    }
    return AltEnd::End;
}

// The depth is checked before recursing, which bounds the call stack as well as the tree. The
// group is registered before its contents are read, so numbers follow the opening parentheses: in
// ((a)b) the outer group is 1 and the inner 2. The raw pointer stays good when the unique_ptr is
// moved, since the group itself does not move.
void LexemParser::ParseGroup(Alt& alt, int depth)
{
    if (depth + 1 > MaxGroupDepth)
        TooComplex();
    Reserve(0, 1);
    auto group = std::make_unique<TclRegExprParserBlockItem>();
    TclRegExprParserBlockItem& written = *group;
    groups_.push_back(&written);
    alt.Items.push_back(std::move(group));
    ParseAlternatives(written.Alternatives, true, depth + 1);
}

// The copy takes the group's own quantifier along, so (a)+\1 ends in a second (a)+. Copies are not
// entered in groups_ and so do not shift the numbering.
void LexemParser::CopyGroup(Alt& alt, const TclLexem& reference, int depth)
{
    // A reference is a single digit. A character below '0' would wrap to a huge number and be
    // refused by the same range check.
    const size_t number = size_t(CharOf(reference) - '0');
    if (number < 1 || number > groups_.size()) {
        ErrorAt(&reference, "Too big reference number");
        return;
    }
    const TclRegExprParserBlockItem& group = *groups_[number - 1];
    CheckDepth(depth, group.GroupDepth());
    Reserve(group.SimpleStateCount(), group.NodeCount());
    alt.Items.push_back(group.Duplicate());
}

// Starts behind the opening bracket. However many characters and subranges it lists, the
// enumeration becomes one simple item with one state.
LexemParser::ItemPtr LexemParser::ParseEnumeration()
{
    const bool negated = PeekIsOperator('^');
    if (negated)
        ++index_;
    auto enumeration = std::make_unique<TclRegExprUserEnumeration>(negated);
    if (PeekIsOperator(']')) {
        // The class stays empty; what follows its end is the pattern's again.
        ErrorAt(Peek(), "Can't create empty enumeration");
        ++index_;
        Reserve(1, 1);
        return std::make_unique<TclRegExprParserSimpleItem>(std::move(enumeration));
    }
    while (!AtEnd()) {
        const TclLexem& lexem = lexems_[index_++];
        if (lexem.IsOperator(']'))
            break;
        // A dash makes a subrange only between two tokens: [a-z] takes three at once, while a
        // leading dash is read as lexem and added as itself.
        if (!PeekIsOperator('-') || !Peek(1)) {
            enumeration->Add(ItemFor(lexem));
            continue;
        }
        ++index_;
        const TclLexem& finish = lexems_[index_++];
        // Compared as unsigned bytes, since char may be signed and characters from 128 up would
        // then sort below the ASCII ones. Equal ends are refused too.
        if (std::uint8_t(CharOf(lexem)) >= std::uint8_t(CharOf(finish)))
            ErrorAt(&finish, "The starting character of the subrange must be less than the finishing one");
        enumeration->Add(std::make_unique<TclRegExprSubrange>(CharOf(lexem), CharOf(finish)));
        // A subrange can't be continued: in [a-c-e] the second dash is reported and skipped, and e
        // is then added on its own.
        while (PeekIsOperator('-')) {
            ErrorAt(Peek(), "Illegal " + QuotedChar('-'));
            ++index_;
        }
    }
    Reserve(1, 1);
    return std::make_unique<TclRegExprParserSimpleItem>(std::move(enumeration));
}

void LexemParser::ApplyQuantifier(Alt& alt, const TclLexem& lexem, int depth)
{
    const char c = CharOf(lexem);
    if (alt.Items.empty()) {
        ErrorAt(&lexem, "Illegal quantifier " + QuotedChar(c));
        return;
    }
    ItemPtr& last = alt.Items.back();
    // Repeating something that may match nothing is refused, as in (a?)* or a*+. A question mark
    // is allowed there, so a*? becomes (a*)?.
    if (c != '?' && last->MayMatchEmpty()) {
        ErrorAt(&lexem, "The " + QuotedChar(c) + " quantifier cannot be applied here");
        return;
    }
    if (!last->HasQuantifier()) {
        last->SetQuantifier(QuantifierFor(c));
        return;
    }
    // A second quantifier applies to a group around the item: a+? is (a+)?.
    CheckDepth(depth, 1 + std::int64_t(last->GroupDepth()));
    Reserve(0, 1);
    auto group = std::make_unique<TclRegExprParserBlockItem>(QuantifierFor(c));
    group->Alternatives.Items.emplace_back(std::make_unique<Alt>())->Items.push_back(std::move(last));
    last = std::move(group);
}

void LexemParser::ApplyParameterQuantifier(Alt& alt, const TclLexem& brace, int depth)
{
    if (alt.Items.empty()) {
        ErrorAt(&brace, "Incorrect parameter quantifier");
        // Without this the counts and the closing brace would be read as pattern text and reported
        // again, one by one.
        SkipPastBraces();
        return;
    }
    int low = 0;
    int high = 0;
    // The counts are read before the item is judged, so that a refusal below leaves the cursor
    // behind the closing brace.
    if (!ReadCounts(low, high))
        return;
    ItemPtr& last = alt.Items.back();
    if (last->IsOptional()) {
        ErrorAt(&brace, "The parameter quantifier cannot be applied here");
        return;
    }
    // Every copy is made anew (the item as written stays for the references to it), and the optional
    // copies of x{n,m} nest m - n - 1 groups deep inside the new group.
    const std::int64_t copies = low + (high < 0 ? 1 : high - low);
    const std::int64_t groups = 1 + (high > low ? high - low - 1 : 0);
    const std::int64_t states = last->SimpleStateCount();
    const std::int64_t items = last->NodeCount();
    CheckDepth(depth, 1 + std::int64_t(last->GroupDepth()) + (high > low ? high - low - 1 : 0));
    // The states of the written item are already counted, so only copies - 1 are added; for x{0}
    // that is -1, which gives them back. Stacked counts stop here before anything is copied:
    // a{255}{255} would ask for 255 * 254 = 64770 more states.
    Reserve(states * (copies - 1), items * copies + groups);
    ItemPtr expansion = Expand(*last, low, high);
    // The item has to be kept, not freed: groups_ may point to it or to groups inside it, and
    // later references copy from there.
    written_.push_back(std::move(last));
    last = std::move(expansion);
}

// x{2,4} is xx(xx?)?, x{2,} is xxx*, x{0} an empty group.
LexemParser::ItemPtr LexemParser::Expand(const TclRegExprParserItem& item, int low, int high)
{
    auto group = std::make_unique<TclRegExprParserBlockItem>();
    Alt& alt = *group->Alternatives.Items.emplace_back(std::make_unique<Alt>());
    for (int i = 0; i < low; ++i)
        alt.Items.push_back(item.Duplicate());
    if (high < 0) {
        ItemPtr repeated = item.Duplicate();
        repeated->SetQuantifier(std::make_unique<TclRegExprStarQuantifier>());
        alt.Items.push_back(std::move(repeated));
    } else if (low < high) {
        // Built from the innermost optional copy outwards.
        ItemPtr tail = item.Duplicate();
        tail->SetQuantifier(std::make_unique<TclRegExprQuestionQuantifier>());
        // Each pass puts one more copy in front of the tail and makes the pair optional, high -
        // low - 1 times. For x{1,4} the tail grows from x? to (xx?)? to (x(xx?)?)?. Nested this
        // way, a further copy is possible only after the one before it. For x{0,1} the loop does
        // not run and x? remains.
        for (int depth = high - 2; depth >= low; --depth) {
            auto optional = std::make_unique<TclRegExprParserBlockItem>(std::make_unique<TclRegExprQuestionQuantifier>());
            Alt& inner = *optional->Alternatives.Items.emplace_back(std::make_unique<Alt>());
            inner.Items.push_back(item.Duplicate());
            inner.Items.push_back(std::move(tail));
            tail = std::move(optional);
        }
        alt.Items.push_back(std::move(tail));
    }
    return group;
}

bool LexemParser::ReadCount(const TclLexem* lexem, int& count)
{
    if (!lexem || lexem->Kind != lkInteger)
        return false;
    // Compared by length first, so a count of any length is refused without converting it.
    std::string_view digits = lexem->Text;
    // The last digit stays even if it is zero: 007 becomes 7 and 000 becomes 0, never an empty
    // text, on which stoi would throw.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 3)
        return false;
    // Three digits still reach 999, so the value itself is checked as well: 255 passes, 256 is
    // refused.
    count = std::stoi(std::string(digits));
    return count <= MaxParameterCount;
}

// Reads from behind the opening brace through the closing one. {3} sets both counts to 3, {3,}
// sets high to -1 for no upper limit, and {3,5} sets 3 and 5; {5,3} is refused. On false the error
// is already recorded and the braces are skipped, so the caller just returns.
bool LexemParser::ReadCounts(int& low, int& high)
{
    const TclLexem* lexem = Peek();
    ++index_;
    if (!ReadCount(lexem, low)) {
        SkipBraces(lexem);
        return false;
    }
    lexem = Peek();
    ++index_;
    if (lexem && lexem->IsOperator('}')) {
        high = low;
        return true;
    }
    if (!lexem || !lexem->IsOperator(',')) {
        SkipBraces(lexem);
        return false;
    }
    lexem = Peek();
    ++index_;
    if (lexem && lexem->IsOperator('}')) {
        high = -1;
        return true;
    }
    if (!ReadCount(lexem, high) || high < low) {
        SkipBraces(lexem);
        return false;
    }
    lexem = Peek();
    ++index_;
    if (lexem && lexem->IsOperator('}'))
        return true;
    SkipBraces(lexem);
    return false;
}

// Records the error at the token that broke the braces and goes on after their end.
void LexemParser::SkipBraces(const TclLexem* failed)
{
    ErrorAt(failed, "Incorrect parameter quantifier");
    // If the closing brace itself was the unexpected token, it is already consumed. Skipping on
    // from there would swallow the pattern up to the next one: in a{}b{2} the b{2} would be lost.
    if (!failed || !failed->IsOperator('}'))
        SkipPastBraces();
}

// Without a closing brace this runs to the end of the tokens, and the rest of the pattern is not
// parsed.
void LexemParser::SkipPastBraces()
{
    while (!AtEnd()) {
        if (lexems_[index_++].IsOperator('}'))
            return;
    }
}

}  // namespace

// The tree is returned even when errors were recorded, so the caller has to look at errors before
// using it. It owns all its items and doesn't depend on the parser, whose kept originals are freed
// on return.
std::unique_ptr<TclRegExprParserAlts> clParseLexems(const TclLexems& lexems, TclRegExprErrors& errors)
{
    return LexemParser(lexems, errors).Parse();
}

}  // namespace editors
