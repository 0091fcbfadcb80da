// The painter-drawn scroll bar: its geometry, the range checks, arrow repeat on the virtual clock,
// thumb tracking with its snap-back zone, and what it asks the painter to draw.

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clTints.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/scrollbars/clScrollBar.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

#include "tests/controls/DrivenFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include <string>
#include <vector>

namespace controlstest {
namespace {

using controls::TclScrollBar;

// Drives a scroll bar with simulated mouse input and a virtual clock, and checks its layout, its
// events and its drawing. The fixture registers a recording painter as a skin, puts a bar using
// that skin on a form and attaches a log to its scroll event. Input goes through the driver to the
// bar's window, and the results are read from the bar, the log, the recorded paint calls or the
// window's pixels. The painter's answers and records are static and shared by all tests, so the
// answers are set again before each test. Tests of real pixels create further bars on the same
// form, without the recording skin.
struct PaintCall {
    win::RECT rect;
    int part;
    int state;
    friend bool operator==(const PaintCall&, const PaintCall&) = default;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// namespace of PaintCall. Without it a failed comparison would print raw bytes.
void PrintTo(const PaintCall& call, std::ostream* os)
{
    *os << "part " << call.part << " state " << call.state << " ";
    win::PrintTo(call.rect, os);
}

// A skin's painter, an Office 2003 child, whose answers the test sets.
class RecordingPainter : public controls::TclOffice11LookAndFeelPainter {
public:
    RecordingPainter() = default;
    bool HasHotButtons() const override { return hotButtons; }
    int ScrollThumbMinExtent(bool) const override { return minThumb; }
    // Nothing is drawn; each call is only noted down. The check for horizontal means that a
    // vertical bar painted with this skin fails its test, so the vertical test asks for layout and
    // hits without repainting.
    void PaintScrollBarPart(controls::TclCanvas&, bool horizontal, const win::RECT& rect,
                            controls::TclScrollBarPart part, controls::TclButtonState state) const override
    {
        calls.push_back({rect, part, state});
        EXPECT_TRUE(horizontal);
    }
    // These are static because the overrides are const and the registered painter is a const
    // object, while the tests still have to change its answers and collect its calls.
    static inline bool hotButtons = true;
    static inline int minThumb = 8;
    static inline std::vector<PaintCall> calls;
};
// The fixture registers the address of this object, so it lives at namespace scope and outlasts
// each bar that draws with it.
const RecordingPainter recordingPainter;

// A bar drawn by the recording painter's skin.
class RecordingBar : public TclScrollBar {
public:
    // The skin is chosen by name while the bar is being built, which is why the fixture registers
    // the painter before it creates one.
    explicit RecordingBar(classes::TComponent* owner) : TclScrollBar(owner) { LookAndFeel()->SetSkinName("Recording"); }
};

// The scroll codes and positions a bar reported.
struct ScrollLog {
    std::vector<std::pair<int, int>> events;
    // A negative answer leaves the position as the bar proposed it. Zero or more is written back
    // through the reference, the way an event handler overrides a scroll.
    int answer = -1;
    void Scroll(classes::TObject*, controls::TclScrollCode code, int& position)
    {
        // The position is logged before any answer replaces it, so the log shows what the bar
        // proposed.
        events.emplace_back(code, position);
        if (answer >= 0) {
            position = answer;
        }
    }
    int EndScrolls() const
    {
        // Code 8 is end-scroll, the last valid code; a finished press should add exactly one.
        return int(std::count_if(events.begin(), events.end(), [](auto& e) { return e.first == 8; }));
    }
};

class ScrollBarTest : public DrivenTest {
protected:
    void SetUp() override
    {
        DrivenTest::SetUp();
        // Tests change these static answers, so they go back to their defaults here; otherwise one
        // test's settings would leak into the next.
        RecordingPainter::hotButtons = true;
        RecordingPainter::minThumb = 8;
        std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
        ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("Recording", &recordingPainter, data));
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 300, 200);
        bar = new RecordingBar(form);
        // Mouse positions and part rects in the tests count from the bar's own corner. The width
        // of 121 less two 16-pixel arrows leaves a track of 89 pixels, from 16 to 105; most
        // expected numbers below follow from it.
        bar->SetBounds(10, 50, 121, 16);
        bar->SetParent(form);
        bar->OnScroll = controls::TclScrollEvent::Of<&ScrollLog::Scroll>(&log);
        form->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        // The form owns the bar, so this deletes both, and it happens while the base fixture's
        // driver and clock still exist.
        delete form;
        DrivenTest::TearDown();
    }
    win::RECT Thumb() const { return bar->ViewInfo()->ThumbRect(); }

