// Which controller styles a hint (the owner chain, then the newest Global one, else the standard look),
// how controllers chain the application's hint window class and show-hint handler and give them back, their
// events, and the library ending while a controller still lives.

#include "tests/editors/hint/HintFixture.h"

#include "tests/editors/StoredText.h"

#include <vector>

namespace editorstest {
namespace {

using editors::TclCustomHintWindow;
using editors::TclHintStyleController;

// Notes the calls of the application's own show-hint handler and of the controllers' events.
struct HintLog {
    // Shared by the three handlers below, so the order of the entries shows who ran before whom.
    // Tests that show two hints clear it in between.
    std::vector<std::string> calls;
    // Makes ShowEx refuse the hint. When false, ShowEx leaves canShow as it found it and never
    // turns a refusal back into true.
    bool refuseInEx = false;
    // ShowEx copies this over the hint's caption on each call, so the empty default leaves the
    // hint without one.
    std::string caption;

    void Application(std::string&, bool&, gui::THintInfo&) { calls.push_back("application"); }
    void Show(classes::TObject*, std::string&, bool&, gui::THintInfo&) { calls.push_back("show"); }
    void ShowEx(classes::TObject*, std::string& hintCaption, std::string&, bool& canShow, gui::THintInfo&)
    {
        calls.push_back("showex");
        hintCaption = caption;
        if (refuseInEx) {
            canShow = false;
        }
    }
    // The event holds a pointer to this log, while the application outlives a test's local log.
    // Tests that install it therefore set the application's OnShowHint to null before they return.
    gui::TShowHintEvent ApplicationHandler() { return gui::TShowHintEvent::Of<&HintLog::Application>(this); }
};

using HintControllerTest = HintTest;

// A button that supplies the look of its own hints.
class TLookButton : public gui::TButton, public editors::IclHintLookSource {
public:
    using TButton::TButton;
    static const classes::TClassInfo& StaticClass()
    {
        // The class info is built once, on first use. Implements declares the look interface in
        // it; QueryInterface keeps no list of its own and leaves the lookup to GetInterface.
        static const classes::TClassInfo info("TLookButton", &gui::TButton::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TLookButton>(c).Implements<editors::IclHintLookSource>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override
    {
        return classes::GetInterface(this, iid, object);
    }
    // There is no reference counting: the form that owns the button frees it, so an interface
    // reference neither keeps the button alive nor ends it.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    editors::TclHintAnimationStyle GetHintAnimate() override { return controls::cxhaNone; }
    std::uint16_t GetHintAnimationDelay() override { return 0; }
    // The red border, yellow fill and caption "Own" are set nowhere on the controller, so finding
    // them in the hint proves that they came from the button.
    gui::TColor GetHintBorderColor() override { return gui::clRed; }
    editors::TclCallOutPosition GetHintCallOutPosition() override { return editors::cxbpNone; }
    gui::TColor GetHintColor() override { return gui::clYellow; }
    editors::TclHintIconSize GetHintIconSize() override { return editors::cxisDefault; }
    editors::TclHintIconType GetHintIconType() override { return editors::cxhiNone; }
    void GetHintCaption(std::string& caption) override { caption = "Own"; }
    bool GetHintRounded() override { return false; }
    // A radius of 30 next to GetHintRounded's false: the hint window is expected to ignore it and
    // report a radius of 0.
    int GetHintRoundRadius() override { return 30; }
    bool GetHintStandard() override { return false; }
    gui::TFont* GetHintFont() override { return nullptr; }
    gui::TFont* GetHintCaptionFont() override { return nullptr; }
    gui::TIcon* GetHintIcon() override { return nullptr; }
};

// The expected look is the same in both rounds, but it is reached differently: in round 0 the
// plain hint window draws it, in round 1 the controllers' window does so with StandardHint on.
TEST_F(HintControllerTest, WithoutAControllerServingTheWindowTheHintIsStandard)
{
    // A colour of its own for the application's hints, so that the pixel read below can tell the
    // application's colour from a default one.
    gui::Application()->SetHintColor(gui::clAqua);
    const win::SIZE text = Measured(button->Hint(), gui::Screen()->HintFont(), gui::Screen()->Width());
    // First with no controller at all, then with one on another window that is not Global.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<gui::TForm> other;
        if (round == 1) {
            other = std::make_unique<gui::TForm>(nullptr);
            // The first controller made becomes Global by itself and would then style the button's
            // hint, so the flag has to be cleared here.
            MakeController(other.get())->SetGlobal(false);
        }
        gui::THintWindow* hint = RestOnButton();
        ASSERT_NE(hint, nullptr) << round;
        if (round == 1) {
            // A controller that serves no hint has still installed its window class, so the
            // application creates that class here too.
            auto* drawn = dynamic_cast<TclCustomHintWindow*>(hint);
            ASSERT_NE(drawn, nullptr);
            EXPECT_TRUE(drawn->StandardHint());
        }
        const win::RECT frame = WindowRect(hint);
        EXPECT_EQ(frame.right - frame.left, text.cx + 6) << round;
        // The text's height plus 2, and another 4 that ActivateHint adds to the height. The width
        // has its 6 already from the measuring.
        EXPECT_EQ(frame.bottom - frame.top, text.cy + 2 + 4) << round;
        EXPECT_FALSE(HasRegion(hint)) << round;
        hint->Repaint();
        driver.Pump();
        EXPECT_EQ(win::TestDriver::PixelAt(hint->Handle(), 1, 1), gui::ColorToRGB(gui::clAqua)) << round;
        // Hides the hint before the other form goes with its controller at the end of the round,
        // and lets the next rest count as a new one.
        MoveAway();
    }
}

// The two controllers differ in rounding alone, so Rounded tells which of them styled a hint:
// false means the first, true the second.
TEST_F(HintControllerTest, TheFirstControllerIsGlobalAndGlobalMovesWhenSet)
{
    // Both controllers belong to this other form, so the search along the button's owners finds
    // none and the Global flag decides.
    std::unique_ptr<gui::TForm> other = std::make_unique<gui::TForm>(nullptr);
    TclHintStyleController* first = MakeController(other.get(), false);
    TclHintStyleController* second = MakeController(other.get(), true);
    EXPECT_TRUE(first->Global());
    EXPECT_FALSE(second->Global());
    // The button's window has no controller: the Global one styles it.
    auto* hint = dynamic_cast<TclCustomHintWindow*>(RestOnButton());
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->StandardHint());
    EXPECT_FALSE(hint->Rounded());
    MoveAway();

