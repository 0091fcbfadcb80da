/*
 * Converts a tree of objects with properties between an editable text form and a tagged binary
 * stream, in both directions. Going to binary, a lexer cuts the text into tokens and a
 * recursive-descent parser, holding one token of lookahead, writes to an in-memory stream as it
 * goes. Going to text, a class derived from the binary reader walks the stored type markers
 * recursively and appends to one growing string. Number suffixes and string prefixes carry details
 * such as integer width and float type that the bare value would lose. The stream overloads read
 * the rest of their input into a string and call the string overloads. Errors leave as exceptions,
 * so no partial result is handed back.
 */
#include "platform/classes/TextForm.h"

#include "platform/classes/BinaryReader.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace classes {

namespace {

// The parser takes over the reader's limit rather than setting a second one, so the two cannot
// drift apart.
constexpr int kMaxDepth = TBinaryReader::kMaxDepth;
// Source characters of string text per line before a long string continues on the next one.
constexpr std::size_t kStringLine = 64;
// Counted in stored bytes, so a full line of binary text shows 64 hexadecimal digits.
constexpr std::size_t kBinaryLine = 32;

bool IsIdentStart(char c)
{
    // Written out by hand instead of with the cctype functions, so the result does not depend on
    // the current locale.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// One or more identifiers joined by points.
bool IsIdentPath(std::string_view s)
{
    // True while the next character must begin an identifier. A point sets it again, so "a.b"
    // passes, while "a..b" fails at the second point and "a." or an empty string fails at the end.
    bool start = true;
    for (char c : s) {
        if (c == '.' && !start)
            start = true;
        else if (start ? IsIdentStart(c) : IsIdentChar(c))
            start = false;
        else
            return false;
    }
    return !start;
}

// Copies the value's bytes as they lie in memory, so the result is little-endian only on a
// little-endian machine.
template <class V>
void AppendLE(std::string& out, V value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Keeps the first 10 bytes, which relies on long double being the x87 80-bit format; what follows
// them in the object is padding and must not reach the stream.
std::string ExtendedBytes(long double value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return std::string(bytes, 10);
}

// --- text to binary ---------------------------------------------------------------------------------

struct Token {
    enum Kind { End, Symbol, Ident, Number, String, Hex };
    // End is the default, so the lexer can return an untouched token when the text runs out, and
    // does so again on further calls.
    Kind kind = End;
    std::string text;          // symbol, identifier, number, hex digits
    char prefix = 0;           // strings: 0, 'L', 'W' or 'U'
    // Outside W strings a unit holds one byte, 0 to 255, which ParseString narrows back to char.
    std::u16string units;      // strings: characters as 16-bit units
    // Line on which the token starts. The lexer may already be further down, for instance after a
    // hex block, so parser errors use this one.
    int line = 1;
};

// Produces tokens on demand from a view of the text, which must outlive the lexer. Tokens own
// copies of their characters, so they stay valid after the lexer has moved on.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // Takes the line as a parameter because the parser reports the line of a token it has already
    // received, while the lexer reports its current one.
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        throw EParserError("Line " + std::to_string(line) + ": " + message);
    }

    Token Next()
    {
        SkipBlanks();
        Token token;
        token.line = line_;
        if (pos_ >= text_.size())
            return token;
        char c = text_[pos_];
        if (c == '\'' || c == '#')
            return ReadString(token, 0);
        if (IsIdentStart(c)) {
            std::size_t start = pos_;
            while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.'))
                ++pos_;
            token.text = text_.substr(start, pos_ - start);
            // A string prefix is one letter directly followed by a quote or #. With a blank
            // between them, as in L 'x', the letter is an ordinary identifier. The test comes
            // after the whole word is read, so a longer word ending in L is never taken for a
            // prefix.
            bool prefixed = token.text.size() == 1 && pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#');
            if (prefixed && (c == 'L' || c == 'W' || c == 'U'))
                return ReadString(token, c);
            token.kind = Token::Ident;
            return token;
        }
        // A minus sign belongs to the number only when a digit or $ follows. There is no separate
        // minus token, so a lone one ends up as an invalid character.
        if ((c >= '0' && c <= '9') || c == '$' || (c == '-' && pos_ + 1 < text_.size()
                                                    && ((text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9') || text_[pos_ + 1] == '$'))) {
            std::size_t start = pos_++;
            // Collects generously and leaves checking to the parser: "-1.5e+3d" and "12i16" are
            // each one token. A sign is accepted only straight after e or E, so the + that joins
            // strings stays a symbol of its own.
            while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.' || text_[pos_] == '$'
                                           || ((text_[pos_] == '+' || text_[pos_] == '-')
                                               && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))))
                ++pos_;
            token.kind = Token::Number;
            token.text = text_.substr(start, pos_ - start);
            return token;
        }
        if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
            ++pos_;
            token.kind = Token::Symbol;
            token.text = std::string(1, c);
            return token;
        }
        if (c == '{')
            return ReadHex(token);
        Fail(line_, std::string("Invalid character ") + Describe(c));
    }

private:
    // Shows printable characters in quotes and the rest, blank included, by their code, so that
    // error messages stay readable. The cast keeps bytes above 127 from turning negative.
    static std::string Describe(char c)
    {
        auto byte = static_cast<unsigned char>(c);
        if (byte > 32 && byte < 127)
            return std::string("'") + c + "'";
        return "#" + std::to_string(byte);
    }

