/*
 * Makes the INI classes usable from scripts by pairing declaration texts with C++ handlers. The
 * constructor registers the declarations together with two callbacks. A script's method call
 * arrives in CallMethod, which wraps it in a MemberCall and looks the handler up by class and
 * upper-case member name; a property read takes the same path through GetProperty. Handlers fetch
 * the object and the arguments from the MemberCall and answer a Variant. Declaration and handler
 * are joined by name alone, so a member added or renamed in one place must be changed in the other
 * as well.
 */
#include "report/script/sc_iinirtti.h"

#include "platform/rtl/Dates.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "report/script/Bindings.h"

#include <cstdint>
#include <string>

namespace script::sc_iinirtti {

namespace {

using namespace bindings;

// Declared on TMemIniFile and on TIniFile but not on their ancestor, and picked below by index. A
// new entry belongs at the end, with its index added to both class entries: inserting one earlier
// shifts what the existing indexes mean.
const char* const IniMembers[] = {"procedure WriteString(const Section, Ident, Value: String)",
                                  "function ReadString(const Section, Ident, Default: String): String;",
                                  "procedure ReadSectionValuesEx(const Section: String; Strings: TStrings)",
                                  "procedure DeleteKey(const Section, Ident: String)",
                                  "procedure ReadSection(const Section: String; Strings: TStrings)",
                                  "procedure ReadSections(Strings: TStrings)",
                                  "procedure ReadSectionValues(const Section: String; Strings: TStrings)",
                                  "procedure EraseSection(const Section: String)"};

// Each text needs a handler under the member's name in capitals: "procedure DeleteKey(...)" is
// served by "DELETEKEY". Clear, GetStrings and SetStrings stand only on TMemIniFile because their
// handlers ask for that concrete type.
const ClassEntry Classes[] = {
    {&CustomIniFileClass, "TObject",
     {Constructor("constructor Create(const FileName: String)"),
      Method("function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt"),
      Method("procedure WriteInteger(const Section, Ident: String; Value: LongInt)"),
      Method("function ReadBool(const Section, Ident: String; Default: Boolean): Boolean"),
      Method("procedure WriteBool(const Section, Ident: String; Value: Boolean)"),
      Method("function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime"),
      Method("procedure WriteDate(const Section, Name: String; Value: TDateTime)"),
      Method("function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime"),
      Method("procedure WriteDateTime(const Section, Name: String; Value: TDateTime)"),
      Method("function ReadFloat(const Section, Name: String; Default: Double): Double"),
      Method("procedure WriteFloat(const Section, Name: String; Value: Double)"),
      Method("function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime"),
      Method("procedure WriteTime(const Section, Name: String; Value: TDateTime);"),
      Method("function ReadBinaryStream(const Section, Name: String; Value: TStream): Integer"),
      Method("procedure WriteBinaryStream(const Section, Name: String; Value: TStream)"),
      Method("function SectionExists(const Section: String): Boolean"),
      Method("function ValueExists(const Section, Ident: String): Boolean"), ReadProperty("FileName", "String")}},
    {&MemIniFileClass, "TCustomIniFile",
     {Constructor("constructor Create(const FileName: String)"), Method(IniMembers[0]), Method(IniMembers[1]),
      Method(IniMembers[2]), Method(IniMembers[3]), Method(IniMembers[4]), Method(IniMembers[5]),
      Method(IniMembers[6]), Method(IniMembers[7]), Method("procedure Clear"),
      Method("procedure GetStrings(List: TStrings)"), Method("procedure SetStrings(List: TStrings)"),
      Method("procedure SaveIniFileToStream(oStream: TStream)"),
      Method("procedure LoadIniFileFromStream(oStream: TStream)")}},
    {&IniFileClass, "TCustomIniFile",
     {Method(IniMembers[0]), Method(IniMembers[1]), Method(IniMembers[2]), Method(IniMembers[3]),
      Method(IniMembers[4]), Method(IniMembers[5]), Method(IniMembers[6]), Method(IniMembers[7]),
      Method("procedure SaveIniFileToStream(oStream: TStream)"),
      Method("procedure LoadIniFileFromStream(oStream: TStream)")}},
};

// Takes the object as the common ancestor, so one handler can serve both kinds of INI. Handlers
// that depend on the kind test it with dynamic_cast or ask Self for TMemIniFile directly.
rtl::TCustomIniFile& Ini(const MemberCall& call)
{
    return call.Self<rtl::TCustomIniFile>();
}

// TIniFile has no constructor of its own: the inherited one makes the class the name gave.
rtl::Variant CustomCreate(const MemberCall& call)
{
    return Construct(call, [&](const classes::TClassInfo& cls) {
        // Only the exact class passes. Since this handler is filed under TCustomIniFile, a script
        // can also reach it by naming the ancestor itself, and that ends in CannotCreate.
        if (&cls != &IniFileClass())
            CannotCreate(cls);
        // Held as a pointer to the ancestor, the type by which Ini asks for the object later.
        // Nothing here deletes it: the new object is handed on to RecordMadeObject.
        rtl::TCustomIniFile* ini = new rtl::TIniFile(call.Text(0));
        return RecordMadeObject(ini, IniFileClass());
    });
}

rtl::Variant MemCreate(const MemberCall& call)
{
    // TMemIniFile declares its own constructor, so its creation is filed under its own name and
    // does not go through CustomCreate.
    return Construct(call, [&](const classes::TClassInfo& cls) {
        if (&cls != &MemIniFileClass())
            CannotCreate(cls);
        rtl::TCustomIniFile* ini = new rtl::TMemIniFile(call.Text(0));
        return RecordMadeObject(ini, MemIniFileClass());
    });
}

// A value that does not read as its type gives the default, as a missing one does.
template <class Parse>
rtl::Variant ReadTyped(const MemberCall& call, Parse parse)
{
    // With "" as the fallback, a missing key and a key with an empty value look alike, and both
    // give the caller's default. For a default of 1.5, the text "2" gives 2, while "abc" fails to
    // parse and gives 1.5.
    const std::string text = Ini(call).ReadString(call.Text(0), call.Text(1), "");
    double value = 0;
    if (!text.empty() && parse(text, value))
        return rtl::Variant(value);
    return rtl::Variant(call.Real(2));
}

rtl::Variant ReadFloat(const MemberCall& call)
{
    // Reads back what WRITEFLOAT stores with FloatToStr; neither side passes format settings
    // explicitly.
    return ReadTyped(call, [](const std::string& text, double& value) { return rtl::TryStrToFloat(text, value); });
}

rtl::Variant ReadDate(const MemberCall& call)
{
    // The text is read by the format settings in force now, not those at the time of writing. If
    // they changed in between, a stored date may fail to parse and give the default, or parse with
    // day and month exchanged.
    return ReadTyped(call, [](const std::string& text, double& value) {
        return rtl::TryStrToDate(text, value, rtl::DefaultFormatSettings());
    });
}

rtl::Variant ReadTime(const MemberCall& call)
{
    return ReadTyped(call, [](const std::string& text, double& value) {
        return rtl::TryStrToTime(text, value, rtl::DefaultFormatSettings());
    });
}

rtl::Variant ReadDateTime(const MemberCall& call)
{
    return ReadTyped(call, [](const std::string& text, double& value) {
        return rtl::TryStrToDateTime(text, value, rtl::DefaultFormatSettings());
    });
}

// The common end of the writers that convert their value to text themselves. Arguments 0 and 1
// must be the section and the key; argument 2 is left to the caller, which passes its converted
// form as text.
rtl::Variant WriteText(const MemberCall& call, const std::string& text)
{
    Ini(call).WriteString(call.Text(0), call.Text(1), text);
    return Nothing();
}

// The value's hexadecimal pairs as bytes at the stream's position; the pairs end at the first that is
// none. Answers the number of bytes written.
rtl::Variant ReadBinaryStream(const MemberCall& call)
{
    const std::string text = Ini(call).ReadString(call.Text(0), call.Text(1), "");
    rtl::TStream& stream = call.RequiredArg<rtl::TStream>(2);
    std::string bytes;
    // Steps by whole pairs, so a single digit left at the end is dropped: "4A6F" gives the bytes
    // 74 (4 * 16 + 10) and 111 (6 * 16 + 15), while "4A6" gives only 74.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = rtl::HexDigitValue(text[i]);
        const int low = rtl::HexDigitValue(text[i + 1]);
        // Bytes decoded before the bad pair are kept and still written; pairs after it are
        // ignored, so "4AZZ6F" yields one byte.
        if (high < 0 || low < 0)
            break;
        bytes.push_back(char(high * 16 + low));
    }
    // A missing key, an empty value or a bad first pair leaves the stream untouched.
    if (bytes.empty())
        return Int(0);
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    return Int(int(bytes.size()));
}

// The stream from its position to its end, as hexadecimal pairs.
rtl::Variant WriteBinaryStream(const MemberCall& call)
{
    rtl::TStream& stream = call.RequiredArg<rtl::TStream>(2);
    // A position beyond the end would make the difference negative, and the cast to size_t would
    // then ask for an enormous buffer; the lower bound turns that into an empty value.
    const std::int64_t count = std::max<std::int64_t>(0, stream.Size() - stream.Position());
    std::string bytes(size_t(count), '\0');
    // Read may deliver less than asked for. Cutting the buffer to what arrived keeps the unused
    // zero bytes out of the stored value: if 6 bytes are wanted and 5 come, 10 digits are written.
    bytes.resize(size_t(std::max<std::int64_t>(0, stream.Read(bytes.data(), count))));
    return WriteText(call, rtl::BinToHex(bytes));
}

// Gives the values without their names: a section with a=1 and b=2 adds "1" and "2". The
// "name=value" lines are gathered in a list of their own first, and the script's list is not
// cleared here, so its earlier entries stay.
rtl::Variant ReadSectionValuesEx(const MemberCall& call)
{
    rtl::TStrings& strings = call.RequiredArg<rtl::TStrings>(1);
    rtl::TStringList lines;
    Ini(call).ReadSectionValues(call.Text(0), lines);
    for (int i = 0; i < lines.Count(); ++i)
        strings.Add(lines.ValueFromIndex(i));
    return Nothing();
}

// The whole INI text: a file INI's file as it is, a memory INI's lines.
rtl::Variant SaveIniFileToStream(const MemberCall& call)
{
    // A null stream is accepted and makes the call do nothing, unlike the binary stream members,
    // which ask for theirs with RequiredArg.
    rtl::TStream* stream = call.ObjectArg<rtl::TStream>(0);
    if (!stream)
        return Nothing();
    rtl::TStringList lines;
    rtl::TCustomIniFile& ini = Ini(call);
    // A memory INI is taken from its lines, so changes not yet saved to its file are included. For
    // a file INI whose file does not exist, the list stays empty and is still saved to the stream.
    if (auto* memory = dynamic_cast<rtl::TMemIniFile*>(&ini))
        memory->GetStrings(lines);
    else if (rtl::FileExists(ini.FileName()))
        lines.LoadFromFile(ini.FileName());
    lines.SaveToStream(*stream);
    return Nothing();
}

rtl::Variant LoadIniFileFromStream(const MemberCall& call)
{
    rtl::TStream* stream = call.ObjectArg<rtl::TStream>(0);
    if (!stream)
        return Nothing();
    rtl::TStringList lines;
    lines.LoadFromStream(*stream);
    rtl::TCustomIniFile& ini = Ini(call);
    // A memory INI takes the new lines without its file being written here; for a file INI the
    // file itself is overwritten at once.
    if (auto* memory = dynamic_cast<rtl::TMemIniFile*>(&ini))
        memory->SetStrings(lines);
    else
        lines.SaveToFile(ini.FileName());
    return Nothing();
}

rtl::TStrings& Strings(const MemberCall& call, int index)
{
    return call.RequiredArg<rtl::TStrings>(index);
}

// Integers and booleans go straight to the INI object's own typed methods, whereas dates, times
// and floats are converted to text in this module. The table is built on first use and then shared
// by every module instance.
const MemberTable& Calls()
{
    static const MemberTable table{
        {"TCustomIniFile", "CREATE", CustomCreate},
        {"TCustomIniFile", "READINTEGER",
         [](const MemberCall& c) { return Int(Ini(c).ReadInteger(c.Text(0), c.Text(1), c.Int(2))); }},
        {"TCustomIniFile", "WRITEINTEGER",
         [](const MemberCall& c) { Ini(c).WriteInteger(c.Text(0), c.Text(1), c.Int(2)); return Nothing(); }},
        {"TCustomIniFile", "READBOOL",
         [](const MemberCall& c) { return rtl::Variant(Ini(c).ReadBool(c.Text(0), c.Text(1), c.Bool(2))); }},
        {"TCustomIniFile", "WRITEBOOL",
         [](const MemberCall& c) { Ini(c).WriteBool(c.Text(0), c.Text(1), c.Bool(2)); return Nothing(); }},
        {"TCustomIniFile", "READDATE", ReadDate},
        {"TCustomIniFile", "WRITEDATE", [](const MemberCall& c) { return WriteText(c, rtl::DateToStr(c.Real(2))); }},
        {"TCustomIniFile", "READDATETIME", ReadDateTime},
        {"TCustomIniFile", "WRITEDATETIME",
         [](const MemberCall& c) { return WriteText(c, rtl::DateTimeToStr(c.Real(2))); }},
        {"TCustomIniFile", "READFLOAT", ReadFloat},
        {"TCustomIniFile", "WRITEFLOAT", [](const MemberCall& c) { return WriteText(c, rtl::FloatToStr(c.Real(2))); }},
        {"TCustomIniFile", "READTIME", ReadTime},
        {"TCustomIniFile", "WRITETIME", [](const MemberCall& c) { return WriteText(c, rtl::TimeToStr(c.Real(2))); }},
        {"TCustomIniFile", "READBINARYSTREAM", ReadBinaryStream},
        {"TCustomIniFile", "WRITEBINARYSTREAM", WriteBinaryStream},
        {"TCustomIniFile", "SECTIONEXISTS", [](const MemberCall& c) { return rtl::Variant(Ini(c).SectionExists(c.Text(0))); }},
        {"TCustomIniFile", "VALUEEXISTS",
         [](const MemberCall& c) { return rtl::Variant(Ini(c).ValueExists(c.Text(0), c.Text(1))); }},
        {"TMemIniFile", "CREATE", MemCreate},
        {"TMemIniFile", "CLEAR", [](const MemberCall& c) { c.Self<rtl::TMemIniFile>().Clear(); return Nothing(); }},
        {"TMemIniFile", "GETSTRINGS",
         [](const MemberCall& c) { c.Self<rtl::TMemIniFile>().GetStrings(Strings(c, 0)); return Nothing(); }},
        {"TMemIniFile", "SETSTRINGS",
         [](const MemberCall& c) { c.Self<rtl::TMemIniFile>().SetStrings(Strings(c, 0)); return Nothing(); }},
    };
    return table;
}

// The members TMemIniFile and TIniFile each declare.
const MemberTable& SharedCalls()
{
    // Filed under TCustomIniFile although that class does not declare these members to scripts,
    // because CallMethod looks them up with CustomIniFileClass. An entry added under TMemIniFile
    // or TIniFile would not be found by that lookup.
    static const MemberTable table{
        {"TCustomIniFile", "WRITESTRING",
         [](const MemberCall& c) { Ini(c).WriteString(c.Text(0), c.Text(1), c.Text(2)); return Nothing(); }},
        {"TCustomIniFile", "READSTRING",
         [](const MemberCall& c) { return rtl::Variant(Ini(c).ReadString(c.Text(0), c.Text(1), c.Text(2))); }},
        {"TCustomIniFile", "READSECTIONVALUESEX", ReadSectionValuesEx},
        {"TCustomIniFile", "DELETEKEY", [](const MemberCall& c) { Ini(c).DeleteKey(c.Text(0), c.Text(1)); return Nothing(); }},
        {"TCustomIniFile", "READSECTION",
         [](const MemberCall& c) { Ini(c).ReadSection(c.Text(0), Strings(c, 1)); return Nothing(); }},
        {"TCustomIniFile", "READSECTIONS", [](const MemberCall& c) { Ini(c).ReadSections(Strings(c, 0)); return Nothing(); }},
        {"TCustomIniFile", "READSECTIONVALUES",
         [](const MemberCall& c) { Ini(c).ReadSectionValues(c.Text(0), Strings(c, 1)); return Nothing(); }},
        {"TCustomIniFile", "ERASESECTION", [](const MemberCall& c) { Ini(c).EraseSection(c.Text(0)); return Nothing(); }},
        {"TCustomIniFile", "SAVEINIFILETOSTREAM", SaveIniFileToStream},
        {"TCustomIniFile", "LOADINIFILEFROMSTREAM", LoadIniFileFromStream},
    };
    return table;
}

// Handlers here may use only the object: GetProperty builds their MemberCall without a caller, so
// there are no arguments to fetch.
const MemberTable& Reads()
{
    static const MemberTable table{
        {"TCustomIniFile", "FILENAME", [](const MemberCall& c) { return rtl::Variant(Ini(c).FileName()); }},
    };
    return table;
}

}  // namespace

// Both callbacks are bound to this object, so it must live as long as the script can still call
// them.
TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script)
{
    // FileName is read-only: no property of the module is written.
    AddClasses(script, Classes,
               {rtl::MethodOf<&TFunctions::CallMethod>(this), rtl::MethodOf<&TFunctions::GetProperty>(this), nullptr});
}

rtl::Variant TFunctions::CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                                    const std::string& name, TscMethodHelper& caller)
{
    // The shared table has to be asked first, as Calls has no entries for its members. ReadString
    // on a TIniFile is held there and runs as a TCustomIniFile member; Clear on a TMemIniFile is
    // not, and falls through to Calls with its class unchanged.
    const MemberCall call(*this, instance, &caller, nullptr);
    // The members both INI classes declare alike run as one.
    if ((classType == &MemIniFileClass() || classType == &IniFileClass())
        && SharedCalls().Holds(&CustomIniFileClass(), name))
        return SharedCalls().Dispatch(&CustomIniFileClass(), name, call);
    return Calls().Dispatch(classType, name, call);
}

rtl::Variant TFunctions::GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                                     const std::string& name)
{
    return Reads().Dispatch(classType, name, MemberCall(*this, instance, nullptr, nullptr));
}

}  // namespace script::sc_iinirtti
