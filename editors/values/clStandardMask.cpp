/*
 * Turns a mask string into a list of positions and uses that list to shape, check and strip text.
 * SetMask comes first: it resets the state and has Parse fill items_, the trailer settings and the
 * fill direction that the other methods read. Merge then lays text over the empty picture,
 * IsComplete judges a filled picture, and StorageText reduces it to what is kept. These work by
 * index, so character i of a picture belongs to item i.
 */
#include "editors/values/clStandardMask.h"

#include "platform/rtl/FormatSettings.h"

#include <algorithm>

namespace editors {

namespace {

bool IsAsciiLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// Stored text holds a space where the picture shows the blank character, so both count as an
// unfilled position.
bool IsBlankOrSpace(char ch, char blank)
{
    return ch == blank || ch == ' ';
}

}  // namespace

// The fit is decided on the character as given, before its case changes. Callers pass a copy,
// because ch is altered even when the answer is false.
bool TclStandardMaskManyItem::Check(char& ch)
{
    const bool fits = Fits(ch);
    if (caseControl_ == 0 && ch >= 'a' && ch <= 'z') {
        ch = char(ch - 'a' + 'A');
    } else if (caseControl_ == 1 && ch >= 'A' && ch <= 'Z') {
        ch = char(ch - 'A' + 'a');
    }
    return fits;
}

bool TclStandardMaskAlphaItem::Fits(char ch) const
{
    return IsAsciiLetter(ch);
}

bool TclStandardMaskAlphaNumericItem::Fits(char ch) const
{
    return IsAsciiLetter(ch) || (ch >= '0' && ch <= '9');
}

void TclStandardMask::Clear()
{
    mask_.clear();
    leading_ = false;
    saveLiteralChars_ = true;
    blankChar_ = '_';
    items_.clear();
}

void TclStandardMask::SetMask(const std::string& text)
{
    Clear();
    mask_ = text;
    if (!text.empty() && text[0] == '!') {
        leading_ = true;
        Parse(text.substr(1));
    } else {
        Parse(text);
    }
}

void TclStandardMask::Parse(const std::string& text)
{
    const rtl::FormatSettings& locale = rtl::DefaultFormatSettings();
    // Case codes add no position; they set the state handed to the typed items that follow, so in
    // ">L<>L" just the first letter is raised.
    std::uint8_t caseControl = 2;
    const size_t n = text.size();
    auto literal = [this](char ch) { items_.push_back(std::make_unique<TclStandardMaskLiteralItem>(ch)); };
    auto typed = [this](TclStandardMaskManyItem* item) { items_.emplace_back(item); };
    for (size_t p = 0; p < n; ++p) {
        const char ch = text[p];
        switch (ch) {
        case '0': typed(new TclStandardMaskNumericItem(caseControl, false)); break;
        case '9': typed(new TclStandardMaskNumericItem(caseControl, true)); break;
        case '#': typed(new TclStandardMaskNumericSymbolItem(caseControl, true)); break;
        case 'L': typed(new TclStandardMaskAlphaItem(caseControl, false)); break;
        case 'l': typed(new TclStandardMaskAlphaItem(caseControl, true)); break;
        case 'A': typed(new TclStandardMaskAlphaNumericItem(caseControl, false)); break;
        case 'a': typed(new TclStandardMaskAlphaNumericItem(caseControl, true)); break;
        case 'C': typed(new TclStandardMaskASCIIItem(caseControl, false)); break;
        case 'c': typed(new TclStandardMaskASCIIItem(caseControl, true)); break;
        case '>': caseControl = 0; break;
        case '<':
            // Looks ahead so that "<>" is taken as one code; otherwise its ">" would switch to
            // upper case on the next pass.
            if (p + 1 < n && text[p + 1] == '>') {
                caseControl = 2;
                ++p;
            } else {
                caseControl = 1;
            }
            break;
        case '\\':
            // A backslash at the very end escapes nothing and is dropped.
            if (p + 1 < n) {
                literal(text[++p]);
            }
            break;
        case ':': literal(locale.TimeSeparator); break;
        case '/': literal(locale.DateSeparator); break;
        case ';': {
            const size_t rest = n - p - 1;
            const bool flag = rest >= 1 && (text[p + 1] == '0' || text[p + 1] == '1');
            // In "00-00;0;_" three characters follow the first semicolon, so literals are not
            // saved and the blank becomes "_". With "00;1" one follows and the blank stays as it
            // was. Setting p to n ends the loop. A semicolon in another setting is a literal.
            if (rest == 3 && flag && text[p + 2] == ';') {
                saveLiteralChars_ = text[p + 1] != '0';
                blankChar_ = text[p + 3];
                p = n;
            } else if (rest == 1 && flag) {
                saveLiteralChars_ = text[p + 1] != '0';
                p = n;
            } else {
                literal(ch);
            }
            break;
        }
        default: literal(ch); break;
        }
    }
}

// The index is not checked; it must lie from 0 to Count() - 1.
const TclStandardMaskLiteralItem* TclStandardMask::LiteralAt(int index) const
{
    return dynamic_cast<const TclStandardMaskLiteralItem*>(Item(index));
}

void TclStandardMask::EmptyPicture(std::string& text) const
{
    text.clear();
    for (int i = 0; i < Count(); ++i) {
        const TclStandardMaskLiteralItem* literal = LiteralAt(i);
        text += literal ? literal->Literal() : blankChar_;
    }
}

void TclStandardMask::EmptyStorageText(std::string& text) const
{
    text.clear();
    for (int i = 0; i < Count(); ++i) {
        const TclStandardMaskLiteralItem* literal = LiteralAt(i);
        if (!literal) {
            text += ' ';
        } else if (saveLiteralChars_) {
            text += literal->Literal();
        }
    }
}

// With mask "00-00", "1234" becomes "12-34": "3" does not match the dash and moves on to the next
// digit. With "!00-00", "5" is placed from the right and gives "__-_5".
void TclStandardMask::Merge(std::string& text, bool keepConverted, bool ignoreSaveFlag) const
{
    std::string result;
    EmptyPicture(result);
    const int count = Count();
    const int step = leading_ ? -1 : 1;
    int i = leading_ ? count - 1 : 0;
    const bool skipLiterals = !saveLiteralChars_ && !ignoreSaveFlag;
    for (int j = leading_ ? int(text.size()) - 1 : 0; j >= 0 && j < int(text.size()); j += step) {
        const char original = text[size_t(j)];
        for (int k = i; k >= 0 && k < count; k += step) {
            const TclStandardMaskLiteralItem* literal = LiteralAt(k);
            if (literal && skipLiterals) {
                continue;
            }
            // A fresh copy for each position, so a case change made by one that refused the
            // character does not reach the next.
            char c = original;
            if (Item(k)->Check(c)) {
                result[size_t(k)] = keepConverted ? c : original;
                // The cursor moves just past the position used. A character that fits nowhere
                // leaves it alone, so the next one starts from the same place.
                i = k + step;
                break;
            }
            // A blank that the typed position refuses still uses it up, which keeps later
            // characters in their columns.
            if (!literal && IsBlankOrSpace(original, blankChar_)) {
                i = k + step;
                break;
            }
        }
    }
    text = std::move(result);
}

bool TclStandardMask::IsComplete(const std::string& text) const
{
    if (int(text.size()) != Count()) {
        return false;
    }
    for (int i = 0; i < Count(); ++i) {
        char c = text[size_t(i)];
        if (Item(i)->Check(c)) {
            continue;
        }
        const auto* many = dynamic_cast<const TclStandardMaskManyItem*>(Item(i));
        // A literal mismatch gives a null pointer here and fails at once.
        if (!many || !many->Optional() || !IsBlankOrSpace(text[size_t(i)], blankChar_)) {
            return false;
        }
    }
    return true;
}

void TclStandardMask::StorageText(std::string& text) const
{
    std::string result;
    // Text shorter or longer than the picture is handled up to the shorter length.
    const int n = std::min(int(text.size()), Count());
    for (int i = 0; i < n; ++i) {
        const char c = text[size_t(i)];
        if (LiteralAt(i)) {
            if (saveLiteralChars_) {
                result += c;
            }
        } else {
            result += c == blankChar_ ? ' ' : c;
        }
    }
    text = std::move(result);
}

}  // namespace editors
