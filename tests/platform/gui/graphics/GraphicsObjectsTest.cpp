#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/text/TextOut.h"

#include "tests/platform/gui/graphics/GuiFixture.h"
#include "tests/platform/gui/graphics/GuiTestSupport.h"

#include <functional>
#include <string>

namespace {

// An owner that runs a call when told of a change.
struct Owner {
    std::function<void()> call;
    void Changed(classes::TObject*) { call(); }
};

class GraphicsObjectsTest : public guitest::GuiTest {
public:
    void Count(classes::TObject*) { ++changes_; }

protected:
    int changes_ = 0;
};

// Size is the height in points at the font's resolution; a printer font of the same size is taller.
TEST_F(GraphicsObjectsTest, FontSizeAndHeightConvertAtTheFontsResolution)
{
    struct Case {
        int pixelsPerInch;
        int size;
        int height;
    };
    for (const Case c : {Case{96, 8, -11}, Case{96, 10, -13}, Case{96, 12, -16}, Case{300, 8, -33}, Case{300, 10, -42},
                         Case{600, 9, -75}}) {
        gui::TFont font;
        font.SetPixelsPerInch(c.pixelsPerInch);
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size << " pt at " << c.pixelsPerInch;
        EXPECT_EQ(font.Size(), c.size);
    }
}

// A handle given to an object becomes its own, with the description its record holds.
TEST_F(GraphicsObjectsTest, AGivenHandleBringsItsRecord)
{
    win::LOGFONT record;
    record.lfHeight = -20;
    record.lfWeight = win::FW_BOLD;
    record.lfItalic = 1;
    record.lfCharSet = win::GREEK_CHARSET;
    record.lfPitchAndFamily = win::FIXED_PITCH | win::FF_MODERN;
    record.lfFaceName = "Courier New";
    gui::TFont font;
    win::HFONT fontHandle = win::CreateFontIndirect(&record);
    font.SetHandle(fontHandle);
    EXPECT_EQ(font.Handle(), fontHandle);
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Style(), (1 << gui::fsBold) | (1 << gui::fsItalic));
    EXPECT_EQ(font.Charset(), win::GREEK_CHARSET);
    EXPECT_EQ(font.Pitch(), gui::fpFixed);
    EXPECT_EQ(font.Name(), "Courier New");

    gui::TPen pen;
    win::HPEN penHandle = win::CreatePen(win::PS_DASHDOT, 1, win::RGB(10, 20, 30));
    pen.SetHandle(penHandle);
    EXPECT_EQ(pen.Handle(), penHandle);
    EXPECT_EQ(pen.Style(), gui::psDashDot);
    EXPECT_EQ(pen.Color(), static_cast<gui::TColor>(win::RGB(10, 20, 30)));

    gui::TBrush brush;
    win::HBRUSH brushHandle = win::CreateHatchBrush(win::HS_BDIAGONAL, win::RGB(1, 2, 3));
    brush.SetHandle(brushHandle);
    EXPECT_EQ(brush.Handle(), brushHandle);
    EXPECT_EQ(brush.Style(), gui::bsBDiagonal);
    EXPECT_EQ(brush.Color(), static_cast<gui::TColor>(win::RGB(1, 2, 3)));
}