    gui::TForm* form = nullptr;
    RecordingBar* bar = nullptr;
    ScrollLog log;
};

TEST_F(ScrollBarTest, GeometryOfAHorizontalBar)
{
    // The rects below are worked out for 16-pixel arrows and a 16-pixel thumb, so other system
    // metrics stop the test here instead of giving a row of confusing mismatches.
    ASSERT_EQ(win::GetSystemMetrics(win::SM_CYHSCROLL), 16);
    ASSERT_EQ(win::GetSystemMetrics(win::SM_CXHTHUMB), 16);
    bar->SetPosition(40);
    // This refers to the bar's own layout object, so the later checks through it see the layout
    // after each change.
    const controls::TclScrollBarViewInfo& info = *bar->ViewInfo();
    EXPECT_EQ(info.TopLeftArrowRect(), (win::RECT{0, 0, 16, 16}));
    EXPECT_EQ(info.BottomRightArrowRect(), (win::RECT{105, 0, 121, 16}));
    // Without a page the thumb is 16 wide and can travel 89 - 16 = 73 pixels. Position 40 of 100
    // gives 29.2, rounded to 29, and 16 + 29 = 45.
    EXPECT_EQ(Thumb(), (win::RECT{45, 0, 61, 16}));
    EXPECT_EQ(info.PageUpRect(), (win::RECT{16, 0, 45, 16}));
    EXPECT_EQ(info.PageDownRect(), (win::RECT{61, 0, 105, 16}));

    bar->ApplyScrollParams(0, 100, 45, 10);
    // A page of 10 takes about a tenth of the 89-pixel track, so the thumb is 9 wide and 80 pixels
    // of travel remain. A page that long reaches the end near position 90, so 45 is half way: 16 +
    // 40 = 56.
    EXPECT_EQ(Thumb(), (win::RECT{56, 0, 65, 16}));
    bar->ApplyScrollParams(1, 100, 1, 100);
    EXPECT_EQ(Thumb(), (win::RECT{16, 0, 105, 16})) << "a page as long as the range fills the track";
    EXPECT_EQ(bar->PositionFromThumb(), 1) << "a thumb that cannot move stands for Min";

    bar->SetPageSize(0);
    // At 20 pixels two full arrows no longer fit, so each takes half the bar and no track is left
    // for a thumb.
    bar->SetBounds(10, 50, 20, 16);
    EXPECT_EQ(info.TopLeftArrowRect(), (win::RECT{0, 0, 10, 16}));
    EXPECT_EQ(info.BottomRightArrowRect(), (win::RECT{10, 0, 20, 16}));
    EXPECT_FALSE(info.HasThumb());
}

TEST_F(ScrollBarTest, ThePainterSetsTheMinimumThumb)
{
    ASSERT_EQ(bar->LookAndFeel()->PainterForThemedType(controls::totScrollBar), &recordingPainter);
    RecordingPainter::minThumb = 20;
    // The painter's new minimum reaches the bar's layout through this refresh, so it comes after
    // the change and before the rect is read.
    bar->LookAndFeel()->RefreshAll();
    bar->ApplyScrollParams(0, 100, 0, 10);
    EXPECT_EQ(Thumb(), (win::RECT{16, 0, 36, 16})) << "a 9-pixel page thumb grows to the painter's minimum";
    // The minimum of 90 is one pixel more than the track of 89.
    RecordingPainter::minThumb = 90;
    bar->LookAndFeel()->RefreshAll();
    EXPECT_FALSE(bar->ViewInfo()->HasThumb()) << "a track shorter than the minimum has no thumb";
}

TEST_F(ScrollBarTest, VerticalBarSwapsItsSizeAndLaysOutDownwards)
{
    // Changing the kind swaps the fixture's 121 x 16 into 16 x 121, so the horizontal numbers
    // apply again along the y axis.
    bar->SetKind(gui::sbVertical);
    EXPECT_EQ(bar->Width(), 16);
    EXPECT_EQ(bar->Height(), 121);
    bar->SetPosition(100);
    EXPECT_EQ(bar->ViewInfo()->TopLeftArrowRect(), (win::RECT{0, 0, 16, 16}));
    // At the last position the thumb has used its whole travel: 16 + 73 = 89, and its end touches
    // the second arrow at 105.
    EXPECT_EQ(Thumb(), (win::RECT{0, 89, 16, 105}));
    EXPECT_EQ(bar->HitTest({8, 95}), controls::clsbpThumb);
    EXPECT_EQ(bar->HitTest({8, 50}), controls::clsbpFirstPage);
    EXPECT_EQ(bar->HitTest({8, 110}), controls::clsbpSecondButton);
    // 20 lies outside the width of 16, although the height would hit the track.
    EXPECT_EQ(bar->HitTest({20, 50}), controls::clsbpNone);
}

TEST_F(ScrollBarTest, RangeErrorsChangeNothing)
{
    bar->ApplyScrollParams(0, 100, 30, 10);
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list. Each breaks one rule: Max below Min, a
    // page above Max, Min above Max.
    for (auto apply : {+[](TclScrollBar* b) { b->SetMax(-1); }, +[](TclScrollBar* b) { b->SetPageSize(200); },
                       +[](TclScrollBar* b) { b->SetMin(101); }}) {
        try {
            apply(bar);
            ADD_FAILURE() << "no range error";
        } catch (const rtl::EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Scrollbar property out of range");
        }
        // All four values are compared after each failure, so a setter that stored its value
        // before checking the range would be caught.
        EXPECT_EQ(bar->Min(), 0);
        EXPECT_EQ(bar->Max(), 100);
        EXPECT_EQ(bar->PageSize(), 10);
        EXPECT_EQ(bar->Position(), 30);
    }
    // A position outside the range is no error, unlike the range itself: it is moved to the
    // nearest end.
    bar->SetPosition(500);
    EXPECT_EQ(bar->Position(), 100);
    // Extreme ranges stay in 64 bits.
    bar->ApplyScrollParams(INT32_MIN, INT32_MAX, 0, 0);
    // Position 0 lies just past the middle of the full 32-bit range: slightly more than 36.5 of
    // the 73 pixels of travel, rounded to 37, and 16 + 37 = 53. In 32 bits Max - Min alone would
    // overflow.
    EXPECT_EQ(Thumb(), (win::RECT{53, 0, 69, 16}));
    bar->ApplyScrollParams(INT32_MIN, INT32_MAX, INT32_MAX, 1000000);
    // A page of 1000000 in this range is far less than a pixel, so the painter's minimum sets the
    // thumb's size. At the last position its end must still meet the arrow at 105.
    EXPECT_EQ(Thumb().right, 105);
}

// A range is refused when Max lies below Min or below the page, whatever Min is.
TEST_F(ScrollBarTest, MaxBelowMinOrBelowThePageIsRefused)
{
    struct Case {
        int min;
        int max;
        int page;
        bool accepted;
    };
    // 50..100 with page 60 holds only 51 values and is still accepted, because 60 is not above
    // 100. -10..5 with page 6 is refused although it holds 16 values, because 6 is above 5.
    for (const Case c : {Case{50, 100, 60, true}, Case{0, 100, 100, true}, Case{0, 100, 101, false},
                         Case{-10, 5, 6, false}, Case{10, 9, 0, false}}) {
        // Each case starts from the same valid range with no page, so a page of 0 afterwards shows
        // that a refused call stored nothing.
        bar->ApplyScrollParams(0, 10, 0, 0);
        bool refused = false;
        try {
            bar->ApplyScrollParams(c.min, c.max, c.min, c.page);
        } catch (const rtl::EInvalidOperation&) {
            refused = true;
        }
        EXPECT_EQ(!refused, c.accepted) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_EQ(bar->PageSize(), c.accepted ? c.page : 0);
    }
}

// A new position, here from a click on the bar's arrow, is the framework's change of the control
// (CM_CHANGED naming it), then OnChange; a range that keeps the position is neither.
TEST_F(ScrollBarTest, ANewPositionIsTheFrameworksChangeThenOnChange)
{
    struct Watch {
        TclScrollBar* bar = nullptr;
        gui::TWndMethod saved;
        std::vector<std::string> heard;
        void Proc(win::TMessage& message)
        {
            // The message's LParam is compared with the bar, so a change that names another
            // control is not counted.
            if (message.Msg == gui::CM_CHANGED && message.LParam == reinterpret_cast<win::LPARAM>(bar)) {
                heard.push_back("changed");
            }
            // Each message goes on to the bar's own procedure; without this the click would not be
            // handled and the position would stay at 0.
            saved(message);
        }
        void Change(classes::TObject*) { heard.push_back("OnChange"); }
    } watch;
    watch.bar = bar;
    watch.saved = bar->WindowProc;
    bar->WindowProc = gui::TWndMethod::Of<&Watch::Proc>(&watch);
    bar->OnChange = classes::TNotifyEvent::Of<&Watch::Change>(&watch);
    const win::HWND hwnd = bar->Handle();
    // 110 lies in the second arrow (105 to 121), so the press moves the position one line, from 0
    // to 1.
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"changed", "OnChange"}));
    bar->ApplyScrollParams(0, 200, 1, 10);
    EXPECT_EQ(watch.heard.size(), 2u);
    // The watcher is a local object, and the bar lives until the fixture's tear-down, so the bar
    // gets its own procedure back before the watcher goes.
    bar->WindowProc = watch.saved;
}

