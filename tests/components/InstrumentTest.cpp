// The instrument base: repaint requests under the update bracket and the frame-rate limit, painting
// through the buffer with its error fallback, painting into a metafile, the utility window's timer and
// transparency over the parent.

#include "components/iWinComponent.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/metafile/EmfRecorder.h"
#include "platform/metafile/EmfRecords.h"
#include "platform/metafile/EnhMetaFile.h"
#include "platform/text/DrawText.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"

#include "tests/components/InstrumentFixture.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

using components_test::TestInstrument;

// The base fixture supplies the instrument, the clock, the driver and the paint and pixel probes
// that the tests below work with.
class InstrumentTest : public components_test::InstrumentFixture {};

// A lime backdrop that paints all of itself, the area of the windows in it included (it does not clip
// its children), as the parent a transparent control shows through.
class Backdrop : public gui::TCustomControl {
public:
    explicit Backdrop(classes::TComponent* owner) : gui::TCustomControl(owner)
    {
        // This is what keeps the backdrop from clipping its children: as in the VCL, a control
        // that accepts controls gets the clip-children window style. With that style the area
        // under the transparent instrument would be left out of the backdrop's painting.
        SetControlStyle(ControlStyle() & ~gui::csAcceptsControls);
    }

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(gui::clLime);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(InstrumentTest, RequestsInsideTheUpdateBracketBecomeOneRepaintAtItsEnd)
{
    instrument->BeginUpdate();
    // Three requests, so that painting once for each request would count 3 and not 1 at the end of
    // the bracket.
    for (int i = 0; i < 3; ++i)
        instrument->RequestRepaint();
    EXPECT_EQ(PaintsOfPump(), 0);
    instrument->EndUpdate();
    EXPECT_EQ(PaintsOfPump(), 1);
    // Nothing was left pending.
    instrument->BeginUpdate();
    // A request still marked as pending after the first bracket would make this empty one paint
    // again.
    instrument->EndUpdate();
    EXPECT_EQ(PaintsOfPump(), 0);
}

TEST_F(InstrumentTest, TheFrameRateHoldsARequestTooSoonAfterARepaint)
{
    struct Case {
        const char* what;
        bool byEndUpdate;
    };
    for (const Case c : {Case{"a later request", false}, Case{"the end of an update", true}}) {
        SCOPED_TRACE(c.what);
        instrument->SetAutoFrameRate(false);
        instrument->SetUpdateFrameRate(10);
        instrument->SetAutoFrameRate(true);
        // At 10 frames a second repaints lie at least 100 ms apart. 200 ms clears that gap, also
        // after the paint that ended the previous case, so the first request is painted at once.
        clock.Advance(200);
        instrument->RequestRepaint();
        ASSERT_EQ(PaintsOfPump(), 1);
        clock.Advance(50);
        // Only 50 of the 100 ms have passed since the repaint, so this request is held back.
        instrument->RequestRepaint();
        EXPECT_EQ(PaintsOfPump(), 0);
        clock.Advance(70);
        // Now 50 + 70 = 120 ms have passed and a repaint is allowed. The update branch makes no
        // request of its own: its paint comes from the one held at 50 ms, which must still be
        // pending.
        if (c.byEndUpdate) {
            instrument->BeginUpdate();
            instrument->EndUpdate();
        } else {
            instrument->RequestRepaint();
        }
        EXPECT_EQ(PaintsOfPump(), 1);
    }
}

// The text's place on the control, measured as the error is drawn: the control's font, word-wrapped
// within its client area.
win::RECT MeasuredText(TestInstrument& control, const std::string& text)
{
    // The screen's DC serves for measuring only; nothing is drawn on it.
    const win::HDC dc = win::GetDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, control.Font()->Handle());
    win::RECT rect = control.ClientRect();
    // DT_CALCRECT draws nothing and changes the rectangle to the text's extent. It starts as the
    // client area because its width is where the words wrap.
    win::DrawTextA(dc, text.c_str(), int(text.size()), &rect, win::DT_WORDBREAK | win::DT_NOPREFIX | win::DT_CALCRECT);
    // The control's font must be out of the DC before the DC is released.
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    return rect;
}

