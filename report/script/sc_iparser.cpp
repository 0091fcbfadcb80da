/*
 * Cuts script text into tokens on demand, working from one current position that the readers
 * advance. SetText must supply the text first; it also indexes the line ends that PositionText and
 * OffsetOf use to convert between offsets and line and column. Most readers call SkipSpaces, which
 * passes blanks and comments and sets wordStart_ to the token's first character, so the token is
 * the text from wordStart_ to position_. A reader that finds no token returns an empty result, and
 * the lower-level Read functions then put the position back. SkipSpaces remembers its last run,
 * and a change of the text or of a setting it depends on must drop that memory through Changed.
 */
#include "report/script/sc_iparser.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace script {

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsPunctuation(unsigned char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

// Characters that end a string piece unclosed: controls other than TAB, CR and LF included.
bool EndsStringPiece(unsigned char c)
{
    // NUL is among these characters, so ReadQuotedPiece stops at the NUL that SetText appends and
    // needs no check against size_.
    return c < 9 || (c >= 10 && c <= 31);
}

std::string AsciiLower(std::string_view word)
{
    std::string folded(word);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

bool IsAscii(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

}  // namespace

TscParser::TscParser()
{
    Keywords.SetSorted(true);
    // The handler captures this, which is one reason the parser must not be copied. It keeps the
    // look-up sets in step with the list.
    Keywords.OnChange = [this](rtl::TStringList&) { KeywordsChanged(); };
    ResetDefaults();
}

void TscParser::ResetDefaults()
{
    Keywords.Clear();
    commentLine1_ = "//";
    commentLine2_.clear();
    SetCommentBlock(commentBlock1_, "{,}");
    SetCommentBlock(commentBlock2_, "(*,*)");
    hexSequence_ = "$";
    identChars_.reset();
    AddIdentChars('0', '9');
    AddIdentChars('A', 'Z');
    AddIdentChars('a', 'z');
    identChars_.set('_');
    skipChar_.clear();
    skipEOL_ = true;
    caseSensitive_ = false;
    stringQuotes_ = "'";
    Changed();
}

void TscParser::SetCommentBlock(CommentBlock& block, std::string_view text)
{
    rtl::TStringList items;
    items.SetCommaText(text);
    block.text = text;
    // A missing marker becomes empty, and an empty open marker turns this kind of block comment
    // off.
    block.open = items.Count() > 0 ? items.Strings(0) : std::string();
    block.close = items.Count() > 1 ? items.Strings(1) : std::string();
}

void TscParser::KeywordsChanged()
{
    exactKeywords_.clear();
    foldedKeywords_.clear();
    keywordsAscii_ = true;
    for (int i = 0; i < Keywords.Count(); ++i) {
        const std::string keyword = Keywords.Strings(i);
        exactKeywords_.insert(keyword);
        foldedKeywords_.insert(AsciiLower(keyword));
        // A single keyword outside ASCII clears the flag, and every look-up without regard to case
        // then goes through the sorted list.
        keywordsAscii_ = keywordsAscii_ && IsAscii(keyword);
    }
}

void TscParser::SetIdentChars(std::string_view chars)
{
    identChars_.reset();
    for (char c : chars)
        identChars_.set(static_cast<unsigned char>(c));
}

void TscParser::AddIdentChars(unsigned char first, unsigned char last)
{
    // The counter is wider than a character: with last at 255 an unsigned char would wrap to 0 and
    // the loop would not end.
    for (unsigned c = first; c <= last; ++c)
        identChars_.set(c);
}

void TscParser::SetText(std::string_view source)
{
    // Positions are ints and reach size_ + 1, one past the last character, so the length has to
    // stay below the int limit.
    if (source.size() > size_t(INT_MAX) - 2)
        throw rtl::EInvalidArgument("Script text too long");
    text_.assign(source);
    // At(size_ + 1) reads this NUL, which lets the string reader look one character ahead without
    // a bounds check.
    text_ += '\0';
    size_ = int(source.size());
    position_ = wordStart_ = 1;
    lineStarts_.assign(1, 0);
    for (const char* p = text_.data(); (p = static_cast<const char*>(std::memchr(p, '\n', size_t(size_) - size_t(p - text_.data())))); ++p)
        lineStarts_.push_back(int(p - text_.data()) + 1);
    Changed();
}

void TscParser::SetPosition(int position)
{
    position_ = wordStart_ = position;
}

bool TscParser::TextAt(int position, std::string_view marker) const
{
    // The marker must fit before the end of the source, so the appended NUL is not compared. An
    // empty marker would match here, which is why callers test for that first.
    return position >= 1 && size_t(position - 1) + marker.size() <= size_t(size_) &&
           std::memcmp(text_.data() + position - 1, marker.data(), marker.size()) == 0;
}

bool TscParser::SkipLineComment()
{
    // Markers are plain character sequences; the comment runs to its line's end and leaves it, so that
    // where line ends end statements a statement may end in a comment.
    if (position_ >= size_)
        return false;
    if (!(!commentLine1_.empty() && TextAt(position_, commentLine1_)) &&
        !(!commentLine2_.empty() && TextAt(position_, commentLine2_)))
        return false;
    const size_t end = text_.find_first_of("\r\n", size_t(position_ - 1));
    // Offset end is 0-based, so end + 1 is the 1-based position of the line end itself. Without a
    // line end the comment takes the rest of the text.
    position_ = end == std::string::npos || end >= size_t(size_) ? size_ + 1 : int(end) + 1;
    return true;
}

bool TscParser::SkipBlockComment(const CommentBlock& block)
{
    // Block comments do not nest; an unclosed one runs to the end of the text.
    if (block.text.empty() || block.open.empty() || !TextAt(position_, block.open))
        return false;
    // The search starts behind the open marker, so the two cannot share characters: "(*)" opens a
    // comment and does not close it.
    const size_t close = text_.find(block.close, size_t(position_ - 1) + block.open.size());
    if (close == std::string::npos || close + block.close.size() > size_t(size_))
        position_ = size_ + 1;
    else
        position_ = int(close + block.close.size()) + 1;
    return true;
}

void TscParser::SkipSpaces()
{
    // Rules that fail and retry ask at the same place many times, so the stored end is reused.
    // Changed sets skippedFrom_ to 0, which matches no position because they start at 1.
    if (position_ == skippedFrom_) {
        position_ = wordStart_ = skippedTo_;
        return;
    }
    const int from = position_;
    const bool hasSkipChar = !skipChar_.empty();
    const unsigned char skipChar = hasSkipChar ? static_cast<unsigned char>(skipChar_[0]) : 0;
    // Each continuation character asks for the line end after it, once blanks and comments are past.
    long pendingLineEnds = 0;
    for (;;) {
        while (position_ <= size_ && IsBlank(At(position_)))
            ++position_;
        if (hasSkipChar && position_ <= size_ && At(position_) == skipChar) {
            ++position_;
            ++pendingLineEnds;
            continue;
        }
        if (SkipLineComment() || SkipBlockComment(commentBlock1_) || SkipBlockComment(commentBlock2_))
            continue;
        // This matters only with skipEOL_ off, when CR is not a blank. For "_ // note" followed by
        // CR LF, the character raises the count to 1, the comment stops at the CR, and CR LF is
        // then passed as one run. A further CR after other blanks would need a second continuation
        // character.
        if (pendingLineEnds > 0 && position_ <= size_ && (At(position_) == '\r' || At(position_) == '\n')) {
            --pendingLineEnds;
            while (position_ <= size_ && (At(position_) == '\r' || At(position_) == '\n'))
                ++position_;
            continue;
        }
        break;
    }
    wordStart_ = position_;
    skippedFrom_ = from;
    skippedTo_ = position_;
}

bool TscParser::AtLineEnd()
{
    // With skipEOL_ on, SkipSpaces has already passed every CR and LF, so the answer is false.
    // Blanks and comments stay skipped even when the answer is false.
    SkipSpaces();
    if (position_ > size_ || (At(position_) != '\r' && At(position_) != '\n'))
        return false;
    while (position_ <= size_ && (At(position_) == '\r' || At(position_) == '\n'))
        ++position_;
    return true;
}

std::string_view TscParser::ReadWordView()
{
    SkipSpaces();
    // Digits may belong to identChars_ but cannot start a word, which leaves "12" to GetNumber.
    // The view returned below points into text_ and is valid only until the next SetText.
    if (position_ > size_ || !identChars_[At(position_)] || IsDigit(At(position_)))
        return {};
    while (position_ <= size_ && identChars_[At(position_)])
        ++position_;
    return std::string_view(text_).substr(size_t(wordStart_ - 1), size_t(position_ - wordStart_));
}

std::string TscParser::ReadWord()
{
    return std::string(ReadWordView());
}

bool TscParser::IsKeyword(std::string_view word) const
{
    if (caseSensitive_)
        return exactKeywords_.contains(std::string(word));
    // The folded set is used only when the word and all keywords are ASCII; otherwise the list's
    // own comparison decides, since AsciiLower leaves other letters unfolded.
    if (keywordsAscii_ && IsAscii(word))
        return foldedKeywords_.contains(AsciiLower(word));
    int index;
    return Keywords.Find(std::string(word), index);
}

bool TscParser::SameToken(std::string_view token, std::string_view text) const
{
    if (caseSensitive_)
        return token == text;
    if (IsAscii(token) && IsAscii(text)) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return std::equal(token.begin(), token.end(), text.begin(), text.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    }
    return rtl::AnsiSameText(token, text);
}

std::string TscParser::GetIdent()
{
    const int start = position_;
    std::string word = ReadWord();
    if (!word.empty() && IsKeyword(word)) {
        // Goes back to before the blanks, so that another rule can read the reserved word from the
        // same place; the remembered skip makes that second pass cheap.
        position_ = start;
        return {};
    }
    return word;
}

std::string TscParser::GetKeyword()
{
    return ReadWord();
}

std::string_view TscParser::GetCharView()
{
    if (position_ > size_ || !IsPunctuation(At(position_)))
        return {};
    ++position_;
    return std::string_view(text_).substr(size_t(position_ - 2), 1);
}

std::string TscParser::GetChar()
{
    return std::string(GetCharView());
}

bool TscParser::ReadDigits(bool hex)
{
    const int start = position_;
    while (position_ <= size_ && (hex ? rtl::HexDigitValue(char(At(position_))) >= 0 : IsDigit(At(position_))))
        ++position_;
    return position_ > start;
}

bool TscParser::ReadInteger()
{
    const int start = position_;
    bool read;
    if (!hexSequence_.empty() && TextAt(position_, hexSequence_)) {
        position_ += int(hexSequence_.size());
        read = ReadDigits(true);
    } else {
        read = ReadDigits(false);
    }
    if (!read)
        position_ = start;
    return read;
}

bool TscParser::ReadFloat()
{
    const int start = position_;
    if (!ReadInteger())
        return false;
    if (position_ <= size_ && At(position_) == '.') {
        ++position_;
        if (!ReadDigits(false)) {
            // A point without digits fails the whole float, not just the fraction. In "1..5" this
            // returns to the 1, and GetNumber then reads it as an integer and leaves ".." for the
            // range rule.
            position_ = start;
            return false;
        }
    }
    if (position_ <= size_ && (At(position_) == 'E' || At(position_) == 'e')) {
        const int exponent = position_;
        ++position_;
        if (position_ <= size_ && (At(position_) == '+' || At(position_) == '-'))
            ++position_;
        if (!ReadDigits(false))
            position_ = exponent;
    }
    return true;
}

std::string TscParser::GetNumber()
{
    SkipSpaces();
    const int start = position_;
    // ReadInteger gets its turn only where ReadFloat gave up at a point that no digit follows.
    if (!ReadFloat() && !ReadInteger()) {
        position_ = start;
        return {};
    }
    std::string token = text_.substr(size_t(wordStart_ - 1), size_t(position_ - wordStart_));
    if (!hexSequence_.empty() && hexSequence_ != "$") {
        // Callers see one spelling of hexadecimal numbers whatever the language: with the prefix
        // "0x", the token "0x1F" becomes "$1F".
        for (size_t at = token.find(hexSequence_); at != std::string::npos; at = token.find(hexSequence_, at + 1))
            token.replace(at, hexSequence_.size(), "$");
    }
    return token;
}

bool TscParser::ReadQuotedPiece(std::string& out)
{
    if (stringQuotes_.empty() || position_ > size_ || At(position_) != static_cast<unsigned char>(stringQuotes_[0]))
        return false;
    const unsigned char quote = At(position_);
    // Backslash escapes apply only when the quote setting is exactly one double quote. Otherwise a
    // backslash is plain text and a doubled quote stands for one, so 'it''s' gives it's.
    const bool escapes = stringQuotes_ == "\"";
    const size_t outStart = out.size();
    int p = position_ + 1;
    for (;;) {
        unsigned char c = At(p);
        if (EndsStringPiece(c))
            break;
        if (escapes && c == '\\') {
            c = At(++p);
            if (EndsStringPiece(c))
                break;
            ++p;
            if (c == 'n' || c == 'N') {
                out += '\n';
            } else if (c == 'r') {
                out += '\r';
            } else if (c == 'x') {
                unsigned code = 0;
                bool digits = false;
                for (int v; (v = rtl::HexDigitValue(char(At(p)))) >= 0; ++p) {
                    // The run takes every hexadecimal digit that follows and keeps the low eight
                    // bits: \x141 goes through 1 and 14 to 41, the letter A. Without digits
                    // nothing is added.
                    code = (code * 16 + unsigned(v)) & 0xFF;
                    digits = true;
                }
                if (digits)
                    out += char(code);
            } else {
                out += char(c);
            }
            continue;
        }
        if (c == quote) {
            if (!escapes && At(p + 1) == quote) {
                out += char(quote);
                p += 2;
                continue;
            }
            position_ = p + 1;
            return true;
        }
        out += char(c);
        ++p;
    }
    // An unclosed piece removes what it appended but keeps the text of earlier pieces; position_
    // has not moved yet.
    out.resize(outStart);
    return false;
}

bool TscParser::ReadCharCode(std::string& out)
{
    if (position_ > size_ || At(position_) != '#')
        return false;
    const int start = position_;
    ++position_;
    // Finds where the digits begin before ReadInteger moves past them; a start beyond position_
    // means that a prefix is present and the code is hexadecimal.
    const int digitsStart = position_ + (!hexSequence_.empty() && TextAt(position_, hexSequence_) ? int(hexSequence_.size()) : 0);
    const bool hex = digitsStart != position_;
    if (!ReadInteger()) {
        position_ = start;
        return false;
    }
    // The low eight bits of the code, however long the digit run.
    unsigned code = 0;
    // Masking at each step gives the same low bits as masking at the end and cannot overflow: #321
    // goes through 3 and 32 to 321, which leaves 65, the letter A.
    for (int p = digitsStart; p < position_; ++p)
        code = (code * (hex ? 16 : 10) + unsigned(rtl::HexDigitValue(char(At(p))))) & 0xFF;
    out += char(code);
    return true;
}

std::string TscParser::GetString()
{
    SkipSpaces();
    std::string value;
    bool read = false;
    while (ReadQuotedPiece(value) || ReadCharCode(value))
        read = true;
    // The quotes tell an empty literal, returned as two quotes, from no string at all. Quotes
    // inside the value are not doubled again, so the content is what lies between the first and
    // last character.
    return read ? "'" + value + "'" : std::string();
}

std::string TscParser::GetFRString()
{
    const int start = position_;
    // The opening bracket has been read already, hence the 1. Both bracket kinds share one count
    // and those inside quotes are ignored: from "a[1]>" the depth goes 2, 1, 0 and the result is
    // "a[1]". Without a balancing bracket the text runs to its end.
    int depth = 1;
    bool inSingle = false, inDouble = false;
    while (position_ <= size_) {
        const unsigned char c = At(position_);
        if (!inSingle && !inDouble) {
            if (c == '<' || c == '[')
                ++depth;
            else if (c == '>' || c == ']')
                --depth;
            if (depth == 0)
                break;
        }
        if (c == '"' && !inSingle)
            inDouble = !inDouble;
        else if (c == '\'' && !inDouble)
            inSingle = !inSingle;
        ++position_;
    }
    return text_.substr(size_t(start - 1), size_t(position_ - start));
}

std::string TscParser::PositionText(int position) const
{
    position = std::max(position, 1);
    // Counts the entries below position, which is at least 1 because the first entry is 0 and
    // position was raised to 1. With an LF at 2 the entries are 0 and 2: position 3 gives 2:1,
    // while position 2, the LF itself, gives 1:3 minus one column, that is 1:2.
    const int line = int(std::lower_bound(lineStarts_.begin(), lineStarts_.end(), position) - lineStarts_.begin());
    return std::to_string(line) + ":" + std::to_string(position - lineStarts_[size_t(line - 1)]);
}

int TscParser::OffsetOf(int column, int line) const
{
    if (line < 1 || line > int(lineStarts_.size()))
        return -1;
    return lineStarts_[size_t(line - 1)] + column;
}

}  // namespace script
