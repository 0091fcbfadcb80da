/*
 * Collects the helpers the report library shares: component paths, storing of collections, hex and
 * checksum of streams, number and page-list texts, bracketed expressions, the program folder,
 * error reporting and rectangle overlap. Most are independent functions; those that belong
 * together come in pairs that must agree on a format, such as rptComponentPath with
 * FindComponentByPath and rptStoreCollection with rptLoadCollection. Expression expansion rests on
 * one bracket scanner that serves 8-bit and wide text alike. The folder set by rptSetAppPath is
 * the only changeable state kept here, and a mutex guards it.
 */
#include "report/model/rptUtils.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Errors.h"
#include "platform/classes/Fixups.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Crc32.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/TempFiles.h"
#include "platform/services/DialogService.h"
#include "report/model/rptComponent.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptXMLSerializer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <mutex>
#include <type_traits>

namespace report {

namespace {

struct AppPath {
    std::mutex mutex;
    std::string folder;  // empty: the program's
};

AppPath& TheAppPath()
{
    // Made on first use, so it is ready even when another file's static initialisation asks for
    // the folder.
    static AppPath path;
    return path;
}

// The value of each byte as a hexadecimal digit, -1 for none: a stored picture is hundreds of thousands of
// digits, read whenever a template is loaded.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        values[std::size_t(c)] = static_cast<signed char>(c - 'A' + 10);
        // The same distance from 'A' is applied to 'a', so "C" and "c" both read as 12.
        values[std::size_t(c - 'A' + 'a')] = static_cast<signed char>(c - 'A' + 10);
    }
    return values;
}();

bool IsOfClass(const classes::TComponent* component, std::string_view className)
{
    // The class is looked up by name in the registry, so a class that is not registered, like a
    // null component, simply answers false.
    const classes::TClassInfo* cls = classes::GetClass(className);
    return component && cls && component->InheritsFrom(*cls);
}

// Byte (or unit) 1 and the one after it as that one plus 128; a 1 at the very end stays.
template <class Char>
std::basic_string<Char> FormStrUnescape(std::basic_string_view<Char> text)
{
    std::basic_string<Char> result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes 01 69 (hexadecimal) become E9. The increment consumes the second byte, so the pair
        // 01 01 gives 81 and its second byte does not start another pair. The unsigned type keeps
        // the sum from starting at a negative value.
        if (text[i] == Char(1) && i + 1 < text.size())
            result += Char(std::make_unsigned_t<Char>(text[++i]) + 128);
        else
            result += text[i];
    }
    return result;
}

std::string FormStrUnescape(std::string_view text)
{
    return FormStrUnescape<char>(text);
}

// The strings and string Variants of a collection item read from older stored data, unescaped.
void UnescapeStrings(classes::TPersistent& item)
{
    for (const classes::TPropInfo& prop : item.ClassType().Properties()) {
        // A value must be read and written back, so properties that allow just one of the two are
        // passed over.
        if (!prop.IsReadable() || !prop.IsWritable())
            continue;
        switch (prop.Kind()) {
        case classes::TTypeKind::String:
        case classes::TTypeKind::LString:
            // The setter runs only when there is something to unescape, which spares unchanged
            // properties its side effects.
            if (std::string value = classes::GetStrProp(item, prop); value.find('\x01') != std::string::npos)
                classes::SetStrProp(item, prop, FormStrUnescape(value));
            break;
        case classes::TTypeKind::WString:
            if (std::u16string value = classes::GetWideStrProp(item, prop); value.find(u'\x01') != std::u16string::npos)
                classes::SetWideStrProp(item, prop, FormStrUnescape<char16_t>(value));
            break;
        case classes::TTypeKind::Variant: {
            const rtl::Variant value = classes::GetVariantProp(item, prop);
            // Only the two string types are rewritten, each in its own width; numbers, dates and
            // empty values keep their type.
            if (value.Type() == rtl::varString)
                classes::SetVariantProp(item, prop, rtl::Variant(FormStrUnescape(value.ToString())));
            else if (value.Type() == rtl::varOleStr)
                classes::SetVariantProp(item, prop, rtl::Variant(FormStrUnescape<char16_t>(value.ToWideString())));
            break;
        }
        default:
            break;
        }
    }
}

