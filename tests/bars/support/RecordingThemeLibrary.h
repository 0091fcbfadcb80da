/*
 * Fills a table of theme entry points with static functions that answer from fixed values. Those
 * entry points carry no object, so the opened classes, the recorded drawings and the answer mode
 * sit in one static record shared by the whole process. Opening a class hands out a handle that
 * encodes its place in the opened list, and the drawing, size, margin and colour functions turn it
 * back into the class name to choose what to record or answer. Construct the object first, since
 * that clears the record, then put its table in force, and read the drawings after painting.
 */
#pragma once
// A visual-styles library for bar tests: it answers fixed part sizes, content margins and colours, and
// records every background it is asked to draw (class, part, state, rectangle). Its answers can be made
// to fail, or to be zero or negative, to see how a painter copes with a style that answers badly.
// Only one library is in force at a time (the control foundation holds plain function pointers).

#include "bars/painters/uxBarThemeParts.h"

#include "controls/clEntryPoints.h"

#include <cstdint>
#include <string>
#include <vector>

namespace barstest {

// The class is the string given when the theme was opened, or empty when the handle matches no
// opened class.
struct ThemeDrawing {
    std::u16string themeClass;
    int part = 0;
    int state = 0;
    win::RECT rect{};
};

// The mode governs sizes and margins; Failing also makes colours fail, while Zero and Negative
// leave them as they are. Drawing succeeds and is recorded in every mode.
enum class ThemeAnswers { Fixed, Failing, Zero, Negative };

class RecordingThemeLibrary {
public:
    // The sizes and margins the fixed answers give.
    static constexpr win::SIZE separator{8, 22};
    static constexpr win::SIZE smallCloseButton{13, 14};
    // Content rectangles are those of a 100 x 100 part: this one leaves 3 on the left, 4 on top, 3
    // on the right and 5 at the bottom.
    static constexpr win::RECT splitButtonContent{3, 4, 97, 95};
    static constexpr win::SIZE comboButton{17, 20};
    static constexpr win::RECT editContent{1, 2, 99, 97};
    static constexpr win::SIZE gripper{5, 20};
    static constexpr win::SIZE progressChunk{6, 11};
    static constexpr win::RECT progressBarContent{2, 3, 97, 97};
    static constexpr win::SIZE separatorVert{20, 7};
    static constexpr win::SIZE statusGripper{15, 16};
    static constexpr win::COLORREF chunkColor = win::RGB(10, 200, 30);
    static constexpr win::COLORREF disabledEditFill = win::RGB(200, 201, 202);
    static constexpr win::COLORREF editText = win::RGB(3, 90, 4);
    static constexpr win::COLORREF disabledEditText = win::RGB(120, 121, 122);

    RecordingThemeLibrary()
    {
        // Constructing another object also wipes what an earlier one recorded and sets its mode
        // back to Fixed.
        State() = {};
        library_.OpenThemeData = &Open;
        // Closing removes nothing from the opened list, so later handles keep their numbers.
        library_.CloseThemeData = [](controls::HTHEME) { return controls::S_OK; };
        library_.IsThemeActive = [] { return win::BOOL(win::TRUE); };
        library_.DrawThemeBackground = &Draw;
        library_.GetThemePartSize = &PartSize;
        library_.GetThemeBackgroundContentRect = &ContentRect;
        library_.GetThemeColor = &Colour;
        library_.IsThemeBackgroundPartiallyTransparent = [](controls::HTHEME, int, int) { return win::BOOL(win::FALSE); };
    }