    // The one place where line breaks are consumed and counted. Strings refuse to span lines and
    // hex blocks skip blanks through this method, so line_ stays right.
    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n')
                ++line_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return;
            ++pos_;
        }
    }

    // Joins adjacent quoted pieces and #n codes into one token: 'a'#13'b' gives the units 97, 13,
    // 98. A blank ends the token, and further pieces then need a +, which ParseString handles.
    Token ReadString(Token& token, char prefix)
    {
        token.kind = Token::String;
        token.prefix = prefix;
        // Only W strings hold 16-bit units; the other kinds are stored as bytes, so their codes
        // stop at 255.
        std::uint32_t limit = prefix == 'W' ? 0xFFFF : 0xFF;
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '#') {
                std::size_t start = ++pos_;
                while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                    ++pos_;
                std::uint32_t code = 0;
                auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, code);
                // Catches a # without digits, a code too large for 32 bits and one above the limit
                // for this prefix.
                if (start == pos_ || ec != std::errc() || code > limit)
                    Fail(line_, "Invalid character code in string");
                token.units += char16_t(code);
                continue;
            }
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                    Fail(line_, "Unterminated string");
                char c = text_[pos_++];
                if (c == '\'') {
                    // A doubled quote stands for one quote character. In '''' the first opens, the
                    // middle two give one apostrophe and the last closes.
                    if (pos_ < text_.size() && text_[pos_] == '\'') {
                        ++pos_;
                        token.units += u'\'';
                        continue;
                    }
                    break;
                }
                // Raw control characters and bytes beyond ASCII are refused, so the meaning of a
                // string never depends on the encoding of the text.
                if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                    Fail(line_, "Character " + Describe(c) + " in a string must be written as #n");
                token.units += char16_t(c);
            }
        }
        return token;
    }

    // Blanks and line breaks may stand anywhere between the digits, even inside a pair. The even
    // digit count enforced at the end lets ParseValue take two digits per byte without checking
    // again.
    Token ReadHex(Token& token)
    {
        ++pos_;
        token.kind = Token::Hex;
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size())
                Fail(line_, "'}' expected");
            char c = text_[pos_++];
            if (c == '}')
                break;
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                Fail(line_, "Invalid binary value: " + Describe(c) + " is not a hexadecimal digit");
            token.text += c;
        }
        if (token.text.size() % 2)
            Fail(line_, "Invalid binary value: odd number of hexadecimal digits");
        return token;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// One method per construct. On entry token_ is the first token of the construct, on return it is
// the first token after it. Writing happens during parsing, so the order of calls here is the
// order of the bytes in the stream.
class TextParser {
public:
    TextParser(std::string_view text, std::string& out, const TAppendProperties& append)
        : lexer_(text), writer_(stream_), out_(out), append_(append)
    {
        // Loads the lookahead token the parse methods rely on. The constructor can therefore
        // already throw EParserError on bad text.
        Advance();
    }

