/*
 * Shows a named skin on one 480 by 360 window, as a mock program screen. MakeSkinScene finds the
 * skin's painter, stores it where the window procedure can reach it, and creates the window with a
 * real page control on it. SkinSceneProc then paints the rest in layers: bars, menu, caption, tip
 * and tabs straight from the skin's elements, and buttons, checks, scroll bar and the like through
 * the painter's own methods. The picture is fixed, each state being assigned by position, so
 * nothing reacts to the mouse.
 */
#include "SkinScenes.h"

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/pagecontrol/clPC.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextOut.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

namespace screenshot {

namespace {

using namespace controls;

constexpr const char* SkinSceneClass = "ScreenshotSkinScene";

// Neither pointer is owned. The info is the one the painter returned when the scene was made, kept
// beside it so that the painting functions can reach the elements directly.
struct PaintedSkin {
    const TuxSkinLookAndFeelPainter* painter;
    TuxSkinInfo* info;
};

// An element the skin lacks is left out, so its place shows whatever was painted there before.
void Element(TuxSkinElement* element, win::HDC dc, const win::RECT& r, int image = 0, TuxSkinElementState state = esNormal)
{
    if (element) {
        element->DrawElement(dc, r, image, state);
    }
}

// clDefault, which stands here for a colour the skin does not give, is drawn as black. DT_VCENTER
// works only together with DT_SINGLELINE, so the text stays on one line.
void Text(win::HDC dc, const win::RECT& r, const char* text, gui::TColor colour, win::UINT format = win::DT_LEFT)
{
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, gui::ColorToRGB(colour == gui::clDefault ? gui::clBlack : colour));
    win::RECT box = r;
    win::DrawTextA(dc, text, -1, &box, format | win::DT_SINGLELINE | win::DT_VCENTER);
}

// The hot text colour is looked up by name among the element's properties. A missing element, a
// missing property or one of another type all give clDefault, which Text then draws as black.
gui::TColor HotText(TuxSkinElement* element)
{
    const auto* colour = element ? dynamic_cast<TuxSkinColor*>(element->LookupProperty("TextColorHot")) : nullptr;
    return colour ? colour->Value() : gui::clDefault;
}

// A small picture standing for a command's glyph: a framed square in the text colour.
void MockGlyph(win::HDC dc, int x, int y, gui::TColor colour)
{
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(colour));
    const win::RECT outer{x, y, x + 12, y + 12};
    win::FrameRect(dc, &outer, brush);
    const win::RECT inner{x + 3, y + 3, x + 9, y + 9};
    win::FillRect(dc, &inner, brush);
    win::DeleteObject(brush);
}

// The five items are 48 pixels wide and start every 50, from 10 to 210. Those in the normal state
// get only their text, while the hot and the pressed one first get the selection element and then
// its hot text colour.
void PaintMenuBar(const PaintedSkin& s, win::HDC dc)
{
    TuxSkinInfo& i = *s.info;
    Element(i.BarsMainMenu, dc, win::RECT{0, 0, 480, 24});
    Element(i.BarsMainMenuDrag, dc, win::RECT{2, 3, 7, 21});
    const char* items[] = {"File", "Edit", "View", "Tools", "Help"};
    const TuxSkinElementState states[] = {esNormal, esHot, esNormal, esNormal, esPressed};
    int x = 10;
    for (int k = 0; k < 5; ++k) {
        const win::RECT item{x, 1, x + 48, 23};
        if (states[k] != esNormal) {
            Element(i.BarsMainMenuLinkSelected, dc, item, 0, states[k]);
        }
        Text(dc, item, items[k], states[k] == esNormal ? i.BarsMainMenu->TextColor() : HotText(i.BarsMainMenuLinkSelected), win::DT_CENTER);
        x += 50;
    }
    Element(i.BarsMainMenuCustomize, dc, win::RECT{466, 1, 477, 23});
}