    // Setting the flag on one controller takes it from the other, so at most one of the two holds
    // it.
    second->SetGlobal(true);
    EXPECT_FALSE(first->Global());
    EXPECT_TRUE(second->Global());
    hint = dynamic_cast<TclCustomHintWindow*>(RestOnButton(31, 11));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Rounded());
    MoveAway();

    second->SetGlobal(false);
    EXPECT_FALSE(first->Global()) << "clearing the flag gives it to nobody";
    hint = dynamic_cast<TclCustomHintWindow*>(RestOnButton(32, 12));
    ASSERT_NE(hint, nullptr);
    // With no Global controller left and none among the button's owners, the hint falls back to
    // the standard look, though the controllers' window still draws it.
    EXPECT_TRUE(hint->StandardHint());
}

// Whether Global is written depends on the number of controllers as well as on the flag: a lone
// controller that is Global writes nothing, a lone one that is not writes False, and a Global one
// beside a second writes True.
TEST_F(HintControllerTest, AGlobalOnlyControllerIsNotStored)
{
    // Writes the form afresh at each call, so each check sees the controllers as they are at that
    // moment.
    const auto written = [this] { return WriteStoredText(*form); };
    TclHintStyleController* only = MakeController(form);
    only->SetName("Only");
    EXPECT_EQ(written().find("Global"), std::string::npos);
    only->SetGlobal(false);
    EXPECT_NE(written().find("Global = False"), std::string::npos);
    only->SetGlobal(true);
    // The second controller does not take the flag, because the first still holds it. Its mere
    // presence is what makes the first one's True appear in the text.
    MakeController(form)->SetName("Second");
    EXPECT_NE(written().find("Global = True"), std::string::npos) << "one of two is stored";
}

TEST_F(HintControllerTest, MarginsFollowTheRoundingAndASquareHintHasNoRegion)
{
    struct Case {
        bool rounded;
        int radius;
        int margin;
        bool region;
    };
    // The rounded cases fit half the radius in whole numbers plus 2: 11 gives 5 + 2 = 7, 20 gives
    // 12 and 0 gives 2. The square case has a margin of 6 although its radius is 11. Rounded with
    // radius 0 still sets a region.
    const Case cases[] = {{true, 11, 7, true}, {true, 20, 12, true}, {true, 0, 2, true}, {false, 11, 6, false}};
    TclHintStyleController* controller = MakeController(form);
    const std::unique_ptr<gui::TFont> font = HintFont();
    // Measured without a width limit, because the button's hint is expected on unbroken lines.
    const win::SIZE text = Measured(button->Hint(), font.get());
    for (const Case& c : cases) {
        controller->HintStyle()->SetRounded(c.rounded);
        controller->HintStyle()->SetRoundRadius(c.radius);
        auto* hint = dynamic_cast<TclCustomHintWindow*>(RestOnButton());
        ASSERT_NE(hint, nullptr) << c.radius;
        EXPECT_EQ(hint->MarginX(), c.margin) << c.radius;
        EXPECT_EQ(hint->MarginY(), c.margin) << c.radius;
        const win::RECT frame = WindowRect(hint);
        // With a margin of 7 the window is text.cx + 14 + 6 wide and text.cy + 14 + 4 high. The 6
        // is part of the calculated rectangle, the 4 is added when the hint is activated.
        EXPECT_EQ(frame.right - frame.left, text.cx + 2 * c.margin + 6) << c.radius;
        EXPECT_EQ(frame.bottom - frame.top, text.cy + 2 * c.margin + 4) << c.radius;
        EXPECT_EQ(HasRegion(hint), c.region) << c.radius;
        // The next case changes the style, which is read for a newly shown hint, so the present
        // one has to go first.
        MoveAway();
    }
}

TEST_F(HintControllerTest, AnAutomaticCallOutPointsFromTheSideNearerTheCursor)
{
    struct Case {
        win::POINT cursor;
        editors::TclCallOutPosition expected;
    };
    const int w = gui::Screen()->Width();
    const int h = gui::Screen()->Height();
    // The cursor's half of the screen picks the side: the lower half gives a bottom call-out, the
    // left half a left one. The last case lies exactly at half the height and counts as lower.
    const Case cases[] = {
        {{5, h - 40}, editors::cxbpBottomLeft},
        {{w - 5, h - 40}, editors::cxbpBottomRight},
        {{5, 40}, editors::cxbpTopLeft},
        {{w - 5, 40}, editors::cxbpTopRight},
        {{w - 5, h / 2}, editors::cxbpBottomRight},
    };
    TclHintStyleController* controller = MakeController(form);
    controller->HintStyle()->SetCallOutPosition(editors::cxbpAuto);
    TclCustomHintWindow window(nullptr);
    // No hint is shown through the application here, so the test names the hinted control itself;
    // the window finds its controller, and with it the automatic position, through that control.
    editors::HintedControlController()->SetHintedControl(button);
    for (const Case& c : cases) {
        // The cursor has to be in place before the measuring, after which the window reports the
        // side that the automatic position came to.
        win::SetCursorPos(c.cursor.x, c.cursor.y);
        window.CalcHintRect(w, button->Hint(), nullptr);
        EXPECT_EQ(window.EffectiveCallOutPosition(), c.expected) << c.cursor.x << ", " << c.cursor.y;
    }
}

TEST_F(HintControllerTest, AZeroOrNegativeMaxWidthLaysTheTextOutUnbroken)
{
    MakeController(form);
    TclCustomHintWindow window(nullptr);
    editors::HintedControlController()->SetHintedControl(button);
    const std::string text = "Start a New Fan Application Estimation with a long hint that a narrow window breaks";
    const std::unique_ptr<gui::TFont> font = HintFont();
    const win::SIZE line = Measured(text, font.get());
    // Neither value is a usable width. Were they taken literally, no room would be left for the
    // text; instead the result is that of one unbroken line.
    for (const int maxWidth : {0, -1}) {
        // The 20 is two margins of 7 and 6 more, the 14 is two margins of 7. The 4 of ActivateHint
        // is not in it, as the window is measured but not shown.
        EXPECT_EQ(window.CalcHintRect(maxWidth, text, nullptr), (win::RECT{0, 0, line.cx + 20, line.cy + 14})) << maxWidth;
    }
    // Of a maximum width of 200 the margins and the extra 6 take 20, so the text is broken at 180.
    const win::SIZE broken = Measured(text, font.get(), 200 - 20);
    // Makes sure the text really breaks at that width; otherwise the next check would say nothing
    // about breaking.
    EXPECT_GT(broken.cy, line.cy);
    EXPECT_EQ(window.CalcHintRect(200, text, nullptr), (win::RECT{0, 0, broken.cx + 20, broken.cy + 14}));
}

TEST_F(HintControllerTest, AnEmptyTextWithACaptionIsAsHighAsTheCaptionWithMarginsAndSpacing)
{
    TclHintStyleController* controller = MakeController(form);
    HintLog log;
    log.caption = "Fan";
    controller->OnShowHintEx = editors::TclShowHintExEvent::Of<&HintLog::ShowEx>(&log);
    std::string hint;
    bool canShow = true;
    gui::THintInfo info;
    info.HintControl = button;
    // Calls the show-hint handler directly, in place of resting the mouse. It finds the controller
    // through HintControl and fires OnShowHintEx, which supplies the caption, so it has to run
    // before the window is measured.
    editors::clHintShowHintHandler(hint, canShow, info);
    TclCustomHintWindow window(nullptr);
    const win::SIZE caption = Measured("Fan", controller->HintStyle()->CaptionFont());
    const win::RECT rect = window.CalcHintRect(400, "", nullptr);
    // From top to bottom: a margin of 7, the caption, a spacing of 6 and a margin of 7. The empty
    // text adds no line of its own.
    EXPECT_EQ(rect.bottom, 7 + caption.cy + 6 + 7);
    EXPECT_EQ(window.CaptionRect(), (win::RECT{7, 7, 7 + caption.cx + 6, 7 + caption.cy}));
    // Shown, the caption has ink and the empty text draws nothing.
    window.ActivateHint(win::Moved(rect, 50, 50), "");
    window.Repaint();
    driver.Pump();
    int ink = 0;
    for (int x = 7; x < 7 + caption.cx; ++x) {
        for (int y = 7; y < 7 + caption.cy; ++y) {
            // Counts the pixels in the caption's rectangle that differ from the background. One is
            // enough, so the check does not depend on the exact shape of the letters.
            ink += win::TestDriver::PixelAt(window.Handle(), x, y) != gui::ColorToRGB(gui::clInfoBk);
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(HintControllerTest, OnlyTheEventsOfTheServingControllerFireAndARefusalStopsTheChain)
{
    HintLog log;
    // Installed before the controller is made, so that the controller finds this handler and
    // chains to it. Set afterwards, it would replace the controller's own hook.
    gui::Application()->OnShowHint = log.ApplicationHandler();
    TclHintStyleController* controller = MakeController(form);
    controller->OnShowHint = editors::TclShowHintEvent::Of<&HintLog::Show>(&log);
    controller->OnShowHintEx = editors::TclShowHintExEvent::Of<&HintLog::ShowEx>(&log);
    ASSERT_NE(RestOnButton(), nullptr);
    // The controller's two events come first and the application's handler last, so the
    // application has the final word on a hint that nobody refused.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"show", "showex", "application"}));
    MoveAway();

    log.calls.clear();
    log.refuseInEx = true;
    EXPECT_EQ(RestOnButton(31, 11), nullptr) << "refused";
    EXPECT_EQ(log.calls, (std::vector<std::string>{"show", "showex"})) << "the application's handler is not called";
    // The handler points into the local log, which ends with this test, while the controller lives
    // on until the form is freed.
    gui::Application()->OnShowHint = nullptr;
}

TEST_F(HintControllerTest, ControllersGiveBackTheClassAndHandlerInReverseOrderAndALaterOneHooksAgain)
{
    HintLog log;
    const gui::TShowHintEvent before = log.ApplicationHandler();
    gui::Application()->OnShowHint = before;
    TclHintStyleController* first = MakeController(form);
    TclHintStyleController* second = MakeController(form);
    EXPECT_EQ(gui::HintWindowClass(), &TclCustomHintWindow::StaticClass());
    // The application's event now holds the controllers' hook, with the handler from before kept
    // behind it.
    EXPECT_NE(gui::Application()->OnShowHint, before);
    // While one controller remains, the class and the hook have to stay; the last one to go gives
    // them back.
    delete second;
    EXPECT_EQ(gui::HintWindowClass(), &TclCustomHintWindow::StaticClass());
    EXPECT_NE(gui::Application()->OnShowHint, before);
    delete first;
    EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
    // The comparison covers the object as well as the function, so the very handler that was there
    // before must be back, not just some handler.
    EXPECT_EQ(gui::Application()->OnShowHint, before);
    gui::THintWindow* hint = RestOnButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(&hint->ClassType(), &gui::THintWindow::StaticClass());
    MoveAway();

    MakeController(form);
    EXPECT_NE(gui::Application()->OnShowHint, before) << "hooked again";
    // The hint shown without controllers has called the application's handler too, so its entry is
    // dropped before the chain is checked again.
    log.calls.clear();
    hint = RestOnButton(31, 11);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(&hint->ClassType(), &TclCustomHintWindow::StaticClass());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"application"}));
    gui::Application()->OnShowHint = nullptr;
}

// A controller of a descendant class with a hint window and a style of its own.
class TOwnHintWindow : public TclCustomHintWindow {
public:
    using TclCustomHintWindow::TclCustomHintWindow;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TOwnHintWindow", &TclCustomHintWindow::StaticClass(), [](classes::TClassInfo& c) {
            // Lets a window be made from the class info alone. The hint window class is kept as a
            // pointer to such an info, so its user has no C++ type to construct.
            c.createComponent = [](classes::TComponent* owner) -> classes::TComponent* { return new TOwnHintWindow(owner); };
        });
        return info;
    }
    // Without this override the window would report its parent's class, and the comparison by
    // class info in the test below could not tell the two apart.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Adds nothing to its base: its type is what the test looks for with a dynamic_cast.
