/*
 * Expands a format text: literal parts are copied, and each "%[index:][-][width][.precision]type"
 * is replaced by a converted argument. Run walks the text and calls Specifier at each '%'; that
 * reads the numbers, takes the argument, has Convert turn it into text and pads the result. The
 * parsing methods share two cursors, pos_ in the format and next_ in the arguments, so their order
 * of calls matters. A type letter that does not suit its argument raises EConvertError. The Format
 * overloads differ in how they take arguments and settings, and one limits the length of the
 * result.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/WorkLook.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace rtl {

namespace {

// Holds views of the format and arguments and a reference to the settings, so all three must
// outlive it. Run does not reset next_, so an object serves for one run.
class Formatter {
public:
    Formatter(std::string_view format, std::span<const FormatArg> args, const FormatSettings& fs,
              size_t maxLength = std::string::npos)
        : format_(format), args_(args), fs_(fs), maxLength_(maxLength)
    {
    }

    std::string Run()
    {
        std::string out;
        // A long format is walked with a look for a stop (WorkLook.h) at least every so many characters.
        size_t looked = 0;
        for (pos_ = 0; pos_ < format_.size();) {
            // A piece adds at most a field's width beyond its argument's text.
            if (out.size() > maxLength_)
                throw EOutOfMemory("Out of memory");
            if (pos_ - looked >= WorkLookEvery) {
                looked = pos_;
                ScopedWorkLook::Look();
            }
            const size_t percent = format_.find('%', pos_);
            const size_t end = percent == std::string_view::npos ? format_.size() : percent;
            // A long literal run is copied in slices with a look after each; the remainder, at
            // most one slice, is copied after the loop.
            for (; end - pos_ > WorkLookEvery; pos_ += WorkLookEvery, looked = pos_) {
                out += format_.substr(pos_, WorkLookEvery);
                ScopedWorkLook::Look();
            }
            out += format_.substr(pos_, end - pos_);
            if (percent == std::string_view::npos)
                break;
            pos_ = percent + 1;
            // "%%" gives one '%' and uses no argument. A single '%' at the very end goes on to
            // Specifier, which rejects it.
            if (pos_ < format_.size() && format_[pos_] == '%') {
                out += '%';
                ++pos_;
                continue;
            }
            out += Specifier();
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
    }

    // Also the bounds check for an explicit index, which Specifier stores in next_ unchecked.
    const FormatArg& NextArg()
    {
        if (next_ >= args_.size())
            throw EConvertError("No argument for format '" + std::string(format_) + "'");
        return args_[next_++];
    }

    // A number of the specifier, "*" (the next argument) or nothing; past MaxNumber the format is invalid.
    std::optional<int> Number()
    {
        if (pos_ < format_.size() && format_[pos_] == '*') {
            ++pos_;
            const FormatArg& arg = NextArg();
            // "*" takes an Integer argument only, not an Int64. Negative values pass here;
            // Specifier turns a negative width into 0.
            if (arg.kind() != FormatArg::Kind::Integer || arg.integer() > MaxNumber)
                Invalid();
            return int(arg.integer());
        }
        size_t start = pos_;
        int value = 0;
        while (pos_ < format_.size() && format_[pos_] >= '0' && format_[pos_] <= '9') {
            value = value * 10 + (format_[pos_] - '0');
            // Checked after each digit, so value is at most 1048576 before the next multiplication
            // and cannot overflow an int.
            if (value > MaxNumber)
                Invalid();
            ++pos_;
        }
        return pos_ == start ? std::nullopt : std::optional<int>(value);
    }

    // The first number may be an index or a width, and only a ':' after it tells which. "%1:-8s"
    // takes argument 1, left-aligned in 8 characters, and the next specifier without an index goes
    // on with argument 2. A ':' with no number before it means index 0.
    std::string Specifier()
    {
        const std::optional<int> given = Number();
        bool hasWidth = given.has_value();
        int width = given.value_or(0);
        if (pos_ < format_.size() && format_[pos_] == ':') {
            ++pos_;
            next_ = size_t(std::max(width, 0));
            hasWidth = false;
            width = 0;
        }
        bool left = false;
        if (pos_ < format_.size() && format_[pos_] == '-') {
            left = true;
            ++pos_;
        }
        if (!hasWidth)
            width = Number().value_or(0);
        const size_t fieldWidth = size_t(std::max(width, 0));
        std::optional<int> precision;
        if (pos_ < format_.size() && format_[pos_] == '.') {
            ++pos_;
            // A '.' without digits means precision 0, which is not the same as no precision at
            // all.
            precision = Number().value_or(0);
        }
        if (pos_ >= format_.size())
            Invalid();
        char type = format_[pos_++];
        if (type >= 'A' && type <= 'Z')
            type = char(type + 32);
        // The value is taken after the numbers, so "%*.*f" uses its arguments in the order width,
        // precision, value.
        std::string text = Convert(type, precision, NextArg());
        // The width is a minimum: longer text is kept whole. "%-5d" with 42 gives "42" and three
        // spaces.
        if (text.size() < fieldWidth)
            text.insert(left ? text.size() : 0, fieldWidth - text.size(), ' ');
        return text;
    }

    std::string Convert(char type, std::optional<int> precision, const FormatArg& arg) const
    {
        using Kind = FormatArg::Kind;
        const bool integer = arg.kind() == Kind::Integer || arg.kind() == Kind::Int64;
        switch (type) {
        case 'd': {
            if (!integer)
                Invalid();
            std::int64_t v = arg.integer();
            // The sign is removed in unsigned arithmetic because the lowest 64-bit value has no
            // positive counterpart in its own type.
            std::string digits = std::to_string(v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v));
            // Precision counts digits without the sign, so "%.5d" with -42 gives "-00042".
            if (precision && int(digits.size()) < *precision)
                digits.insert(0, size_t(*precision) - digits.size(), '0');
            return v < 0 ? "-" + digits : digits;
        }
        case 'u': {
            if (!integer)
                Invalid();
            // An Integer is read as 32 bits, so -1 gives 4294967295, while an Int64 of -1 gives
            // 18446744073709551615.
            std::uint64_t v = arg.kind() == Kind::Integer ? std::uint32_t(arg.integer()) : std::uint64_t(arg.integer());
            std::string digits = std::to_string(v);
            if (precision && int(digits.size()) < *precision)
                digits.insert(0, size_t(*precision) - digits.size(), '0');
            return digits;
        }
        case 'x':
            if (!integer)
                Invalid();
            return arg.kind() == Kind::Integer ? IntToHex(std::int32_t(arg.integer()), precision.value_or(0))
                                               : IntToHex(arg.integer(), precision.value_or(0));
        case 'p':
            if (arg.kind() != Kind::Pointer)
                Invalid();
            return IntToHex(arg.integer(), 16);
        case 's':
            if (arg.kind() != Kind::String && arg.kind() != Kind::Char)
                Invalid();
            // Precision is the greatest length here; a negative one, possible through "*", leaves
            // nothing of the text.
            return precision ? arg.text().substr(0, size_t(std::max(*precision, 0))) : arg.text();
        case 'e': case 'f': case 'g': case 'n': case 'm':
            // Integer arguments are not converted for these types: "%f" with an Integer is
            // invalid.
            if (arg.kind() == Kind::Float)
                return FloatText(type, precision, arg.floating());
            if (arg.kind() == Kind::Currency)
                return CurrencyText(type, precision, Currency::FromScaled(arg.integer()));
            Invalid();
        default:
            Invalid();
        }
    }

    // For 'e' and 'g' the specifier's precision goes into FloatToStrF's first number, for the
    // others into its second, with 18 as the first. Only 'm' reaches the default branch, and its
    // decimals come from the settings if none are given.
    std::string FloatText(char type, std::optional<int> precision, double value) const
    {
        switch (type) {
        case 'e':
            return FloatToStrF(value, FloatFormat::Exponent, precision.value_or(15), 3, fs_);
        case 'g':
            return FloatToStrF(value, FloatFormat::General, precision.value_or(15), 3, fs_);
        case 'f':
            return FloatToStrF(value, FloatFormat::Fixed, 18, precision.value_or(2), fs_);
        case 'n':
            return FloatToStrF(value, FloatFormat::Number, 18, precision.value_or(2), fs_);
        default:
            return FloatToStrF(value, FloatFormat::Currency, 18, precision.value_or(fs_.CurrencyDecimals), fs_);
        }
    }

    std::string CurrencyText(char type, std::optional<int> precision, Currency value) const
    {
        switch (type) {
        case 'f':
            return CurrToStrF(value, FloatFormat::Fixed, precision.value_or(2), fs_);
        case 'n':
            return CurrToStrF(value, FloatFormat::Number, precision.value_or(2), fs_);
        case 'm':
            return CurrToStrF(value, FloatFormat::Currency, precision.value_or(fs_.CurrencyDecimals), fs_);
        // 'e' and 'g' go through double; the three types above hand the Currency value on as it
        // is.
        default:
            return FloatText(type, precision, value.ToDouble());
        }
    }

    std::string_view format_;
    std::span<const FormatArg> args_;
    // The largest width, precision or index a format may give.
    static constexpr int MaxNumber = 1 << 20;

    const FormatSettings& fs_;
    // npos, the constructor's default, means no limit, as no string can grow beyond it.
    size_t maxLength_;
    size_t pos_ = 0;
    size_t next_ = 0;
};

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args, const FormatSettings& settings)
{
    return Formatter(format, args, settings).Run();
}

std::string Format(std::string_view format, std::span<const FormatArg> args)
{
    return Format(format, args, DefaultFormatSettings());
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const FormatSettings& settings)
{
    // The list's array lives until the caller's full expression ends, so the span stays valid for
    // the whole call.
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()), settings);
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    return Format(format, args, DefaultFormatSettings());
}

std::string Format(std::string_view format, std::span<const FormatArg> args, std::size_t maxLength)
{
    std::string text = Formatter(format, args, DefaultFormatSettings(), maxLength).Run();
    // Run tests the length only before each piece, so the last piece can still take the text past
    // the limit. A text of exactly maxLength is accepted.
    if (text.size() > maxLength)
        throw EOutOfMemory("Out of memory");
    return text;
}

}  // namespace rtl
