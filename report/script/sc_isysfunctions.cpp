#include "report/script/sc_isysfunctions.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Automation.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MaskUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/WorkLook.h"
#include "platform/services/DialogService.h"
#include "report/script/detail/ValueLimits.h"
#include "report/script/sc_idesignator.h"
#include "report/script/sc_itools.h"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <string_view>
#include <utility>

namespace script {

namespace {

// One sequence for the process, as a program's has: scripts of reports prepared at once on threads of
// their own draw from it in turn.
std::mutex generatorLock;
std::mt19937_64 generator;

// Whether the handler is asked for the function of that name: compared for equality only, which the
// compiler makes inline for a name it knows, where comparing for order calls the library each time.
bool Named(const std::string& name, std::string_view known)
{
    return name.size() == known.size() && std::memcmp(name.data(), known.data(), known.size()) == 0;
}

[[noreturn]] void InvalidOp()
{
    throw rtl::EInvalidOp("Invalid floating point operation");
}

// An argument where the member's array holds it (indexed from 0, one element a parameter).
const rtl::Variant& Arg(const rtl::Variant& params, int index)
{
    const std::span<const rtl::Variant> elements = rtl::VarArrayElements(params);
    if (index < 0 || std::size_t(index) >= elements.size())
        throw rtl::EVariantError("Variant or safe array index out of bounds");
    return elements[std::size_t(index)];
}

// An argument to change where the member's array holds it.
rtl::Variant& Element(rtl::Variant& params, int index)
{
    const std::span<rtl::Variant> elements = rtl::VarArrayElements(params);
    if (index < 0 || std::size_t(index) >= elements.size())
        throw rtl::EVariantError("Variant or safe array index out of bounds");
    return elements[std::size_t(index)];
}

std::string Text(const rtl::Variant& params, int index)
{
    return rtl::VarToStr(Arg(params, index));
}

// An argument's text, read where its String holds it (the call shares it with the caller's variable);
// any other value is converted. However long a text, reading it costs only what is read of it.
class TextArg {
public:
    // The argument is read before the handler writes any element back.
    TextArg(const rtl::Variant& params, int index) : value_(Arg(params, index))
    {
        if (value_.Type() == rtl::varString) {
            view_ = value_.TextView();
        } else {
            converted_ = rtl::VarToStr(value_);
            view_ = converted_;
        }
    }
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;