class TOwnHintStyle : public editors::TclCustomHintStyle {
public:
    using TclCustomHintStyle::TclCustomHintStyle;
    static editors::TclCustomHintStyle* Create(classes::TPersistent* owner, bool silent)
    {
        return new TOwnHintStyle(owner, silent);
    }
};

class TOwnHintStyleController : public editors::TclCustomHintStyleController {
public:
    // The style's factory and the window class are handed to the base constructor as arguments,
    // because a virtual call made there would not yet reach this class.
    explicit TOwnHintStyleController(classes::TComponent* owner)
        : TclCustomHintStyleController(owner, {&TOwnHintStyle::Create, &TOwnHintWindow::StaticClass()})
    {
    }
};

TEST_F(HintControllerTest, ADescendantControllerDrawsWithItsOwnWindowAndStyleFromItsMaking)
{
    auto* controller = new TOwnHintStyleController(form);
    // Called by hand because the controller is made in code; nothing reads it from a stored form.
    controller->Loaded();
    EXPECT_NE(dynamic_cast<TOwnHintStyle*>(controller->HintStyle()), nullptr);
    EXPECT_EQ(gui::HintWindowClass(), &TOwnHintWindow::StaticClass());
    gui::THintWindow* hint = RestOnButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(&hint->ClassType(), &TOwnHintWindow::StaticClass());
    MoveAway();
    delete controller;
    EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
}

