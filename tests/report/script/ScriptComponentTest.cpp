/*
 * Tests the script object directly, mostly with items and statements built by hand rather than
 * compiled text. The fixture gives each test one script, and tests that need nesting hang local
 * scripts below it with SetParentScript. Adding an item, looking it up and setting a variable
 * start at one script and climb through its parents, and line events climb the same way to reach a
 * handler. Other tests cover modules and owners, the flags that stop a run, the record of code
 * lines, compiling, published properties, and tables of many thousand names.
 */
#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/report/script/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::AddProcedure;
using scripttest::AddStatement;
using scripttest::RaisedMessage;
using scripttest::RuntimeTest;

class ScriptComponentTest : public RuntimeTest {
protected:
    // Made with the fixture object, so it is constructed before SetUp starts the library and
    // destroyed after TearDown has finalized it. Inside the tests this member hides the namespace
    // of the same name in ordinary expressions.
    TscScript script{nullptr};
};

// A binding module that notes its making and adds one constant named after its rank.
std::vector<int> modulesMade;

// The maker runs when a script takes the modules in, not at registration, so rank is captured by
// value. Each module leaves two entries in the script's table: its constant and the module itself.
// The notes go to a list shared by the whole file, which a test has to clear before it counts
// them.
void RegisterNotingModule(int rank)
{
    RegisterRTTIModule(rank, [rank](TscScript& script) {
        modulesMade.push_back(rank);
        script.AddConst("Module" + std::to_string(rank), "", rank);
        return std::make_unique<TscRTTIModule>(script);
    });
}

// Lists the table in its own order. An entry that is not a variable appears as "(module)", so
// comparing two lists also notices a module that came or went.
std::vector<std::string> Names(const TscScript& script)
{
    std::vector<std::string> names;
    for (int i = 0; i < script.Count(); ++i) {
        auto* item = dynamic_cast<TscCustomVariable*>(script.Items(i));
        names.push_back(item ? item->Name() : "(module)");
    }
    return names;
}

TEST_F(ScriptComponentTest, ItemsAlreadyFoundUpTheParentsAreReturnedUnchanged)
{
    TscScript child(nullptr);
    // The child stays empty throughout: each Add call on it finds the name in the parent, whatever
    // its case, and answers the parent's item. The value or type passed with the call is dropped,
    // so Limit stays 10 although 20 was offered.
    child.SetParentScript(&script);
    TscCustomVariable* constant = script.AddConst("Limit", "", 10);
    TscCustomVariable* variable = script.AddVariable("Count", "", 1);
    TscCustomVariable* type = script.AddType("Whole", fvtInt);
    EXPECT_EQ(child.AddConst("LIMIT", "", 20), constant);
    EXPECT_EQ(child.AddVariable("count", "", 2), variable);
    EXPECT_EQ(child.AddType("whole", fvtString), type);
    EXPECT_EQ(child.Count(), 0);
    EXPECT_TRUE(constant->EvaluateValue() == rtl::Variant(10));
    EXPECT_TRUE(variable->EvaluateValue() == rtl::Variant(1));
    EXPECT_EQ(type->Type(), fvtInt);
    // A constant ignores assignments.
    constant->AssignValue(11);
    EXPECT_TRUE(constant->EvaluateValue() == rtl::Variant(10));
}