// Draws seven buttons, one for each state in the array, within the rectangle kSkinSceneBar; the
// positions follow from that rectangle, so the strip moves with it.
void PaintToolbar(const PaintedSkin& s, win::HDC dc)
{
    TuxSkinInfo& i = *s.info;
    const win::RECT bar = kSkinSceneBar;
    Element(i.BarsBar, dc, bar);
    Element(i.BarsBarDragGrip, dc, win::RECT{bar.left + 3, bar.top + 4, bar.left + 7, bar.bottom - 5});
    const TuxSkinElementState states[] = {esNormal, esHot, esPressed, esChecked, esHotCheck, esCheckPressed, esDisabled};
    // The bar's middle column stays clear of buttons, so the bar itself shows there.
    const int middle = (bar.left + bar.right) / 2;
    int x = bar.left + 12;
    for (int k = 0; k < 7; ++k) {
        // A button that would cover the middle column is moved to start 12 pixels past it. With
        // the middle at 100, a start from 77 to 100 becomes 112.
        if (x <= middle && x + 24 > middle) {
            x = middle + 12;
        }
        // The separator stands before the fourth button, the first of the checked ones, and takes
        // 6 pixels of its own.
        if (k == 3) {
            Element(i.BarsBarSeparator, dc, win::RECT{x + 1, bar.top + 3, x + 3, bar.bottom - 4});
            x += 6;
        }
        const win::RECT button{x, bar.top + 2, x + 24, bar.bottom - 2};
        if (states[k] != esNormal && states[k] != esDisabled) {
            Element(i.BarsLinkSelected, dc, button, 0, states[k]);
        }
        // A disabled button uses the skin's disabled colour if there is one and otherwise ends at
        // the hot colour, like the highlighted states. Normal buttons take the bar's text colour,
        // as they lie directly on it.
        const gui::TColor ink = states[k] == esDisabled && i.BarsDisabledTextColor ? i.BarsDisabledTextColor->Value()
                                : states[k] == esNormal                            ? i.BarsBar->TextColor()
                                                                                   : HotText(i.BarsLinkSelected);
        // The glyph is 12 pixels wide and the button 24, so an offset of 6 centres it across.
        MockGlyph(dc, button.left + 6, button.top + 5, ink);
        x += 25;
    }
    Element(i.BarsBarCustomize, dc, win::RECT{bar.right - 12, bar.top + 1, bar.right - 1, bar.bottom - 1});
}

// Rows are laid from the top down, 20 pixels for an item and 7 for a separator. Starting at 26,
// Copy comes at 73, Show grid at 113 and Options at 140, so the rows end at 160, clear of the
// expand button at 190.
void PaintMenu(const PaintedSkin& s, win::HDC dc)
{
    TuxSkinInfo& i = *s.info;
    const win::RECT menu{250, 23, 362, 205};
    Element(i.BarsPopupMenu, dc, menu);
    Element(i.BarsPopupMenuSideStrip, dc, win::RECT{menu.left + 1, menu.top + 1, menu.left + 25, menu.bottom - 1});
    // A null entry stands for a separator. The row numbers tested below count these too, so adding
    // an entry means adjusting them.
    const char* items[] = {"Undo", "Redo", nullptr, "Copy", "Paste", "Show grid", nullptr, "Options..."};
    const gui::TColor disabledInk = i.BarsDisabledTextColor ? i.BarsDisabledTextColor->Value() : gui::clGray;
    int y = menu.top + 3;
    for (int k = 0; k < 8; ++k) {
        if (!items[k]) {
            Element(i.BarsPopupMenuSeparator, dc, win::RECT{menu.left + 30, y + 2, menu.right - 3, y + 4});
            y += 7;
            continue;
        }
        const win::RECT item{menu.left + 3, y, menu.right - 3, y + 20};
        const bool hot = k == 3;
        const bool disabled = k == 1;
        if (hot) {
            Element(i.BarsPopupMenuLinkSelected, dc, item, 0, esHot);
        }
        if (k == 5) {
            // Both images go into the same 18-pixel box, image 1 first, so that image 0 lies on
            // top of it.
            Element(i.BarsPopupMenuCheck, dc, win::RECT{item.left, item.top + 1, item.left + 18, item.top + 19}, 1);
            Element(i.BarsPopupMenuCheck, dc, win::RECT{item.left, item.top + 1, item.left + 18, item.top + 19}, 0);
        } else if (k != 7 && !disabled) {
            MockGlyph(dc, item.left + 4, item.top + 4, i.BarsPopupMenu->TextColor());
        }
        // The text starts 33 pixels from the menu's left edge, past the side strip, which ends at
        // 25.
        Text(dc, win::RECT{item.left + 30, item.top, item.right, item.bottom}, items[k],
             disabled ? disabledInk : hot ? HotText(i.BarsPopupMenuLinkSelected) : i.BarsPopupMenu->TextColor());
        y += 20;
    }
    Element(i.BarsPopupMenuExpandButton, dc, win::RECT{menu.left + 3, menu.bottom - 15, menu.right - 3, menu.bottom - 3}, 0, esNormal);
}

