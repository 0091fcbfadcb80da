#pragma once
// How the customising window draws its command list: each item kind's entry in the style of the
// manager's bars (standard, flat, Office 2003, themed). Painters keep no state: each class is one shared
// instance whose operations take everything they draw. And the small drop-down button that opens the
// category and command menus.

#include "platform/gui/core/GraphicControl.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/GdiTypes.h"

#include <string>

namespace gui {
class TCanvas;
}

namespace bars {

class TuxBarItem;
class TuxBarPopupMenu;
class TuxBarCustomizingFormPainter;
using TuxBarCustomizingFormPainterClass = const TuxBarCustomizingFormPainter*;

class TuxBarCustomizingFormPainter {
public:
    virtual ~TuxBarCustomizingFormPainter() = default;
    static TuxBarCustomizingFormPainterClass Class();

    // The item's caption without access keys, as wide as the text; rect.left moves past it.
    virtual void DrawEditCaption(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item) const;
    virtual void DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item) const;
    virtual void DrawEditContent(gui::TCanvas* canvas, const win::RECT& rect, bool withButton, bool selected,
                                 TuxBarItem* item) const;
    // rect.right returns the end of what was drawn.
    virtual void DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item,
                                 const std::string& text) const;
    virtual void DrawEditInterior(gui::TCanvas* canvas, const win::RECT& rect, bool selected, TuxBarItem* item) const;
    // The triangle (x, y), (x, y + 6), (x + 3, y + 3).
    virtual void DrawSubItemArrow(gui::TCanvas* canvas, int x, bool selected, int y) const;
    virtual gui::TColor ItemBackColor(bool selected, TuxBarItem* item) const;
    virtual void DrawButtonEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected, const std::string& caption,
                                 TuxBarItem* item) const;
    virtual void DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem* item, bool selected, const win::RECT& rect) const;
    virtual void DrawEditEntry(gui::TCanvas* canvas, const win::RECT& rect, bool withButton, bool selected,
                               TuxBarItem* item) const;
    virtual void DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem* item) const;
    virtual gui::TColor ItemTextColor(bool selected) const;
    virtual gui::TColor ListBackColor() const { return gui::clBtnFace; }
    virtual int DropDownButtonWidth() const { return 12; }

    // The entry of an item in the command list: edits and combos as edit lines, the rest as buttons.
    void DrawEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected, TuxBarItem* item) const;

protected:
    // A button entry's glyph column when the entry is selected: a raised edge round it.
    virtual void DrawSelectedGlyphColumn(gui::TCanvas* canvas, const win::RECT& column, TuxBarItem* item) const;
    // The arrow part of a selected drop-down button's entry: a raised edge, the inside filled.
    virtual void DrawSelectedDropDownPart(gui::TCanvas* canvas, const win::RECT& part, TuxBarItem* item) const;
    // The down arrow of a drop-down button, fitted to the rectangle widened by 2 across.
    static void DrawDownArrow(gui::TCanvas* canvas, const win::RECT& rect, gui::TColor color);
    // The item's glyph (its own bitmap, else the manager's image) centred in a column.
    static bool ShowsGlyph(TuxBarItem* item);
    static void DrawGlyphCentred(gui::TCanvas* canvas, TuxBarItem* item, const win::RECT& column);
    // The text of a caption drawn from x, single line, vertically centred in rect.
    static void DrawTextLine(gui::TCanvas* canvas, const win::RECT& rect, int x, const std::string& text);
    // A button entry's caption, drawn as DrawTextLine draws it where it fits. One too long for the rectangle
    // keeps its end in sight: its middle gives way to an ellipsis, as a path is shortened for display, so that
    // a recent file's caption, its full path, still shows which file it is.
    static void DrawCaptionLine(gui::TCanvas* canvas, const win::RECT& rect, int x, const std::string& text);
};

class TuxBarCustomizingFormStandardPainter : public TuxBarCustomizingFormPainter {
public:
    static TuxBarCustomizingFormPainterClass Class();
    void DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem* item) const override;
};