    void ParseForm()
    {
        stream_.WriteString(kFormSignature);
        ParseObject();
        // Exactly one root object is allowed; anything but blanks after its "end" is an error. The
        // caller's string is assigned only after this check.
        if (token_.kind != Token::End)
            Expected("end of text");
        out_ = stream_.DataString();
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { lexer_.Fail(token_.line, message); }

    // Describes the current token in the message. Strings and hex blocks are named by kind,
    // because their content may be long or empty.
    [[noreturn]] void Expected(const std::string& what) const
    {
        std::string found;
        switch (token_.kind) {
        case Token::End:
            found = "end of text";
            break;
        case Token::String:
            found = "string";
            break;
        case Token::Hex:
            found = "'{'";
            break;
        default:
            found = "'" + token_.text + "'";
        }
        Fail(what + " expected but " + found + " found");
    }

    void Advance() { token_ = lexer_.Next(); }

    bool IsKeyword(std::string_view word) const
    {
        return token_.kind == Token::Ident && rtl::SameText(token_.text, word);
    }

    bool IsSymbol(char c) const { return token_.kind == Token::Symbol && token_.text[0] == c; }

    void ExpectSymbol(char c)
    {
        if (!IsSymbol(c))
            Expected(std::string("'") + c + "'");
        Advance();
    }

    // Consumes an identifier and returns its text. The lexer lets points through anywhere after
    // the first character, so the path check is still needed to reject "a..b" or "a.", even when
    // dotted names are allowed.
    std::string ExpectIdent(bool dotted = false)
    {
        if (token_.kind != Token::Ident || (!dotted && token_.text.find('.') != std::string::npos)
            || !IsIdentPath(token_.text))
            Expected("Identifier");
        std::string ident = token_.text;
        Advance();
        return ident;
    }

    bool AtObject() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }

    // Refuses names above 255 bytes before anything of them is written.
    void WriteStr(std::string_view name)
    {
        if (name.size() > 255)
            Fail("Name too long: " + std::string(name));
        writer_.WriteStr(name);
    }

    // Counts one level for as long as it is in scope. Objects and values share the counter, so
    // lists inside collections inside objects add up, and deeply nested text gives an error
    // instead of exhausting the stack.
    struct Depth {
        explicit Depth(TextParser& parser) : parser_(parser)
        {
            if (++parser_.depth_ > kMaxDepth)
                parser_.Fail("Nesting too deep");
        }
        ~Depth() { --parser_.depth_; }
        TextParser& parser_;
    };

    // Stored order is prefix byte and position, class name, object name, properties, list end,
    // child objects, list end. The text puts the object name before the class and the position
    // last, so all three are gathered before anything is written.
    void ParseObject()
    {
        Depth depth(*this);
        std::uint8_t flags = 0;
        if (IsKeyword("inherited")) {
            flags |= kPrefixInherited;
            Advance();
            if (IsKeyword("inline")) {
                flags |= kPrefixInline;
                Advance();
            }
        } else if (IsKeyword("inline")) {
            flags |= kPrefixInline;
            Advance();
        } else if (IsKeyword("object")) {
            Advance();
        } else {
            Expected("'object'");
        }
        std::string name;
        // Kept for the length error below, which is raised when token_ has moved past the class
        // name.
        int classLine = token_.line;
        std::string className = ExpectIdent();
        // The first identifier is the class unless a colon follows, in which case it was the
        // object's name. An object without a name is stored with an empty one.
        if (IsSymbol(':')) {
            Advance();
            name = className;
            classLine = token_.line;
            className = ExpectIdent();
        }
        std::string position;
        if (IsSymbol('[')) {
            Advance();
            flags |= kPrefixChildPos;
            position = ParseIntegerBytes();
            ExpectSymbol(']');
        }
        // A plain object has no prefix byte and begins directly with its class name. The position
        // bytes follow the prefix byte, and the flag for them tells the reader to expect them.
        if (flags)
            stream_.WriteString(std::string(1, char(kPrefixMark | flags)) + position);
        // The reader recognises a prefix byte by the mark bits in an object's first byte. Keeping
        // the class name shorter than the mark stops its length from being read as a prefix.
        if (className.size() >= kPrefixMark)
            lexer_.Fail(classLine, "Class name too long: " + className);
        WriteStr(className);
        WriteStr(name);
        // Properties come before child objects: the first object keyword or "end" closes this
        // part, and a property placed after a child fails with "'end' expected".
        while (token_.kind == Token::Ident && !AtObject() && !IsKeyword("end"))
            ParseProperty();
        // Called before the list end is written, so what the callback writes still belongs to this
        // object's properties. It runs for nested objects too, a parent before its children.
        if (append_)
            append_(className, name, writer_);
        writer_.WriteListEnd();
        while (AtObject())
            ParseObject();
        if (!IsKeyword("end"))
            Expected("'end'");
        Advance();
        writer_.WriteListEnd();
    }