TEST_F(ScriptComponentTest, LookupFindsTheNewestOfANameThroughThreeLevels)
{
    TscScript middle(nullptr), inner(nullptr);
    middle.SetParentScript(&script);
    inner.SetParentScript(&middle);
    // AddItem puts the item into the given table without looking for the name first, unlike
    // AddVariable. That is how one script can hold both "Y" and "y", and how middle can have an X
    // although its parent has one.
    auto add = [](TscScript& s, const std::string& name) {
        return s.AddItem(name, std::make_unique<TscVariable>(name, fvtVariant, ""));
    };
    TscCustomVariable* outerX = add(script, "x");
    TscCustomVariable* outerY = add(script, "Y");
    TscCustomVariable* newerY = add(script, "y");
    TscCustomVariable* middleX = add(middle, "X");
    TscCustomVariable* innerZ = add(inner, "z");
    TscCustomVariable* newestZ = add(inner, "Z");

    EXPECT_EQ(inner.FindLocal("x"), nullptr);
    // The search climbs one level at a time and stops at the first hit: inner has no x, so
    // middle's X answers and hides the one in the outermost script.
    EXPECT_EQ(inner.Find("x"), middleX);
    EXPECT_EQ(middle.Find("X"), middleX);
    EXPECT_EQ(script.Find("X"), outerX);
    EXPECT_EQ(inner.Find("y"), newerY);
    EXPECT_EQ(inner.FindLocal("z"), newestZ);
    EXPECT_EQ(script.Find("z"), nullptr);
    // Taking the newest out uncovers the older one.
    script.Remove(newerY);
    EXPECT_EQ(inner.Find("Y"), outerY);
    // Remove takes the item out of the table but does not destroy it, so the test deletes it once
    // the lookup has shown the older item.
    delete newerY;
    inner.Remove(newestZ);
    EXPECT_EQ(inner.Find("Z"), innerZ);
    delete newestZ;
}

TEST_F(ScriptComponentTest, ModulesAreMadeInRankOrderOnce)
{
    // The number of items the library brings by itself. It must be counted before the test modules
    // are registered, because registration is not tied to one script and a later plain script
    // would take them in too.
    int systemItems = 0;
    {
        // The qualified name still means the namespace here, since a name before :: is looked up
        // without regard to variables such as the fixture's member.
        script::TscScript plain(nullptr);
        plain.AddRTTI();
        systemItems = plain.Count();
    }
    modulesMade.clear();
    for (int rank : {5, 0, 3})
        RegisterNotingModule(rank);
    script.AddRTTI();
    // The second call must make nothing, or the list would hold each rank twice. The ranks were
    // registered as 5, 0, 3, so the expected 0, 3, 5 also shows that sorting happens when the
    // modules are made.
    script.AddRTTI();
    EXPECT_EQ(modulesMade, (std::vector<int>{0, 3, 5}));
    EXPECT_TRUE(script.ModulesAdded());

    // What Clear has to preserve. The variable, procedure, statement, code line and error text
    // added next must all go, while the modules and their constants stay in the same order.
    const std::vector<std::string> withModules = Names(script);
    script.AddVariable("Mine", "", 1);
    AddProcedure(script, "Proc");
    AddStatement(script.MainBlock(), [] {});
    script.AddCodeLine("", "1:1");
    script.SetErrorText("Undeclared identifier: 'q'");
    script.Clear();
    EXPECT_EQ(Names(script), withModules);
    EXPECT_EQ(script.MainBlock().Count(), 0);
    EXPECT_EQ(script.CodeLines().Count(), 0);
    EXPECT_EQ(script.ErrorText(), "");
    // The system module and the three test modules, with their three constants.
    EXPECT_EQ(script.Count(), systemItems + 6);
    EXPECT_TRUE(script.Find("Module3")->EvaluateValue() == rtl::Variant(3));

    script.RemoveRTTI();
    EXPECT_EQ(script.Count(), 0);
    EXPECT_FALSE(script.ModulesAdded());
}

TEST_F(ScriptComponentTest, AFailingModuleLeavesNoVocabulary)
{
    // Rank 1 is made first and has already added its constant when rank 2 throws. AddRTTI must
    // take that back, reset the current owner and still let the exception through.
    RegisterNotingModule(1);
    RegisterRTTIModule(2, [](TscScript&) -> std::unique_ptr<TscRTTIModule> { throw rtl::Exception("no module"); });
    EXPECT_EQ(RaisedMessage([&] { script.AddRTTI(); }), "no module");
    EXPECT_EQ(script.Count(), 0);
    EXPECT_FALSE(script.ModulesAdded());
    EXPECT_EQ(script.CurrentOwner(), nullptr);
}