void PaintCaptionAndTip(const PaintedSkin& s, win::HDC dc)
{
    TuxSkinInfo& i = *s.info;
    const win::RECT caption{368, 60, 476, 82};
    Element(i.DockingDockWindowCaption, dc, caption);
    Text(dc, win::RECT{caption.left + 6, caption.top, caption.right - 40, caption.bottom}, "Estimate", i.DockingDockWindowCaption->TextColor());
    // These are image numbers within the glyph element, one for each button.
    const int glyphs[2] = {6, 2};
    const TuxSkinElementState states[2] = {esActive, esHot};
    for (int k = 0; k < 2; ++k) {
        // The buttons are 16 pixels wide and 18 apart, at 438 to 454 and 456 to 472. Each glyph is
        // drawn into the same rectangle after its button, so it lies on top.
        const win::RECT button{caption.right - 38 + k * 18, caption.top + 3, caption.right - 22 + k * 18, caption.top + 19};
        Element(i.DockingDockWindowButton, dc, button, 0, states[k]);
        Element(i.DockingDockWindowButtonGlyphs, dc, button, glyphs[k], states[k]);
    }
    const win::RECT tip{368, 90, 476, 150};
    Element(i.BarsScreenTipWindow, dc, tip);
    const gui::TColor tipText = i.BarsScreenTipWindow->TextColor();
    Text(dc, win::RECT{tip.left + 8, tip.top + 4, tip.right, tip.top + 22}, "Preview", tipText);
    Element(i.BarsScreenTipSeparator, dc, win::RECT{tip.left + 6, tip.top + 24, tip.right - 6, tip.top + 26});
    Text(dc, win::RECT{tip.left + 8, tip.top + 28, tip.right, tip.bottom - 4}, "The report.", tipText);
}

void PaintTabs(const PaintedSkin& s, win::HDC dc)
{
    TuxSkinInfo& i = *s.info;
    const win::RECT pane{368, 178, 476, 258};
    Element(i.PageControlTabPane, dc, pane);
    const char* captions[] = {"Fan", "Pump", "Sum", "Plot"};
    const TuxSkinElementState states[] = {esNormal, esHot, esPressed, esDisabled};
    int x = pane.left + 2;
    for (int k = 0; k < 4; ++k) {
        const bool selected = states[k] == esPressed;
        // The selected tab rises 2 pixels above its neighbours and reaches 1 pixel into the pane.
        // The pane is painted first, so the tab covers that piece of its edge and the two look
        // joined.
        const win::RECT tab{x, pane.top - (selected ? 20 : 18), x + 26, pane.top + (selected ? 1 : 0)};
        Element(i.PageControlTabHeader, dc, tab, 0, states[k]);
        // The state is tested in this order, and a colour the skin does not define ends as
        // clDefault, which Text draws as black.
        const TuxSkinColor* colour = states[k] == esDisabled ? i.PageControlTabHeaderTextColorDisabled
                                     : states[k] == esHot     ? i.PageControlTabHeaderTextColorHot
                                     : selected               ? i.PageControlTabHeaderTextColorSelected
                                                              : i.PageControlTabHeaderTextColor;
        Text(dc, tab, captions[k], colour ? colour->Value() : gui::clDefault, win::DT_CENTER);
        x += 26;
    }
    // The painter's content colour comes first; clDefault means it has none, and the editors' text
    // colour is used in its place.
    Text(dc, win::RECT{pane.left + 10, pane.top + 10, pane.right, pane.top + 30}, "52,406.32",
         s.painter->ContentFontColor() == gui::clDefault ? i.EditorsTextColor->Value() : s.painter->ContentFontColor());
}

