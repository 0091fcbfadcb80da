#pragma once
// The first phase of compiling a regular expression: the pattern's bytes become tokens. Blanks outside
// quotes carry no meaning; quoted text, brackets and braces have readers of their own, so that the
// parser meets each character in the role its place gives it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editors {

class TclRegExprErrors;

enum TclLexemKind : std::uint8_t {
    lkLiteral = 0,
    lkOperator = 1,
    lkInteger = 2,
    lkAnyChar = 3,
    lkWordChar = 4,
    lkNotWordChar = 5,
    lkDigit = 6,
    lkNotDigit = 7,
    lkBlank = 8,
    lkNotBlank = 9,
    lkGroupReference = 10,
    lkDateSeparator = 11,
    lkTimeSeparator = 12,
};

// Line and column are those of the token's first character (of the backslash for an escape), counted
// from 1; the text is one character, or the digits of an integer.
struct TclLexem {
    std::int32_t Column = 0;
    TclLexemKind Kind = lkLiteral;
    std::int32_t Line = 0;
    std::string Text;

    bool IsOperator(char c) const { return Kind == lkOperator && Text.size() == 1 && Text[0] == c; }
};

class TclLexems {
public:
    void Add(const TclLexem& lexem) { items_.push_back(lexem); }
    TclLexem Item(int index) const { return items_[size_t(index)]; }
    const TclLexem& operator[](int index) const { return items_[size_t(index)]; }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<TclLexem> items_;
};

// The six characters that count as blanks: NUL, TAB, LF, FF, CR and blank (not VT). A pattern skips them
// outside quotes, so a display format quotes them where it writes one into a pattern; the masks' blank too.
bool clIsBlank(char ch);

// Appends the tokens of pattern to lexems; every error goes to errors and reading goes on after it.
void clReadLexems(std::string_view pattern, TclLexems& lexems, TclRegExprErrors& errors);

}  // namespace editors