TEST_F(ScriptComponentTest, ClearItemsRemovesOneOwnersAdditions)
{
    // An owner is just an address used as a tag, so the address of an int will do. Items added
    // while it is current belong to it; "Before" was added earlier and survives.
    int host = 0;
    script.AddVariable("Before", "", 1);
    script.SetCurrentOwner(&host);
    script.AddVariable("Mine", "", 1);
    script.AddConst("MyConst", "", 2);
    script.SetCurrentOwner(nullptr);
    AddStatement(script.MainBlock(), [] {});
    script.ClearItems(&host);
    EXPECT_EQ(Names(script), std::vector<std::string>{"Before"});
    // The statement was added after the owner was reset, yet it goes too: ClearItems empties the
    // main block whichever owner is named.
    EXPECT_EQ(script.MainBlock().Count(), 0);
}

TEST_F(ScriptComponentTest, SetVariableAssignsOrAddsAVariant)
{
    TscScript child(nullptr);
    child.SetParentScript(&script);
    TscCustomVariable* count = script.AddVariable("Count", "", 1);
    // A name found up the parents is assigned where it lives. One found nowhere, like
    // ExceptionMessage below, becomes a new Variant in the script that was asked, not in its
    // parent.
    child.SetVariable("COUNT", 2);
    EXPECT_TRUE(count->EvaluateValue() == rtl::Variant(2));
    child.SetVariable("ExceptionMessage", "boom");
    TscCustomVariable* added = child.FindLocal("ExceptionMessage");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->TypeName(), "Variant");
    EXPECT_TRUE(added->EvaluateValue() == rtl::Variant("boom"));
    script.AddConst("Fixed", "", 1);
    // The constant is found in the parent and ignores the assignment without raising an error.
    child.SetVariable("Fixed", 2);
    EXPECT_TRUE(script.Find("Fixed")->EvaluateValue() == rtl::Variant(1));
}

TEST_F(ScriptComponentTest, EnumerationsAndSets)
{
    // Commas and blanks both separate names. Enumeration values count from 0, so shBlue is 2,
    // while set elements are powers of two: fsBold 1, fsItalic 2, fsUnderline 4.
    script.AddEnum("TShade", "shRed, shGreen shBlue");
    script.AddEnumSet("TStyles", "fsBold,fsItalic,fsUnderline");
    EXPECT_EQ(script.Find("TShade")->Type(), fvtEnum);
    EXPECT_TRUE(script.Find("shBlue")->EvaluateValue() == rtl::Variant(2));
    EXPECT_TRUE(script.Find("fsUnderline")->EvaluateValue() == rtl::Variant(4));
    EXPECT_TRUE(script.Find("shGreen")->ReadOnly());
    EXPECT_EQ(script.Find("fsItalic")->TypeText(), "TStyles");

    // A set of seventy elements keeps each of them, the last ones past an integer's bits.
    std::string names;
    for (int i = 0; i < 70; ++i)
        names += "e" + std::to_string(i) + ",";
    script.AddEnumSet("TWide", names);
    // Element n is worth 2 to the power n. Up to e62 that fits a signed 64-bit integer; from e63
    // on the value is a floating-point number, which holds a power of two exactly, so comparing
    // with == is sound.
    EXPECT_TRUE(script.Find("e62")->EvaluateValue() == rtl::Variant(std::int64_t(1) << 62));
    EXPECT_TRUE(script.Find("e63")->EvaluateValue() == rtl::Variant(9223372036854775808.0));
    EXPECT_TRUE(script.Find("e69")->EvaluateValue() == rtl::Variant(590295810358705651712.0));
}

TEST_F(ScriptComponentTest, AClassNameAlreadyFoundAddsNothing)
{
    // Naming TPersistent as the ancestor does not add an item for it: the variable of that name
    // can still be added below, and the final count of 2 is TComponent and that variable.
    EXPECT_NE(script.AddClass(classes::TComponent::StaticClass(), "TPersistent"), nullptr);
    EXPECT_EQ(script.AddClass(classes::TComponent::StaticClass(), ""), nullptr);
    script.AddVariable("TPersistent", "", 0);
    // Any item of that name blocks the class, even a plain variable.
    EXPECT_EQ(script.AddClass(classes::TPersistent::StaticClass(), ""), nullptr);
    EXPECT_EQ(script.Count(), 2);
}