TEST_F(InstrumentTest, AFailingContentShowsItsMessageWhiteOnBlackAndTheControlStaysUsable)
{
    instrument->failure = "boom";
    instrument->InvalidateNow();
    EXPECT_EQ(PaintsOfPump(), 1);
    EXPECT_EQ(Pixel(1, 1), 0u);
    const win::RECT text = MeasuredText(*instrument, "boom");
    // An empty rectangle would let the glyph loop below run zero times and check no pixel.
    ASSERT_GT(text.right, 0);
    // Glyphs are smoothed: their cores are near white and grey, never coloured.
    int white = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x) {
            const win::COLORREF pixel = Pixel(x, y);
            // A COLORREF holds red in the low byte, then green, then blue, so a pixel is grey when
            // all three bytes match: 0xE0E0E0 passes, 0x00FFFF (yellow) does not.
            const bool grey = (pixel & 0xFF) == ((pixel >> 8) & 0xFF) && (pixel & 0xFF) == ((pixel >> 16) & 0xFF);
            EXPECT_TRUE(grey) << x << "," << y;
            // Only grey pixels of 0xE0 (224) or brighter count as white, which leaves out the
            // darker smoothed edges.
            white += grey && (pixel & 0xFF) >= 0xE0;
        }
    EXPECT_GT(white, 0);
    // Everything right of the text must be black. A grid of every 5th row and 7th column is enough
    // to find content that was painted before the failure and left standing.
    for (int y = 0; y < instrument->Height(); y += 5)
        for (int x = text.right + 1; x < instrument->Width(); x += 7)
            EXPECT_EQ(Pixel(x, y), 0u) << x << "," << y;

    int clicks = 0;
    struct ClickCounter {
        int* count;
        void Clicked(classes::TObject*) { ++*count; }
    } counter{&clicks};
    // The event binds a method to an object, so the count is kept through this small local struct.
    instrument->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&counter);
    driver.Click(instrument->Handle(), win::TestDriver::Button::Left, 10, 10);
    driver.Pump();
    EXPECT_EQ(clicks, 1);

    // With the failure taken away the next paint must show the content's yellow again; an error
    // that stuck to the control would leave this pixel black.
    instrument->failure.reset();
    instrument->InvalidateNow();
    driver.Pump();
    EXPECT_EQ(Pixel(60, 40), win::RGB(255, 255, 0));
}

// The bitmap a paint draws on is kept between paints; a fault there shows the last paint's pixels, pen or
// size through the next.
TEST_F(InstrumentTest, EveryPaintStartsAsOnANewBitmap)
{
    instrument->outline = gui::clRed;
    instrument->InvalidateNow();
    ASSERT_EQ(PaintsOfPump(), 1);
    // The first paint leaves a red pen and yellow pixels behind, the two things the second paint
    // must not inherit.
    EXPECT_EQ(Pixel(0, 0), win::RGB(255, 0, 0));
    EXPECT_EQ(Pixel(60, 40), win::RGB(255, 255, 0));

    instrument->outline.reset();
    // The second drawing covers only 40 x 30 and sets no outline colour. Its corner must therefore
    // be in the default black pen, not red, and (60, 40), which lies outside it, must be white,
    // not the yellow of the paint before.
    instrument->area = win::RECT{0, 0, 40, 30};
    instrument->fill = gui::clBlue;
    instrument->InvalidateNow();
    ASSERT_EQ(PaintsOfPump(), 1);
    EXPECT_EQ(Pixel(0, 0), win::RGB(0, 0, 0));
    EXPECT_EQ(Pixel(10, 10), win::RGB(0, 0, 255));
    EXPECT_EQ(Pixel(60, 40), win::RGB(255, 255, 255));

    instrument->area.reset();
    instrument->SetBounds(20, 30, 200, 120);
    driver.Pump();
    EXPECT_EQ(Pixel(150, 100), win::RGB(0, 0, 255));
    // (199, 119) is the last pixel of a 200 x 120 control. The outline falling there shows that
    // the drawing took the new size.
    EXPECT_EQ(Pixel(199, 119), win::RGB(0, 0, 0));
}

// Lists the type of each record in the metafile in file order, so a test can tell how a picture
// was drawn without playing it.
std::vector<win::DWORD> RecordTypes(win::HENHMETAFILE metafile)
{
    // Called without a buffer, GetEnhMetaFileBits returns the number of bytes needed; the second
    // call fills them in.
    std::vector<win::BYTE> bytes(win::GetEnhMetaFileBits(metafile, 0, nullptr));
    win::GetEnhMetaFileBits(metafile, win::UINT(bytes.size()), bytes.data());
    std::vector<win::DWORD> types;
    // A record starts with its type and its whole size, 4 bytes each, and the size leads to the
    // next record. The loop ends when fewer than 8 bytes are left for such a header.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        win::DWORD type = 0;
        win::DWORD size = 0;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&size, &bytes[at + 4], 4);
        // A size below 8 cannot even cover the header, and a size of 0 would keep the loop in
        // place forever.
        if (size < 8)
            break;
        types.push_back(type);
        at += size;
    }
    return types;
}

