/*
 * Checks how a script's member access turns into an automation call, with a recording object
 * standing in for a real server. SetUp registers a factory, creates the object through it and
 * keeps a variant that owns the object beside a raw pointer for looking into it. Member wraps the
 * object in a TscOLEHelper, and evaluating or assigning that helper normally leads to a name
 * lookup and then one Invoke, both noted by the Recorder. A test sets the answer first, runs the
 * helper, then compares the notes or the raised message.
 */
#include "platform/rtl/Automation.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iole.h"
#include "tests/report/script/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace script;
using scripttest::RaisedMessage;
using scripttest::RuntimeTest;

// An automation object that notes every lookup and call and answers as it is told.
class Recorder : public rtl::IDispatch {
public:
    // The arguments are kept as copies, since the caller's vectors are gone when a test looks at
    // them. Of the result pointer only its presence is kept.
    struct Call {
        rtl::DISPID dispid;
        std::uint16_t flags;
        std::vector<rtl::Variant> args;
        std::vector<rtl::DISPID> named;
        bool wantsResult;
    };

    // The comparison is exact, so a name must arrive in the script's spelling. For an unknown name
    // the identifier is filled in although the lookup fails, which lets a test see what the caller
    // does with it.
    rtl::HRESULT GetIDsOfNames(const std::u16string& name, rtl::LCID, rtl::DISPID& dispid) override
    {
        lookups.push_back(name);
        if (name == u"Visible" || name == u"Cells") {
            dispid = name == u"Visible" ? 1 : 2;
            return rtl::S_OK;
        }
        dispid = unknownId;
        return rtl::DISP_E_UNKNOWNNAME;
    }
    rtl::HRESULT Invoke(rtl::DISPID dispid, rtl::LCID, std::uint16_t flags, std::vector<rtl::Variant>& args,
                        const std::vector<rtl::DISPID>& named, rtl::Variant* result, rtl::EXCEPINFO* info) override
    {
        // Noted before anything is decided, so that a failing call is counted as well.
        calls.push_back({dispid, flags, args, named, result != nullptr});
        // A failure set by the test wins over the identifier check. It also needs the caller to
        // pass an info, as that is written without a look.
        if (failure) {
            *info = exception;
            return failure;
        }
        // The "Member not found" texts below start here, not in the lookup.
        if (dispid != 1 && dispid != 2)
            return rtl::DISP_E_MEMBERNOTFOUND;
        // A caller that discards the value passes no pointer.
        if (result)
            *result = "cell";
        return rtl::S_OK;
    }

    std::vector<std::u16string> lookups;
    std::vector<Call> calls;
    rtl::DISPID unknownId = rtl::DISPID_UNKNOWN;
    rtl::HRESULT failure = rtl::S_OK;
    rtl::EXCEPINFO exception;
};

class OleTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The factory runs only when an object is created, so recorder stays null until then.
        rtl::RegisterAutomationClass("Test.Recorder", [this] {
            auto made = std::make_shared<Recorder>();
            recorder = made.get();
            return made;
        });
        // The lower case is deliberate: program identifiers are found whatever their case.
        object = rtl::CreateOleObject("test.recorder");
    }
    void TearDown() override
    {
        // The registered factory captures this fixture, so it has to go before the fixture does.
        rtl::UnRegisterAutomationClass("Test.Recorder");
        RuntimeTest::TearDown();
    }

    // A member of the object with the arguments.
    std::unique_ptr<TscOLEHelper> Member(const std::string& name, std::vector<rtl::Variant> args = {})
    {
        auto member = std::make_unique<TscOLEHelper>(name);
        // Arguments are added in the order a script writes them; turning them round is left to the
        // helper.
        for (const rtl::Variant& arg : args) {
            auto param = std::make_unique<TscParamItem>("", fvtVariant, "", false, false);
            param->AssignValue(arg);
            member->AddParam(std::move(param));
        }
        member->SetParentValue(object);
        return member;
    }

    // Not owned: object holds the Recorder alive, so this pointer is good only as long as object
    // or a copy of it is.
    Recorder* recorder = nullptr;
    rtl::Variant object;
};

TEST_F(OleTest, APropertyPutPassesTheValueAsTheNamedArgument)
{
    Member("Visible")->AssignValue(true);
    ASSERT_EQ(recorder->calls.size(), 1u);
    const Recorder::Call& call = recorder->calls[0];
    EXPECT_EQ(call.dispid, 1);
    EXPECT_EQ(call.flags, rtl::DISPATCH_PROPERTYPUT);
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_TRUE(call.args[0] == rtl::Variant(true));
    // Automation marks the new value of a property by naming it DISPID_PROPERTYPUT; a plain
    // positional argument would not do.
    EXPECT_EQ(call.named, std::vector<rtl::DISPID>{rtl::DISPID_PROPERTYPUT});
    EXPECT_FALSE(call.wantsResult);
    EXPECT_EQ(recorder->lookups, std::vector<std::u16string>{u"Visible"});
}

TEST_F(OleTest, ACallPassesTheLastArgumentFirstAndAsksForAResult)
{
    auto cells = Member("Cells", {1, 2});
    EXPECT_TRUE(cells->EvaluateValue() == rtl::Variant("cell"));
    ASSERT_EQ(recorder->calls.size(), 1u);
    const Recorder::Call& call = recorder->calls[0];
    ASSERT_EQ(call.args.size(), 2u);
    // IDispatch takes arguments in reverse, so the script's (1, 2) arrives as 2, 1.
    EXPECT_TRUE(call.args[0] == rtl::Variant(2));
    EXPECT_TRUE(call.args[1] == rtl::Variant(1));
    EXPECT_TRUE(call.named.empty());
    // Both flags go together because the script's notation does not tell a method from a property
    // with arguments.
    EXPECT_EQ(call.flags, rtl::DISPATCH_METHOD | rtl::DISPATCH_PROPERTYGET);
    EXPECT_TRUE(call.wantsResult);
    // A call whose value is discarded asks for none, and is a plain method call.
    cells->SetResultWanted(false);
    EXPECT_TRUE(cells->EvaluateValue().IsEmpty());
    // The entry is fetched anew, since the second call may have moved the vector's elements and
    // left the earlier reference dangling.
    EXPECT_FALSE(recorder->calls[1].wantsResult);
    EXPECT_EQ(recorder->calls[1].flags, rtl::DISPATCH_METHOD);
}