// Through the painter, as the controls draw.
void PaintControls(const PaintedSkin& s, win::HDC dc)
{
    gui::TCanvas frame;
    frame.SetHandle(dc);
    {
        // The inner block ends the life of this canvas before the device context is taken from the
        // canvas it was built on.
        TclCanvas canvas(&frame);
        const TuxSkinLookAndFeelPainter& p = *s.painter;
        const TclButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
        const char* captions[] = {"OK", "Apply", "Print", "Close"};
        for (int k = 0; k < 4; ++k) {
            p.PaintButton(canvas, win::RECT{10 + k * 56, 212, 62 + k * 56, 236}, captions[k], states[k]);
        }
        for (int k = 0; k < 4; ++k) {
            win::SIZE box{};
            p.CheckBoxExtent(box);
            // The box is placed by the size the painter reports, as skins may differ in it. The
            // remainder runs 0, 1, 2, 0, so all three check values appear, the first one twice.
            p.PaintCheckBox(canvas, win::RECT{10 + k * 20, 244, 10 + k * 20 + box.cx, 244 + box.cy}, states[k], TclCheckBoxState(k % 3));
            p.PaintRadioButton(canvas, 100 + k * 20, 244, states[k], k % 2 == 1, false);
        }
        const TclEditorButtonKind kinds[] = {clebkEllipsis, clebkDown, clebkSpinUp, clebkClose};
        for (int k = 0; k < 4; ++k) {
            p.PaintEditorButton(canvas, win::RECT{184 + k * 18, 242, 200 + k * 18, 260}, kinds[k], states[k]);
        }
        p.PaintProgressFrame(canvas, win::RECT{10, 266, 230, 280}, false);
        // The chunk lies one pixel inside the frame and fills 139 of the 218 pixels there, so both
        // the filled and the empty part can be seen.
        p.PaintProgressChunk(canvas, win::RECT{11, 267, 150, 279}, false);
        const TclScrollBarPart parts[] = {clsbpFirstButton, clsbpFirstPage, clsbpThumb, clsbpSecondPage, clsbpSecondButton};
        // The five parts must meet without gaps, each starting where the last one ends, to make
        // one bar from 10 to 230. Only the thumb is shown hot.
        const win::RECT scroll[] = {{10, 288, 26, 304}, {26, 288, 60, 304}, {60, 288, 110, 304}, {110, 288, 214, 304}, {214, 288, 230, 304}};
        for (int k = 0; k < 5; ++k) {
            p.PaintScrollBarPart(canvas, true, scroll[k], parts[k], k == 2 ? cxbsHot : cxbsNormal);
        }
        for (int k = 0; k < 3; ++k) {
            const win::RECT cell{10 + k * 74, 310, 84 + k * 74, 330};
            // The cells touch, at 10, 84 and 158, and all but the first name the left side as
            // having a neighbour. The states run normal, hot and pressed.
            p.PaintHeaderCell(canvas, cell, cell, k > 0 ? clSideLeft : 0, clAllSides, states[k], clhaCenter, clvaCenter, false, false,
                              k == 0 ? "Flow" : k == 1 ? "Hours" : "Cost", nullptr, p.HeaderFontColor(), gui::clDefault, {});
        }
        p.PaintGroupBoxFrame(canvas, win::RECT{240, 266, 470, 334}, clcpTop);
    }
    frame.SetHandle(nullptr);
    // The group box's clip was left for its caption; the caption and the rest draw unclipped.
    win::SelectClipRgn(dc, nullptr);
    gui::TCanvas again;
    again.SetHandle(dc);
    {
        TclCanvas canvas(&again);
        const TuxSkinLookAndFeelPainter& p = *s.painter;
        p.PaintGroupBoxCaption(canvas, win::RECT{240, 266, 470, 284}, clcpTop);
        Text(dc, win::RECT{248, 266, 470, 284}, "Drive", p.GroupBoxCaptionFontColor(clcpTop));
        const win::RECT track = kSkinSceneTrack;
        // The selected part runs 6 pixels past the thumb's left edge, so that its end is hidden
        // under the thumb painted next.
        p.PaintTrackBarTrack(canvas, track, win::RECT{track.left, track.top, kSkinSceneSelectionEnd + 6, track.bottom}, true, true, true);
        win::SIZE thumb{};
        p.TrackBarThumbExtent(true, thumb);
        p.PaintTrackBarThumb(canvas, win::RECT{kSkinSceneSelectionEnd, 294, kSkinSceneSelectionEnd + thumb.cx, 294 + thumb.cy},
                             cxbsHot, true, cltsPlain);
        win::SIZE grip{};
        p.SizeGripExtent(grip);
        // The grip is sized by the painter and set into the bottom right corner of the 480 by 360
        // client area.
        p.PaintSizeGripBox(canvas, win::RECT{480 - grip.cx, 360 - grip.cy, 480, 360}, p.WindowBackColor());
    }
    again.SetHandle(nullptr);
}