TEST_F(ScriptComponentTest, ExecuteRunsTheMainBlockAndClearsItsFlags)
{
    script.Execute();
    EXPECT_FALSE(script.ScriptBusy());
    EXPECT_TRUE(script.IsMain());

    std::vector<int> ran;
    AddStatement(script.MainBlock(), [&] {
        ran.push_back(1);
        EXPECT_TRUE(script.ScriptBusy());
    });
    AddStatement(script.MainBlock(), [&] {
        // The third statement must not run after this. The flag lasts only for the run, so it is
        // down again once Execute returns.
        ran.push_back(2);
        script.SetExitPending(true);
    });
    AddStatement(script.MainBlock(), [&] { ran.push_back(3); });
    script.Execute();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(script.ExitPending());
    EXPECT_FALSE(script.ScriptBusy());

    // Also when an exception leaves the block.
    script.MainBlock().Clear();
    // The old statements had to go first, since the one that sets the exit flag would end the
    // block before this one is reached. Both ways of leaving, the stop request and the exception,
    // meet here, and the flags must still be cleared.
    AddStatement(script.MainBlock(), [&] {
        script.Terminate();
        throw rtl::EConvertError("bad");
    });
    EXPECT_THROW(script.Execute(), rtl::EConvertError);
    EXPECT_FALSE(script.ExitPending());
    EXPECT_FALSE(script.TerminateRequested());
    EXPECT_FALSE(script.ScriptBusy());
}

TEST_F(ScriptComponentTest, BlocksStopOnBreakAndContinue)
{
    // Runs the same block once for each flag, through a pointer to its setter. The block is
    // executed by itself with no loop around it to take the flag, and both rounds share one
    // script, so the test lowers the flag at the end of each round.
    for (auto flag : {&TscScript::SetBreakPending, &TscScript::SetContinuePending}) {
        std::vector<int> ran;
        TscStatement block(&script, "", "");
        AddStatement(block, [&] { ran.push_back(1); });
        AddStatement(block, [&, flag] { (script.*flag)(true); });
        AddStatement(block, [&] { ran.push_back(3); });
        block.Execute();
        EXPECT_EQ(ran, std::vector<int>{1});
        (script.*flag)(false);
    }
}

TEST_F(ScriptComponentTest, RunLineTellsTheNearestHandler)
{
    struct Listener {
        std::vector<std::string> lines;
        TscScript* sender = nullptr;
        void RunLine(TscScript* s, const std::string& unit, const std::string& pos)
        {
            sender = s;
            lines.push_back(unit + "@" + pos);
        }
    } outer, inner;
    TscScript middle(nullptr), child(nullptr);
    middle.SetParentScript(&script);
    child.SetParentScript(&middle);
    script.SetOnRunLine(rtl::MethodOf<&Listener::RunLine>(&outer));
    AddStatement(child.MainBlock(), [] {}, "3:5", "Unit1");
    child.MainBlock().Execute();
    EXPECT_EQ(outer.lines, std::vector<std::string>{"Unit1@3:5"});
    // The sender is the program whose statement runs, not the script that holds the handler.
    EXPECT_EQ(outer.sender, &child);
    middle.SetOnRunLine(rtl::MethodOf<&Listener::RunLine>(&inner));
    child.MainBlock().Execute();
    EXPECT_EQ(outer.lines.size(), 1u);
    EXPECT_EQ(inner.lines, std::vector<std::string>{"Unit1@3:5"});

    // A handler that goes while the block runs hears no statement after it: the next one reaches
    // the handler above.
    AddStatement(child.MainBlock(), [&] { middle.SetOnRunLine(nullptr); }, "4:1", "Unit1");
    AddStatement(child.MainBlock(), [] {}, "5:1", "Unit1");
    outer.lines.clear();
    inner.lines.clear();
    child.MainBlock().Execute();
    // A statement reports its line before its body runs, so inner still hears 4:1, the statement
    // that unhooks it. The handler is looked up again for 5:1, which then goes to outer.
    EXPECT_EQ(inner.lines, (std::vector<std::string>{"Unit1@3:5", "Unit1@4:1"}));
    EXPECT_EQ(outer.lines, std::vector<std::string>{"Unit1@5:1"});

    // A program given another parent is heard by that parent's handler alone, and by none while
    // the new parent has none.
    TscScript other(nullptr);
    child.SetParentScript(&other);
    outer.lines.clear();
    child.MainBlock().Execute();
    EXPECT_TRUE(outer.lines.empty());
    other.SetOnRunLine(rtl::MethodOf<&Listener::RunLine>(&inner));
    inner.lines.clear();
    child.MainBlock().Execute();
    // The second statement still clears middle's handler, but middle is no longer above child, so
    // all three lines arrive.
    EXPECT_EQ(inner.lines, (std::vector<std::string>{"Unit1@3:5", "Unit1@4:1", "Unit1@5:1"}));
    EXPECT_TRUE(outer.lines.empty());
    // The local other is declared after child and so is destroyed before it; child lets go of that
    // parent first.
    child.SetParentScript(nullptr);
}