// The scan of rptBracketedText for either kind of text.
template <class Char>
std::basic_string<Char> Bracketed(std::basic_string_view<Char> text, std::basic_string_view<Char> open,
                                  std::basic_string_view<Char> close, int& position, int& start, bool* closed = nullptr)
{
    if (closed)
        *closed = false;
    const int length = int(text.size());
    // Positions count from 1. On these inputs position and start are left as the caller set them.
    if (text.empty() || position < 1 || position > length || open.empty() || close.empty())
        return {};
    auto at = [&](int j, std::basic_string_view<Char> what) {
        return text.substr(std::size_t(j - 1)).starts_with(what);
    };
    // The loop steps forward before it looks, so the first character examined is the one at
    // position. If no opening bracket stands there, depth stays 0 and the loop ends after that one
    // character.
    int j = position - 1;
    int depth = 0;
    bool outsideSingle = true;
    bool outsideDouble = true;
    start = position;
    do {
        ++j;
        // Brackets inside quotes do not count: in "[a + ']']" the quoted bracket leaves the depth
        // at 1 and the last one closes it. Nested pairs do count, so "[a[b]]" gives "a[b]".
        if (outsideSingle && outsideDouble) {
            if (at(j, open)) {
                if (depth == 0)
                    start = j;
                ++depth;
            } else if (at(j, close)) {
                --depth;
            }
        }
        const Char c = text[std::size_t(j - 1)];
        // A quotation mark of one kind is an ordinary character inside the other kind, so the
        // apostrophe in "it's" within double quotes opens nothing.
        if (outsideSingle && c == Char('"'))
            outsideDouble = !outsideDouble;
        if (outsideDouble && c == Char('\''))
            outsideSingle = !outsideSingle;
    } while (depth != 0 && j < length);
    // Depth is also 0 when no bracket was opened at all; then start equals j, which tells that
    // case from a closed pair.
    if (closed)
        *closed = depth == 0 && start != j;
    const int first = start + int(open.size());
    std::basic_string<Char> result;
    // For "a[b]c" scanned from 2, start is 2 and j stops at 4; first is 3, so one character, "b",
    // is taken.
    if (j > first)
        result = text.substr(std::size_t(first - 1), std::size_t(std::min(j, length + 1) - first));
    // Moves from the first to the last character of the closing bracket, so that position ends on
    // the bracketed text's final character even with brackets of several characters.
    if (start != j)
        j += int(close.size()) - 1;
    position = j;
    return result;
}

}  // namespace

// --- names ---

std::string rptComponentPath(classes::TComponent* owner, classes::TComponent* component)
{
    if (!component)
        return {};
    classes::TComponent* componentOwner = component->Owner();
    // The plain name is enough where FindComponentByPath can find it again: in owner itself, or,
    // when owner is a report, in the component that owns the report.
    if (!componentOwner || componentOwner == owner
        || (dynamic_cast<TrptReport*>(owner) && owner->Owner() == componentOwner))
        return component->Name();
    if (IsOfClass(componentOwner, "TCustomForm") || IsOfClass(componentOwner, "TDataModule"))
        return componentOwner->Name() + "." + component->Name();
    // A component in a frame needs three parts, such as "Form1.Frame1.Query1", because the frame
    // itself has to be found in its own owner first.
    if (IsOfClass(componentOwner, "TFrame")) {
        const std::string frame = componentOwner->Name() + "." + component->Name();
        return componentOwner->Owner() ? componentOwner->Owner()->Name() + "." + frame : frame;
    }
    // With an owner of another kind there is no path to write, and the empty text says so.
    return {};
}

classes::TComponent* FindComponentByPath(classes::TComponent* owner, std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        if (!owner)
            return nullptr;
        classes::TComponent* found = owner->FindComponent(name);
        // A report also looks among its owner's components, which matches the case where
        // rptComponentPath writes the bare name.
        if (!found && dynamic_cast<TrptReport*>(owner) && owner->Owner())
            found = owner->Owner()->FindComponent(name);
        return found;
    }
    auto missing = [&] { return classes::EClassNotFound("Missing " + std::string(name)); };
    // The first part of a dotted name is looked up globally, so owner plays no part from here on.
    // A missing root or holder raises EClassNotFound, while a missing last component gives null;
    // callers have to handle both.
    classes::TComponent* root = classes::FindGlobalComponent(name.substr(0, dot));
    if (!root)
        throw missing();
    std::string_view rest = name.substr(dot + 1, 255);
    const std::size_t second = rest.find('.');
    if (second == std::string_view::npos)
        return root->FindComponent(rest);
    classes::TComponent* holder = root->FindComponent(rest.substr(0, second));
    if (!holder)
        throw missing();
    return holder->FindComponent(rest.substr(second + 1));
}