// The second controller was made when the first one's class was already installed. Simply
// restoring what it had found would leave TclCustomHintWindow behind after both are gone, so the
// plain class must come back whatever the order.
TEST_F(HintControllerTest, ControllersFreedInTheOrderTheyWereMadeLeaveNoClassOfTheirsBehind)
{
    TclHintStyleController* first = MakeController(form);
    TclHintStyleController* second = MakeController(form);
    delete first;
    EXPECT_EQ(gui::HintWindowClass(), &TclCustomHintWindow::StaticClass()) << "the second still draws the hints";
    delete second;
    EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
    gui::THintWindow* hint = RestOnButton();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(&hint->ClassType(), &gui::THintWindow::StaticClass());
}

TEST_F(HintControllerTest, ATopLeftCallOutMakesTheWindowTallerMovesItLeftAndJoinsTheTriangle)
{
    TclHintStyleController* controller = MakeController(form);
    auto* plain = dynamic_cast<TclCustomHintWindow*>(RestOnButton());
    ASSERT_NE(plain, nullptr);
    // Copied before the mouse moves away, as the comparison needs the frame of a hint that is by
    // then hidden.
    const win::RECT plainFrame = WindowRect(plain);
    MoveAway();

    controller->HintStyle()->SetCallOutPosition(editors::cxbpTopLeft);
    auto* hint = dynamic_cast<TclCustomHintWindow*>(RestOnButton());
    ASSERT_NE(hint, nullptr);
    const win::RECT frame = WindowRect(hint);
    // The call-out adds 15 on top within the frame, so the frame keeps its top and the body starts
    // 15 lower.
    EXPECT_EQ(frame.bottom - frame.top, plainFrame.bottom - plainFrame.top + 15);
    EXPECT_EQ(frame.right - frame.left, plainFrame.right - plainFrame.left);
    // The tip sits 15 in from the left edge. Moving the window 15 to the left brings the tip to
    // where the plain hint's left edge was.
    EXPECT_EQ(frame.left, plainFrame.left - 15);
    EXPECT_EQ(frame.top, plainFrame.top);

    const win::RECT client = hint->ClientRect();
    Region expected(win::CreateRoundRectRgn(client.left, client.top + 15, client.right, client.bottom, 11, 11));
    // The triangle stands on the body's top edge from 15 to 30 and rises to its tip at 15, 0 in
    // client coordinates.
    const win::POINT triangle[3] = {{client.left + 15, client.top + 15},
                                    {client.left + 30, client.top + 15},
                                    {client.left + 15, client.top}};
    Region tip(win::CreatePolygonRgn(triangle, 3, win::WINDING));
    win::CombineRgn(expected.Handle(), expected.Handle(), tip.Handle(), win::RGN_OR);
    // A window region counts from the window's corner, while the shapes above were built from the
    // client area, which starts one pixel further in on both axes.
    win::OffsetRgn(expected.Handle(), 1, 1);
    Region actual;
    ASSERT_NE(win::GetWindowRgn(hint->Handle(), actual.Handle()), win::ERROR);
    EXPECT_TRUE(win::EqualRgn(actual.Handle(), expected.Handle()));
}