// The handles an object makes carry its description.
TEST_F(GraphicsObjectsTest, MadeHandlesCarryTheDescription)
{
    gui::TPen pen;
    pen.SetStyle(gui::psInsideFrame);
    pen.SetWidth(3);
    pen.SetColor(gui::clBtnShadow);
    win::LOGPEN penRecord;
    ASSERT_EQ(win::GetObject(pen.Handle(), sizeof penRecord, &penRecord), int(sizeof penRecord));
    EXPECT_EQ(penRecord.lopnStyle, win::UINT(win::PS_INSIDEFRAME));
    EXPECT_EQ(penRecord.lopnWidth.x, 3);
    EXPECT_EQ(penRecord.lopnColor, win::GetSysColor(win::COLOR_BTNSHADOW));

    gui::TBrush brush;
    brush.SetStyle(gui::bsClear);
    win::LOGBRUSH clear;
    ASSERT_EQ(win::GetObject(brush.Handle(), sizeof clear, &clear), int(sizeof clear));
    EXPECT_EQ(clear.lbStyle, win::BS_HOLLOW);
    brush.SetColor(gui::clTeal);  // a colour makes a clear brush solid
    EXPECT_EQ(brush.Style(), gui::bsSolid);
    win::LOGBRUSH solid;
    ASSERT_EQ(win::GetObject(brush.Handle(), sizeof solid, &solid), int(sizeof solid));
    EXPECT_EQ(solid.lbStyle, win::BS_SOLID);
    EXPECT_EQ(solid.lbColor, win::RGB(0, 0x80, 0x80));
}

TEST_F(GraphicsObjectsTest, AssignCopiesTheDescriptionAndTellsTheOwner)
{
    gui::TFont source;
    source.SetName("Arial");
    source.SetSize(14);
    source.SetStyle(1 << gui::fsUnderline);
    source.SetColor(gui::clRed);
    gui::TFont printerFont;
    printerFont.SetPixelsPerInch(300);
    printerFont.OnChange = classes::TNotifyEvent::Of<&GraphicsObjectsTest::Count>(this);
    printerFont.Assign(&source);
    EXPECT_EQ(printerFont.Name(), "Arial");
    EXPECT_EQ(printerFont.Size(), 14);  // the size is kept, the height follows the resolution
    EXPECT_EQ(printerFont.Height(), -58);
    EXPECT_EQ(printerFont.Color(), gui::clRed);
    EXPECT_EQ(printerFont.Style(), 1 << gui::fsUnderline);
    EXPECT_EQ(changes_, 1);

    gui::TPen pen;
    EXPECT_THROW(pen.Assign(&source), rtl::EConvertError);
}

// A turned font (a toolbar docked at a side writes its captions top to bottom) keeps its turn wherever its
// description goes: into the description a given handle brings, a copy made by Assign, the handle the copy
// makes, and a canvas whose font is saved as a copy, changed and set back from the copy, as a canvas state
// is saved and restored around each item a toolbar paints.
TEST_F(GraphicsObjectsTest, AFontsTurnGoesWithItsDescription)
{
    for (const int turn : {-900, 900}) {
        SCOPED_TRACE(turn);
        gui::TFont level;
        level.SetName("Arial");
        level.SetSize(10);
        win::LOGFONT record = level.LogFont();
        record.lfEscapement = turn;
        record.lfOrientation = turn;

        gui::TFont given;
        given.SetHandle(win::CreateFontIndirect(&record));
        EXPECT_EQ(given.Orientation(), turn);
        gui::TFont copy;
        copy.Assign(&given);
        EXPECT_EQ(copy.Orientation(), turn);
        win::LOGFONT made;
        ASSERT_EQ(win::GetObject(copy.Handle(), sizeof made, &made), int(sizeof made));
        EXPECT_EQ(made.lfEscapement, turn);
        EXPECT_EQ(made.lfOrientation, turn);
        copy.Assign(&level);
        EXPECT_EQ(copy.Orientation(), 0) << "a level font's copy is level";

        constexpr win::COLORREF kPaper = win::RGB(255, 255, 255);
        guitest::Surface drawn(60, 200, kPaper);
        gui::TCanvas canvas;
        canvas.SetHandle(drawn.DC());
        canvas.Font()->SetHandle(win::CreateFontIndirect(&record));
        gui::TFont saved;
        saved.Assign(canvas.Font());
        canvas.SetFont(&level);
        canvas.SetFont(&saved);
        canvas.Brush()->SetStyle(gui::bsClear);
        canvas.TextOut(30, 100, "Open Project");
        canvas.SetHandle(nullptr);

        guitest::Surface reference(60, 200, kPaper);
        const win::HFONT turned = win::CreateFontIndirect(&record);
        const win::HGDIOBJ old = win::SelectObject(reference.DC(), turned);
        win::SetTextColor(reference.DC(), gui::ColorToRGB(gui::clWindowText));
        win::SetBkMode(reference.DC(), win::TRANSPARENT);
        win::ExtTextOutA(reference.DC(), 30, 100, 0, nullptr, "Open Project", 12, nullptr);
        win::SelectObject(reference.DC(), old);
        win::DeleteObject(turned);
        std::string where;
        EXPECT_EQ(drawn.Differences(reference, &where), 0) << where;
        EXPECT_GT(drawn.Painted(kPaper), 50);
    }
}