TEST_F(ScriptComponentTest, CodeLinesRecordEachLineOnce)
{
    // Only the line number before the colon counts, so 3:14 adds nothing after 3:1. Numbers keep
    // the order in which they were first seen, each followed by a comma, under the unit's name,
    // which is empty for the main program.
    for (const char* pos : {"3:1", "5:9", "3:14"})
        script.AddCodeLine("", pos);
    script.AddCodeLine("U", "2:1");
    script.AddCodeLine("U", "12:1");
    EXPECT_EQ(script.CodeLines().Text(), "=3,5,\r\nU=2,12,\r\n");
}

// A with clause and a case selector standing on their own lines are lines that hold a statement.
TEST_F(ScriptComponentTest, CompiledLinesOfWithClausesAndCaseSelectorsAreRecorded)
{
    script.AddRTTI();
    script.Lines().SetText("var x: Integer; l: TStringList;\r\nbegin\r\n  case x of\r\n    1:\r\n      x := 2\r\n  end;\r\n"
                           "  with l do\r\n    Clear\r\nend.");
    ASSERT_TRUE(script.Compile()) << script.ErrorText();
    EXPECT_EQ(script.CodeLines().Text(), "=3,4,5,7,8,\r\n");
}

// Recording a statement's line takes the same time however many lines came before: a program of a
// hundred thousand lines whose recording rescanned the list would take hours here.
TEST_F(ScriptComponentTest, CodeLinesOfALongProgramRecordEachLineOnce)
{
    constexpr int Lines = 100000;
    std::string mainLines;
    std::string unitLines;
    for (int line = 1; line <= Lines; ++line) {
        const std::string number = std::to_string(line);
        const std::string backwards = std::to_string(Lines + 1 - line);
        script.AddCodeLine("", number + ":1");
        script.AddCodeLine("U", backwards + ":3");
        script.AddCodeLine("", number + ":9");
        mainLines += number + ",";
        unitLines += backwards + ",";
    }
    // The first line recorded for U, repeated after all the others: a check against just the
    // latest entry would add it twice.
    script.AddCodeLine("U", std::to_string(Lines) + ":7");
    EXPECT_EQ(script.CodeLines().Text(), "=" + mainLines + "\r\nU=" + unitLines + "\r\n");

    // A line recorded after the list was read shows in the next reading.
    script.AddCodeLine("V", "4:1");
    EXPECT_EQ(script.CodeLines().Count(), 3);
    EXPECT_EQ(script.CodeLines().Strings(2), "V=4,");
    // The recorded lines go with the items, as they do in Clear.
    script.ClearItems(nullptr);
    EXPECT_EQ(script.CodeLines().Count(), 0);
}

