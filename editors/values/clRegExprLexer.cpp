/*
 * Splits a pattern into lexems, each with the line and column where it starts, and records errors
 * in a list instead of raising them. The top-level loop reads one character at a time and hands
 * quotes, escapes, brackets and braces to a reader of their own, which consumes up to its closing
 * character and returns to the loop. All of them move the same reading position, so whoever looks
 * ahead must put it back. Blanks between lexems are dropped; a blank meant literally has to stand
 * in quotes or be written as a hexadecimal escape.
 */
#include "editors/values/clRegExprLexer.h"

#include "editors/values/clRegExpr.h"

#include "platform/rtl/FormatSettings.h"

namespace editors {

namespace {

std::string Quoted(std::string_view what)
{
    return "'" + std::string(what) + "'";
}

// The quote as the messages show it: blank, quote, blank.
constexpr std::string_view QuoteShown = " ' ";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Expects a character that IsHexDigit accepts. Setting bit 0x20 turns upper case into lower, so
// 'B' becomes 'b' and gives 11.
int HexValue(char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

class LexemReader {
public:
    LexemReader(std::string_view pattern, TclLexems& lexems, TclRegExprErrors& errors)
        : pattern_(pattern), lexems_(lexems), errors_(errors)
    {
    }

    void ReadTopLevel();

private:
    struct Place {
        size_t index;
        std::int32_t line;
        std::int32_t column;
    };

    // A CR counts a line, an LF starts the column anew and every other character (CR too) takes one
    // column, so a token's column is the place of its character in its line.
    bool Read(char& c)
    {
        // At the end c keeps its old value, which ReadBraces relies on to tell a run of digits cut
        // off by the end.
        if (index_ >= pattern_.size())
            return false;
        c = pattern_[index_++];
        if (c == '\r')
            ++line_;
        if (c == '\n')
            column_ = 0;
        else
            ++column_;
        return true;
    }
    // The next character that is no blank, consumed.
    bool ReadNonBlank(char& c)
    {
        while (Read(c)) {
            if (!clIsBlank(c))
                return true;
        }
        return false;
    }
    // Index, line and column move together in Read, so a look ahead has to save and restore all
    // three or later errors would point to the wrong place.
    Place Here() const { return {index_, line_, column_}; }
    void Return(const Place& place)
    {
        index_ = place.index;
        line_ = place.line;
        column_ = place.column;
    }

    void Emit(TclLexemKind kind, std::string text, std::int32_t line, std::int32_t column)
    {
        lexems_.Add(TclLexem{column, kind, line, std::move(text)});
    }
    void EmitHere(TclLexemKind kind, char c) { Emit(kind, std::string(1, c), line_, column_); }
    void Error(std::string message) { errors_.Add(line_, column_, std::move(message)); }
    // For errors found at the end of the pattern: the position is one past the last character,
    // where the missing one would stand.
    void ErrorAfter(std::string message) { errors_.Add(line_, column_ + 1, std::move(message)); }

    void ReadQuoted();
    void ReadEscape();
    void ReadHexEscape(std::int32_t line, std::int32_t column);
    void ReadBrackets();
    // Quotes, separators and escapes mean inside brackets what they mean outside; true when c was one.
    bool ReadSharedCharacter(char c);
    void ReadBraces();

    std::string_view pattern_;
    TclLexems& lexems_;
    TclRegExprErrors& errors_;
    size_t index_ = 0;
    std::int32_t line_ = 1;
    std::int32_t column_ = 0;
};

void LexemReader::ReadTopLevel()
{
    // Counts only parentheses that act as operators; quoted, escaped and bracketed ones are
    // consumed by the other readers and never get here.
    int depth = 0;
    char c;
    while (ReadNonBlank(c)) {
        if (ReadSharedCharacter(c))
            continue;
        switch (c) {
        case '(':
            ++depth;
            EmitHere(lkOperator, c);
            break;
        case ')':
            --depth;
            EmitHere(lkOperator, c);
            break;
        case '*':
        case '+':
        case '?':
        case '|':
            EmitHere(lkOperator, c);
            break;
        case '.':
            EmitHere(lkAnyChar, c);
            break;
        case '[':
            EmitHere(lkOperator, c);
            ReadBrackets();
            break;
        case '{':
            EmitHere(lkOperator, c);
            ReadBraces();
            break;
        default:
            EmitHere(lkLiteral, c);
        }
    }
    // Only the final balance is known, not which parenthesis is at fault, so the error carries no
    // position.
    if (depth > 0)
        errors_.Add(0, 0, "Missing " + Quoted(")"));
    else if (depth < 0)
        errors_.Add(0, 0, "Unnecessary " + Quoted(")"));
}

bool LexemReader::ReadSharedCharacter(char c)
{
    switch (c) {
    case '\'':
        ReadQuoted();
        return true;
    case '/':
        EmitHere(lkDateSeparator, c);
        return true;
    case ':':
        EmitHere(lkTimeSeparator, c);
        return true;
    case '\\':
        ReadEscape();
        return true;
    default:
        return false;
    }
}

// Entered with the opening quote consumed. Uses Read, not ReadNonBlank, so blanks inside quotes
// become literals. 'it''s' gives the four literals i, t, ' and s.
void LexemReader::ReadQuoted()
{
    char c;
    while (Read(c)) {
        if (c != '\'') {
            EmitHere(lkLiteral, c);
            continue;
        }
        // Two quotes in a row stand for one.
        const Place afterQuote = Here();
        char next;
        if (Read(next) && next == '\'') {
            EmitHere(lkLiteral, next);
            continue;
        }
        // The character read to look for a second quote belongs to whatever follows, so it is
        // given back.
        Return(afterQuote);
        return;
    }
    ErrorAfter("Missing " + Quoted(QuoteShown));
}

void LexemReader::ReadEscape()
{
    // Taken before the next character is read, so the lexem is placed at its backslash.
    const std::int32_t line = line_;
    const std::int32_t column = column_;
    char c;
    if (!Read(c))
        return;
    // Only 1 to 9 refer to groups; \0 falls through to the default and is the literal 0.
    if (c >= '1' && c <= '9') {
        Emit(lkGroupReference, std::string(1, c), line, column);
        return;
    }
    if (clIsBlank(c)) {
        Error("The space character is not allowed after '\\'");
        return;
    }
    TclLexemKind kind = lkLiteral;
    char literal = c;
    switch (c) {
    case 'd': kind = lkDigit; break;
    case 'D': kind = lkNotDigit; break;
    case 'w': kind = lkWordChar; break;
    case 'W': kind = lkNotWordChar; break;
    case 's': kind = lkBlank; break;
    case 'S': kind = lkNotBlank; break;
    case 't': literal = '\t'; break;
    case 'n': literal = '\n'; break;
    case 'r': literal = '\r'; break;
    case 'f': literal = '\f'; break;
    case 'a': literal = '\a'; break;
    case 'e': literal = '\x1B'; break;
    // The decimal separator is looked up now and becomes an ordinary literal, so a later change of
    // locale does not reach it. '/' and ':' outside quotes and escapes are passed on as kinds of
    // their own instead.
    case 'p': literal = rtl::DefaultFormatSettings().DecimalSeparator; break;
    case 'x':
        ReadHexEscape(line, column);
        return;
    default: break;
    }
    // A class escape keeps its letter: a range in brackets takes it as its character.
    Emit(kind, std::string(1, literal), line, column);
}

// Takes exactly two digits: \x4A gives 4 * 16 + 10 = 74, the letter J. The lexem is placed at the
// backslash, while an error is placed at the character that failed.
void LexemReader::ReadHexEscape(std::int32_t line, std::int32_t column)
{
    int code = 0;
    for (int digit = 0; digit < 2; ++digit) {
        char c;
        if (!Read(c)) {
            ErrorAfter("Hexadecimal number expected");
            return;
        }
        if (!IsHexDigit(c)) {
            Error("Hexadecimal number expected but " + Quoted(std::string(1, c)) + " found");
            return;
        }
        code = code * 16 + HexValue(c);
    }
    Emit(lkLiteral, std::string(1, char(code)), line, column);
}

// Entered after the opening bracket. '^' is an operator only as the first non-blank character, so
// [^a] negates and [a^] lists it. A quote or an escape in first place uses that chance up too.
void LexemReader::ReadBrackets()
{
    char c;
    bool first = true;
    while (ReadNonBlank(c)) {
        const bool wasFirst = first;
        first = false;
        if (ReadSharedCharacter(c))
            continue;
        // Tested before the first-character rule, so [] closes at once and does not list ']'.
        if (c == ']') {
            EmitHere(lkOperator, c);
            return;
        }
        if (wasFirst) {
            EmitHere(c == '^' ? lkOperator : lkLiteral, c);
            continue;
        }
        if (c != '-') {
            EmitHere(lkLiteral, c);
            continue;
        }
        // A '-' before the closing bracket stands for itself; anywhere else it makes a range.
        const std::int32_t line = line_;
        const std::int32_t column = column_;
        const Place afterDash = Here();
        char next;
        // Looks at the next non-blank character to decide what the dash is: in [a-z] an operator,
        // in [a-] a literal. The saved position is then restored so that the loop handles that
        // character itself.
        if (!ReadNonBlank(next)) {
            Emit(lkOperator, "-", line, column);
            ErrorAfter("Missing " + Quoted("]"));
            return;
        }
        Emit(next == ']' ? lkLiteral : lkOperator, "-", line, column);
        Return(afterDash);
    }
    ErrorAfter("Missing " + Quoted("]"));
}

// Entered after the opening brace. {2,10} gives the integer 2, the operator ',', the integer 10
// and the operator '}'.
void LexemReader::ReadBraces()
{
    char c;
    bool pending = false;
    for (;;) {
        // A pending character has been read but not handled, so nothing new is read in that round.
        if (!pending && !ReadNonBlank(c))
            break;
        pending = false;
        // ReadNonBlank drops blanks, but a pending character came from Read and may be one, as in
        // {2 ,3}.
        if (clIsBlank(c))
            continue;
        if (c >= '0' && c <= '9') {
            const std::int32_t line = line_;
            const std::int32_t column = column_;
            std::string digits(1, c);
            // Read stops the run at a blank, so "1 2" gives two integers, not 12.
            while (Read(c) && c >= '0' && c <= '9')
                digits += c;
            Emit(lkInteger, std::move(digits), line, column);
            // The character that ended the run is handled next.
            if (index_ >= pattern_.size() && c >= '0' && c <= '9')
                break;
            pending = true;
            continue;
        }
        if (c == ',') {
            EmitHere(lkOperator, c);
        } else if (c == '}') {
            EmitHere(lkOperator, c);
            return;
        } else {
            // Reading goes on after the error, so one pass can report several illegal characters.
            Error("Illegal " + Quoted(c == '\'' ? std::string(QuoteShown) : std::string(1, c)));
        }
    }
    ErrorAfter("Missing " + Quoted("}"));
}

}  // namespace

// Decides both which characters of a pattern are skipped and what \s matches. The vertical tab,
// 11, is not among them.
bool clIsBlank(char ch) { return ch == 0 || ch == 9 || ch == 10 || ch == 12 || ch == 13 || ch == 32; }

// Returns normally even when errors were recorded, with the lexems read so far added, so the
// caller has to look at errors before using them.
void clReadLexems(std::string_view pattern, TclLexems& lexems, TclRegExprErrors& errors)
{
    LexemReader(pattern, lexems, errors).ReadTopLevel();
}

}  // namespace editors
