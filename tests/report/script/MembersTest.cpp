/*
 * Checks how a script's classes expose native objects: members are looked up by name, bound to an
 * object, then read, written or called. RecordObject turns an object into a Variant reference,
 * SetParentValue hands that to a member's helper, and EvaluateValue or AssignValue reaches the
 * object's published property or a registered handler. Bindings plays the handlers' part and logs
 * what arrives. A reference holds only while its object lives; using it later raises an error,
 * which several tests provoke on purpose.
 */
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"
#include "tests/report/script/RuntimeFixture.h"
#include "tests/report/script/TestHosts.h"
#include "tests/support/GuiLibraries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::RaisedMessage;
using scripttest::THost;
using scripttest::TSpecialHost;
using scripttest::TTestForm;

// Gives each test a fresh script that knows the basic types, TComponent and THost, so a class or
// member added by one test is not seen by the next.
class MembersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        script::initialize();
        script = std::make_unique<TscScript>(nullptr);
        // The first pair is spelled out because it fixes the element type for the braces that
        // follow. The declarations in the tests, such as "function Twice(x: Integer): Integer",
        // refer to these type names.
        for (auto [name, type] : {std::pair{"Integer", fvtInt}, {"Boolean", fvtBool}, {"String", fvtString},
                                  {"Variant", fvtVariant}, {"Constructor", fvtConstructor}})
            script->AddType(name, type);
        componentClass = script->AddClass(classes::TComponent::StaticClass(), "TPersistent");
        hostClass = script->AddClass(THost::StaticClass(), "TComponent");
    }
    void TearDown() override
    {
        // The script goes before the runtime is shut down. Left to the fixture's destructor, it
        // would be destroyed only after finalize() and the end of the GUI libraries.
        script.reset();
        script::finalize();
        testsupport::EndGuiLibraries();
    }

    // The member of the class evaluated against the object.
    rtl::Variant Read(TscClassVariable& cls, const std::string& member, const rtl::Variant& object)
    {
        // Null stands for two cases here: no member of that name, or a member that is not bound to
        // an object through a helper.
        auto* helper = dynamic_cast<TscCustomHelper*>(cls.FindMember(member));
        EXPECT_NE(helper, nullptr) << member;
        // A class holds one helper per member, not one per object, so the object has to be handed
        // over before the evaluation.
        helper->SetParentValue(object);
        return helper->EvaluateValue();
    }
    void Write(TscClassVariable& cls, const std::string& member, const rtl::Variant& object, const rtl::Variant& value)
    {
        auto* helper = dynamic_cast<TscCustomHelper*>(cls.FindMember(member));
        // ASSERT returns from Write only; the test that called it carries on.
        ASSERT_NE(helper, nullptr) << member;
        helper->SetParentValue(object);
        helper->AssignValue(value);
    }

    std::unique_ptr<TscScript> script;
    // Plain pointers handed out by the script; the tests do not delete them, and they are not for
    // use once TearDown has reset the script.
    TscClassVariable* componentClass = nullptr;
    TscClassVariable* hostClass = nullptr;
};

// What a binding module's handlers saw, and what they answer.
struct Bindings {
    // Names arrive in upper case however the declaration spelled them. Indexed properties add
    // ".GET" or ".SET", while the "get " and "set " prefixes are put on by the handlers below.
    std::vector<std::string> calls;
    // The class on which the member was declared, which may be an ancestor of the object's own
    // class.
    const classes::TClassInfo* classType = nullptr;
    TscInstance instance;
    rtl::Variant stored = 0;