    void ParseProperty()
    {
        WriteStr(ExpectIdent(true));
        ExpectSymbol('=');
        ParseValue();
    }

    void ParseValue()
    {
        Depth depth(*this);
        switch (token_.kind) {
        case Token::Number:
            return ParseNumber();
        case Token::String:
            return ParseString();
        case Token::Ident:
            // Covers plain names as well as words such as True or nil; WriteIdent receives them
            // all as text.
            if (!IsIdentPath(token_.text))
                Expected("Value");
            writer_.WriteIdent(token_.text);
            return Advance();
        case Token::Hex: {
            std::string bytes;
            for (std::size_t i = 0; i < token_.text.size(); i += 2)
                bytes += char(std::stoi(token_.text.substr(i, 2), nullptr, 16));
            writer_.WriteBinary(bytes);
            return Advance();
        }
        case Token::Symbol:
            if (IsSymbol('['))
                return ParseSet();
            if (IsSymbol('('))
                return ParseList();
            if (IsSymbol('<'))
                return ParseCollection();
            [[fallthrough]];
        case Token::End:
            Expected("Value");
        }
    }

    void ParseSet()
    {
        Advance();
        std::vector<std::string> names;
        if (!IsSymbol(']')) {
            for (;;) {
                // After a comma another name is required, so [a,] is rejected, while [] gives an
                // empty set.
                names.push_back(ExpectIdent());
                if (!IsSymbol(','))
                    break;
                Advance();
            }
        }
        ExpectSymbol(']');
        writer_.WriteSet(names);
    }

    void ParseList()
    {
        Advance();
        writer_.WriteListBegin();
        // Values follow each other without separators. If the text ends before the closing
        // bracket, ParseValue raises the error, so the loop cannot run on.
        while (!IsSymbol(')'))
            ParseValue();
        Advance();
        writer_.WriteListEnd();
    }

    void ParseCollection()
    {
        Advance();
        writer_.WriteValue(TValueType::Collection);
        while (!IsSymbol('>')) {
            if (!IsKeyword("item"))
                Expected("'item'");
            Advance();
            writer_.WriteListBegin();
            // Text that ends inside an item fails in ParseProperty, which needs an identifier.
            while (!IsKeyword("end"))
                ParseProperty();
            Advance();
            writer_.WriteListEnd();
        }
        Advance();
        writer_.WriteListEnd();
    }

    // Joins pieces linked by + and stores them in the form the first prefix asks for. Later pieces
    // may repeat that prefix or have none; a prefix on a later piece is an error if the first
    // piece had none.
    void ParseString()
    {
        char prefix = token_.prefix;
        std::u16string units = token_.units;
        Advance();
        while (IsSymbol('+')) {
            Advance();
            if (token_.kind != Token::String || (token_.prefix && token_.prefix != prefix))
                Expected("String");
            units += token_.units;
            Advance();
        }
        if (prefix == 'W')
            return writer_.WriteWideString(units);
        std::string bytes;
        for (char16_t unit : units)
            bytes += char(unit);
        if (prefix == 'U')
            return writer_.WriteUtf8String(bytes);
        // L asks for the long form even though the text would fit a short one. Above 255 bytes the
        // prefix makes no difference and WriteString is used.
        if (prefix == 'L' && bytes.size() <= 255)
            return writer_.WriteLongString(bytes);
        writer_.WriteString(bytes);
    }

    // An integer literal's value with its marker, as stored.
    std::string ParseIntegerBytes()
    {
        if (token_.kind != Token::Number)
            Expected("Integer");
        std::string bytes = IntegerBytes(token_.text);
        Advance();
        return bytes;
    }

