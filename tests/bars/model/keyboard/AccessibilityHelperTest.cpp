// The accessibility interfaces of an element answered from its helper's plain operations: a gone element
// answers as a disconnected object and fills nothing, child ids are checked and turned into child helpers,
// navigation maps its directions and asks the parent for the element itself, the keyboard shortcut is the
// accelerator or the shortcut text, and the parent of a top helper is its window's parent's object when
// the system's accessibility library is there.

#include "tests/bars/BarsFixture.h"

#include "bars/model/keyboard/clAccessibility.h"

#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/Panel.h"
#include "platform/services/Modules.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

using bars::HRESULT;
using rtl::DISP_E_MEMBERNOTFOUND;
using rtl::S_OK;

// An element with three children: the first and the third plain, the second with a helper of its own.
// It declares the features it is given and records what its operations were asked.
class TreeHelper : public bars::TclAccessibilityHelper {
public:
    // The features passed in hold for the element and its children alike, because
    // SupportedFeatures ignores which child it is asked about. A count of 0 makes a leaf, as used
    // for the helpers that stand in as children.
    TreeHelper(classes::TObject* owner, bars::TclAccessibilityFeatures features, int children = 3)
        : TclAccessibilityHelper(owner), features_(features), children_(children)
    {
    }

    // Indexes count from 0 while child ids count from 1, so index 1 is child id 2. Until SetChild
    // is called that child is plain too, and a fresh helper with three children accepts ids 1 to
    // 3.
    bool IsPlainChild(int index) override { return index != 1 || !child_; }
    TclAccessibilityHelper* ChildHelperAt(int index) override { return index == 1 ? child_ : nullptr; }
    int ChildElementCount() override { return children_; }
    int IndexOfChildHelper(TclAccessibilityHelper* helper) override { return helper == child_ ? 1 : -1; }
    TclAccessibilityHelper* ParentHelper() override { return parent_; }
    bars::TclAccessibilityFeatures SupportedFeatures(int) override { return features_; }
    // The argument is a child id here, with 0 for the element itself. A child therefore has an
    // empty name, which get_accName answers with S_FALSE.
    std::string NameText(int child) override { return child == 0 ? "Element" : ""; }
    void KeyboardShortcutOf(int, std::uint16_t& shortCut, std::string& caption) override
    {
        shortCut = shortCut_;
        caption = caption_;
    }
    // The answer is whatever SetReached stored, so a test decides where a move ends. An index
    // other than the starting one is a move; the same index means there is nowhere to go.
    int NavigateChild(int index, bars::TclAccessibilityNavigationDirection direction) override
    {
        navigated.push_back({index, direction});
        return reached_;
    }
    win::HWND OwnerWindow() override { return window_; }
    // The same bounds for the element and its children: x from 10 to 110, so that the hit tests at
    // 20 and 80 fall inside and the one at 200 falls outside.
    win::RECT ScreenBoundsOf(int) override { return {10, 10, 110, 40}; }
    // Only x counts: left of 60 the result is 1, which accHitTest turns into the element itself,
    // and from 60 on it is 2, which leads to the child at index 1. A point at x 200 would get the
    // same answer as one at 80, so the S_FALSE expected there cannot come from here.
    int HitTestPoint(int x, int, int& index) override
    {
        index = 1;
        return x < 60 ? 1 : 2;
    }

    void SetChild(TclAccessibilityHelper* child) { child_ = child; }
    void SetParent(TclAccessibilityHelper* parent) { parent_ = parent; }
    void SetShortcut(std::uint16_t shortCut, std::string caption)
    {
        shortCut_ = shortCut;
        caption_ = std::move(caption);
    }
    void SetReached(int index) { reached_ = index; }
    void SetWindow(win::HWND window) { window_ = window; }

    struct Navigation {
        int index;
        bars::TclAccessibilityNavigationDirection direction;
    };
    std::vector<Navigation> navigated;

private:
    bars::TclAccessibilityFeatures features_;
    int children_;
    // Plain pointers that take no reference. They stay valid because the fixture holds a reference
    // on both ends of a link until TearDown.
    TclAccessibilityHelper* child_ = nullptr;
    TclAccessibilityHelper* parent_ = nullptr;
    std::uint16_t shortCut_ = 0;
    std::string caption_;
    int reached_ = 0;
    win::HWND window_ = nullptr;
};