TEST_F(HintControllerTest, AWindowSmallerThanItsCallOutGrowsToHoldTheTipThatStillPointsAtTheSameSpot)
{
    // The edge the tip sticks out from. It matches the first word of the position's name; the
    // second word says towards which end of that edge the call-out lies.
    enum class Side { Left, Top, Right, Bottom };
    struct Case {
        editors::TclCallOutPosition position;
        Side side;
    };
    const Case cases[] = {
        {editors::cxbpLeftBottom, Side::Left},    {editors::cxbpLeftTop, Side::Left},
        {editors::cxbpTopLeft, Side::Top},        {editors::cxbpTopRight, Side::Top},
        {editors::cxbpRightBottom, Side::Right},  {editors::cxbpRightTop, Side::Right},
        {editors::cxbpBottomRight, Side::Bottom}, {editors::cxbpBottomLeft, Side::Bottom},
    };
    const int c = TclCustomHintWindow::kCallOutSize;
    TclHintStyleController* controller = MakeController(form);
    controller->HintStyle()->SetAnimate(controls::cxhaNone);
    // Radius 0 brings the margins down to 2, the smallest of the sizes tested above, which is
    // needed to get below the call-out's size.
    controller->HintStyle()->SetRoundRadius(0);
    TclCustomHintWindow window(nullptr);
    editors::HintedControlController()->SetHintedControl(button);

    // With margins of 2, a one-letter text in a tiny font leaves the window shorter and narrower than the
    // call-out, while the button's hint in the program's font is larger than it both ways.
    const std::string tiny = "i";
    auto tinyFont = std::make_unique<gui::TFont>();
    tinyFont->SetName("Tahoma");
    tinyFont->SetHeight(-2);
    const win::SIZE tinyText = Measured(tiny, tinyFont.get());
    // Guards the premise: the 4 is two margins of 2, the 10 below adds the 6 of extra width. If
    // the font came out larger, the window would not be too small and the test would prove
    // nothing.
    ASSERT_LT(tinyText.cy + 4, c);
    ASSERT_LT(tinyText.cx + 10, c);

    struct Shown {
        win::RECT frame;
        // In window coordinates, unlike the frame, which is in screen coordinates.
        win::RECT box;
        win::POINT tip;  // on the screen
    };
    // Shows the text at one spot and finds the call-out's tip: the first point of the region's outermost
    // line on the call-out's side.
    const auto show = [&](const std::string& text, int fontHeight, Side side) {
        controller->HintStyle()->Font()->SetHeight(fontHeight);
        const win::RECT rect = window.CalcHintRect(400, text, nullptr);
        // Both texts are shown from the same spot, 300, 300, so their tips can be compared
        // directly on the screen.
        window.ActivateHint(win::Moved(rect, 300, 300), text);
        Shown shown{};
        win::GetWindowRect(window.Handle(), &shown.frame);
        Region region;
        if (win::GetWindowRgn(window.Handle(), region.Handle()) == win::ERROR) {
            // Without a region the tip stays at 0, 0, which is outside a frame near 300, 300, so
            // the check that the tip is in the frame fails.
            return shown;
        }
        win::GetRgnBox(region.Handle(), &shown.box);
        const win::RECT& b = shown.box;
        // For a left or right call-out the outermost line is a column and is searched downwards;
        // for the others it is a row, searched from the left.
        const bool across = side == Side::Left || side == Side::Right;
        // The box excludes its right and bottom edges, so the last line on those sides is one
        // less: a right edge of 40 means column 39.
        const int line = side == Side::Left    ? b.left
                         : side == Side::Top   ? b.top
                         : side == Side::Right ? b.right - 1
                                               : b.bottom - 1;
        for (int along = across ? b.top : b.left; along < (across ? b.bottom : b.right); ++along) {
            const win::POINT p = across ? win::POINT{line, along} : win::POINT{along, line};
            if (win::PtInRegion(region.Handle(), p.x, p.y)) {
                shown.tip = {shown.frame.left + p.x, shown.frame.top + p.y};
                break;
            }
        }
        return shown;
    };
    for (const Case& k : cases) {
        controller->HintStyle()->SetCallOutPosition(k.position);
        const Shown large = show(button->Hint(), -11, k.side);
        const Shown small = show(tiny, -2, k.side);
        const int width = small.frame.right - small.frame.left;
        const int height = small.frame.bottom - small.frame.top;
        // The region's box may reach past the window, but by no more than one call-out size on any
        // side.
        EXPECT_TRUE(small.box.left >= -c && small.box.top >= -c && small.box.right <= width + c &&
                    small.box.bottom <= height + c)
            << k.position;
        // What lies outside the window's frame is not displayed, so the tip itself must be inside
        // it even if the box is not.
        EXPECT_TRUE(win::PtInRect(&small.frame, small.tip)) << k.position;
        EXPECT_EQ(small.tip, large.tip) << k.position;
    }
}

