/*
 * Lays a value into an edit mask. ReadPicture turns the mask's first field into a list of
 * positions, each a literal or a data position with its letter case, and notes the two options
 * that affect the layout. FormatMaskText then picks the typed characters out of the value, cuts
 * them to the number of data positions and walks the list again to write literals, cased
 * characters and blanks. The typed characters are not checked against the kind their position asks
 * for.
 */
#include "platform/rtl/MaskUtils.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/WorkLook.h"

#include <vector>

namespace rtl {

namespace {

// The case in force while the picture is read; it holds from its '<' or '>' until the next such
// mark.
enum class Case { Keep, Upper, Lower };

struct Position {
    bool literal;
    char character;  // the literal, or the picture character of a data position
    Case letterCase;
};

bool IsDataCharacter(char c)
{
    switch (c) {
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
    case '0':
    case '9':
    case '#': return true;
    default: return false;
    }
}

struct Picture {
    std::vector<Position> positions;
    bool keepsLiterals = true;
    bool fillsFromRight = false;
};

Picture ReadPicture(std::string_view editMask)
{
    Picture picture;
    std::string_view fields = editMask;
    // The first field ends at the last two separators the mask has, when it has them.
    std::string_view pictureText = fields;
    const size_t last = fields.rfind(';');
    // last > 0 keeps last - 1 from wrapping. In "!99/99;1;_" the separators are at 6 and 8, so the
    // picture is "!99/99" and the middle field "1" keeps the literals.
    if (last != std::string_view::npos && last > 0) {
        const size_t before = fields.rfind(';', last - 1);
        if (before != std::string_view::npos) {
            pictureText = fields.substr(0, before);
            picture.keepsLiterals = fields.substr(before + 1, last - before - 1) != "0";
        }
    }
    const FormatSettings& settings = DefaultFormatSettings();
    // At most a position a character: a long mask is laid out without growing the list again and again.
    picture.positions.reserve(pictureText.size());
    Case letterCase = Case::Keep;
    for (size_t i = 0; i < pictureText.size(); ++i) {
        ScopedWorkLook::LookAt(i);
        const char c = pictureText[i];
        // A backslash at the very end has nothing to escape and becomes a literal itself.
        if (c == '\\' && i + 1 < pictureText.size()) {
            picture.positions.push_back({true, pictureText[++i], letterCase});
        } else if (c == '<' && i + 1 < pictureText.size() && pictureText[i + 1] == '>') {
            letterCase = Case::Keep;
            ++i;
        } else if (c == '<') {
            letterCase = Case::Lower;
        } else if (c == '>') {
            letterCase = Case::Upper;
        } else if (c == '!') {
            picture.fillsFromRight = true;
        } else if (IsDataCharacter(c)) {
            picture.positions.push_back({false, c, letterCase});
        } else if (c == ':') {
            picture.positions.push_back({true, settings.TimeSeparator, letterCase});
        } else if (c == '/') {
            picture.positions.push_back({true, settings.DateSeparator, letterCase});
        } else {
            picture.positions.push_back({true, c, letterCase});
        }
    }
    return picture;
}

char Cased(char c, Case letterCase)
{
    switch (letterCase) {
    case Case::Upper: return AnsiUpperChar(c);
    case Case::Lower: return AnsiLowerChar(c);
    default: return c;
    }
}

}  // namespace

std::string FormatMaskText(std::string_view editMask, std::string_view value)
{
    const Picture picture = ReadPicture(editMask);
    if (picture.positions.empty())
        return std::string(value);
    // The characters that go into data positions, in order.
    std::string typed;
    if (picture.keepsLiterals) {
        size_t next = 0;
        // The value and the positions advance together, and a character under a literal is dropped
        // whatever it is: "12/34" under "99/99" leaves "1234".
        for (const Position& position : picture.positions) {
            if (next >= value.size())
                break;
            ScopedWorkLook::LookAt(next);
            if (!position.literal)
                typed += value[next];
            ++next;
        }
    } else {
        typed = std::string(value);
    }
    size_t slots = 0;
    for (const Position& position : picture.positions)
        slots += position.literal ? 0 : 1;
    // Surplus characters are cut from the end. This also keeps slots - typed.size() below from
    // wrapping.
    if (typed.size() > slots)
        typed.resize(slots);
    // Filling from the right leaves the first positions blank.
    size_t skip = picture.fillsFromRight ? slots - typed.size() : 0;
    std::string result;
    size_t taken = 0;
    for (const Position& position : picture.positions) {
        ScopedWorkLook::LookAt(result.size());
        if (position.literal) {
            // Literals are written as the mask has them; the letter case applies to typed
            // characters only.
            result += position.character;
        } else if (skip > 0) {
            --skip;
            result += ' ';
        } else if (taken < typed.size()) {
            result += Cased(typed[taken++], position.letterCase);
        } else {
            result += ' ';
        }
    }
    return result;
}

}  // namespace rtl