// Helpers live by their references: the test holds one on each and lets go at the end.
template <class T>
T* Held(T* helper)
{
    // This is the reference that TearDown releases, so whatever goes through here has to be put
    // into the held list as well.
    helper->AddRef();
    return helper;
}

class AccessibilityHelperTest : public BarsTest {
protected:
    void TearDown() override
    {
        for (bars::TclAccessibilityHelper* helper : held) {
            helper->Release();
        }
        win::UnregisterModule("oleacc.dll");
        BarsTest::TearDown();
    }
    // The helpers of a test share one owner object, yet DetachOwner on one of them leaves the
    // others connected. The navigation test relies on that when only the parent goes.
    TreeHelper* Make(bars::TclAccessibilityFeatures features, int children = 3)
    {
        auto* helper = Held(new TreeHelper(&owner, features, children));
        held.push_back(helper);
        return helper;
    }

    // A member of the fixture, so it is still alive while TearDown releases the helpers that were
    // built on it.
    classes::TObject owner;
    std::vector<bars::TclAccessibilityHelper*> held;
};

const rtl::Variant kSelf = bars::clAccChildId(bars::CHILDID_SELF);

TEST_F(AccessibilityHelperTest, AGoneElementAnswersAsDisconnectedAndFillsNothingButTheUnsupportedStayUnsupported)
{
    // The features are declared so that a missing one cannot be the reason for an answer: without
    // its feature a call such as get_accKeyboardShortcut answers DISP_E_MEMBERNOTFOUND even while
    // the element lives.
    TreeHelper* helper = Make(bars::aofLocation | bars::aofShortcut | bars::aofFocus | bars::aofValue
                              | bars::aofDescription | bars::aofDefaultAction);
    // Only the tie to the owner is cut. The reference in the held list keeps the helper itself
    // alive, as for a client that still holds the interface after the element went.
    helper->DetachOwner();
    EXPECT_FALSE(helper->OwnerObjectAlive());

    struct Case {
        const char* call;
        std::function<HRESULT()> run;
        HRESULT expected;
    };
    // The results start out with values that cannot be mistaken for cleared ones. The dispatch
    // pointer is set without a reference of its own, so nothing has to be released when a call
    // overwrites it with null.
    std::u16string text = u"stale";
    rtl::Variant value = bars::clAccChildId(7);
    std::int32_t number = 7;
    std::int32_t left = 7, top = 7, width = 7, height = 7;
    bars::IDispatch* dispatch = helper;
    win::HWND wnd = win::HWND(1);
    // The calls share the result variables by reference and run in the order of the table. The
    // first seventeen need the element and report it as disconnected; the last five keep answering
    // DISP_E_MEMBERNOTFOUND although the owner is gone.
    const Case cases[] = {
        {"get_accParent", [&] { return helper->get_accParent(&dispatch); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accChildCount", [&] { return helper->get_accChildCount(&number); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accChild", [&] { return helper->get_accChild(bars::clAccChildId(2), &dispatch); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accName", [&] { return helper->get_accName(kSelf, &text); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accValue", [&] { return helper->get_accValue(kSelf, &text); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accDescription", [&] { return helper->get_accDescription(kSelf, &text); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accRole", [&] { return helper->get_accRole(kSelf, &value); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accState", [&] { return helper->get_accState(kSelf, &value); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accKeyboardShortcut", [&] { return helper->get_accKeyboardShortcut(kSelf, &text); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accFocus", [&] { return helper->get_accFocus(&value); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accDefaultAction", [&] { return helper->get_accDefaultAction(kSelf, &text); }, bars::CO_E_OBJNOTCONNECTED},
        {"accLocation", [&] { return helper->accLocation(&left, &top, &width, &height, kSelf); }, bars::CO_E_OBJNOTCONNECTED},
        {"accNavigate", [&] { return helper->accNavigate(bars::NAVDIR_FIRSTCHILD, kSelf, &value); }, bars::CO_E_OBJNOTCONNECTED},
        {"accHitTest", [&] { return helper->accHitTest(20, 20, &value); }, bars::CO_E_OBJNOTCONNECTED},
        {"accDoDefaultAction", [&] { return helper->accDoDefaultAction(kSelf); }, bars::CO_E_OBJNOTCONNECTED},
        {"put_accValue", [&] { return helper->put_accValue(kSelf, u"x"); }, bars::CO_E_OBJNOTCONNECTED},
        {"GetWindow", [&] { return helper->GetWindow(&wnd); }, bars::CO_E_OBJNOTCONNECTED},
        {"get_accHelp", [&] { return helper->get_accHelp(kSelf, &text); }, DISP_E_MEMBERNOTFOUND},
        {"get_accHelpTopic", [&] { return helper->get_accHelpTopic(&text, kSelf, &number); }, DISP_E_MEMBERNOTFOUND},
        {"get_accSelection", [&] { return helper->get_accSelection(&value); }, DISP_E_MEMBERNOTFOUND},
        {"accSelect", [&] { return helper->accSelect(1, kSelf); }, DISP_E_MEMBERNOTFOUND},
        {"put_accName", [&] { return helper->put_accName(kSelf, u"x"); }, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.expected) << c.call;
    }
    // Every result the calls could fill was cleared rather than left as it was.
    EXPECT_EQ(dispatch, nullptr);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(value.IsEmpty());
    // The four started at 7, 28 together; a single one left as it was would still give 7.
    EXPECT_EQ(left + top + width + height, 0);
    EXPECT_EQ(wnd, nullptr);
}

TEST_F(AccessibilityHelperTest, ChildIdsAreCheckedAndAChildWithItsOwnHelperIsHandedOut)
{
    TreeHelper* parent = Make(bars::aofLocation);
    // The child is a full helper without children of its own. SetChild puts it at index 1 of the
    // parent, and from then on the parent no longer answers for child id 2.
    TreeHelper* child = Make(bars::aofLocation, 0);
    parent->SetChild(child);

    std::u16string name;
    EXPECT_EQ(parent->get_accName(kSelf, &name), S_OK);
    EXPECT_EQ(name, u"Element");
    EXPECT_EQ(parent->get_accName(bars::clAccChildId(3), &name), bars::S_FALSE) << "a plain child without a name";
    // With three children the ids 0, 1 and 3 are answered by the parent itself. Id 2 is within the
    // range but becomes index 1, which IsPlainChild refuses; 4 is one past the count, and an empty
    // variant holds no id.
    const struct {
        rtl::Variant id;
        const char* what;
    } invalid[] = {
        {bars::clAccChildId(2), "a child with a helper of its own"},
        {bars::clAccChildId(4), "past the last child"},
        {bars::clAccChildId(-1), "below the element"},
        {rtl::Variant(), "empty"},
    };
    for (const auto& c : invalid) {
        EXPECT_EQ(parent->get_accName(c.id, &name), bars::E_INVALIDARG) << c.what;
    }

    bars::IDispatch* dispatch = nullptr;
    // S_FALSE with a null object is the accessibility convention for a child that has no object of
    // its own: the client goes on asking the parent with the child id. It is not an error, unlike
    // the two ids refused below.
    EXPECT_EQ(parent->get_accChild(bars::clAccChildId(1), &dispatch), bars::S_FALSE);
    EXPECT_EQ(dispatch, nullptr);
    EXPECT_EQ(parent->get_accChild(kSelf, &dispatch), bars::E_INVALIDARG);
    EXPECT_EQ(parent->get_accChild(bars::clAccChildId(4), &dispatch), bars::E_INVALIDARG);
    // The count is taken just before the call, as the fixture already holds a reference. By the
    // COM rule the caller owns the one it is handed, so it is given back right after the check.
    const int before = child->RefCount();
    ASSERT_EQ(parent->get_accChild(bars::clAccChildId(2), &dispatch), S_OK);
    EXPECT_EQ(dispatch, static_cast<bars::IDispatch*>(child));
    EXPECT_EQ(child->RefCount(), before + 1) << "handed out with a reference for the caller";
    dispatch->Release();

    rtl::Variant hit;
    // At x 20 HitTestPoint gives 1 and the answer is an id, CHILDID_SELF. At x 80 it gives 2 with
    // index 1, and since that child has a helper the variant carries an object instead of the id
    // 2.
    EXPECT_EQ(parent->accHitTest(20, 20, &hit), S_OK);
    EXPECT_EQ(hit.ToInteger(), bars::CHILDID_SELF);
    EXPECT_EQ(parent->accHitTest(80, 20, &hit), S_OK);
    EXPECT_EQ(bars::clAccReferencedObject(hit), static_cast<bars::IDispatch*>(child)) << "the child's own helper";
    EXPECT_EQ(parent->accHitTest(200, 20, &hit), bars::S_FALSE) << "outside the element";
}

TEST_F(AccessibilityHelperTest, NavigationMapsItsDirectionsAndAsksTheParentForTheElementItself)
{
    TreeHelper* helper = Make(bars::aofLocation);
    rtl::Variant end;
    // First and last child can only be asked of the element itself; from a child id the request is
    // refused, even though id 1 is valid for the other directions.
    EXPECT_EQ(helper->accNavigate(bars::NAVDIR_FIRSTCHILD, bars::clAccChildId(1), &end), bars::E_INVALIDARG);
    EXPECT_EQ(helper->accNavigate(bars::NAVDIR_FIRSTCHILD, kSelf, &end), S_OK);
    EXPECT_EQ(end.ToInteger(), 1);
    // The 3 comes from the child count. The index set for NavigateChild is still 0, which would
    // have given id 1.
    EXPECT_EQ(helper->accNavigate(bars::NAVDIR_LASTCHILD, kSelf, &end), S_OK);
    EXPECT_EQ(end.ToInteger(), 3);
    EXPECT_EQ(Make(bars::aofLocation, 0)->accNavigate(bars::NAVDIR_FIRSTCHILD, kSelf, &end), bars::S_FALSE);
    // Without aofLocation the helper does not offer navigation, whether it is asked from the
    // element or from a valid child id.
    EXPECT_EQ(Make(0)->accNavigate(bars::NAVDIR_LASTCHILD, kSelf, &end), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Make(0)->accNavigate(bars::NAVDIR_LEFT, bars::clAccChildId(2), &end), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(helper->accNavigate(bars::NAVDIR_LEFT, bars::clAccChildId(4), &end), bars::E_INVALIDARG);

    const struct {
        std::int32_t navDir;
        bars::TclAccessibilityNavigationDirection direction;
    } mapping[] = {
        {bars::NAVDIR_LEFT, bars::andLeft},  {bars::NAVDIR_UP, bars::andUp},       {bars::NAVDIR_RIGHT, bars::andRight},
        {bars::NAVDIR_DOWN, bars::andDown},  {bars::NAVDIR_NEXT, bars::andNext},   {bars::NAVDIR_PREVIOUS, bars::andPrev},
    };
    // Start and end differ: child id 2 goes in as index 1, and the reached index 2 comes out as
    // child id 3. A missing or doubled shift by one would show on either side.
    helper->SetReached(2);
    for (const auto& c : mapping) {
        // Emptied for each direction, so that the size check below counts the calls of this round
        // only.
        helper->navigated.clear();
        EXPECT_EQ(helper->accNavigate(c.navDir, bars::clAccChildId(2), &end), S_OK) << c.navDir;
        ASSERT_EQ(helper->navigated.size(), 1u);
        EXPECT_EQ(helper->navigated[0].index, 1) << "child id 2 is index 1";
        EXPECT_EQ(helper->navigated[0].direction, c.direction) << c.navDir;
        EXPECT_EQ(end.ToInteger(), 3);
    }
    // The index reached is the one it started from, which counts as no move and must not be
    // reported as child id 2.
    helper->SetReached(1);
    EXPECT_EQ(helper->accNavigate(bars::NAVDIR_LEFT, bars::clAccChildId(2), &end), bars::S_FALSE) << "nowhere to go";

    // From the element itself the parent navigates among its children, from the element's child id.
    TreeHelper* parent = Make(bars::aofLocation);
    TreeHelper* child = Make(bars::aofLocation, 0);
    // Both links are needed: the child finds whom to ask through its parent, and the parent finds
    // the index to start from, 1, by looking the child up among its children.
    parent->SetChild(child);
    child->SetParent(parent);
    parent->SetReached(0);
    EXPECT_EQ(child->accNavigate(bars::NAVDIR_LEFT, kSelf, &end), S_OK);
    ASSERT_EQ(parent->navigated.size(), 1u);
    EXPECT_EQ(parent->navigated[0].index, 1);
    // The id is the parent's: index 0 there is child id 1. The child that was asked has no
    // children at all.
    EXPECT_EQ(end.ToInteger(), 1);
    parent->SetReached(1);
    EXPECT_EQ(child->accNavigate(bars::NAVDIR_LEFT, kSelf, &end), bars::S_FALSE);
    // The child still has its owner, so it answers S_FALSE for a move that leads nowhere rather
    // than reporting itself as disconnected.
    parent->DetachOwner();
    EXPECT_EQ(child->accNavigate(bars::NAVDIR_LEFT, kSelf, &end), bars::S_FALSE) << "a gone parent navigates nowhere";
}

TEST_F(AccessibilityHelperTest, TheKeyboardShortcutIsTheAcceleratorElseTheShortcutText)
{
    const gui::TShortCut ctrlO = gui::ShortCut('O', gui::With(0, gui::ssCtrl));
    // An ampersand in the caption wins over the shortcut, and its letter is given in upper case,
    // so "&open" with Ctrl+O still gives "O". Without one the shortcut is written out, and with
    // neither the answer is S_FALSE. The last row has both but not the feature.
    const struct {
        bars::TclAccessibilityFeatures features;
        std::uint16_t shortCut;
        const char* caption;
        HRESULT result;
        std::u16string text;
    } cases[] = {
        {bars::aofShortcut, std::uint16_t(ctrlO), "&Open", S_OK, u"O"},
        {bars::aofShortcut, std::uint16_t(ctrlO), "&open", S_OK, u"O"},
        {bars::aofShortcut, std::uint16_t(ctrlO), "Open", S_OK, u"Ctrl+O"},
        {bars::aofShortcut, 0, "Open", bars::S_FALSE, u""},
        {bars::aofLocation, std::uint16_t(ctrlO), "&Open", DISP_E_MEMBERNOTFOUND, u""},
    };
    for (const auto& c : cases) {
        TreeHelper* helper = Make(c.features);
        helper->SetShortcut(c.shortCut, c.caption);
        // Set anew for each case, so that the empty text expected with S_FALSE and with
        // DISP_E_MEMBERNOTFOUND proves that the call cleared it.
        std::u16string text = u"stale";
        EXPECT_EQ(helper->get_accKeyboardShortcut(kSelf, &text), c.result) << c.caption;
        EXPECT_EQ(text, c.text) << c.caption;
    }
}

// Stands in for the system's accessible object of a window.
class WindowObject : public bars::TclAccessibilityHelper {
public:
    // It has no owner. The test only compares its address and counts its references, and asks it
    // nothing.
    WindowObject() : TclAccessibilityHelper(nullptr) {}
};

// The members are static because the module table takes a bare function address, which cannot
// carry an object along. The test has to set the object and empty the log before the function can
// be called.
struct OleAccModule {
    static inline std::vector<win::HWND> asked;
    static inline WindowObject* object = nullptr;
    static HRESULT AccessibleObjectFromWindow(win::HWND wnd, std::uint32_t objectId, const classes::TGUID* iid,
                                              void** result)
    {
        // Logged before the arguments are checked, so a refused request would show up in the list
        // of windows too.
        asked.push_back(wnd);
        if (objectId != 0 || !(*iid == bars::IAccessible::IID)) {
            return bars::E_INVALIDARG;
        }
        // The reference for the caller, as the system function would give it. It travels through
        // get_accParent to the test, which releases the parent after each successful call.
        object->AddRef();
        *result = static_cast<bars::IAccessible*>(object);
        return S_OK;
    }
};

TEST_F(AccessibilityHelperTest, ATopHelpersParentIsItsWindowsParentsObjectOnlyWithTheSystemLibrary)
{
    MakeForm(200, 100);
    auto* panel = new gui::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 50, 50);
    driver.Pump();
    TreeHelper* helper = Make(0);
    // The panel's window is a child of the form's window, while the form's is a top-level one. The
    // two helpers thus cover both ways of finding the parent window.
    helper->SetWindow(panel->Handle());
    TreeHelper* topLevel = Make(0);
    topLevel->SetWindow(form->Handle());

    bars::IDispatch* parent = nullptr;
    EXPECT_FALSE(bars::clAccessibilityLibraryBound());
    EXPECT_EQ(helper->get_accParent(&parent), bars::S_FALSE) << "no accessibility library";
    EXPECT_EQ(parent, nullptr);

    WindowObject* object = Held(new WindowObject);
    held.push_back(object);
    OleAccModule::object = object;
    OleAccModule::asked.clear();
    win::RegisterModule("oleacc.dll", {{"AccessibleObjectFromWindow",
                                        reinterpret_cast<win::FARPROC>(&OleAccModule::AccessibleObjectFromWindow)}});
    // Registering the module is not enough: the library is bound when bars is initialized, so it
    // is taken down and set up again to have the function looked up.
    bars::finalize();
    bars::initialize();
    ASSERT_TRUE(bars::clAccessibilityLibraryBound());

    ASSERT_EQ(helper->get_accParent(&parent), S_OK);
    EXPECT_EQ(parent, static_cast<bars::IDispatch*>(object));
    parent->Release();
    ASSERT_EQ(topLevel->get_accParent(&parent), S_OK);
    parent->Release();
    // Two entries in this order also show that the call made before the library was bound did not
    // reach it.
    EXPECT_EQ(OleAccModule::asked, (std::vector<win::HWND>{form->Handle(), win::GetDesktopWindow()}))
        << "a child window's parent, a top-level window's desktop";

    // A parent helper comes before any window.
    TreeHelper* above = Make(0);
    helper->SetParent(above);
    ASSERT_EQ(helper->get_accParent(&parent), S_OK);
    EXPECT_EQ(parent, static_cast<bars::IDispatch*>(above));
    parent->Release();
    // Still the two requests from before: with a parent helper set, the window was not asked
    // about, although the helper still has one.
    EXPECT_EQ(OleAccModule::asked.size(), 2u);
    EXPECT_EQ(Make(0)->get_accParent(&parent), bars::S_FALSE) << "neither parent nor window";

    win::UnregisterModule("oleacc.dll");
    bars::finalize();
    bars::initialize();
    EXPECT_FALSE(bars::clAccessibilityLibraryBound());
}

TEST_F(AccessibilityHelperTest, TheDispatchPartIsNotImplementedAndTheWindowIsTheOwners)
{
    TreeHelper* helper = Make(0);
    // An invented handle will do, since GetWindow passes on what OwnerWindow returns and the test
    // only compares it.
    helper->SetWindow(win::HWND(42));
    std::uint32_t count = 0;
    void* typeInfo = nullptr;
    EXPECT_EQ(helper->GetTypeInfoCount(&count), bars::E_NOTIMPL);
    EXPECT_EQ(helper->GetTypeInfo(0, 0, &typeInfo), bars::E_NOTIMPL);
    EXPECT_EQ(helper->GetIDsOfNames(bars::IDispatch::IID, nullptr, 0, 0, nullptr), bars::E_NOTIMPL);
    EXPECT_EQ(helper->Invoke(0, bars::IDispatch::IID, 0, 0, nullptr, nullptr, nullptr, nullptr), bars::E_NOTIMPL);
    win::HWND wnd = nullptr;
    EXPECT_EQ(helper->GetWindow(&wnd), S_OK);
    EXPECT_EQ(wnd, win::HWND(42));
    EXPECT_EQ(helper->ContextSensitiveHelp(win::TRUE), S_OK);

    void* found = nullptr;
    for (const classes::TGUID* iid : {&bars::IAccessible::IID, &bars::IDispatch::IID, &bars::IOleWindow::IID,
                                      &bars::IclAccessibilityHelper::IID}) {
        ASSERT_EQ(helper->QueryInterface(*iid, &found), S_OK);
        EXPECT_NE(found, nullptr);
        // A successful QueryInterface adds a reference. It is given back through the helper
        // because found is an untyped pointer, and the object keeps one count for its interfaces.
        helper->Release();
    }
}

}  // namespace
}  // namespace barstest
