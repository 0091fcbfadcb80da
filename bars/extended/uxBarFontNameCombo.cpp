/*
 * Lists the installed font families in a sorted combo, marking each entry as TrueType or not
 * through its object pointer. The names are read once in the constructor, from the printer if one
 * can be had and otherwise from the screen. Painting reads the mark back to choose a glyph, and a
 * click offers the shared font dialog as another way to pick a name.
 */
#include "bars/extended/uxBarExtCombos.h"

#include "bars/model/links/uxBarItemLinks.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Printer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/FontEngine.h"
#include "platform/win/Paint.h"

#include <cstdint>

namespace bars {

namespace {

// Called by Windows for each font found, with the string list passed through lParam. The object is
// a flag, not a pointer to anything: 1 for TrueType, null otherwise. Returning nonzero keeps the
// enumeration going.
int AddFamily(const win::ENUMLOGFONTEX* font, const win::TEXTMETRIC*, win::DWORD fontType, win::LPARAM lParam)
{
    auto* items = reinterpret_cast<rtl::TStrings*>(lParam);
    const std::intptr_t trueType = (fontType & win::TRUETYPE_FONTTYPE) ? 1 : 0;
    items->AddObject(font->elfLogFont.lfFaceName.Str(), reinterpret_cast<void*>(trueType));
    return 1;
}

// The default printer's context while there is a printer; null when there is none or it cannot be had.
win::HDC PrinterContext()
{
    try {
        gui::TPrinter* printer = gui::Printer();
        return printer && printer->Printers()->Count() > 0 ? printer->Handle() : nullptr;
    } catch (const rtl::Exception&) {
        return nullptr;
    }
}

}  // namespace

TuxBarFontNameCombo::TuxBarFontNameCombo(classes::TComponent* owner) : TuxBarCustomCombo(owner)
{
    SetDropDownCount(12);
    SetShowEditor(false);
    SetSorted(true);
    SetItemWidth(160);
    Glyph()->LoadFromResourceName(nullptr, "UXBARFONTNAMECOMBO");
    FillFontNames();
}

const classes::TClassInfo& TuxBarFontNameCombo::StaticClass()
{
    using T = TuxBarFontNameCombo;
    static const classes::TClassInfo info("TuxBarFontNameCombo", &TuxBarCustomCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        // These defaults repeat the values set in the constructor. A value equal to its default is
        // not stored, so the two must change together.
        classes::ClassBuilder<T>(c)
            .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount)
            .Default(12)
            .Property("ShowEditor", &T::ShowEditor, &T::SetShowEditor)
            .Default(0)
            .Property("Width", &T::GetItemWidth, &T::SetItemWidth)
            .Default(160);
    });
    return info;
}

void TuxBarFontNameCombo::FillFontNames()
{
    Items()->BeginUpdate();
    // Ends the update even if the enumeration throws, so the list is not left locked.
    const rtl::ScopeExit endUpdate([this] { Items()->EndUpdate(); });
    Items()->Clear();
    win::LOGFONT filter{};
    // With this character set and an empty face name, the enumeration covers every family in all
    // character sets.
    filter.lfCharSet = win::DEFAULT_CHARSET;
    const win::HDC printer = PrinterContext();
    const win::HDC dc = printer ? printer : win::GetDC(nullptr);
    // Only the screen context was borrowed here; the printer's handle belongs to the printer
    // object and must not be released.
    const rtl::ScopeExit release([printer, dc] {
        if (!printer) {
            win::ReleaseDC(nullptr, dc);
        }
    });
    win::EnumFontFamiliesEx(dc, &filter, AddFamily, reinterpret_cast<win::LPARAM>(Items()), 0);
}

void TuxBarFontNameCombo::WriteText(const std::string& value)
{
    std::string text = value;
    // While a link is focused only listed names get through: a match takes the spelling of the
    // list, an unknown name is ignored, and an empty text still clears the combo. Without focus
    // any text is accepted, such as a font not installed here.
    if (FocusedLink()) {
        const int index = Items()->IndexOf(value);
        if (index >= 0) {
            text = Items()->Strings(index);
        } else if (!value.empty()) {
            return;
        }
    }
    TuxBarCustomCombo::WriteText(text);
}

void TuxBarFontNameCombo::PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state,
                                        const win::RECT& rect)
{
    // A user's draw handler, or an index without an entry, goes to the inherited painting; the
    // code below needs a valid index.
    if (OnDrawItem || index == -1 || index >= Items()->Count()) {
        TuxBarCustomCombo::PaintListItem(painter, index, state, rect);
        return;
    }
    gui::TCanvas* canvas = ListCanvas();
    canvas->FillRect(rect);
    const bool trueType = Items()->Objects(index) != nullptr;
    gui::TBitmap* glyph = trueType ? uxBarTrueTypeGlyph() : uxBarNonTrueTypeGlyph();
    int x = rect.left;
    if (glyph && !glyph->Empty()) {
        canvas->Draw(x, (rect.top + rect.bottom - glyph->Height()) / 2, glyph);
        x += glyph->Width();
    }
    const std::string& name = Items()->Strings(index);
    canvas->TextOut(x + 2, (rect.top + rect.bottom - canvas->TextHeight(name)) / 2, name);
    if (state & (1u << gui::odFocused)) {
        canvas->DrawFocusRect(rect);
    }
}

int TuxBarFontNameCombo::ListItemWidth(int index)
{
    // The TrueType glyph's width is added for each entry, whichever glyph it will show.
    gui::TBitmap* glyph = uxBarTrueTypeGlyph();
    return TuxBarCustomCombo::ListItemWidth(index) + (glyph ? glyph->Width() : 0) + 1;
}

void TuxBarFontNameCombo::DoClick()
{
    TuxBarCustomCombo::DoClick();
    // A click handler replaces the dialog, and a read-only combo must not offer a change.
    if (OnClick || ReadOnly()) {
        return;
    }
    gui::TFontDialog* dialog = uxBarFontDialog();
    // The dialog is shared, so the name left by an earlier use is overwritten with the current
    // text.
    dialog->Font()->SetName(Text());
    if (dialog->Execute()) {
        SetText(dialog->Font()->Name());
    }
}

}  // namespace bars