// The owner told of a change asks the object's handle: it is one made of the new description (a window
// keeps the handle it is given; one of the old description would be deleted under it).
TEST_F(GraphicsObjectsTest, TheOwnerToldOfAChangeGetsAHandleOfTheNewDescription)
{
    struct Seen {
        gui::TFont* font = nullptr;
        int height = 0;
        void Changed(classes::TObject*)
        {
            win::LOGFONT record;
            height = win::GetObject(font->Handle(), sizeof record, &record) == int(sizeof record) ? record.lfHeight : 0;
        }
    };
    struct Case {
        const char* name;
        void (*change)(gui::TFont&);
        int height;
    };
    const Case cases[] = {
        {"height", [](gui::TFont& f) { f.SetHeight(-20); }, -20},
        {"size", [](gui::TFont& f) { f.SetSize(12); }, -16},
        {"assigned", [](gui::TFont& f) {
             gui::TFont other;
             other.SetHeight(-30);
             f.Assign(&other);
         }, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::TFont font;
        font.SetHeight(-11);
        font.Handle();
        Seen seen{&font};
        font.OnChange = classes::TNotifyEvent::Of<&Seen::Changed>(&seen);
        c.change(font);
        EXPECT_EQ(seen.height, c.height);
    }
}

// The handle the owner of an object given one gets when told of the change.
template <class Object, class Handle>
win::HGDIOBJ HandleHeardOf(Handle given)
{
    Object object;
    win::HGDIOBJ heard = nullptr;
    Owner owner{[&] { heard = object.Handle(); }};
    object.OnChange = classes::TNotifyEvent::Of<&Owner::Changed>(&owner);
    object.SetHandle(given);
    EXPECT_EQ(object.Handle(), given) << "kept";
    return heard;
}

// A handle given to an object is the one its owner, told of the change, gets; none is made in between,
// to be lost when the given one took its place (a bar manager asks its font's handle when told).
TEST_F(GraphicsObjectsTest, TheOwnerToldOfAGivenHandleGetsThatHandle)
{
    win::LOGFONT record;
    record.lfHeight = -25;
    const win::HFONT font = win::CreateFontIndirect(&record);
    const win::HPEN pen = win::CreatePen(win::PS_DASH, 1, win::RGB(1, 2, 3));
    const win::HBRUSH brush = win::CreateSolidBrush(win::RGB(4, 5, 6));
    EXPECT_EQ(HandleHeardOf<gui::TFont>(font), font);
    EXPECT_EQ(HandleHeardOf<gui::TPen>(pen), pen);
    EXPECT_EQ(HandleHeardOf<gui::TBrush>(brush), brush);
    for (win::HGDIOBJ given : {win::HGDIOBJ(font), win::HGDIOBJ(pen), win::HGDIOBJ(brush)}) {
        EXPECT_EQ(win::GetObjectType(given), 0u) << "gone with its object";
    }

    // Its own handle given again stays its own.
    gui::TFont again;
    const win::HFONT own = again.Handle();
    again.SetHandle(own);
    EXPECT_EQ(win::GetObjectType(own), win::OBJ_FONT);
    EXPECT_EQ(again.Handle(), own);
}

}  // namespace