    // Returns the type marker followed by the value. Without a suffix the writer chooses the
    // width; with one the width is fixed: "300i32" gives the Int32 marker and the bytes 2C 01 00
    // 00.
    std::string IntegerBytes(std::string_view text) const
    {
        std::string_view digits = text;
        std::string_view suffix;
        // The letter i is not a hexadecimal digit, so the split also works for numbers such as
        // $FFi16.
        if (std::size_t i = text.find('i'); i != std::string_view::npos) {
            digits = text.substr(0, i);
            suffix = text.substr(i);
        }
        // The sign stands before the $, so -$80 is -128.
        bool negative = !digits.empty() && digits[0] == '-';
        if (negative)
            digits.remove_prefix(1);
        int base = 10;
        if (!digits.empty() && digits[0] == '$') {
            base = 16;
            digits.remove_prefix(1);
        }
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
        // The magnitude is parsed unsigned so that -9223372036854775808 fits, whose positive
        // counterpart does not. Requiring the parse to end at the last digit rejects stray
        // characters.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()
            || magnitude > (negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX)))
            Fail("Invalid integer value " + std::string(text));
        auto value = std::int64_t(negative ? 0 - magnitude : magnitude);
        std::string bytes;
        // Only the type of the second argument matters. The range check comes before the cast,
        // which would otherwise silently drop the high bits.
        auto sized = [&](TValueType type, auto narrow) {
            using N = decltype(narrow);
            if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max())
                Fail("Integer value out of range for " + std::string(suffix) + ": " + std::string(text));
            bytes += char(type);
            AppendLE(bytes, N(value));
        };
        if (suffix.empty()) {
            // A temporary stream catches the writer's choice as bytes, because an object's
            // position must be held back until its prefix byte has been written.
            rtl::TStringStream minimal;
            TBinaryWriter(minimal).WriteInteger(value);
            return minimal.DataString();
        }
        if (suffix == "i16")
            sized(TValueType::Int16, std::int16_t());
        else if (suffix == "i32")
            sized(TValueType::Int32, std::int32_t());
        else if (suffix == "i64")
            sized(TValueType::Int64, std::int64_t());
        else
            Fail("Invalid integer value " + std::string(text));
        return bytes;
    }

    // Picks the stored type from the last letter: s Single, d Double, t Date, c Currency. A point
    // or exponent without a letter means Extended, and everything else is an integer. text is a
    // view into token_, so it must not be used after Advance.
    void ParseNumber()
    {
        std::string_view text = token_.text;
        char suffix = 0;
        // In hexadecimal numbers c and d are digits, so $1d is 29 and not a Double.
        if (!text.empty() && std::string_view("sdct").find(text.back()) != std::string_view::npos
            && text.find('$') == std::string_view::npos) {
            suffix = text.back();
            text.remove_suffix(1);
        }
        bool isFloat = suffix || text.find_first_of(".eE") != std::string_view::npos;
        // The second test catches hexadecimal numbers containing E: $1E looks like an exponent but
        // is the integer 30.
        if (!isFloat || text.find('$') != std::string_view::npos) {
            // The bytes already carry their marker, so they go straight to the stream that writer_
            // also writes to.
            stream_.WriteString(IntegerBytes(token_.text));
            return Advance();
        }
        std::string bytes;
        switch (suffix) {
        case 0:
            bytes = char(TValueType::Extended) + ExtendedBytes(ReadFloat<long double>(text));
            break;
        case 's':
            bytes += char(TValueType::Single);
            AppendLE(bytes, ReadFloat<float>(text));
            break;
        case 'd':
            bytes += char(TValueType::Double);
            AppendLE(bytes, ReadFloat<double>(text));
            break;
        case 't':
            bytes += char(TValueType::Date);
            AppendLE(bytes, ReadFloat<double>(text));
            break;
        case 'c':
            bytes += char(TValueType::Currency);
            AppendLE(bytes, ReadCurrency(text));
            break;
        }
        stream_.WriteString(bytes);
        Advance();
    }

    // Parses directly into the target type, which avoids rounding twice through a wider one.
    // Overflow and leftover characters are errors.
    template <class F>
    F ReadFloat(std::string_view text) const
    {
        F value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            Fail("Invalid floating point value " + token_.text);
        return value;
    }

    // Exact: the scaled amount comes from the digits, not from a binary float.
    std::int64_t ReadCurrency(std::string_view text) const
    {
        bool negative = !text.empty() && text[0] == '-';
        if (negative)
            text.remove_prefix(1);
        std::size_t point = text.find('.');
        std::string_view whole = text.substr(0, point);
        std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
        // Pads the fraction to four digits and drops the point, which multiplies by 10000: "12.5"
        // becomes "125000". More than four decimals are refused below rather than rounded.
        std::string digits = std::string(whole) + std::string(fraction) + std::string(4 - std::min<std::size_t>(fraction.size(), 4), '0');
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (whole.empty() || fraction.size() > 4 || ec != std::errc() || end != digits.data() + digits.size()
            || magnitude > (negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX)))
            Fail("Invalid currency value " + token_.text);
        return std::int64_t(negative ? 0 - magnitude : magnitude);
    }

    Lexer lexer_;
    Token token_;
    // Must stay declared before writer_, which is constructed on it.
    rtl::TStringStream stream_;
    TBinaryWriter writer_;
    std::string& out_;
    // Held by reference, so the caller's callback must outlive the parser.
    const TAppendProperties& append_;
    int depth_ = 0;
};