    std::string_view operator*() const { return view_; }
    const std::string_view* operator->() const { return &view_; }

private:
    const rtl::Variant& value_;
    std::string converted_;
    std::string_view view_;
};

double Real(const rtl::Variant& params, int index)
{
    return Arg(params, index).ToDouble();
}

int Integer(const rtl::Variant& params, int index)
{
    return Arg(params, index).ToInteger();
}

// A floating result that is a number, or the error the platform would raise.
double Checked(double value)
{
    if (std::isnan(value))
        InvalidOp();
    if (std::isinf(value))
        throw rtl::EOverflow("Floating point overflow");
    return value;
}

// An integral value that fits 64 bits.
std::int64_t Whole(double value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        InvalidOp();
    return std::int64_t(value);
}

rtl::Variant IntegerResult(std::int64_t value)
{
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return rtl::Variant(std::int32_t(value));
    return rtl::Variant(value);
}

// The substring arguments clipped to the text, so nothing outside it is read.
void Clip(std::string_view text, std::int64_t& from, std::int64_t& count)
{
    const auto length = std::int64_t(text.size());
    if (from < 1)
        from = 1;
    if (from > length + 1)
        from = length + 1;
    if (count < 0)
        count = 0;
    if (count > length - from + 1)
        count = length - from + 1;
}

// A long text is walked a piece at a time, and between pieces the run looks for a stop as statements do
// (TscScript::LookForStop): a Cancel waits for one piece, not for the whole text.
// A piece is as long as the stretch rtl's own walks go between their looks.
constexpr std::size_t WalkPiece = rtl::WorkLookEvery;

// Makes out from the source a piece at a time, make(piece, out) adding what a piece gives; false, out
// left unfinished, when the run is to stop on the way.
template <class Make>
bool WalkPieces(TscScript& script, std::string_view source, std::string& out, Make make)
{
    out.reserve(source.size());
    for (std::size_t at = 0; at < source.size(); at += WalkPiece) {
        if (at > 0 && script.LookForStop())
            return false;
        make(source.substr(at, WalkPiece), out);
    }
    return true;
}

void AppendPiece(std::string_view piece, std::string& out)
{
    out.append(piece);
}

void AppendUpper(std::string_view piece, std::string& out)
{
    out.append(rtl::AnsiUpperCase(piece));
}

void AppendLower(std::string_view piece, std::string& out)
{
    out.append(rtl::AnsiLowerCase(piece));
}

// The text made by walking the source, or an empty one when the run stopped on the way: the statement
// that asked for it ends with the run.
template <class Make>
rtl::Variant Walked(TscScript& script, std::string_view source, Make make)
{
    // A piece or less, the usual text, is made at once.
    if (source.size() <= WalkPiece) {
        std::string out;
        make(source, out);
        return rtl::Variant(std::move(out));
    }
    std::string out;
    if (!WalkPieces(script, source, out, make))
        return rtl::Variant(std::string());
    return rtl::Variant(std::move(out));
}

// Lower case, then the first character and every one after a blank in upper case.
void AppendNameCase(std::string_view piece, std::string& out)
{
    const std::size_t start = out.size();
    out.append(rtl::AnsiLowerCase(piece));
    for (std::size_t i = start; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == ' ')
            out[i] = rtl::AnsiUpperChar(out[i]);
}

// Raised by the look of a walk rtl makes for a host function (rtl::ScopedWorkLook) once the run is to
// stop: the function ends with an empty text, as its own walks do.
struct WalkStopped {};

// The value of work, which rtl does with a look for a stop (TscScript::LookForStop) at each look its
// walks make over a long text; stopped when the run is to stop there: the statement that called the
// function then ends with the run.
template <class Work>
rtl::Variant LookingForStop(TscScript& script, Work work, rtl::Variant stopped)
{
    const rtl::ScopedWorkLook look([&script] {
        if (script.LookForStop())
            throw WalkStopped();
    });
    try {
        return work();
    } catch (const WalkStopped&) {
        return stopped;
    }
}

std::string Trimmed(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

struct Routine {
    const char* declaration;
    int group;
    // Changes the text of its var argument where it lies (TscMethodHelper::ChangesTextsInPlace).
    bool inPlace = false;
};

enum Group { ToStr, FromStr, FormatGroup, DateGroup, StringGroup, MathGroup, OtherGroup };

struct Category {
    const char* name;
    std::initializer_list<Routine> routines;
};

const Category Categories[] = {
    {"ctConv",
     {{"function IntToStr(i: Integer): String", ToStr},
      {"function FloatToStr(e: Extended): String", ToStr},
      {"function DateToStr(e: Extended): String", ToStr},
      {"function TimeToStr(e: Extended): String", ToStr},
      {"function DateTimeToStr(e: Extended): String", ToStr},
      {"function VarToStr(v: Variant): String", OtherGroup},
      {"function StrToInt(s: String): Integer", FromStr},
      {"function StrToInt64(s: String): Integer", FromStr},
      {"function StrToFloat(s: String): Extended", FromStr},
      {"function StrToDate(s: String): Extended", FromStr},
      {"function StrToTime(s: String): Extended", FromStr},
      {"function StrToDateTime(s: String): Extended", FromStr}}},
    {"ctFormat",
     {{"function Format(Fmt: String; Args: array): String", FormatGroup},
      {"function FormatFloat(Fmt: String; Value: Extended): String", FormatGroup},
      {"function FormatDateTime(Fmt: String; DateTime: TDateTime): String", FormatGroup},
      {"function FormatMaskText(EditMask: string; Value: string): string", FormatGroup}}},
    {"ctDate",
     {{"function EncodeDate(Year, Month, Day: Word): TDateTime", DateGroup},
      {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)", DateGroup},
      {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", DateGroup},
      {"procedure DecodeTime(Time: TDateTime; var Hour, Min, Sec, MSec: Word)", DateGroup},
      {"function Date: TDateTime", DateGroup},
      {"function Time: TDateTime", DateGroup},
      {"function Now: TDateTime", DateGroup},
      {"function DayOfWeek(aDate: TDateTime): Integer", DateGroup},
      {"function IsLeapYear(Year: Word): Boolean", DateGroup},
      {"function DaysInMonth(nYear, nMonth: Integer): Integer", DateGroup}}},
    {"ctString",
     {{"function Length(s: Variant): Integer", StringGroup},
      {"function Copy(s: String; from, count: Integer): String", StringGroup},
      {"function Pos(substr, s: String): Integer", StringGroup},
      {"procedure Delete(var s: String; from, count: Integer)", StringGroup, true},
      {"procedure DeleteStr(var s: String; from, count: Integer)", StringGroup, true},
      {"procedure Insert(s: String; var s2: String; pos: Integer)", StringGroup, true},
      {"function Uppercase(s: String): String", StringGroup},
      {"function Lowercase(s: String): String", StringGroup},
      {"function Trim(s: String): String", StringGroup},
      {"function NameCase(s: String): String", StringGroup},
      {"function CompareText(s, s1: String): Integer", StringGroup},
      {"function Chr(i: Integer): Char", StringGroup},
      {"function Ord(ch: Char): Integer", StringGroup},
      {"procedure SetLength(var S: Variant; L: Integer)", StringGroup}}},
    {"ctMath",
     {{"function Round(e: Extended): Integer", MathGroup},
      {"function Trunc(e: Extended): Integer", MathGroup},
      {"function Int(e: Extended): Integer", MathGroup},
      {"function Frac(X: Extended): Extended", MathGroup},
      {"function Sqrt(e: Extended): Extended", MathGroup},
      {"function Abs(e: Extended): Extended", MathGroup},
      {"function Sin(e: Extended): Extended", MathGroup},
      {"function Cos(e: Extended): Extended", MathGroup},
      {"function ArcTan(X: Extended): Extended", MathGroup},
      {"function Tan(X: Extended): Extended", MathGroup},
      {"function Exp(X: Extended): Extended", MathGroup},
      {"function Ln(X: Extended): Extended", MathGroup},
      {"function Pi: Extended", MathGroup}}},
    {"ctOther",
     {{"procedure Inc(var i: Integer; incr: Integer = 1)", OtherGroup},
      {"procedure Dec(var i: Integer; decr: Integer = 1)", OtherGroup},
      {"procedure RaiseException(Param: String)", OtherGroup},
      {"procedure ShowMessage(Msg: Variant)", OtherGroup},
      {"procedure Randomize", OtherGroup},
      {"function Random: Extended", OtherGroup},
      {"function ValidInt(cInt: String): Boolean", OtherGroup},
      {"function ValidFloat(cFlt: String): Boolean", OtherGroup},
      {"function ValidDate(cDate: String): Boolean", OtherGroup},
      {"function CreateOleObject(ClassName: String): Variant", OtherGroup},
      {"function VarArrayCreate(Bounds: Array; Typ: Integer): Variant", OtherGroup},
      {"function VarType(V: Variant): Integer", OtherGroup}}},
};

struct TypeEntry {
    const char* name;
    TscVarType type;
};

constexpr TypeEntry Types[] = {
    {"Byte", fvtInt},       {"Word", fvtInt},        {"Integer", fvtInt},    {"Longint", fvtInt},
    {"Cardinal", fvtInt},   {"TColor", fvtInt},      {"Boolean", fvtBool},   {"Real", fvtFloat},
    {"Single", fvtFloat},   {"Double", fvtFloat},    {"Extended", fvtFloat}, {"Currency", fvtFloat},
    {"TDate", fvtFloat},    {"TTime", fvtFloat},     {"TDateTime", fvtFloat}, {"Char", fvtChar},
    {"String", fvtString},  {"Variant", fvtVariant}, {"Pointer", fvtVariant}, {"Array", fvtArray},
    {"Constructor", fvtConstructor},
};

struct KindCode {
    const char* name;
    int code;
};

constexpr KindCode KindCodes[] = {
    {"varEmpty", 0},      {"varNull", 1},      {"varSmallint", 2},  {"varInteger", 3},   {"varSingle", 4},
    {"varDouble", 5},     {"varCurrency", 6},  {"varDate", 7},      {"varOleStr", 8},    {"varDispatch", 9},
    {"varError", 10},     {"varBoolean", 11},  {"varVariant", 12},  {"varUnknown", 13},  {"varShortInt", 16},
    {"varByte", 17},      {"varWord", 18},     {"varLongWord", 19}, {"varInt64", 20},    {"varStrArg", 72},
    {"varString", 256},   {"varAny", 257},     {"varTypeMask", 4095}, {"varArray", 8192}, {"varByRef", 16384},
};

// A Variant array of bounds given in pairs, within the sizes a script may ask for.
rtl::Variant CreateArray(const rtl::Variant& boundList, int kind)
{
    std::vector<int> bounds;
    if (boundList.IsArray() && rtl::VarArrayDimCount(boundList) == 1) {
        for (int i = rtl::VarArrayLowBound(boundList, 1); i <= rtl::VarArrayHighBound(boundList, 1); ++i)
            bounds.push_back(boundList.GetElement({i}).ToInteger());
    }
    if (bounds.empty() || bounds.size() % 2 != 0)
        throw rtl::EVariantError("Variant array bounds error");
    std::int64_t elements = 1;
    for (size_t i = 0; i < bounds.size(); i += 2) {
        if (bounds[i] > bounds[i + 1])
            throw rtl::EVariantError("Variant array bounds error");
        elements *= std::int64_t(bounds[i + 1]) - bounds[i] + 1;
        detail::CheckArraySize(std::uint64_t(elements));
    }
    return rtl::VarArrayCreate(bounds, rtl::VarTypeCode(kind));
}

}  // namespace

void detail::ResetSysRandom()
{
    const std::lock_guard lock(generatorLock);
    generator.seed(std::mt19937_64::default_seed);
}

TscSysFunctions::TscSysFunctions(TscScript& script) : TscRTTIModule(script)
{
    for (const TypeEntry& type : Types)
        script.AddType(type.name, type.type);
    script.AddConst("True", "Boolean", rtl::Variant(true));
    script.AddConst("False", "Boolean", rtl::Variant(false));
    script.AddConst("nil", "Variant", rtl::Variant(std::int32_t(0)));
    script.AddConst("Null", "Variant", rtl::Variant::Null());
    script.AddItem("__StringHelper", std::make_unique<TscStringHelper>(&script));
    script.AddItem("__ArrayHelper", std::make_unique<TscArrayHelper>("__ArrayHelper", -1, fvtVariant, std::string(), &script));
    script.AddVariable("ExceptionClassName", "String", rtl::Variant(std::string()));
    script.AddVariable("ExceptionMessage", "String", rtl::Variant(std::string()));
    const TscMethodHandler handlers[] = {
        TscMethodHandler::Of<&TscSysFunctions::CallToStr>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallFromStr>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallFormat>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallDate>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallString>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallMath>(this),
        TscMethodHandler::Of<&TscSysFunctions::CallOther>(this),
    };
    for (const Category& category : Categories)
        for (const Routine& routine : category.routines)
            script.AddMethod(routine.declaration, handlers[routine.group], category.name)
                ->SetChangesTextsInPlace(routine.inPlace);
    for (const KindCode& kind : KindCodes)
        script.AddConst(kind.name, "Integer", rtl::Variant(std::int32_t(kind.code)));
}

rtl::Variant TscSysFunctions::CallToStr(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                        rtl::Variant& params)
{
    if (Named(name, "INTTOSTR")) {
        // The digits go into the value as they are made: a single digit, the most common, is a text
        // every value shares.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, Arg(params, 0).ToInt64()).ptr;
        return rtl::Variant(std::string_view(digits, std::size_t(end - digits)));
    }
    if (Named(name, "FLOATTOSTR"))
        return rtl::Variant(rtl::FloatToStr(Real(params, 0)));
    if (Named(name, "DATETOSTR"))
        return rtl::Variant(rtl::DateToStr(Real(params, 0)));
    if (Named(name, "TIMETOSTR"))
        return rtl::Variant(rtl::TimeToStr(Real(params, 0)));
    return rtl::Variant(rtl::DateTimeToStr(Real(params, 0)));
}

rtl::Variant TscSysFunctions::CallFromStr(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                          rtl::Variant& params)
{
    // Read where the argument holds it: a long text is not copied to be read once.
    const TextArg text(params, 0);
    return LookingForStop(
        Script(),
        [&] {
            if (Named(name, "STRTOINT"))
                return rtl::Variant(rtl::StrToInt(*text));
            if (Named(name, "STRTOINT64"))
                return rtl::Variant(rtl::StrToInt64(*text));
            if (Named(name, "STRTOFLOAT"))
                return rtl::Variant(rtl::StrToFloat(*text));
            if (Named(name, "STRTODATE"))
                return rtl::Variant(rtl::StrToDate(*text));
            if (Named(name, "STRTOTIME"))
                return rtl::Variant(rtl::StrToTime(*text));
            return rtl::Variant(rtl::StrToDateTime(*text));
        },
        rtl::Variant(std::int32_t(0)));
}

rtl::Variant TscSysFunctions::CallFormat(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                         rtl::Variant& params)
{
    const TextArg picture(params, 0);
    // A long picture is walked with looks for a stop, as statements look.
    return LookingForStop(
        Script(),
        [&] {
            if (Named(name, "FORMAT")) {
                const std::vector<rtl::FormatArg> args = VariantToVarRecs(Arg(params, 1));
                return rtl::Variant(
                    rtl::Format(*picture, std::span<const rtl::FormatArg>(args), detail::MaxValueBytes));
            }
            rtl::Variant text;
            if (Named(name, "FORMATFLOAT"))
                text = rtl::Variant(rtl::FormatFloat(*picture, Real(params, 1)));
            else if (Named(name, "FORMATDATETIME"))
                text = rtl::Variant(rtl::FormatDateTime(*picture, Real(params, 1)));
            else
                text = rtl::Variant(rtl::FormatMaskText(*picture, *TextArg(params, 1)));
            // A picture may make a longer text than itself, which is held to the same size.
            detail::CheckTextValue(text);
            return text;
        },
        rtl::Variant(std::string()));
}

rtl::Variant TscSysFunctions::CallDate(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                       rtl::Variant& params)
{
    if (Named(name, "ENCODEDATE"))
        return rtl::Variant(rtl::EncodeDate(Integer(params, 0), Integer(params, 1), Integer(params, 2)));
    if (Named(name, "ENCODETIME"))
        return rtl::Variant(rtl::EncodeTime(Integer(params, 0), Integer(params, 1), Integer(params, 2), Integer(params, 3)));
    if (Named(name, "DECODEDATE")) {
        int year = 0, month = 0, day = 0;
        rtl::DecodeDate(Real(params, 0), year, month, day);
        params.SetElement({1}, rtl::Variant(std::int32_t(year)));
        params.SetElement({2}, rtl::Variant(std::int32_t(month)));
        params.SetElement({3}, rtl::Variant(std::int32_t(day)));
        return rtl::Variant::Null();
    }
    if (Named(name, "DECODETIME")) {
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        rtl::DecodeTime(Real(params, 0), hour, minute, second, millisecond);
        params.SetElement({1}, rtl::Variant(std::int32_t(hour)));
        params.SetElement({2}, rtl::Variant(std::int32_t(minute)));
        params.SetElement({3}, rtl::Variant(std::int32_t(second)));
        params.SetElement({4}, rtl::Variant(std::int32_t(millisecond)));
        return rtl::Variant::Null();
    }
    if (Named(name, "DATE"))
        return rtl::Variant(std::floor(rtl::Now()));
    if (Named(name, "TIME")) {
        const double now = rtl::Now();
        return rtl::Variant(now - std::floor(now));
    }
    if (Named(name, "NOW"))
        return rtl::Variant(rtl::Now());
    if (Named(name, "DAYOFWEEK"))
        return rtl::Variant(std::int32_t(rtl::DayOfWeek(Real(params, 0))));
    if (Named(name, "ISLEAPYEAR"))
        return rtl::Variant(rtl::IsLeapYear(Integer(params, 0)));
    const int month = Integer(params, 1);
    if (month < 1 || month > 12)
        throw rtl::ERangeError("Range check error");
    return rtl::Variant(std::int32_t(rtl::DaysInMonth(Integer(params, 0), month)));
}

rtl::Variant TscSysFunctions::CallString(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                         rtl::Variant& params)
{
    if (Named(name, "LENGTH")) {
        const rtl::Variant& value = Arg(params, 0);
        if (value.IsArray())
            return rtl::Variant(std::int32_t(rtl::VarArrayHighBound(value, 1) - rtl::VarArrayLowBound(value, 1) + 1));
        if (value.Type() == rtl::varString)
            return rtl::Variant(std::int32_t(value.TextView().size()));
        return rtl::Variant(std::int32_t(rtl::VarToStr(value).size()));
    }
    if (Named(name, "COPY")) {
        const TextArg text(params, 0);
        std::int64_t from = Arg(params, 1).ToInt64();
        std::int64_t count = Arg(params, 2).ToInt64();
        Clip(*text, from, count);
        const std::string_view copied = text->substr(size_t(from - 1), size_t(count));
        // A short copy, such as a character read from a text, goes into the value without a text between.
        if (copied.size() <= WalkPiece)
            return rtl::Variant(copied);
        return Walked(Script(), copied, AppendPiece);
    }
    if (Named(name, "POS"))
        return rtl::Variant(std::int32_t(rtl::Pos(*TextArg(params, 0), *TextArg(params, 1))));
    if (Named(name, "DELETE") || Named(name, "DELETESTR")) {
        rtl::Variant& text = Element(params, 0);
        if (text.Type() != rtl::varString)
            text = rtl::Variant(rtl::VarToStr(text));
        std::int64_t from = Arg(params, 1).ToInt64();
        std::int64_t count = Arg(params, 2).ToInt64();
        const std::string_view characters = text.TextView();
        if (from < 1 || from > std::int64_t(characters.size()))
            return rtl::Variant::Null();
        Clip(characters, from, count);
        // The text is the call's alone when its variable handed it over: what follows the cut moves.
        text.EraseText(std::size_t(from - 1), std::size_t(count));
        return rtl::Variant::Null();
    }
    if (Named(name, "INSERT")) {
        const TextArg piece(params, 0);
        rtl::Variant& text = Element(params, 1);
        if (text.Type() != rtl::varString)
            text = rtl::Variant(rtl::VarToStr(text));
        detail::CheckTextSize(std::uint64_t(text.TextView().size()) + piece->size());
        std::int64_t at = Arg(params, 2).ToInt64();
        at = std::clamp<std::int64_t>(at, 1, std::int64_t(text.TextView().size()) + 1);
        // What follows the place moves: an append moves nothing.
        text.InsertText(std::size_t(at - 1), *piece);
        return rtl::Variant::Null();
    }
    if (Named(name, "UPPERCASE"))
        return Walked(Script(), *TextArg(params, 0), AppendUpper);
    if (Named(name, "LOWERCASE"))
        return Walked(Script(), *TextArg(params, 0), AppendLower);
    if (Named(name, "TRIM"))
        return rtl::Variant(Trimmed(*TextArg(params, 0)));
    if (Named(name, "NAMECASE"))
        return Walked(Script(), *TextArg(params, 0), AppendNameCase);
    if (Named(name, "COMPARETEXT")) {
        const int order = rtl::AnsiCompareText(*TextArg(params, 0), *TextArg(params, 1));
        return rtl::Variant(std::int32_t(order < 0 ? -1 : order > 0 ? 1 : 0));
    }
    if (Named(name, "CHR"))
        return rtl::Variant(std::string(1, char(Arg(params, 0).ToInt64() & 0xFF)));
    if (Named(name, "ORD")) {
        const TextArg text(params, 0);
        return rtl::Variant(std::int32_t(text->empty() ? 0 : static_cast<unsigned char>(text->front())));
    }
    // SetLength.
    const std::int64_t length = Arg(params, 1).ToInt64();
    if (length < 0)
        throw rtl::ERangeError("Range check error");
    if (Arg(params, 0).IsArray()) {
        rtl::Variant value = Arg(params, 0);
        detail::CheckArraySize(std::uint64_t(length));
        rtl::VarArrayRedim(value, rtl::VarArrayLowBound(value, rtl::VarArrayDimCount(value)) + int(length) - 1);
        params.SetElement({0}, value);
        return rtl::Variant::Null();
    }
    detail::CheckTextSize(std::uint64_t(length));
    // Only what stays of the text is copied: cutting a long text short costs the short one. A long text
    // is made a piece at a time, with looks for a stop between; stopped, the variable keeps its text.
    std::string made;
    made.reserve(std::size_t(length));
    {
        const TextArg text(params, 0);
        if (!WalkPieces(Script(), text->substr(0, size_t(length)), made, AppendPiece))
            return rtl::Variant::Null();
    }
    for (std::size_t at = made.size(); at < std::size_t(length); at += WalkPiece) {
        if (at > 0 && Script().LookForStop())
            return rtl::Variant::Null();
        made.append(std::min(WalkPiece, std::size_t(length) - at), ' ');
    }
    params.SetElement({0}, rtl::Variant(std::move(made)));
    return rtl::Variant::Null();
}

rtl::Variant TscSysFunctions::CallMath(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                       rtl::Variant& params)
{
    if (Named(name, "PI"))
        return rtl::Variant(3.1415926535897932385);
    const double x = Real(params, 0);
    if (Named(name, "ROUND")) {
        Whole(std::nearbyint(x));
        return IntegerResult(rtl::Round(x));
    }
    if (Named(name, "TRUNC"))
        return IntegerResult(Whole(std::trunc(x)));
    if (Named(name, "INT"))
        return rtl::Variant(std::trunc(x));
    if (Named(name, "FRAC"))
        return rtl::Variant(Checked(x - std::trunc(x)));
    if (Named(name, "SQRT")) {
        if (x < 0)
            InvalidOp();
        return rtl::Variant(std::sqrt(x));
    }
    if (Named(name, "ABS"))
        return rtl::Variant(std::fabs(x));
    if (Named(name, "SIN"))
        return rtl::Variant(Checked(std::sin(x)));
    if (Named(name, "COS"))
        return rtl::Variant(Checked(std::cos(x)));
    if (Named(name, "ARCTAN"))
        return rtl::Variant(Checked(std::atan(x)));
    if (Named(name, "TAN"))
        return rtl::Variant(Checked(std::sin(x) / std::cos(x)));
    if (Named(name, "EXP"))
        return rtl::Variant(Checked(std::exp(x)));
    // Ln.
    if (x <= 0)
        InvalidOp();
    return rtl::Variant(std::log(x));
}

rtl::Variant TscSysFunctions::CallOther(const TscInstance&, const classes::TClassInfo*, const std::string& name,
                                        rtl::Variant& params)
{
    if (Named(name, "INC") || Named(name, "DEC")) {
        const rtl::Variant step = Arg(params, 1);
        params.SetElement({0}, Named(name, "INC") ? Arg(params, 0) + step : Arg(params, 0) - step);
        return rtl::Variant::Null();
    }
    if (Named(name, "VARTOSTR")) {
        // A text is its own text: the value is shared, not copied, however long.
        rtl::Variant value = Arg(params, 0);
        return value.Type() == rtl::varString ? value : rtl::Variant(rtl::VarToStr(value));
    }
    if (Named(name, "RAISEEXCEPTION"))
        throw rtl::Exception(Text(params, 0));
    if (Named(name, "SHOWMESSAGE")) {
        const std::string caption = gui::Application() ? gui::Application()->Title() : std::string();
        win::CurrentDialogService().MessageBox(Text(params, 0), caption, win::MB_OK);
        return rtl::Variant::Null();
    }
    if (Named(name, "RANDOMIZE")) {
        const std::lock_guard lock(generatorLock);
        generator.seed(std::uint64_t(rtl::CurrentClock().TickCount64()) ^
                       std::uint64_t(rtl::Now() * 86400000.0));
        return rtl::Variant::Null();
    }
    if (Named(name, "RANDOM")) {
        const std::lock_guard lock(generatorLock);
        return rtl::Variant(double(generator() >> 11) * 0x1.0p-53);
    }
    if (Named(name, "VALIDINT") || Named(name, "VALIDFLOAT") || Named(name, "VALIDDATE")) {
        const TextArg text(params, 0);
        return LookingForStop(
            Script(),
            [&] {
                std::int32_t integer;
                double real;
                if (Named(name, "VALIDINT"))
                    return rtl::Variant(rtl::TryStrToInt(*text, integer));
                if (Named(name, "VALIDFLOAT"))
                    return rtl::Variant(rtl::TryStrToFloat(*text, real));
                return rtl::Variant(rtl::TryStrToDate(*text, real, rtl::DefaultFormatSettings()));
            },
            rtl::Variant(false));
    }
    if (Named(name, "CREATEOLEOBJECT")) {
        // A long identifier is read with looks for a stop.
        const TextArg text(params, 0);
        return LookingForStop(Script(), [&] { return rtl::CreateOleObject(*text); }, rtl::Variant::Null());
    }
    if (Named(name, "VARARRAYCREATE"))
        return CreateArray(Arg(params, 0), Integer(params, 1));
    // VarType.
    return rtl::Variant(std::int32_t(rtl::VarType(Arg(params, 0))));
}

}  // namespace script
