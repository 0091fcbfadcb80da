// Compiled programs that reach host objects: properties, methods, default properties, constructors,
// late binding through Variants, with and is; and units given by the host.

#include "platform/classes/Component.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"
#include "tests/report/script/RunFixture.h"
#include "tests/report/script/TestHosts.h"
#include "tests/support/ScriptHost.h"

#include <map>

namespace scripttest {
namespace {

const char* const Hosted = "ZododuVudizu";

// The object the scripts reach as "Host", with the classes that describe it.
class HostModule : public script::TscRTTIModule {
public:
    HostModule(script::TscScript& script, THost& host) : TscRTTIModule(script)
    {
        const auto call = rtl::MethodOf<&HostModule::Call>(this);
        // TComponent and its constructor come from the library's classes module.
        script::TscClassVariable* hostClass = script.AddClass(THost::StaticClass(), "TComponent");
        hostClass->AddPublishedProperties(THost::StaticClass());
        hostClass->AddMethod("function Twice(x: Integer): Integer", call);
        hostClass->AddDefaultProperty("Item", "Integer", "Variant", call);
        script.AddObject("Host", &host);
        // Answers the text of the expression it is given.
        script.AddMethod("macrofunction SourceOf(Expr: Variant): String", call);
    }

private:
    rtl::Variant Call(const script::TscInstance&, const classes::TClassInfo*, const std::string& name,
                      rtl::Variant& args)
    {
        if (name == "SOURCEOF")
            return args.GetElement({0});
        if (name == "TWICE")
            return args.GetElement({0}) * rtl::Variant(2);
        if (name == "ITEM.GET")
            return items[args.GetElement({0}).ToInteger()];
        if (name == "ITEM.SET")
            items[args.GetElement({0}).ToInteger()] = args.GetElement({1});
        return rtl::Variant::Null();
    }

    std::map<int, rtl::Variant> items;
};

// Units by name, as a host keeps them: as source text, or already parsed into XML programs.
struct Units {
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> programs;
    void Get(script::TscScript*, const std::string& name, std::string& text) { text = texts[name]; }
    void GetProgram(script::TscScript*, const std::string& name, std::string& text) { text = programs[name]; }
};

class HostRun : public RunTest {
protected:
    void RegisterModules() override
    {
        script::RegisterRTTIModule(script::mrReport,
                                   [this](script::TscScript& s) { return std::make_unique<HostModule>(s, host); });
    }
    void TearDown() override
    {
        RunTest::TearDown();
    }

    THost host{nullptr};
};

TEST_F(HostRun, ProgramsUseTheHostsMembers)
{
    host.caption = "late";
    ExpectRuns(Hosted, {
        {"var s: String; begin Host.Ratio := 2.5; s := Host.Caption + '!' end.", "s", "late!"},
        {"var r: Integer; begin r := Host.Twice(21) end.", "r", "42"},
        {"var r: Variant; begin Host[3] := 'x'; r := Host[3] + Host.Item[3] end.", "r", "xx"},
        {"var h: THost; r: Integer; begin h := THost.Create(Host); h.Count := 5; r := h.Count end.", "r", "5"},
        // Bound when first used, to the class of the object the Variant holds then.
        {"var v: Variant; r: String; begin v := Host; r := v.Caption end.", "r", "late"},
        {"var r: Boolean; begin r := Host is TComponent end.", "r", "True"},
        {"var r: Boolean; begin r := Host is THost end.", "r", "True"},
    });
    EXPECT_EQ(host.ratio, 2.5);
    EXPECT_EQ(host.ComponentCount(), 1);

    ASSERT_TRUE(Compile(Hosted, "begin with Host do Caption := 'set in with' end."));
    script->Execute();
    EXPECT_EQ(host.caption, "set in with");
}

TEST_F(HostRun, PathsThatCannotBeBuiltNameTheirFault)
{
    ExpectCompileErrors(Hosted, {
        {"var c: TComponent; begin c[1] := 1 end.", "Class TComponent does not have a default property at 1:28"},
        {"var r: Variant; begin r := Host.Item.Caption end.", "Index required at 1:45"},
        {"var i: Integer; begin with i do ; end.", "Class type required at 1:28"},
        {"var s: String; begin s := @a.b end.", "Variable required at 1:28"},
        {"var b: THost; begin b.Foo := 1 end.", "Undeclared identifier: 'Foo' at 1:26"},
        {"var r: Integer; begin r := Host.Twice end.", "Not enough actual parameters at 1:38"},
    });
    script->SetLateClassBinding(true);
    EXPECT_TRUE(Compile(Hosted, "var b: THost; begin b.Foo := 1 end.")) << script->ErrorText();
}

TEST_F(HostRun, UnitsComeFromTheHost)
{
    Units units;
    units.texts["calc"] = "var UnitValue: Integer; begin UnitValue := 5 end.";
    units.texts["broken"] = "var s: String;\r\nbegin s := 1 end.";
    script->OnGetUnit = script::TscGetUnitEvent::Of<&Units::Get>(&units);
    ExpectRuns(Hosted, {
        {"uses 'calc'; var r: Integer; begin r := UnitValue * 2 end.", "r", "10"},
    });
    EXPECT_EQ(CompileError(Hosted, "uses 'broken'; begin end."), "Incompatible types: 'String', 'Integer' at 2:7");
    EXPECT_EQ(script->ErrorUnitName(), "broken");

    // A unit the host keeps parsed is built from its XML program, whatever its source gives.
    testsupport::ScriptHost parsing;
    script::TscILParser parser(parsing);
    parser.SelectLanguage(Hosted);
    ASSERT_TRUE(parser.ParseSource("var Parsed: Integer; begin Parsed := 7 end."));
    units.programs["parsed"] = testsupport::SavedText(parser.ProgramDocument());
    script->OnGetILUnit = script::TscGetUnitEvent::Of<&Units::GetProgram>(&units);
    ExpectRuns(Hosted, {
        {"uses 'parsed'; var r: Integer; begin r := Parsed + 1 end.", "r", "8"},
    });
}

TEST_F(HostRun, ExpressionsOfUnitsKeepTheirSourceText)
{
    Units units;
    // The expressions stand at places where the other texts hold something else, so text taken from
    // the wrong source shows.
    units.texts["inner"] = "var InnerText: String;\r\nbegin\r\n  InnerText := SourceOf(Length('inner') * 3)\r\nend.";
    units.texts["outer"] = "uses 'inner';\r\nvar OuterText: String;\r\nbegin OuterText := SourceOf(  2 +   40  ) end.";
    script->OnGetUnit = script::TscGetUnitEvent::Of<&Units::Get>(&units);
    ExpectRuns(Hosted, {
        {"var r: String; begin r := SourceOf(1 + 2 * 3) end.", "r", "1 + 2 * 3"},
        {"uses 'outer';\r\nvar r: String;\r\nbegin r := SourceOf(Host.Twice(4)) + '|' + OuterText + '|' + InnerText end.",
         "r", "Host.Twice(4)|2 +   40|Length('inner') * 3"},
    });
}

}  // namespace
}  // namespace scripttest