    // Points into this object, which must therefore outlive any use of the table.
    const controls::TuxThemeLibrary* Library() const { return &library_; }
    // The mode is read at each call, so a change also affects themes already open.
    static void SetAnswers(ThemeAnswers answers) { State().answers = answers; }
    static std::vector<ThemeDrawing>& Drawings() { return State().drawings; }

private:
    struct Recorded {
        std::vector<std::u16string> opened;
        std::vector<ThemeDrawing> drawings;
        ThemeAnswers answers = ThemeAnswers::Fixed;
    };
    static Recorded& State()
    {
        static Recorded state;
        return state;
    }
    static std::u16string ClassOf(controls::HTHEME handle)
    {
        // Handles count from 1, so the first is not null. A null handle wraps round to a huge
        // index and gets the empty class name.
        const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(handle)) - 1;
        return index < State().opened.size() ? State().opened[index] : u"";
    }
    static controls::HTHEME Open(win::HWND, const char16_t* list)
    {
        // The list is kept whole, so a list of several classes separated by semicolons matches
        // none of the names compared below.
        State().opened.emplace_back(list);
        return reinterpret_cast<controls::HTHEME>(std::uintptr_t(State().opened.size()));
    }
    static controls::HRESULT Draw(controls::HTHEME theme, win::HDC, int part, int state, const win::RECT* rect,
                                  const win::RECT*)
    {
        State().drawings.push_back({ClassOf(theme), part, state, rect ? *rect : win::RECT{}});
        return controls::S_OK;
    }
    // The answer as the mode makes it: failing, zero, negated or as given.
    static controls::HRESULT Answer(win::SIZE given, win::SIZE* size)
    {
        switch (State().answers) {
        case ThemeAnswers::Failing:
            // The caller's size stays untouched here.
            return controls::E_FAIL;
        case ThemeAnswers::Zero:
            *size = {0, 0};
            break;
        case ThemeAnswers::Negative:
            *size = {-given.cx, -given.cy};
            break;
        case ThemeAnswers::Fixed:
            *size = given;
            break;
        }
        return controls::S_OK;
    }
    static controls::HRESULT PartSize(controls::HTHEME theme, win::HDC, int part, int, const win::RECT*, int,
                                      win::SIZE* size)
    {
        using namespace bars;
        const std::u16string cls = ClassOf(theme);
        const struct {
            const char16_t* themeClass;
            int part;
            win::SIZE size;
        } sizes[] = {
            {u"ToolBar", TP_SEPARATOR, separator},       {u"Window", WP_SMALLCLOSEBUTTON, smallCloseButton},
            {u"ComboBox", CP_DROPDOWNBUTTON, comboButton}, {u"Rebar", RP_GRIPPER, gripper},
            {u"Progress", PP_CHUNK, progressChunk},       {u"ToolBar", TP_SEPARATORVERT, separatorVert},
            {u"Status", SP_GRIPPER, statusGripper},
        };
        for (const auto& entry : sizes) {
            // Both must match, as ToolBar has two entries. An unlisted pair fails in every mode.
            if (cls == entry.themeClass && part == entry.part) {
                return Answer(entry.size, size);
            }
        }
        return controls::E_FAIL;
    }
    static controls::HRESULT ContentRect(controls::HTHEME theme, win::HDC, int part, int, const win::RECT* bounds,
                                         win::RECT* content)
    {
        using namespace bars;
        const std::u16string cls = ClassOf(theme);
        win::RECT margins{};
        if (cls == u"ToolBar" && part == TP_SPLITBUTTON) {
            margins = splitButtonContent;
        } else if (cls == u"Edit" && part == EP_EDITTEXT) {
            margins = editContent;
        } else if (cls == u"Progress" && part == PP_BAR) {
            margins = progressBarContent;
        } else {
            return controls::E_FAIL;
        }
        // Margins of a 100 x 100 rectangle, kept as margins of the one asked about.
        win::SIZE near{margins.left, margins.top};
        // For the split button near is 3, 4 and far is 3, 5, so bounds of 0, 0, 40, 20 give
        // content of 3, 4, 37, 15. Zero returns the bounds themselves, and Negative gives -3, -4,
        // 43, 25, larger than the bounds.
        win::SIZE far{100 - margins.right, 100 - margins.bottom};
        // Answer takes the given size by value, so the same variable can serve as input and
        // result.
        if (Answer(near, &near) != controls::S_OK || Answer(far, &far) != controls::S_OK) {
            return controls::E_FAIL;
        }
        *content = {bounds->left + near.cx, bounds->top + near.cy, bounds->right - far.cx, bounds->bottom - far.cy};
        return controls::S_OK;
    }
    static controls::HRESULT Colour(controls::HTHEME theme, int part, int state, int property, win::COLORREF* color)
    {
        constexpr int textColorProperty = 3803;
        const std::u16string cls = ClassOf(theme);
        if (State().answers == ThemeAnswers::Failing) {
            return controls::E_FAIL;
        }
        if (cls == u"Progress" && part == bars::PP_CHUNK && property == bars::TMT_FILLCOLOR) {
            *color = chunkColor;
        } else if (cls == u"Edit" && part == bars::EP_EDITTEXT && property == bars::TMT_FILLCOLOR) {
            *color = disabledEditFill;
        } else if (cls == u"Edit" && part == bars::EP_EDITTEXT && property == textColorProperty) {
            *color = state == 4 ? disabledEditText : editText;
        } else {
            return controls::E_FAIL;
        }
        return controls::S_OK;
    }

    controls::TuxThemeLibrary library_;
};

}  // namespace barstest