// The controller is still needed, since it brings the window class and the handler. Its own look
// is rounded, so a square hint shows that the button's look won.
TEST_F(HintControllerTest, AControlThatSuppliesItsLookOverridesTheController)
{
    MakeController(form);
    auto* own = new TLookButton(form);
    own->SetParent(form);
    own->SetBounds(20, 100, 120, 30);
    own->SetHint("Own look");
    own->SetShowHint(true);
    driver.Pump();
    // The same steps as RestOnButton, which works on the fixture's button and not on this one.
    driver.MouseMove(own->Handle(), 30, 10);
    driver.Pump();
    driver.AdvanceBy(gui::Application()->HintPause());
    auto* hint = dynamic_cast<TclCustomHintWindow*>(gui::Application()->HintWindow());
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(win::IsWindowVisible(hint->Handle()));
    EXPECT_EQ(hint->HintCaption(), "Own");
    EXPECT_EQ(hint->BorderColor(), gui::clRed);
    EXPECT_EQ(hint->FillColor(), gui::clYellow);
    EXPECT_FALSE(hint->Rounded());
    EXPECT_EQ(hint->RoundRadius(), 0) << "a radius only for rounded hints";
    EXPECT_FALSE(HasRegion(hint)) << "square and without call-out";
    hint->Repaint();
    driver.Pump();
    // The pixel at 3, 3 is past the border and still inside the square hint's margin of 6, so it
    // shows the fill and no text.
    EXPECT_EQ(win::TestDriver::PixelAt(hint->Handle(), 3, 3), gui::ColorToRGB(gui::clYellow));
}