std::string rptFormStrEscape(std::string_view text, bool encode)
{
    if (!encode)
        return FormStrUnescape(text);
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte E9 becomes 01 69, which keeps the result within 7-bit characters; FormStrUnescape
        // reverses it.
        if (byte >= 128) {
            result += '\x01';
            result += char(byte - 128);
        } else {
            result += c;
        }
    }
    return result;
}

void rptStoreCollection(classes::TCollection* collection, classes::TWriter& writer, TrptReport* report)
{
    // Outside a report's own writing the collection goes out in the stock format, which
    // rptLoadCollection recognises by its value type.
    if (!report || !report->Writing())
        return writer.WriteCollection(collection);
    TrptXMLSerializer serializer(nullptr);
    serializer.Owner = report;
    serializer.NameScopeRoot = report;
    // The format is a list holding one list per item, each with a single string of the item's
    // attributes. rptLoadCollection reads exactly this nesting, so the two must change together.
    writer.WriteListBegin();
    for (int i = 0; i < collection->Count(); ++i) {
        writer.WriteListBegin();
        writer.WriteLongString(serializer.ObjToXML(collection->Items(i)));
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}

void rptLoadCollection(classes::TCollection* collection, classes::TReader& reader, TrptReport* report)
{
    // Data in the stock collection format is read by the reader itself. Its strings may still
    // carry the escapes of byte 1, which are undone item by item afterwards.
    if (reader.NextValue() == classes::TValueType::Collection) {
        reader.ReadValue();
        reader.ReadCollection(collection);
        for (int i = 0; i < collection->Count(); ++i)
            UnescapeStrings(*collection->Items(i));
        return;
    }
    reader.ReadListBegin();
    // While a template is being loaded its own serializer takes the items, so their references
    // wait with those of the rest of the template.
    TrptXMLSerializer* current = report ? report->CurrentSerializer() : nullptr;
    // Items that references of the template wait for go now: those references go with them.
    for (int i = 0; current && i < collection->Count(); ++i)
        current->RemoveFixups(collection->Items(i));
    collection->Clear();
    while (!reader.EndOfList()) {
        reader.ReadListBegin();
        classes::TCollectionItem* item = collection->Add();
        // An item takes as many strings as its list holds, although the writer above puts in one.
        while (!reader.EndOfList()) {
            const std::string text = reader.ReadString();
            if (current) {
                current->XMLToObj(text, item);
                continue;
            }
            // With no load under way a serializer of its own handles each string; its errors are
            // copied to the report before it goes out of scope.
            TrptXMLSerializer own(nullptr);
            own.Owner = report;
            own.ReadPersistentStr(report, item, text);
            if (report)
                report->Errors().AddStrings(own.Errors());
        }
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}

// --- streams ---

std::string rptStreamToHex(rtl::TStream& stream)
{
    // The whole stream is converted wherever it stood, and it is left at its end.
    stream.SetPosition(0);
    std::string hex;
    std::array<char, 4096> buffer;
    // Each byte gives two digits on its own, so the pieces can be joined without regard to where a
    // 4096-byte block ends.
    for (std::int64_t n; (n = stream.Read(buffer.data(), std::int64_t(buffer.size()))) > 0;)
        hex += rtl::BinToHex(std::string_view(buffer.data(), std::size_t(n)));
    return hex;
}

void rptHexToStream(std::string_view text, rtl::TStream& stream)
{
    // Half the length, rounded down: an odd last digit is neither read nor checked.
    std::string bytes(text.size() / 2, '\0');
    const signed char* values = kHexValues.data();
    const char* digits = text.data();
    char* out = bytes.data();
    for (std::size_t i = 0; i < bytes.size() * 2; ++i) {
        // The cast to unsigned keeps a byte above 127 from becoming a negative index.
        const int digit = values[static_cast<unsigned char>(digits[i])];
        if (digit < 0)
            throw rtl::EConvertError("'" + std::string(1, digits[i]) + "' at position " + std::to_string(i + 1)
                                     + " is not a hexadecimal digit");
        // Two digits pass through each output byte: for "4F" it goes from 0 to 4, then to 40 or F,
        // which is 4F. The bytes start as zero, so the first shift brings in nothing.
        out[i / 2] = char(out[i / 2] << 4 | digit);
    }
    // The stream is touched only now, so text with a wrong digit raises before anything is
    // written.
    stream.SetPosition(0);
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
}

std::uint32_t StreamCRC32(rtl::TStream& stream)
{
    // Unlike rptStreamToHex, this puts the caller's position back, so a checksum can be taken in
    // the middle of reading.
    const std::int64_t saved = stream.Position();
    stream.SetPosition(0);
    std::uint32_t crc = 0;
    std::array<char, 4096> buffer;
    for (std::int64_t n; (n = stream.Read(buffer.data(), std::int64_t(buffer.size()))) > 0;)
        crc = rtl::Crc32Update(crc, buffer.data(), std::size_t(n));
    stream.SetPosition(saved);
    return crc;
}

// --- numbers and text ---

double rptStrToFloat(std::string_view text)
{
    const char separator = rtl::DefaultFormatSettings().DecimalSeparator;
    std::string number;
    // Comma and point both become the decimal separator of the current settings and blanks vanish,
    // so "1 234,5" and "1234.5" read alike. Grouping with commas is not understood: "1,234.5" ends
    // up with two separators.
    for (char c : text)
        if (c == ',' || c == '.')
            number += separator;
        else if (c != ' ')
            number += c;
    return rtl::StrToFloat(number);
}

std::string rptFloatText(double value)
{
    // A whole value is written without decimals and another with two: 2 gives "2" and 2.5 gives
    // "2.50".
    return rtl::Frac(value) != 0 ? rtl::Format("%2.2f", {value}) : rtl::FloatToStr(value);
}

namespace {

// The fixed text "%.*f" gives for a finite value below 10^15 in magnitude, made in place: the value's 18
// significant digits, correctly rounded, then rounded half away from zero at the decimals; a value that
// rounds to zero has no sign.
std::string FixedNumberText(double value, int decimals, char separator)
{
    char text[32];
    char* const end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 17).ptr;
    const char* e = std::find(text + 0, end, 'e');
    // value = 0.digits x 10^exponent
    std::array<char, 20> digits{};
    int count = 0;
    // The text has the form d.ddd...e+XX, so the first digit is at 0 and the others start at 2,
    // after the point.
    digits[std::size_t(count++)] = text[0];
    for (const char* p = text + 2; p < e; ++p)
        digits[std::size_t(count++)] = *p;
    int exponent = 1;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // Moving the point in front of the first digit raises the exponent by one: 12.5 is 1.25e+01
    // and becomes 0.125 x 10^2.
    ++exponent;
    while (count > 0 && digits[std::size_t(count - 1)] == '0')
        --count;
    // The number of digits that survive. A negative count means the value is below a tenth of the
    // last decimal, too small to round up.
    const int kept = exponent + decimals;
    if (count > 0 && kept < count) {
        // For 2.5 with no decimals the digits are "25" and kept is 1; the digit at 1 is '5', so
        // the 2 becomes 3.
        const bool up = kept >= 0 && digits[std::size_t(kept)] >= '5';
        count = std::max(kept, 0);
        if (up) {
            int i = count - 1;
            for (; i >= 0 && digits[std::size_t(i)] == '9'; --i)
                digits[std::size_t(i)] = '0';
            if (i >= 0) {
                ++digits[std::size_t(i)];
            } else {
                // The carry ran past the first digit. 9.996 at two decimals keeps "999", which
                // turns to "000"; a 1 is put in front and the exponent rises to 2, giving "10.00".
                // For 0.5 at no decimals nothing is kept and the new 1 is the whole number.
                std::copy_backward(digits.begin(), digits.begin() + count, digits.begin() + count + 1);
                digits[0] = '1';
                ++count;
                ++exponent;
            }
        }
        while (count > 0 && digits[std::size_t(count - 1)] == '0')
            --count;
    }
    std::string out;
    // An empty digit list means zero, so -0.001 at two decimals gives "0.00" with no sign.
    if (count > 0 && std::signbit(value))
        out += '-';
    if (count == 0 || exponent <= 0)
        out += '0';
    for (int i = 0; i < exponent && count > 0; ++i)
        out += i < count ? digits[std::size_t(i)] : '0';
    if (decimals > 0) {
        out += separator;
        for (int k = 0; k < decimals; ++k) {
            // A negative index stands for a zero between the point and the first digit: 0.05 has
            // exponent -1, so the first decimal is '0' and the second the 5. An index past the
            // digits pads with zeros.
            const int index = exponent + k;
            out += count > 0 && index >= 0 && index < count ? digits[std::size_t(index)] : '0';
        }
    }
    return out;
}

}  // namespace

std::string rptFloatToFixedStr(double value, int decimals, char separator)
{
    // The PDF export writes millions of these: the common case is made in place, not through a copy of
    // the settings and a format read each time.
    if (decimals >= 0 && decimals <= 18 && std::isfinite(value) && std::fabs(value) < 1e15)
        return FixedNumberText(value, decimals, separator);
    // Reached by infinities, NaN, magnitudes from 10^15 up and decimals outside 0 to 18. The
    // separator is changed in a copy, so the process-wide settings stay as they are.
    rtl::FormatSettings settings = rtl::DefaultFormatSettings();
    settings.DecimalSeparator = separator;
    return rtl::Format("%.*f", {decimals, value}, settings);
}

TrptFloatRect rptRectOf(double left, double top, double right, double bottom)
{
    return TrptFloatRect{left, top, right, bottom};
}

void rptSplitText(std::string_view text, rtl::TStrings& list, char separator)
{
    list.Clear();
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        list.Add(std::string(text.substr(0, end)));
        // The loop also ends once the text is used up, so "a;b;" gives two entries and no empty
        // third, while "a;;b" keeps its empty middle one.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void rptParsePageNumbers(std::string_view text, rtl::TStrings& list, int lastPage)
{
    list.Clear();
    std::string pages;
    std::copy_if(text.begin(), text.end(), std::back_inserter(pages), [](char c) { return c != ' '; });
    if (pages.empty())
        return;
    // An open range at the very end runs to the last page: with lastPage 10, "1,8-" becomes
    // "1,8-10".
    if (pages.back() == '-')
        pages += std::to_string(lastPage);
    std::string_view rest = pages;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        const std::size_t dash = piece.find('-');
        if (dash == std::string_view::npos) {
            list.Add(std::to_string(rtl::StrToInt(piece)));
        } else {
            const std::int32_t first = rtl::StrToInt(piece.substr(0, dash));
            // A range is cut at lastPage, so "8-20" of 10 pages gives 8, 9 and 10, and a range
            // that starts beyond its end gives nothing. Single numbers are listed as they stand.
            const std::int32_t last = std::min(rtl::StrToInt(piece.substr(dash + 1)), lastPage);
            // The counter is 64 bits wide because a range may end at the largest 32-bit number,
            // where a 32-bit counter could not step past it.
            for (std::int64_t page = first; page <= last; ++page)
                list.Add(std::to_string(page));
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

std::string rptBracketedText(std::string_view text, std::string_view open, std::string_view close, int& position,
                             int& start)
{
    return Bracketed<char>(text, open, close, position, start);
}

std::u16string rptBracketedTextW(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                                 int& position, int& start)
{
    return Bracketed<char16_t>(text, open, close, position, start);
}

namespace {

// Replaces each bracketed expression from left to right in a working copy. In "a[x]b" with x
// giving "12", the bracket is found at 1, the scan ends at position 4, three characters are
// replaced, and the search goes on at 3, behind "a12".
template <class Char>
std::basic_string<Char> ExpandExpressions(std::basic_string_view<Char> text, std::basic_string_view<Char> open,
                                          std::basic_string_view<Char> close,
                                          const std::function<std::basic_string<Char>(const std::basic_string<Char>&)>& value)
{
    std::basic_string<Char> result(text);
    if (open.empty() || close.empty())
        return result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = result.find(open, from);
        if (at == std::basic_string<Char>::npos)
            return result;
        // Turns the index from 0 into the scanner's position from 1. The scan starts at the
        // bracket itself, so quotation marks before it have no say and an expression within quoted
        // text is expanded too.
        int start = int(at) + 1;
        int end = start;
        bool closed = false;
        const std::basic_string<Char> expression = Bracketed<Char>(result, open, close, end, start, &closed);
        // A bracket without its partner ends the work: it and everything after it stay as written.
        if (!closed)
            return result;
        const std::basic_string<Char> replacement = value(expression);
        // The end position counts from 1 and so equals the index just behind the closing bracket,
        // which makes end - at the length of the whole expression with its brackets.
        result.replace(at, std::size_t(end) - at, replacement);
        // What an expression gave is not read again.
        from = at + replacement.size();
    }
}

}  // namespace

std::string rptExpandExpressions(std::string_view text, std::string_view open, std::string_view close,
                                 const std::function<std::string(const std::string&)>& value)
{
    return ExpandExpressions<char>(text, open, close, value);
}

std::u16string rptExpandExpressions(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                                    const std::function<std::u16string(const std::u16string&)>& value)
{
    return ExpandExpressions<char16_t>(text, open, close, value);
}

std::string rptColorToHtmlHex(gui::TColor color)
{
    // Named system colours are resolved first. A COLORREF holds red in its lowest byte, so red,
    // 0x0000FF, comes out as "#ff0000".
    const win::COLORREF rgb = gui::ColorToRGB(color);
    return rtl::Format("#%.2x%.2x%.2x", {int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF)});
}

std::string rptReplaceChar(std::string_view text, char from, char to)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

std::string rptSlashesToBackslashes(std::string_view path)
{
    return rptReplaceChar(path, '/', '\\');
}

// --- files ---

std::string rptGetTempPath()
{
    return rtl::PrivateTempFolder();
}

std::string rptCreateTempFile()
{
    return rtl::CreateTempFileName("fr");
}

std::string rptCreateTempFileIn(std::string_view folder)
{
    return rtl::CreateTempFileName("fr", folder);
}

std::string rptProgramFileName()
{
    return rtl::ProgramFileName();
}

std::string rptGetAppPath()
{
    AppPath& path = TheAppPath();
    // The folder is copied into the result while the lock is held, so another thread may set a new
    // one at any time.
    std::lock_guard lock(path.mutex);
    return path.folder.empty() ? rtl::ProgramFolder() : path.folder;
}

void rptSetAppPath(std::string_view folder)
{
    AppPath& path = TheAppPath();
    std::lock_guard lock(path.mutex);
    // The stored folder ends in a delimiter, so a file name can be appended directly; an empty one
    // goes back to the program's folder.
    path.folder = folder.empty() ? std::string() : rtl::IncludeTrailingPathDelimiter(folder);
}

// --- errors ---

std::string rptExceptionMessage(const std::exception& e)
{
    if (const auto* exception = dynamic_cast<const rtl::Exception*>(&e))
        return exception->Message();
    return e.what();
}

void rptErrorBox(const std::string& message)
{
    win::MessageBox(message, rptGetResources().Get("mbError"), win::MB_OK | win::MB_ICONSTOP);
}

void rptReportFailure(TrptReport* report, const std::string& message)
{
    // Without a report the message box is used. The silent mode drops the message here, so a
    // caller that wants it kept has to record it first, as TrptStyles::LoadFromStream does in the
    // report's Errors.
    switch (report ? report->EngineOptions()->NewSilentMode : simMessageBoxes) {
    case simMessageBoxes: rptErrorBox(message); break;
    case simSilent: break;
    case simReThrow: throw rtl::Exception(message);
    }
}

// --- rectangles ---

TrptRectArea::TrptRectArea(const TrptComponent& component)
    : TrptRectArea(component.AbsLeft(), component.AbsTop(), component.AbsLeft() + component.Width(),
                   component.AbsTop() + component.Height())
{
}

TrptRectArea::TrptRectArea(double left, double top, double right, double bottom)
    : Left(left), Top(top), Right(right), Bottom(bottom)
{
}

bool TrptRectArea::OverlapsX(const TrptRectArea& other) const
{
    // The margin of 0.0001 keeps areas that merely touch, or meet with a small rounding error,
    // from counting as overlapping: 0 to 10 and 10 to 20 do not overlap, since 10 is not below
    // 9.9999.
    return other.Left < Right - 0.0001 && other.Right > Left + 0.0001;
}

bool TrptRectArea::OverlapsY(const TrptRectArea& other) const
{
    return other.Top < Bottom - 0.0001 && other.Bottom > Top + 0.0001;
}

std::unique_ptr<TrptRectArea> TrptRectArea::IntersectX(const TrptRectArea& other) const
{
    if (!OverlapsX(other))
        return nullptr;
    // Only the horizontal extent means anything in the result; top and bottom are 0. Areas from 0
    // to 10 and from 6 to 20 give 6 to 10, and the caller owns the new object.
    return std::make_unique<TrptRectArea>(std::max(Left, other.Left), 0, std::min(Right, other.Right), 0);
}

}  // namespace report