void PaintStatusBar(const PaintedSkin& s, win::HDC dc)
{
    Element(s.info->BarsStatusBar, dc, win::RECT{0, 340, 468, 360});
    Text(dc, win::RECT{8, 340, 300, 360}, "Ready", s.info->BarsStatusBar->TextColor());
}

win::LRESULT SkinSceneProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message != win::WM_PAINT) {
        return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
    win::PAINTSTRUCT paint;
    const win::HDC dc = win::BeginPaint(hwnd, &paint);
    win::LOGFONT logFont;
    // A negative height asks for the height of the characters themselves, here 11 pixels, and not
    // of the whole text line.
    logFont.lfHeight = -11;
    logFont.lfFaceName = "Tahoma";
    const win::HFONT font = win::CreateFontIndirect(&logFont);
    const win::HGDIOBJ oldFont = win::SelectObject(dc, font);
    const auto* scene = reinterpret_cast<const PaintedSkin*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
    // The user data is zero until MakeSkinScene has set it; a paint before that draws nothing but
    // still has to pass through BeginPaint and EndPaint.
    if (scene) {
        const win::RECT client{0, 0, 480, 360};
        const win::HBRUSH back = win::CreateSolidBrush(gui::ColorToRGB(scene->painter->WindowBackColor()));
        win::FillRect(dc, &client, back);
        win::DeleteObject(back);
        PaintToolbar(*scene, dc);
        PaintCaptionAndTip(*scene, dc);
        PaintTabs(*scene, dc);
        PaintControls(*scene, dc);
        // The canvas of the controls leaves the device context with its own font.
        win::SelectObject(dc, font);
        PaintStatusBar(*scene, dc);
        PaintMenuBar(*scene, dc);
        // The open menu comes last because it overlaps what lies below it, starting with the
        // bottom row of the menu bar at 23.
        PaintMenu(*scene, dc);
    }
    // The old font goes back first, since a font must not be deleted while it is selected.
    win::SelectObject(dc, oldFont);
    win::DeleteObject(font);
    win::EndPaint(hwnd, &paint);
    return 0;
}