    // Handler form that receives its arguments as a Variant array counted from 0. When an indexed
    // property is written, the new value follows the indexes, so element 2 is the value for Cells
    // with its two indexes.
    rtl::Variant Call(const TscInstance& inst, const classes::TClassInfo* cls, const std::string& name, rtl::Variant& args)
    {
        calls.push_back(name);
        instance = inst;
        classType = cls;
        if (name == "TWICE")
            return args.GetElement({0}) * rtl::Variant(2);
        // The changed element is what carries the result back to the var parameter; the procedure
        // itself falls through to Null.
        if (name == "BUMP")
            args.SetElement({0}, args.GetElement({0}) + rtl::Variant(1));
        if (name == "CELLS.GET")
            return args.GetElement({0}).ToString() + "," + args.GetElement({1}).ToString();
        if (name == "CELLS.SET")
            stored = args.GetElement({0}).ToString() + "," + args.GetElement({1}).ToString() + "=" + args.GetElement({2}).ToString();
        // An inherited constructor must make the class the script named, so the class comes from
        // the instance and not from cls, which would be TComponent here. Recording the new object
        // is what makes its reference acceptable to InstanceOf later.
        if (name == "CREATE") {
            auto* owner = static_cast<classes::TComponent*>(InstanceOf(args.GetElement({0})).object);
            return RecordObject(inst.scriptClass->createComponent(owner));
        }
        return rtl::Variant::Null();
    }
    // Handler form that receives the method helper instead of an argument array, so it evaluates
    // the parameters itself and asks the helper for the value being assigned.
    rtl::Variant Caller(const TscInstance&, const classes::TClassInfo*, const std::string& name, TscMethodHelper& caller)
    {
        calls.push_back(name);
        if (name == "ITEM.SET")
            stored = caller.PendingValue();
        return caller.Count() ? caller.Params(0)->EvaluateValue() : rtl::Variant();
    }
    rtl::Variant Get(const TscInstance&, const classes::TClassInfo* cls, const std::string& name)
    {
        calls.push_back("get " + name);
        classType = cls;
        // The same stored value answers for every property bound to this getter, whatever its
        // type; the helper converts it to the declared type.
        return stored;
    }
    void Set(const TscInstance&, const classes::TClassInfo*, const std::string& name, const rtl::Variant& value)
    {
        calls.push_back("set " + name);
        stored = value;
    }
};

TEST_F(MembersTest, PublishedPropertiesComeInNameOrderWithoutEvents)
{
    struct Row {
        std::string name;
        TscVarType type;
        std::string typeName;
    };
    // Names are in alphabetical order. Class, enumeration, set and Boolean properties carry a type
    // name; the other kinds leave it empty.
    const std::vector<Row> expected = {
        {"Big", fvtInt, ""},          {"Buddy", fvtClass, "THost"},     {"Caption", fvtString, ""},
        {"Count", fvtInt, ""},        {"Data", fvtVariant, ""},         {"Enabled", fvtBool, "Boolean"},
        {"Initial", fvtChar, ""},     {"Items", fvtClass, "TStrings"},  {"Name", fvtString, ""},
        {"Ratio", fvtFloat, ""},      {"Shade", fvtEnum, "TShade"},     {"Styles", fvtEnum, "TShades"},
        {"Tag", fvtInt, ""},
    };
    // ASSERT ends the test on a different count, which keeps expected[i] below within its range.
    ASSERT_EQ(hostClass->MemberCount(), int(expected.size()));
    for (int i = 0; i < hostClass->MemberCount(); ++i) {
        const TscCustomVariable& member = *hostClass->Members(i);
        EXPECT_EQ(member.Name(), expected[i].name);
        EXPECT_EQ(member.Type(), expected[i].type) << member.Name();
        EXPECT_EQ(member.TypeName(), expected[i].typeName) << member.Name();
    }
    // Count is not the number of members but of parameters the class name takes when used like a
    // call: one, optional, the value to cast.
    EXPECT_EQ(hostClass->Count(), 1);
    EXPECT_TRUE(hostClass->Params(0)->IsOptional());
}