class TuxBarCustomizingFormFlatPainter : public TuxBarCustomizingFormPainter {
public:
    static TuxBarCustomizingFormPainterClass Class();
    void DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item) const override;
    void DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item,
                         const std::string& text) const override;
    gui::TColor ItemBackColor(bool selected, TuxBarItem* item) const override;
    void DrawButtonEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected, const std::string& caption,
                         TuxBarItem* item) const override;
    void DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem* item, bool selected, const win::RECT& rect) const override;
    void DrawFocus(gui::TCanvas*, const win::RECT&, TuxBarItem*) const override {}
    gui::TColor ItemTextColor(bool selected) const override;

protected:
    // The colour a selected entry is filled with.
    virtual gui::TColor SelectionColor(TuxBarItem* item) const;
    // The frame round a selected entry, edit line or arrow part.
    virtual void FrameSelection(gui::TCanvas* canvas, const win::RECT& rect) const;
    // The glyph column of an unselected button entry.
    virtual void FillGlyphColumn(gui::TCanvas* canvas, const win::RECT& column) const;
    // The frame of an unselected drop-down button entry's arrow part.
    virtual gui::TColor PartFrameColor() const { return gui::clBtnShadow; }
    // An unselected edit line's drop-down button: its frame and its inside.
    virtual gui::TColor DropDownButtonFrameColor() const { return gui::clBtnHighlight; }
    virtual gui::TColor DropDownButtonBackColor(TuxBarItem* item) const;
};

// The flat painter in the Office 2003 colours: the glyph column in the bars' gradient, the selection framed
// as the bars frame it.
class TuxBarCustomizingFormOffice11Painter : public TuxBarCustomizingFormFlatPainter {
public:
    static TuxBarCustomizingFormPainterClass Class();
    void DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item) const override;
    // The caption after a square of the glyph column's gradient, as wide as the entry is high.
    void DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item,
                         const std::string& text) const override;
    gui::TColor ItemBackColor(bool selected, TuxBarItem* item) const override;
    gui::TColor ItemTextColor(bool selected) const override;
    gui::TColor ListBackColor() const override;

protected:
    gui::TColor SelectionColor(TuxBarItem* item) const override;
    void FrameSelection(gui::TCanvas* canvas, const win::RECT& rect) const override;
    void FillGlyphColumn(gui::TCanvas* canvas, const win::RECT& column) const override;
    gui::TColor PartFrameColor() const override;
    gui::TColor DropDownButtonFrameColor() const override { return gui::clWindow; }
    gui::TColor DropDownButtonBackColor(TuxBarItem* item) const override;
};

// The themed painter: the style's edit background, combo box button and toolbar button background; where
// the system has no visual style those parts are not drawn.
class TuxBarCustomizingFormXPPainter : public TuxBarCustomizingFormPainter {
public:
    static TuxBarCustomizingFormPainterClass Class();
    void DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem* item) const override;
    void DrawEditInterior(gui::TCanvas* canvas, const win::RECT& rect, bool selected, TuxBarItem* item) const override;
    void DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem* item, bool selected, const win::RECT& rect) const override;
    void DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem* item) const override;
    int DropDownButtonWidth() const override { return 13; }

protected:
    // A selected button's column and arrow part show the style's hot toolbar button.
    void DrawSelectedGlyphColumn(gui::TCanvas* canvas, const win::RECT& column, TuxBarItem* item) const override;
    void DrawSelectedDropDownPart(gui::TCanvas* canvas, const win::RECT& part, TuxBarItem* item) const override;
};

// The drop-down button beside a label of the customising window: pressed, it opens its menu below itself;
// a press while the menu is open only closes it.
class TCheckableButton : public gui::TGraphicControl {
public:
    explicit TCheckableButton(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Starts 5 pixels right of the label; keeps its width's right edge, top and height.
    void AttachToLabel(gui::TControl* label);
    bool Pressed() const { return pressed_; }
    void SetPressed(bool value);
    TuxBarPopupMenu* Menu() const { return menu_; }
    void AssignMenu(TuxBarPopupMenu* menu);
    // The menu closed: a press on the button that closed it does not open it again.
    void MenuClosed(classes::TObject* sender);

protected:
    void Paint() override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void Dispatch(win::TMessage& message) override;

private:
    bool pressed_ = false;
    TuxBarPopupMenu* menu_ = nullptr;
    bool closedByPress_ = false;
};

}  // namespace bars