// --- binary to text ---------------------------------------------------------------------------------

class TextWriter : public TBinaryReader {
public:
    using TBinaryReader::TBinaryReader;

    // Meant to be called once per instance, as it moves the collected text out. The signature is
    // checked first, so foreign data fails before any object is read.
    std::string Convert()
    {
        if (ReadBytes(std::int64_t(kFormSignature.size())) != kFormSignature)
            throw rtl::EReadError("Invalid stream format");
        WriteObject(0);
        return std::move(out_);
    }

private:
    static std::string Indent(int level) { return std::string(std::size_t(level) * 2, ' '); }

    // Names appear in the text without quotes, so one holding a blank or line break would read
    // back as different tokens. Such data is rejected.
    static const std::string& CheckedName(const std::string& name)
    {
        if (!IsIdentPath(name))
            throw rtl::EReadError("Invalid name in stored data: " + name);
        return name;
    }

    // Mirrors ParseObject: two lists follow the names, first properties, then child objects, each
    // closed by its own list end.
    void WriteObject(int level)
    {
        Nesting nesting(*this);
        std::uint8_t flags = 0;
        Read(&flags, 1);
        std::string position;
        if ((flags & kPrefixMark) == kPrefixMark) {
            flags &= 0x0F;
            // Stored ahead of the names but printed after the class, so it is kept until the
            // header line is built.
            if (flags & kPrefixChildPos)
                position = " [" + IntegerText() + "]";
        } else {
            // Without the mark the byte just read already belongs to the class name, so it is put
            // back for ReadStr.
            Stream().Seek(-1, rtl::SeekOrigin::Current);
            flags = 0;
        }
        const char* keyword = (flags & kPrefixInherited) ? ((flags & kPrefixInline) ? "inherited inline" : "inherited")
                              : (flags & kPrefixInline) ? "inline" : "object";
        std::string className = ReadStr();
        std::string name = ReadStr();
        out_ += Indent(level) + keyword + " " + (name.empty() ? "" : CheckedName(name) + ": ")
                + CheckedName(className) + position + "\n";
        while (!EndOfList())
            WriteProperty(level + 1);
        ReadListEnd();
        while (!EndOfList())
            WriteObject(level + 1);
        ReadListEnd();
        out_ += Indent(level) + "end\n";
    }

    void WriteProperty(int level)
    {
        std::string name = ReadStr();
        out_ += Indent(level) + CheckedName(name) + " = ";
        WriteValue(level);
        out_ += "\n";
    }

    // Adds a suffix only when the value would also fit the next smaller type. An Int16 holding 5
    // becomes "5i16", while one holding 300 is just "300", since it needs that width anyway.
    std::string IntegerText()
    {
        TValueType type = ReadValue();
        std::int64_t value = 0;
        const char* suffix = "";
        switch (type) {
        case TValueType::Int8:
            value = ReadLE<std::int8_t>();
            break;
        case TValueType::Int16:
            value = ReadLE<std::int16_t>();
            suffix = value >= INT8_MIN && value <= INT8_MAX ? "i16" : "";
            break;
        case TValueType::Int32:
            value = ReadLE<std::int32_t>();
            suffix = value >= INT16_MIN && value <= INT16_MAX ? "i32" : "";
            break;
        case TValueType::Int64:
            value = ReadLE<std::int64_t>();
            suffix = value >= INT32_MIN && value <= INT32_MAX ? "i64" : "";
            break;
        default:
            InvalidValue();
        }
        return std::to_string(value) + suffix;
    }