TEST_F(HintControllerTest, AHintedControlThatGoesIsForgotten)
{
    MakeController(form);
    ASSERT_NE(RestOnButton(), nullptr);
    EXPECT_EQ(editors::HintedControlController()->HintedControl(), button);
    delete button;
    // The fixture's pointer must not keep the address of the freed button.
    button = nullptr;
    EXPECT_EQ(editors::HintedControlController()->HintedControl(), nullptr);
}

TEST_F(HintControllerTest, TheLibraryEndingBeforeAControllerPutsBackTheClassAndHandlerAndReportsIt)
{
    HintLog log;
    const gui::TShowHintEvent before = log.ApplicationHandler();
    gui::Application()->OnShowHint = before;
    TclHintStyleController* first = MakeController(form);
    TclHintStyleController* second = MakeController(form);
    // Capturing has to start before the library ends, because the report is written during
    // finalize.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(editors::finalize());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("2 hint style controller(s) still alive"), std::string::npos) << report;
    EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
    EXPECT_EQ(gui::Application()->OnShowHint, before);
    // Freed later, they touch neither the ended list nor the class nor the handler.
    delete first;
    delete second;
    EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
    EXPECT_EQ(gui::Application()->OnShowHint, before);
    gui::Application()->OnShowHint = nullptr;
    // Finalize ended the library for the whole process, so it is started again for whatever runs
    // after this test.
    editors::initialize();
}

}  // namespace
}  // namespace editorstest