TEST_F(MembersTest, PublishedPropertiesReadAndWritePerKind)
{
    THost host(nullptr), other(nullptr);
    const rtl::Variant self = RecordObject(&host);
    const rtl::Variant buddy = RecordObject(&other);
    struct Row {
        const char* member;
        rtl::Variant written;
        rtl::Variant read;
        // Looks at the host itself, so a wrong write cannot hide behind an equally wrong read. The
        // lambdas capture by reference and run after the write.
        std::function<bool()> hostHolds;
    };
    // Values are converted to the property's kind: "xyz" keeps its first character, 12 becomes
    // "12" and "12" becomes 12. Writing the number 1 to Enabled gives False; it follows the row
    // that wrote True, so the change is visible. Big uses 1 << 40 because that does not fit in 32
    // bits.
    const Row rows[] = {
        {"Initial", "xyz", "x", [&] { return host.initial == 'x'; }},
        {"Enabled", true, true, [&] { return host.enabled; }},
        {"Enabled", 1, false, [&] { return !host.enabled; }},
        {"Shade", 2, 2, [&] { return host.shade == scripttest::TShade::Blue; }},
        {"Ratio", 2.5, 2.5, [&] { return host.ratio == 2.5; }},
        {"Caption", 12, "12", [&] { return host.caption == "12"; }},
        {"Styles", 5, 5, [&] { return host.styles == 5; }},
        {"Buddy", buddy, buddy, [&] { return host.buddy == &other; }},
        {"Data", "any", "any", [&] { return host.data == rtl::Variant("any"); }},
        {"Count", "12", 12, [&] { return host.count == 12; }},
        {"Big", std::int64_t(1) << 40, std::int64_t(1) << 40, [&] { return host.big == std::int64_t(1) << 40; }},
        {"Tag", 7, 7, [&] { return host.Tag() == 7; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        Write(*hostClass, row.member, self, row.written);
        EXPECT_TRUE(row.hostHolds());
        const rtl::Variant read = Read(*hostClass, row.member, self);
        EXPECT_TRUE(read == row.read) << read.ToString();
    }
    // A Boolean property whose ordinal is 1 reads as True.
    host.enabled = true;
    EXPECT_EQ(rtl::VarType(Read(*hostClass, "Enabled", self)), rtl::varBoolean);
    EXPECT_TRUE(Read(*hostClass, "Enabled", self) == rtl::Variant(true));
    // nil writes nothing; an instance whose class lacks the property reads Null and keeps its state.
    Write(*hostClass, "Count", rtl::Variant(0), 99);
    // A bare TComponent has neither Ratio nor Enabled, although the helpers asked for them belong
    // to THost.
    classes::TComponent plain(nullptr);
    const rtl::Variant plainRef = RecordObject(&plain);
    EXPECT_TRUE(Read(*hostClass, "Ratio", plainRef).IsNull());
    // A Boolean member with nothing to read is False, not a value that differs from 0.
    EXPECT_TRUE(Read(*hostClass, "Enabled", plainRef) == rtl::Variant(false));
    Write(*hostClass, "Ratio", plainRef, 3.0);
    // Still 12 from the table's Count row, so the 99 written through nil reached no object.
    EXPECT_EQ(host.count, 12);
}

TEST_F(MembersTest, MethodsCallTheirHandlers)
{
    Bindings bindings;
    hostClass->AddMethod("function Twice(x: Integer): Integer", rtl::MethodOf<&Bindings::Call>(&bindings));
    hostClass->AddMethod("procedure Bump(var x: Integer)", rtl::MethodOf<&Bindings::Call>(&bindings));
    hostClass->AddMethod("function Echo(x: Variant): Variant", rtl::MethodOf<&Bindings::Caller>(&bindings));
    // With an empty handler the function still evaluates, to 0 for its Integer result, and leaves
    // no entry in the call log.
    hostClass->AddMethod("function Silent: Integer", TscMethodHandler());
    THost host(nullptr);
    const rtl::Variant self = RecordObject(&host);

    // Lookup ignores case. The static_cast is good only because this test registered the name as a
    // method.
    auto* twice = static_cast<TscMethodHelper*>(hostClass->FindMember("twice"));
    twice->Params(0)->AssignValue(21);
    twice->SetParentValue(self);
    EXPECT_TRUE(twice->EvaluateValue() == rtl::Variant(42));
    // The handler is told both the declaring class and the object; 21 came in as the argument and
    // 42 went back.
    EXPECT_EQ(bindings.classType, &THost::StaticClass());
    EXPECT_EQ(bindings.instance.object, &host);
    EXPECT_TRUE(twice->ReadOnly());

    auto* bump = static_cast<TscMethodHelper*>(hostClass->FindMember("Bump"));
    // Bump is declared with a var parameter, so the 5 that the handler puts in the argument array
    // can be read back from the parameter that held 4.
    bump->Params(0)->AssignValue(4);
    bump->EvaluateValue();
    EXPECT_TRUE(bump->Params(0)->EvaluateValue() == rtl::Variant(5));
    // Bump was given no parent, so its handler got an empty instance. The parent set on Twice
    // earlier belongs to that helper alone.
    EXPECT_FALSE(bindings.instance);

    auto* echo = static_cast<TscMethodHelper*>(hostClass->FindMember("Echo"));
    echo->Params(0)->AssignValue("back");
    EXPECT_TRUE(echo->EvaluateValue() == rtl::Variant("back"));
    EXPECT_TRUE(hostClass->FindMember("Silent")->EvaluateValue() == rtl::Variant(0));
    EXPECT_EQ(bindings.calls, (std::vector<std::string>{"TWICE", "BUMP", "ECHO"}));
}

TEST_F(MembersTest, IndexedPropertiesReadAndWriteThroughTheirHandlers)
{
    Bindings bindings;
    // The index types become parameters named p0, p1 and so on, which shows in the syntax checked
    // below.
    hostClass->AddIndexProperty("Cells", "Integer, Integer", "String", rtl::MethodOf<&Bindings::Call>(&bindings));
    hostClass->AddDefaultProperty("Item", "Integer", "Variant", rtl::MethodOf<&Bindings::Caller>(&bindings));
    // The last argument makes the property read-only: the later assignment to Fixed never reaches
    // the handler, and the call log has no entry for it.
    hostClass->AddIndexProperty("Fixed", "", "Integer", rtl::MethodOf<&Bindings::Call>(&bindings), true);
    auto* cells = static_cast<TscMethodHelper*>(hostClass->FindMember("Cells"));
    EXPECT_EQ(cells->Syntax(), "function Cells(p0: Integer; p1: Integer): String");
    cells->Params(0)->AssignValue(1);
    cells->Params(1)->AssignValue(2);
    EXPECT_TRUE(cells->EvaluateValue() == rtl::Variant("1,2"));
    // The indexes set for the read are still in place, so the write needs only the value: the
    // handler gets 1, 2 and "v".
    cells->AssignValue("v");
    EXPECT_TRUE(bindings.stored == rtl::Variant("1,2=v"));

    auto* item = static_cast<TscMethodHelper*>(hostClass->FindMember("Item"));
    item->Params(0)->AssignValue(3);
    item->AssignValue("new");
    EXPECT_TRUE(bindings.stored == rtl::Variant("new"));
    // The value being assigned is available only while the setter runs; afterwards the helper
    // holds Null again.
    EXPECT_TRUE(item->PendingValue().IsNull());
    // The handler answers a read with its first parameter, so this is the index 3 and not the
    // "new" stored before.
    EXPECT_TRUE(item->EvaluateValue() == rtl::Variant(3));

    hostClass->FindMember("Fixed")->AssignValue(1);
    // Plain methods ignore assignments.
    hostClass->AddMethod("procedure Run", rtl::MethodOf<&Bindings::Call>(&bindings))->AssignValue(1);
    EXPECT_EQ(bindings.calls, (std::vector<std::string>{"CELLS.GET", "CELLS.SET", "ITEM.SET", "ITEM.GET"}));

    // A descendant registered afterwards takes the default property over.
    TscClassVariable* special = script->AddClass(TSpecialHost::StaticClass(), "THost");
    // THost's default property is shared with the descendant as the same helper, not copied. It
    // does not travel upwards: TComponent has none.
    EXPECT_EQ(special->DefaultProperty(), item);
    EXPECT_EQ(componentClass->DefaultProperty(), nullptr);
}

TEST_F(MembersTest, PropertiesWithHandlers)
{
    Bindings bindings;
    TscPropertyHelper* width = hostClass->AddProperty("Width", "Integer", rtl::MethodOf<&Bindings::Get>(&bindings),
                                                      rtl::MethodOf<&Bindings::Set>(&bindings));
    // Without a setter the property is read-only.
    TscPropertyHelper* visible = hostClass->AddProperty("Visible", "Boolean", rtl::MethodOf<&Bindings::Get>(&bindings));
    EXPECT_EQ(width->Type(), fvtInt);
    EXPECT_FALSE(width->ReadOnly());
    EXPECT_TRUE(visible->ReadOnly());
    width->AssignValue(30);
    EXPECT_TRUE(width->EvaluateValue() == rtl::Variant(30));
    // The write is dropped, so stored still holds the 30 written through Width, and the Boolean
    // property reads that as True. Had the False arrived, the next line would fail.
    visible->AssignValue(false);
    EXPECT_TRUE(visible->EvaluateValue() == rtl::Variant(true));
    EXPECT_EQ(bindings.calls, (std::vector<std::string>{"set WIDTH", "get WIDTH", "get VISIBLE"}));
}

TEST_F(MembersTest, MembersOfAncestorsAreFoundAndTellTheirClass)
{
    Bindings bindings;
    TscMethodHelper* free = componentClass->AddMethod("procedure Free", rtl::MethodOf<&Bindings::Call>(&bindings));
    TscClassVariable* special = script->AddClass(TSpecialHost::StaticClass(), "THost");
    // FindOwnMember looks at the class alone, while FindMember climbs through the ancestors, here
    // from TSpecialHost past THost to TComponent.
    EXPECT_EQ(special->FindOwnMember("Free"), nullptr);
    EXPECT_EQ(special->FindMember("FREE"), free);
    EXPECT_EQ(special->FindMember("Nothing"), nullptr);
    TSpecialHost host(nullptr);
    free->SetParentValue(RecordObject(&host));
    free->EvaluateValue();
    // Declaring class and object's class differ here: Free belongs to TComponent, the instance
    // reports TSpecialHost.
    EXPECT_EQ(bindings.classType, &classes::TComponent::StaticClass());
    EXPECT_EQ(bindings.instance.scriptClass, &TSpecialHost::StaticClass());
    // Published members come first, so a later member of the same name loses.
    hostClass->AddMethod("function Caption: String", rtl::MethodOf<&Bindings::Call>(&bindings));
    EXPECT_NE(dynamic_cast<TscPropertyHelper*>(hostClass->FindMember("caption")), nullptr);
    // A class given as its own ancestor ends the search.
    TscClassVariable* looped = script->AddClass(classes::TPersistent::StaticClass(), "TPersistent");
    EXPECT_EQ(looped->FindMember("Missing"), nullptr);
}

TEST_F(MembersTest, AClassNameAloneAllocatesNothingAndItsConstructorMakesThatClass)
{
    Bindings bindings;
    // Declared on TComponent only; the test reaches it through a class two levels further down.
    componentClass->AddConstructor("constructor Create(AOwner: TComponent)", rtl::MethodOf<&Bindings::Call>(&bindings));
    TscClassVariable* special = script->AddClass(TSpecialHost::StaticClass(), "THost");
    auto* create = static_cast<TscMethodHelper*>(special->FindMember("Create"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->Syntax(), "function Create(AOwner: TComponent): Constructor");
    EXPECT_EQ(create->Type(), fvtConstructor);

    // Evaluated without an argument, the class name gives a token that only names the class. It is
    // no object, so InstanceOf refuses it.
    const rtl::Variant token = special->EvaluateValue();
    EXPECT_EQ(TscClassVariable::PendingClass(token), &TSpecialHost::StaticClass());
    EXPECT_EQ(RaisedMessage([&] { InstanceOf(token); }), "Invalid object reference");

    THost owner(nullptr);
    // Handing the token over as the parent tells the inherited constructor which class to make.
    create->SetParentValue(token);
    create->Params(0)->AssignValue(RecordObject(&owner));
    const TscInstance made = InstanceOf(create->EvaluateValue());
    ASSERT_TRUE(made);
    EXPECT_EQ(made.object->ClassName(), "TSpecialHost");
    EXPECT_EQ(made.scriptClass, &TSpecialHost::StaticClass());
    // cls is again the declaring class, although the object made is a TSpecialHost.
    EXPECT_EQ(bindings.classType, &classes::TComponent::StaticClass());
    EXPECT_EQ(owner.ComponentCount(), 1);

    // A cast passes its argument through and is reset.
    special->Params(0)->AssignValue(42);
    EXPECT_TRUE(special->EvaluateValue() == rtl::Variant(42));
    // The argument is cleared after the cast; otherwise the next bare use of the class name would
    // be taken for another cast of 42.
    EXPECT_TRUE(special->Params(0)->EvaluateValue().IsNull());
    EXPECT_EQ(TscClassVariable::PendingClass(rtl::Variant(42)), nullptr);
}

TEST_F(MembersTest, OnlyRecordedLiveObjectsAreTakenAsObjects)
{
    // Reading Count resolves the object on the way, so each bad reference shows up as the raised
    // message.
    const auto count = [&](const rtl::Variant& object) { return Read(*hostClass, "Count", object); };
    EXPECT_EQ(RaisedMessage([&] { count(12345); }), "Invalid object reference");
    EXPECT_EQ(RaisedMessage([&] { count("text"); }), "Invalid object reference");
    EXPECT_EQ(RaisedMessage([&] { count(2.0); }), "Invalid object reference");

    auto* host = new THost(nullptr);
    host->count = 3;
    const rtl::Variant reference = RecordObject(host);
    // Arithmetic that leaves the number as it was leaves the reference usable.
    EXPECT_TRUE(count(reference + rtl::Variant(0)) == rtl::Variant(3));
    EXPECT_TRUE(count(reference * rtl::Variant(1)) == rtl::Variant(3));
    // Zero is nil and not a bad reference: the read gives Null and raises nothing.
    EXPECT_TRUE(count(rtl::Variant(0)).IsNull());
    // Destroying the component is enough to end its reference; nobody has to call ForgetObject
    // first.
    delete host;
    EXPECT_EQ(RaisedMessage([&] { count(reference); }), "Invalid object reference");

    auto* freedThroughScript = new THost(nullptr);
    const rtl::Variant other = RecordObject(freedThroughScript);
    // The other order: the record is dropped while the object still exists, and the reference
    // stays invalid after the deletion.
    ForgetObject(freedThroughScript);
    delete freedThroughScript;
    EXPECT_EQ(RaisedMessage([&] { count(other); }), "Invalid object reference");
}

TEST_F(MembersTest, SubObjectsGoWithTheComponentTheyWereReadThrough)
{
    TscClassVariable* memoClass = script->AddClass(gui::TMemo::StaticClass(), "TComponent");
    // Made on the heap so that the test decides when it dies, while a reference to its list is
    // still held.
    auto* memo = new gui::TMemo(nullptr);
    const rtl::Variant lines = Read(*memoClass, "Lines", RecordObject(memo));
    const TscInstance list = InstanceOf(lines);
    // The list is compared by address and goes by the strings class instead of a component class.
    EXPECT_EQ(list.address, memo->Lines());
    EXPECT_EQ(list.scriptClass, &classes::StringsClass());
    // Writing a list property takes the lines of the list given.
    THost host(nullptr);
    host.Items()->Add("first");
    Write(*memoClass, "Lines", RecordObject(memo), Read(*hostClass, "Items", RecordObject(&host)));
    // The contents were copied, with each line ended by CR LF, so the memo does not share the
    // host's list.
    EXPECT_EQ(memo->Lines()->Text(), "first\r\n");
    // Nor does an object property take a list.
    EXPECT_EQ(RaisedMessage([&] { Write(*hostClass, "Buddy", RecordObject(&host), lines); }), "Invalid property value");
    // The refused write left the property as it was.
    EXPECT_EQ(host.buddy, nullptr);
    delete memo;
    EXPECT_EQ(RaisedMessage([&] { InstanceOf(lines); }), "Invalid object reference");

    // A component read through another is its own: it stays when the other goes.
    auto* holder = new THost(nullptr);
    // Outlives the holder, so a reference that ended with the holder would be told apart from one
    // that follows the buddy itself.
    THost buddy(nullptr);
    holder->buddy = &buddy;
    const rtl::Variant buddyRef = Read(*hostClass, "Buddy", RecordObject(holder));
    delete holder;
    EXPECT_EQ(InstanceOf(buddyRef).object, &buddy);
}

TEST_F(MembersTest, FormsBringTheirClassComponentsAndObject)
{
    auto* form = new TTestForm(gui::Application());
    // Names are set before AddForm because the form and its components are entered in the script
    // under them.
    form->SetName("Dialog1");
    auto* first = new THost(form);
    first->SetName("First");
    auto* second = new THost(form);
    second->SetName("Second");
    const int before = script->Count();
    script->AddForm(form);
    // The two additions are the form's class and a variable for the form object; the components
    // become members of the class.
    EXPECT_EQ(script->Count(), before + 2);
    TscClassVariable* formClass = script->FindClassVariable("TTestForm");
    ASSERT_NE(formClass, nullptr);
    EXPECT_EQ(formClass->AncestorName(), "TForm");
    auto* firstMember = dynamic_cast<TscComponentHelper*>(formClass->FindOwnMember("first"));
    ASSERT_NE(firstMember, nullptr);
    EXPECT_EQ(firstMember->TypeName(), "THost");
    EXPECT_NE(formClass->FindOwnMember("Second"), nullptr);
    TscCustomVariable* object = script->Find("Dialog1");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->TypeName(), "TTestForm");
    EXPECT_EQ(InstanceOf(object->EvaluateValue()).object, form);
    // No parent was set: the component member finds its own component.
    EXPECT_EQ(InstanceOf(firstMember->EvaluateValue()).object, first);
    delete first;
    // Once the component is gone its member reads as nil, unlike a recorded reference, which would
    // raise.
    EXPECT_TRUE(firstMember->EvaluateValue() == rtl::Variant(0));
    // Takes the second host along, since the form owns it; the first was deleted above.
    delete form;

    // Neither form, data module nor frame, and of a class not registered: nothing at all.
    TSpecialHost plain(nullptr);
    // Named, so that the missing entry is down to its class and not to an empty name.
    plain.SetName("Plain");
    script->AddForm(&plain);
    // The same count as before: AddForm added nothing, and deleting the form did not take its two
    // entries out of the script.
    EXPECT_EQ(script->Count(), before + 2);
    EXPECT_EQ(script->Find("Plain"), nullptr);
}

}  // namespace