TEST_F(ScrollBarTest, StoredRangeErrorsNameTheProperty)
{
    struct Case {
        const char* text;
        const char* property;
    };
    for (const Case c : {Case{"Max = -5", "Max"}, Case{"PageSize = 500", "PageSize"}, Case{"Min = 200", "Min"}}) {
        TclScrollBar stored(nullptr);
        // Max = 50 comes first and is valid, so the line after it is the one that fails: -5 lies
        // below Min, 500 and 200 above 50.
        const std::string text = std::string("object Bar1: TclScrollBar\n  Max = 50\n  ") + c.text + "\nend\n";
        rtl::TStringStream stream(classes::ObjectTextToBinary(text));
        try {
            classes::TReader(stream).ReadRootComponent(&stored);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const rtl::EReadError& e) {
            // The reader turns the setter's range error into a read error, whose message has to
            // carry both the property's name and the original text.
            EXPECT_NE(e.Message().find(c.property), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("Scrollbar property out of range"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(stored.Min(), 0) << c.text;
        EXPECT_EQ(stored.Max(), 50) << c.text;
        EXPECT_EQ(stored.PageSize(), 0) << c.text;
    }
}

TEST_F(ScrollBarTest, Ctl3DIsStoredOnlyWhenNotTakenFromTheParent)
{
    struct Case {
        bool parentCtl3D;
        bool ctl3D;
        const char* stored;  // nullptr: not written
    };
    const Case cases[] = {{true, true, nullptr}, {true, false, nullptr}, {false, false, "Ctl3D = False"},
                          {false, true, "Ctl3D = True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ParentCtl3D " << c.parentCtl3D << " Ctl3D " << c.ctl3D);
        TclScrollBar written(nullptr);
        written.SetName("Bar1");
        written.SetCtl3D(c.ctl3D);
        // The parent flag is set after Ctl3D, so each case is written with exactly the flag it
        // lists, whatever setting Ctl3D does to it.
        written.SetParentCtl3D(c.parentCtl3D);
        rtl::TMemoryStream binary;
        classes::TWriter(binary).WriteRootComponent(&written);
        const std::string text =
            classes::ObjectBinaryToText(std::string_view(binary.Memory(), std::size_t(binary.Size())));
        if (!c.stored) {
            // This text would also be found inside \"ParentCtl3D =\", so the case fails if either
            // property is written.
            EXPECT_EQ(text.find("Ctl3D ="), std::string::npos) << text;
            continue;
        }
        EXPECT_NE(text.find(c.stored), std::string::npos) << text;
        // The stored text is read into a fresh bar, to show that what was written is enough to
        // bring back both the value and its independence from the parent.
        TclScrollBar read(nullptr);
        rtl::TStringStream stream(classes::ObjectTextToBinary(text));
        classes::TReader(stream).ReadRootComponent(&read);
        EXPECT_EQ(read.Ctl3D(), c.ctl3D);
        EXPECT_FALSE(read.ParentCtl3D());
    }
}

TEST_F(ScrollBarTest, OnScrollAnswerIsClamped)
{
    // The handler answers 500 in place of the proposed position, and the bar must still end at its
    // Max of 100.
    log.answer = 500;
    bar->Perform(gui::CN_HSCROLL, controls::scLineDown, 0);
    EXPECT_EQ(bar->Position(), 100);
    // 9 is the first code after end-scroll (8) and 0xFFFF the largest 16-bit one. The log still
    // holds only the line-down event.
    bar->Perform(gui::CN_HSCROLL, 9, 0);
    bar->Perform(gui::CN_HSCROLL, 0xFFFF, 0);
    EXPECT_EQ(log.events.size(), 1u) << "codes beyond end-scroll are ignored";
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAfter400AndThenEvery60Milliseconds)
{
    std::vector<std::pair<std::uint64_t, int>> changes;
    struct Recorder {
        std::vector<std::pair<std::uint64_t, int>>* changes;
        rtl::VirtualClock* clock;
        RecordingBar* bar;
        // Each change is stored with the virtual time at which it happened, so delay and interval
        // can be compared exactly.
        void Changed(classes::TObject*) { changes->emplace_back(clock->TickCount64(), bar->Position()); }
    } recorder{&changes, &clock, bar};
    bar->OnChange = classes::TNotifyEvent::Of<&Recorder::Changed>(&recorder);
    const win::HWND hwnd = bar->Handle();
    driver.MouseMove(hwnd, 110, 8);
    driver.Pump();
    // The pointer is already on the arrow and the queue is empty when the time is taken, so the
    // press falls exactly at t.
    const std::uint64_t t = clock.TickCount64();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    // The repeats fall at t + 400 and every 60 after that. The pointer is off the arrow from 530
    // to 700, so 580, 640 and 700 change nothing, and the next step comes at 760 with the button
    // still held. Stopping at 770 stays short of the repeat at 820.
    driver.At(t + 530, [&] { driver.MouseMove(hwnd, 50, 8); });
    driver.At(t + 700, [&] { driver.MouseMove(hwnd, 110, 8); });
    driver.AdvanceBy(770);
    EXPECT_EQ(changes, (std::vector<std::pair<std::uint64_t, int>>{
                           {t, 1}, {t + 400, 2}, {t + 460, 3}, {t + 520, 4}, {t + 760, 5}}));
    EXPECT_EQ(bar->Position(), 5);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    EXPECT_EQ(log.EndScrolls(), 1);
    // This is longer than the first delay of 400, so a repeat that outlived the press would show.
    driver.AdvanceBy(500);
    EXPECT_EQ(bar->Position(), 5) << "the repeat ended with the press";
}

TEST_F(ScrollBarTest, DraggedThumbTracksAndSnapsBackFarFromTheBar)
{
    bar->SetPosition(40);
    const win::HWND hwnd = bar->Handle();
    // The thumb lies at 45 to 61, so this press takes hold of it 5 pixels from its left edge. The
    // press itself already reports a track at the unchanged position.
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 50, 8);
    driver.Pump();
    EXPECT_EQ(log.events.front(), (std::pair<int, int>{controls::scTrack, 40}));
    driver.MouseMove(hwnd, 70, 8);
    driver.Pump();
    // The 5-pixel grip is kept, so the thumb's left edge goes to 65, which is 49 pixels into the
    // track: 49 / 73 x 100 = 67.1.
    EXPECT_EQ(bar->Position(), 67);
    EXPECT_EQ(log.events.back(), (std::pair<int, int>{controls::scTrack, 67}));
    // 140 pixels above the bar is outside the zone, so position and thumb go back to where the
    // drag began.
    driver.MouseMove(hwnd, 70, -140);
    driver.Pump();
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(Thumb(), (win::RECT{45, 0, 61, 16}));
    driver.MouseMove(hwnd, 70, -130);
    driver.Pump();
    EXPECT_EQ(bar->Position(), 67) << "inside the 136-pixel zone the thumb follows again";
    // The log is emptied here so that the comparison below sees only the release: first the final
    // position, then the end-scroll.
    log.events.clear();
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 70, 8);
    driver.Pump();
    EXPECT_EQ(bar->Position(), 67);
    EXPECT_EQ(log.events, (std::vector<std::pair<int, int>>{{controls::scPosition, 67}, {controls::scEndScroll, 67}}));
}

TEST_F(ScrollBarTest, ABarFreedByItsOnScrollEndsThePressCleanly)
{
    struct Freer {
        TclScrollBar* bar;
        controls::TclScrollCode when;
        void Scroll(classes::TObject*, controls::TclScrollCode code, int&)
        {
            if (code == when && bar) {
                TclScrollBar* victim = bar;
                // The pointer is cleared before the delete, so an event raised during or after it
                // cannot delete the bar twice.
                bar = nullptr;
                delete victim;
            }
        }
    };
    // Freed at the press, at the first repeat, while tracking the thumb, and at the end of a press.
    const struct {
        controls::TclScrollCode when;
        int pressX;
        int moveX;
    } cases[] = {{controls::scLineDown, 110, 110}, {controls::scTrack, 50, 70}, {controls::scEndScroll, 110, 110}};
    // Pressing the arrow at 110 reports a line down at once, so the first case frees the bar
    // inside the press. The second drags the thumb from 50 to 70, and the third frees the bar on
    // release.
    for (const auto& c : cases) {
        auto* victim = new TclScrollBar(form);
        victim->SetBounds(10, 100, 121, 16);
        victim->SetParent(form);
        victim->SetPosition(40);
        victim->Repaint();
        Freer freer{victim, c.when};
        victim->OnScroll = controls::TclScrollEvent::Of<&Freer::Scroll>(&freer);
        // The handle is kept by value because the bar may be gone after any step; asking whether
        // it is still a window avoids touching the deleted object.
        const win::HWND hwnd = victim->Handle();
        if (c.when == controls::scTrack) {
            // The press itself reports a track: free on the drag's first move instead.
            freer.bar = nullptr;
        }
        driver.MouseDown(hwnd, win::TestDriver::Button::Left, c.pressX, 8);
        driver.Pump();
        // This arms the tracking case now that its press is over. If the press already freed the
        // bar, its window is gone and the pointer stays null; the end-scroll case keeps the
        // pointer it had.
        freer.bar = freer.bar ? freer.bar : (win::IsWindow(hwnd) ? victim : nullptr);
        if (win::IsWindow(hwnd)) {
            driver.MouseMove(hwnd, c.moveX, 8);
            driver.Pump();
        }
        // Waiting beyond the first repeat delay of 400 gives a timer left over from a freed bar
        // the chance to fire.
        driver.AdvanceBy(500);
        if (win::IsWindow(hwnd)) {
            driver.MouseUp(hwnd, win::TestDriver::Button::Left, c.moveX, 8);
        } else {
            // The button is still down in the driver although the bar has gone, so the release
            // goes to the form.
            driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 100, 100);
        }
        driver.Pump();
        EXPECT_EQ(freer.bar, nullptr) << int(c.when);
        EXPECT_FALSE(win::IsWindow(hwnd)) << int(c.when);
    }
}