    // The shortest text that reads back to the same bytes.
    template <class F>
    static std::string FloatText(F value, std::string_view stored)
    {
        if (!std::isfinite(value))
            throw rtl::EReadError("Invalid property value: a float that is not a finite number");
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, end);
        // Shortest output for a whole number may be just "5", which would read back as an integer,
        // so it becomes "5.0".
        if (text.find_first_of(".e") == std::string::npos)
            text += ".0";
        F back{};
        std::from_chars(text.data(), text.data() + text.size(), back);
        std::string again(sizeof(F), '\0');
        std::memcpy(again.data(), &back, sizeof back);
        // Compares only as many bytes as were stored: an extended value has 10, while long double
        // may be larger in memory. Bit patterns that differ from the re-read value are refused
        // instead of being changed silently.
        if (again.compare(0, stored.size(), stored) != 0)
            throw rtl::EReadError("Invalid property value: a float that text cannot hold exactly");
        return text;
    }

    template <class F>
    std::string StoredFloat(const char* suffix)
    {
        std::string stored = ReadBytes(sizeof(F));
        F value;
        std::memcpy(&value, stored.data(), sizeof value);
        return FloatText(value, stored) + suffix;
    }

    std::string ExtendedText()
    {
        std::string stored = ReadBytes(10);
        // Starts from zero because the copy fills only the first 10 bytes.
        long double value = 0;
        std::memcpy(&value, stored.data(), 10);
        return FloatText(value, stored);
    }

    std::string CurrencyText()
    {
        auto scaled = ReadLE<std::int64_t>();
        // Negating in unsigned arithmetic also works for the smallest 64-bit value, which has no
        // positive counterpart.
        std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
        std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / 10000);
        // Adding 10000 keeps leading zeros: an amount of 50 gives "10050", then "0050", and after
        // trimming "005", so the text is 0.005c. If all four digits are zero, the erase empties
        // the string and "0" is used.
        std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        return text + "." + (fraction.empty() ? "0" : fraction) + "c";
    }

    // Quoted pieces and #n codes, broken into lines of about kStringLine characters.
    void WriteStringText(const std::u16string& units, const char* prefix, int level)
    {
        std::vector<std::string> lines(1);
        // Tells whether a quote is open on the current line. It closes before a #n code and
        // reopens after it, so a, CR, LF, b becomes 'a'#13#10'b'.
        bool quoted = false;
        for (char16_t unit : units) {
            std::string& line = lines.back();
            bool plain = unit >= 32 && unit <= 126;
            if (plain && !quoted)
                line += '\'';
            else if (!plain && quoted)
                line += '\'';
            quoted = plain;
            if (plain)
                line += unit == u'\'' ? "''" : std::string(1, char(unit));
            else
                line += "#" + std::to_string(unsigned(unit));
            // Checked after a unit is complete, so a doubled quote or #n code is never split and a
            // line can slightly exceed the limit.
            if (line.size() >= kStringLine) {
                if (quoted)
                    line += '\'';
                quoted = false;
                // Adding a line may move the others and leaves the line reference dangling, so it
                // must be the last step; the next pass fetches the reference again.
                lines.emplace_back();
            }
        }
        if (quoted)
            lines.back() += '\'';
        // Removes the line opened by a break that fell exactly at the end. An empty string loses
        // its only line here and is then written as two quotes.
        if (lines.back().empty())
            lines.pop_back();
        if (lines.empty())
            lines.push_back("''");
        out_ += prefix;
        for (std::size_t i = 0; i < lines.size(); ++i)
            out_ += (i ? " +\n" + Indent(level + 1) : std::string()) + lines[i];
    }

    static std::u16string Units(const std::string& bytes)
    {
        std::u16string units;
        // Through unsigned char, so that a byte such as 0xE9 becomes 233 and not a sign-extended
        // 16-bit value.
        for (char c : bytes)
            units += char16_t(static_cast<unsigned char>(c));
        return units;
    }

    void WriteValue(int level)
    {
        Nesting nesting(*this);
        // Looks at the marker without consuming it. Branches that read raw bytes call ReadValue
        // first to step over it; the others leave that to the method they call.
        TValueType type = NextValue();
        switch (type) {
        case TValueType::Int8:
        case TValueType::Int16:
        case TValueType::Int32:
        case TValueType::Int64:
            out_ += IntegerText();
            return;
        case TValueType::Extended:
            ReadValue();
            out_ += ExtendedText();
            return;
        case TValueType::Single:
            ReadValue();
            out_ += StoredFloat<float>("s");
            return;
        case TValueType::Double:
            ReadValue();
            out_ += StoredFloat<double>("d");
            return;
        case TValueType::Date:
            ReadValue();
            out_ += StoredFloat<double>("t");
            return;
        case TValueType::Currency:
            ReadValue();
            out_ += CurrencyText();
            return;
        case TValueType::String:
            return WriteStringText(Units(ReadString()), "", level);
        case TValueType::LString: {
            ReadValue();
            std::string bytes = ReadBytes(ReadLength());
            // A long-form string that would fit the short form gets L, which makes ParseString
            // store it in the long form again.
            return WriteStringText(Units(bytes), bytes.size() <= 255 ? "L" : "", level);
        }
        case TValueType::UTF8String:
            ReadValue();
            return WriteStringText(Units(ReadBytes(ReadLength())), "U", level);
        case TValueType::WString:
            return WriteStringText(ReadWideString(), "W", level);
        case TValueType::Ident:
        case TValueType::False:
        case TValueType::True:
        case TValueType::Nil:
        case TValueType::Null:
            out_ += CheckedName(ReadIdent());
            return;
        case TValueType::Set: {
            std::string text;
            for (const std::string& name : ReadSet())
                text += (text.empty() ? "" : ", ") + CheckedName(name);
            out_ += "[" + text + "]";
            return;
        }
        case TValueType::List:
            return WriteList(level);
        case TValueType::Collection:
            return WriteCollection(level);
        case TValueType::Binary:
            return WriteBinaryText(ReadBinary(), level);
        }
    }

    // Puts each value on its own line, one level deeper. An empty list becomes "()".
    void WriteList(int level)
    {
        ReadListBegin();
        out_ += "(";
        while (!EndOfList()) {
            out_ += "\n" + Indent(level + 1);
            WriteValue(level + 1);
        }
        ReadListEnd();
        out_ += ")";
    }

    void WriteCollection(int level)
    {
        CheckValue(TValueType::Collection);
        out_ += "<";
        while (!EndOfList()) {
            ReadListBegin();
            out_ += "\n" + Indent(level + 1) + "item\n";
            while (!EndOfList())
                WriteProperty(level + 2);
            ReadListEnd();
            // No line break here: the next item brings its own, and after the last one the closing
            // bracket follows directly.
            out_ += Indent(level + 1) + "end";
        }
        ReadListEnd();
        out_ += ">";
    }

    void WriteBinaryText(const std::string& bytes, int level)
    {
        out_ += "{";
        for (std::size_t at = 0; at < bytes.size(); at += kBinaryLine)
            out_ += "\n" + Indent(level + 1) + rtl::BinToHex(std::string_view(bytes).substr(at, kBinaryLine));
        out_ += "}";
    }

    std::string out_;
};