// The window and a page control on it in the skin tab style, whose pages its owner frees.
class PaintedSkinScene final : public SkinScene {
public:
    // The form is never shown. It serves as owner of the page control and its sheets, while the
    // scene's window is the control's parent on screen.
    PaintedSkinScene(win::HWND hwnd, const std::string& skinName) : hwnd_(hwnd), owner_(new gui::TForm(nullptr))
    {
        auto* pages = new pagecontrol::TclPageControl(owner_.get());
        pages->SetParentWindow(hwnd);
        // A window of the platform's own has no picture to lend: the control fills its ground itself.
        pages->SetParentBackground(false);
        const win::RECT r = kSkinScenePages;
        pages->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        pages->LookAndFeel()->SetSkinName(skinName);
        pages->SetStyle(11);
        for (const char* caption : {"Fan", "Pump", "Savings"}) {
            auto* sheet = new pagecontrol::TclTabSheet(owner_.get());
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
        }
        // The indices refer to the sheets added above, so this has to follow the loop. One page is
        // then active, one disabled and one plain, which gives three tab states to look at.
        pages->SetActivePageIndex(1);
        pages->Pages(2)->SetEnabled(false);
        pages->Show();
    }
    ~PaintedSkinScene() override
    {
        // The controls go before their parent window. Left to the member's own destructor, they
        // would be freed only after DestroyWindow had already taken the child windows away.
        owner_.reset();
        win::DestroyWindow(hwnd_);
    }

    win::HWND Main() const override { return hwnd_; }

private:
    win::HWND hwnd_;
    std::unique_ptr<gui::TForm> owner_;
};

}  // namespace

std::unique_ptr<SkinScene> MakeSkinScene(const std::string& name)
{
    if (name.rfind("skin-", 0) != 0) {
        return nullptr;
    }
    TclCustomLookAndFeelPainterClass painter = nullptr;
    TclExtendedStylePainters* registry = clGetStylePainterRegistry();
    // The part after "skin-" is the name the painter was registered under. A missing registry or
    // an unknown name gives null, like a name without the prefix.
    if (!registry || !registry->PainterOfName(name.substr(5), painter)) {
        return nullptr;
    }
    // The registry may also hold painters of other kinds; only one that draws from a skin, and has
    // its data, can fill this scene.
    const auto* skinPainter = dynamic_cast<const TuxSkinLookAndFeelPainter*>(painter);
    if (!skinPainter || !skinPainter->SkinInfo()) {
        return nullptr;
    }
    // The window keeps a pointer to this, so it must outlive the call. It is shared by all scenes:
    // a later call replaces it, and an earlier window still open would repaint in the new skin.
    static PaintedSkin scene;
    scene = PaintedSkin{skinPainter, skinPainter->SkinInfo()};
    win::WNDCLASSEX windowClass;
    if (!win::GetClassInfoEx(nullptr, SkinSceneClass, &windowClass)) {
        windowClass.lpfnWndProc = SkinSceneProc;
        windowClass.lpszClassName = SkinSceneClass;
        win::RegisterClassEx(&windowClass);
    }
    // WS_CLIPCHILDREN keeps the window's own painting off the page control, which would otherwise
    // be covered by the ground colour.
    const win::HWND hwnd = win::CreateWindowEx(0, SkinSceneClass, name.c_str(), win::WS_POPUP | win::WS_CLIPCHILDREN,
                                               40, 40, 480, 360, nullptr, nullptr, nullptr, nullptr);
    // This and the page control must be in place before the window is shown, because UpdateWindow
    // paints immediately.
    win::SetWindowLongPtr(hwnd, win::GWLP_USERDATA, reinterpret_cast<win::LONG_PTR>(&scene));
    auto made = std::make_unique<PaintedSkinScene>(hwnd, name.substr(5));
    win::ShowWindow(hwnd, win::SW_SHOWNOACTIVATE);
    win::UpdateWindow(hwnd);
    return made;
}

}  // namespace screenshot