TEST_F(ScrollBarTest, CancelModeAndDisablingEndAPressOnce)
{
    const win::HWND hwnd = bar->Handle();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    bar->Perform(win::WM_CANCELMODE, 0, 0);
    EXPECT_EQ(bar->PressedPart(), controls::clsbpNone);
    EXPECT_EQ(log.EndScrolls(), 1);
    // No press is left, so a second cancel must not report another end-scroll.
    bar->Perform(win::WM_CANCELMODE, 0, 0);
    EXPECT_EQ(log.EndScrolls(), 1);
    // This late release must report nothing either: the count of 2 further down leaves room only
    // for the cancel and the disabling.
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();

    // The second press is on the first arrow, and disabling the bar has to end it as a cancel
    // does.
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 5, 8);
    driver.Pump();
    bar->SetEnabled(false);
    EXPECT_EQ(log.EndScrolls(), 2);
    EXPECT_EQ(bar->PressedPart(), controls::clsbpNone);
    // A repeat still running after the disabling would have had time to fire many times.
    driver.AdvanceBy(1000);
    EXPECT_EQ(log.EndScrolls(), 2);
}

TEST_F(ScrollBarTest, PainterSeesThePartsInOrderWithTheirStates)
{
    bar->SetPosition(40);
    const win::HWND hwnd = bar->Handle();
    auto paint = [&] {
        // The record is emptied first, so the copy returned holds the calls of this repaint and
        // none from earlier ones.
        RecordingPainter::calls.clear();
        bar->Repaint();
        return RecordingPainter::calls;
    };
    using Calls = std::vector<PaintCall>;
    // The calls come as thumb (3), the two arrows (1, 2), then the two pages (4, 5), all in the
    // normal state 1. The checks below rely on that order: index 0 is the thumb, index 2 the
    // second arrow.
    EXPECT_EQ(paint(), (Calls{{{45, 0, 61, 16}, 3, 1}, {{0, 0, 16, 16}, 1, 1}, {{105, 0, 121, 16}, 2, 1},
                              {{16, 0, 45, 16}, 4, 1}, {{61, 0, 105, 16}, 5, 1}}));

    driver.MouseMove(hwnd, 50, 8);
    driver.Pump();
    EXPECT_EQ(paint()[0].state, 2) << "the hot thumb";
    RecordingPainter::hotButtons = false;
    // The pointer has not moved; only the painter's answer changed, so the bar has to ask it again
    // at each paint.
    EXPECT_EQ(paint()[0].state, 1) << "without hot buttons the thumb is always normal";

    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 110, 8);
    driver.Pump();
    EXPECT_EQ(paint()[2].state, 3) << "a pressed arrow under the pointer";
    // The button stays down while the pointer moves from the arrow to the track at 90. The press
    // goes on, but the arrow is drawn as normal.
    driver.MouseMove(hwnd, 90, 8);
    driver.Pump();
    EXPECT_EQ(paint()[2].state, 1) << "a pressed arrow away from the pointer";
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 90, 8);
    driver.Pump();

    bar->SetEnabled(false);
    for (const PaintCall& call : paint()) {
        EXPECT_EQ(call.state, 4) << call.part;
    }

    bar->SetEnabled(true);
    bar->SetBounds(10, 50, 20, 16);
    // With no room for a track the first page part covers the whole bar and is painted first, so
    // the two 10-pixel arrows end up on top of it.
    EXPECT_EQ(paint(), (Calls{{{0, 0, 20, 16}, 4, 1}, {{0, 0, 10, 16}, 1, 1}, {{10, 0, 20, 16}, 2, 1}}));
}