// Reads from the current position, not from the start. A position beyond the end counts as nothing
// left to read.
std::string ReadAll(rtl::TStream& input)
{
    std::int64_t size = input.Size() - input.Position();
    std::string data(std::size_t(std::max<std::int64_t>(size, 0)), '\0');
    input.ReadBuffer(data.data(), std::int64_t(data.size()));
    return data;
}

}  // namespace

std::string ObjectTextToBinary(std::string_view text, const TAppendProperties& append)
{
    std::string binary;
    TextParser(text, binary, append).ParseForm();
    return binary;
}

std::string ObjectBinaryToText(std::string_view binary)
{
    rtl::TStringStream input{std::string(binary)};
    TextWriter writer(input);
    std::string text = writer.Convert();
    // Bytes left over after the root object make the whole input invalid, just as text after the
    // final "end" does in the other direction.
    if (input.Position() != input.Size())
        throw rtl::EReadError("Invalid stream format");
    return text;
}

void ObjectTextToBinary(rtl::TStream& input, rtl::TStream& output, const TAppendProperties& append)
{
    // The conversion finishes before the first write, so if it fails nothing has been written to
    // the output.
    std::string binary = ObjectTextToBinary(ReadAll(input), append);
    output.WriteBuffer(binary.data(), std::int64_t(binary.size()));
}

void ObjectBinaryToText(rtl::TStream& input, rtl::TStream& output)
{
    std::string text = ObjectBinaryToText(ReadAll(input));
    output.WriteBuffer(text.data(), std::int64_t(text.size()));
}

}  // namespace classes