TEST_F(ScriptComponentTest, CompileParsesTheLinesInTheChosenLanguage)
{
    script.AddRTTI();
    script.Lines().SetText("var x: Integer;\r\nbegin\r\n  x := 1\r\nend.");
    EXPECT_TRUE(script.Compile());
    EXPECT_EQ(script.ErrorText(), "");
    EXPECT_EQ(script.MainBlock().Count(), 1);
    script.Clear();

    // After x the parser wants the statement to end, so the error stands at the = sign in column
    // 9. Clear has removed the earlier x, but the syntax error is what gets reported.
    script.Lines().SetText("begin x = 1 end.");
    EXPECT_FALSE(script.Compile());
    EXPECT_EQ(script.ErrorText(), "';' expected");
    EXPECT_EQ(script.ErrorPlace(), "1:9");

    // An unknown language is accepted when set and raises an exception at Compile, instead of the
    // false that an error in the text gives.
    script.SetSyntaxType("NoSuchLanguage");
    EXPECT_EQ(RaisedMessage([&] { script.Compile(); }), "Language 'NoSuchLanguage' not found");
}

TEST_F(ScriptComponentTest, PublishedPropertiesAreInTheReflectionTable)
{
    script.Lines().Add("begin end.");
    EXPECT_TRUE(classes::GetPropValue(script, "SyntaxType") == rtl::Variant("ZododuVudizu"));
    classes::SetPropValue(script, "SyntaxType", "JScript");
    EXPECT_EQ(script.SyntaxType(), "JScript");
    const classes::TPropInfo* lines = script.ClassType().FindProperty("Lines");
    ASSERT_NE(lines, nullptr);
    // The property hands out the script's own list, not a copy, so the addresses must be equal.
    EXPECT_EQ(classes::GetStringsProp(script, *lines), &script.Lines());
    for (const char* event : {"OnGetILUnit", "OnGetUnit", "OnRunLine", "OnGetVarValue"}) {
        const classes::TPropInfo* prop = script.ClassType().FindProperty(event);
        ASSERT_NE(prop, nullptr) << event;
        EXPECT_EQ(prop->Kind(), classes::TTypeKind::Method);
    }
}

TEST_F(ScriptComponentTest, TheNewestOfANameStaysFirstAsTheTableGrows)
{
    auto add = [&](const std::string& name) {
        return script.AddItem(name, std::make_unique<TscVariable>(name, fvtInt, ""));
    };
    // Three names that differ only in case, with 3000 others added between one and the next, so
    // the order among equals has to survive the table's growth.
    TscCustomVariable* oldest = add("dup");
    for (int i = 0; i < 3000; ++i)
        add("n" + std::to_string(i));
    TscCustomVariable* middle = add("Dup");
    EXPECT_EQ(script.FindLocal("DUP"), middle);
    for (int i = 3000; i < 6000; ++i)
        add("n" + std::to_string(i));
    TscCustomVariable* newest = add("DUP");
    EXPECT_EQ(script.FindLocal("dup"), newest);
    // In table order the three stand together, newest first.
    std::vector<classes::TObject*> dups;
    // The static_cast holds because this script took in no modules, so its table contains nothing
    // but variables.
    for (int i = 0; i < script.Count(); ++i)
        if (rtl::AnsiSameText(static_cast<TscCustomVariable*>(script.Items(i))->Name(), "dup"))
            dups.push_back(script.Items(i));
    EXPECT_EQ(dups, (std::vector<classes::TObject*>{newest, middle, oldest}));
    // Asked again because walking the table by index must not change which item a lookup finds.
    EXPECT_EQ(script.FindLocal("DUP"), newest);
}

TEST_F(ScriptComponentTest, LargeTablesAddFindAndClearInTime)
{
    constexpr int count = 100000;
    // Names in an order far from sorted.
    auto name = [](int i) { return "Item" + std::to_string((i * 7919) % count); };
    for (int i = 0; i < count; ++i)
        script.AddItem(name(i), std::make_unique<TscVariable>(name(i), fvtInt, ""));
    EXPECT_EQ(script.Count(), count);
    // Looks up a sample of about a thousand names, in another case than they were added with.
    for (int i = 0; i < count; i += 97)
        ASSERT_NE(script.FindLocal("ITEM" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(dynamic_cast<TscCustomVariable*>(script.Items(0))->Name(), "Item0");
    // The items were added with no current owner, so removing those of the null owner empties the
    // table.
    script.RemoveItems(nullptr);
    EXPECT_EQ(script.Count(), 0);
}

}  // namespace