TEST_F(OleTest, FailuresGiveTheOleErrorText)
{
    // The lookup itself answers DISP_E_UNKNOWNNAME, yet the text carries the code of Invoke: the
    // call is made with the unknown identifier all the same.
    EXPECT_EQ(RaisedMessage([&] { Member("Foo")->EvaluateValue(); }), "OLE error 80020003: Foo: Member not found.");

    struct Row {
        rtl::HRESULT code;
        rtl::EXCEPINFO info;
        std::string text;
    };
    const std::string longPart(5000, 'd');
    // Each detail line appears only when its field has text, and no line break follows the last
    // one. The 5000 characters show that a long description is not cut.
    const Row rows[] = {
        {rtl::DISP_E_EXCEPTION, {"Sheet", "Cell locked", "sheet.hlp"},
         "OLE error 80020009: Cells: Exception occurred.\r\nSource        ::  Sheet\r\nDescription ::  Cell locked\r\n"
         "Help File     ::  sheet.hlp"},
        {rtl::DISP_E_EXCEPTION, {"", longPart, ""},
         "OLE error 80020009: Cells: Exception occurred.\r\nDescription ::  " + longPart},
        {rtl::DISP_E_TYPEMISMATCH, {}, "OLE error 80020005: Cells: Type mismatch."},
        // A code the system has no text for.
        {rtl::HRESULT(0x80004005u), {}, "OLE error 80004005: Cells: "},
    };
    for (const Row& row : rows) {
        // Cleared so that the count below belongs to this row alone.
        recorder->calls.clear();
        recorder->failure = row.code;
        recorder->exception = row.info;
        EXPECT_EQ(RaisedMessage([&] { Member("Cells", {1})->EvaluateValue(); }), row.text);
        // Nothing is retried.
        EXPECT_EQ(recorder->calls.size(), 1u);
    }
}

TEST_F(OleTest, AbsurdIdentifiersReachTheObjectUnexamined)
{
    recorder->unknownId = 0x7fffffff;
    EXPECT_EQ(RaisedMessage([&] { Member("Bar")->AssignValue(1); }), "OLE error 80020003: Bar: Member not found.");
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].dispid, 0x7fffffff);
}

TEST_F(OleTest, MoreThanSixtyFourArgumentsFailWithoutACall)
{
    // 65 is one past the limit. After pop_back the same call has 64 arguments and goes through.
    std::vector<rtl::Variant> many(65, rtl::Variant(1));
    EXPECT_EQ(RaisedMessage([&] { Member("Cells", many)->EvaluateValue(); }),
              "OLE error 8002000E: Cells: Invalid number of parameters.");
    EXPECT_TRUE(recorder->calls.empty());
    many.pop_back();
    EXPECT_NO_THROW(Member("Cells", many)->EvaluateValue());
    EXPECT_EQ(recorder->calls.at(0).args.size(), 64u);
}

TEST_F(OleTest, OnlyAutomationObjectsServeAsParent)
{
    auto member = Member("Visible");
    // One member serves for all three, as setting a parent replaces the one before. The error is
    // that of a variant conversion, not an OLE error.
    for (const rtl::Variant& parent : {rtl::Variant(5), rtl::Variant("text"), rtl::Variant::Null()}) {
        member->SetParentValue(parent);
        EXPECT_THROW(member->EvaluateValue(), rtl::EVariantError);
    }
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(OleTest, AutomationObjectsAreSharedVariantsOfTheirOwnKind)
{
    EXPECT_EQ(rtl::VarType(object), rtl::varDispatch);
    rtl::Variant copy = object;
    const std::shared_ptr<rtl::IDispatch> shared = object.ToDispatch();
    EXPECT_EQ(copy.ToDispatch(), shared);
    EXPECT_EQ(shared.use_count(), 3);  // object, copy and shared
    for (auto convert : std::vector<std::function<void()>>{[&] { copy.ToInteger(); }, [&] { copy.ToString(); },
                                                            [&] { copy.ToBoolean(); }, [&] { copy.ToDouble(); },
                                                            [&] { copy.AsType(rtl::varInteger); }})
        EXPECT_EQ(RaisedMessage(convert), "Invalid variant type conversion");
    copy = rtl::Variant();
    // Overwriting the copy gives up its share, from 3 to 2, and the failed conversions above kept
    // none.
    EXPECT_EQ(shared.use_count(), 2);
    EXPECT_EQ(RaisedMessage([] { rtl::Variant(1).ToDispatch(); }), "Invalid variant type conversion");
}

TEST_F(OleTest, UnknownProgramIdentifiersAreInvalidClassStrings)
{
    try {
        rtl::CreateOleObject("No.Such");
        FAIL() << "no exception";
    } catch (const rtl::EOleSysError& e) {
        EXPECT_EQ(e.Message(), "Invalid class string");
        // The cast allows a comparison with an unsigned constant whose top bit is set.
        EXPECT_EQ(std::uint32_t(e.ErrorCode()), 0x800401F3u);
    }
}

}  // namespace