// A bar that fills its parts in colours: arrows blue, thumb red, pages green.
class ColouredBar : public TclScrollBar {
public:
    using TclScrollBar::TclScrollBar;

protected:
    // This override takes the place of the painter and gives each kind of part its own solid
    // colour, so a single pixel tells which part reached that spot.
    void PaintOnePart(controls::TclCanvas& canvas, const win::RECT& rect, controls::TclScrollBarPart part,
                      int) override
    {
        const gui::TColor colour = part == controls::clsbpThumb ? gui::clRed
                                   : part == controls::clsbpFirstButton || part == controls::clsbpSecondButton
                                       ? gui::clBlue
                                       : gui::clLime;
        canvas.FillRectColor(rect, colour);
    }
};

TEST_F(ScrollBarTest, PartsReachTheWindowWhereTheyBelongWhateverIsRepainted)
{
    auto* coloured = new ColouredBar(form);
    coloured->SetBounds(10, 100, 121, 16);
    coloured->SetParent(form);
    coloured->SetPosition(40);
    coloured->Repaint();
    const win::HWND hwnd = coloured->Handle();
    struct Probe {
        int x;
        gui::TColor colour;
    };
    // One probe for each part from left to right: arrow, page, thumb (45 to 61 at position 40),
    // page, arrow.
    const Probe probes[] = {{5, gui::clBlue}, {30, gui::clLime}, {50, gui::clRed}, {80, gui::clLime}, {110, gui::clBlue}};
    for (const Probe p : probes) {
        EXPECT_EQ(win::TestDriver::PixelAt(hwnd, p.x, 8), gui::ColorToRGB(p.colour)) << p.x;
    }
    // Only the right end is painted again.
    const win::RECT right{100, 0, 121, 16};
    win::InvalidateRect(hwnd, &right, win::FALSE);
    coloured->Update();
    for (const Probe p : probes) {
        EXPECT_EQ(win::TestDriver::PixelAt(hwnd, p.x, 8), gui::ColorToRGB(p.colour)) << p.x;
    }
}