TEST_F(InstrumentTest, AMetafileRecordsTheContentsDrawingRatherThanAPicture)
{
    const win::HDC reference = win::GetDC(nullptr);
    const win::HDC dc = win::CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
    win::ReleaseDC(nullptr, reference);
    // Without a DC that reports itself as a metafile the checks below would say nothing about
    // painting into one.
    ASSERT_EQ(win::GetDeviceCaps(dc, win::TECHNOLOGY), win::DT_METAFILE);
    const int before = instrument->paints;
    instrument->PaintTo(dc, 0, 0);
    const win::HENHMETAFILE metafile = win::CloseEnhMetaFile(dc);
    EXPECT_EQ(instrument->paints, before + 1);
    const std::vector<win::DWORD> types = RecordTypes(metafile);
    // The handle from CloseEnhMetaFile belongs to the test. It can go now because the types have
    // been copied out.
    win::DeleteEnhMetaFile(metafile);
    const std::set<win::DWORD> seen(types.begin(), types.end());
    // The content's own rectangle has to be among the records. A copy of the paint buffer would
    // show up as one of the three blit records instead.
    EXPECT_TRUE(seen.count(win::emf::EMR_RECTANGLE));
    for (win::DWORD blit : {win::DWORD(win::emf::EMR_BITBLT), win::DWORD(win::emf::EMR_STRETCHBLT), win::DWORD(win::emf::EMR_STRETCHDIBITS)})
        EXPECT_FALSE(seen.count(blit)) << blit;
    // Caching is off only while the metafile is drawn.
    EXPECT_TRUE(instrument->CachedDrawing());
}

TEST_F(InstrumentTest, TheTimerWaitsItsInitialDelayThenTicksAtItsInterval)
{
    std::vector<std::uint64_t> ticks;
    const std::uint64_t start = clock.TickCount64();
    // Ticks are noted relative to the start, so the expected times do not depend on where the
    // clock stands.
    instrument->OnInternalTimer = [&] { ticks.push_back(clock.TickCount64() - start); };
    instrument->StartTimer(100, 50);
    EXPECT_TRUE(instrument->TimerActive());
    // A running timer is not started again.
    instrument->StartTimer(10, 10);
    // 100 ms of delay and then steps of 50 give 100, 150 and 200; stopping at 210 leaves out the
    // tick at 250. Had the second StartTimer taken effect, ticks would have begun at 10.
    driver.AdvanceBy(210);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{100, 150, 200}));
    instrument->StopTimer();
    EXPECT_FALSE(instrument->TimerActive());
    // Cleared so that the last check sees only ticks from the start with zero times, which must
    // not set a timer going.
    ticks.clear();
    instrument->StartTimer(0, 0);
    EXPECT_FALSE(instrument->TimerActive());
    driver.AdvanceBy(500);
    EXPECT_TRUE(ticks.empty());
    // Ending the session is no reason for the utility window to object.
    EXPECT_EQ(win::SendMessage(instrument->UtilityWindow(), win::WM_ENDSESSION, 1, 0), 0);
}

TEST_F(InstrumentTest, TransparentModeShowsTheParentWhereItCanSeeAllFourCorners)
{
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "a corner covered" : "all corners seen");
        auto* other = new gui::TForm(gui::Application());
        other->SetBounds(80, 80, 300, 200);
        auto* backdrop = new Backdrop(other);
        backdrop->SetBounds(0, 0, 250, 150);
        backdrop->SetParent(other);
        auto* clear = new TestInstrument(other);
        // The whole 120 x 80 control lies inside the 250 x 150 backdrop, ending at (140, 110), so
        // without a cover all four corners see the parent.
        clear->SetBounds(20, 30, 120, 80);
        clear->showBackground = true;
        clear->SetBackColor(gui::clBlue);
        clear->SetTransparent(true);
        clear->SetParent(backdrop);
        if (covered) {
            // A panel over one corner hides that corner's point from the control.
            auto* cover = new gui::TPanel(other);
            cover->SetBounds(20, 30, 20, 20);
            cover->SetParent(backdrop);
            // The cover has to lie above the instrument; below it, the corner would still be seen.
            cover->BringToFront();
        }
        other->Show();
        driver.Pump();
        // This point is (80, 70) on the backdrop, well away from the 20 x 20 cover at (20, 30). A
        // blue pixel therefore means the control fell back to its own back colour everywhere, not
        // just under the cover.
        EXPECT_EQ(win::TestDriver::PixelAt(clear->Handle(), 60, 40),
                  covered ? win::RGB(0, 0, 255) : win::RGB(0, 255, 0));
        delete other;
    }
}

}  // namespace