// A bar of its own kind drawn by the classic painters: what reaches the window.
TEST_F(ScrollBarTest, ClassicLooksReachTheWindow)
{
    auto* plain = new TclScrollBar(form);
    plain->SetBounds(10, 100, 121, 16);
    plain->SetParent(form);
    // With the native style off the look's kind picks the painter, so the expected pixels do not
    // depend on a system theme.
    plain->LookAndFeel()->SetNativeStyle(false);
    plain->LookAndFeel()->SetKind(controls::lfStandard);
    plain->SetPosition(40);
    plain->Repaint();
    const win::HWND hwnd = plain->Handle();

    // Standard: the system's scroll arrows under the two-pixel border, the page areas checked.
    const auto arrow = [](win::UINT direction) {
        // The start colour is not one the drawing is expected to produce, so a spot the reference
        // leaves unpainted stands out as a mismatch.
        auto surface = std::make_unique<testsupport::Surface>(16, 16, win::RGB(1, 2, 3));
        win::RECT face{0, 0, 16, 16};
        win::DrawFrameControl(surface->DC(), &face, win::DFC_SCROLL, direction);
        SurfaceCanvas on(*surface);
        // The frames come after the system's arrow because they replace its edge: the outer one on
        // the first pixel, the inner one on the second.
        on.canvas.DrawTwoToneFrame(win::RECT{0, 0, 16, 16}, gui::clBtnFace, gui::cl3DDkShadow);
        on.canvas.DrawTwoToneFrame(win::RECT{1, 1, 15, 15}, gui::clBtnHighlight, gui::clBtnShadow);
        return surface;
    };
    struct Arrow {
        int left;
        win::UINT direction;
    };
    for (const Arrow a : {Arrow{0, win::DFCS_SCROLLLEFT}, Arrow{105, win::DFCS_SCROLLRIGHT}}) {
        const auto reference = arrow(a.direction);
        // The whole 16 x 16 face is compared, and the first difference stops the test instead of
        // reporting up to 256 of them.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(win::TestDriver::PixelAt(hwnd, a.left + x, y), win::GetPixel(reference->DC(), x, y))
                    << "arrow at " << a.left << ": " << x << ", " << y;
    }
    // Both strips are 20 pixels wide and stay clear of thumb and arrows: 16 to 36 and 61 to 81.
    // The pattern counts from the bar's corner, so (16, 0) has the face colour and (61, 0) the
    // highlight.
    for (const int left : {16, 61}) {
        for (int y = 0; y < 16; ++y)
            for (int x = left; x < left + 20; ++x)
                ASSERT_EQ(win::TestDriver::PixelAt(hwnd, x, y),
                          gui::ColorToRGB((x + y) % 2 ? gui::clBtnHighlight : gui::clBtnFace))
                    << x << ", " << y;
    }

    // UltraFlat: the arrow under the pointer takes the hot fill inside its highlight frame.
    plain->LookAndFeel()->SetKind(controls::lfUltraFlat);
    driver.MouseMove(hwnd, 5, 8);
    driver.Pump();
    // The pixels are read from the window, so the pending repaint has to be done first.
    plain->Update();
    EXPECT_EQ(win::TestDriver::PixelAt(hwnd, 0, 0), gui::ColorToRGB(gui::clHighlight));
    EXPECT_EQ(win::TestDriver::PixelAt(hwnd, 3, 3), gui::ColorToRGB(controls::clHotTintColor()));
    // 108 is the same spot in the second arrow as 3 is in the first: 105 + 3.
    EXPECT_NE(win::TestDriver::PixelAt(hwnd, 108, 3), gui::ColorToRGB(controls::clHotTintColor()))
        << "the other arrow is not hot";
    // Moving to the other arrow must heat that one and also repaint the first as normal.
    driver.MouseMove(hwnd, 110, 8);
    driver.Pump();
    plain->Update();
    EXPECT_EQ(win::TestDriver::PixelAt(hwnd, 108, 3), gui::ColorToRGB(controls::clHotTintColor()));
    EXPECT_NE(win::TestDriver::PixelAt(hwnd, 3, 3), gui::ColorToRGB(controls::clHotTintColor()));
}

}  // namespace
}  // namespace controlstest
