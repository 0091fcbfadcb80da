// A combo box's list of arbitrary items, row heights (fixed, measured by the text or by the combo's
// measuring event), row counts and limits asked for its popup's content size and to snap a requested size.
// The content is as high as the rows shown, plus one horizontal bar when the width limit cuts the widest
// item; a snapped size is whole rows plus at most one horizontal bar (or the request itself when it is the
// list's size), never narrower than asked.
#include "editors/Editors.h"
#include "editors/dropdown/clComboBox.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptProgram.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Form.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using fuzz::Check;

// The combo's measuring event: each row's height from the input.
struct RowHeights {
    std::vector<int> heights;
    void Measure(editors::TclCustomComboBox*, int index, controls::TclCanvas*, int& height)
    {
        if (index >= 0 && index < int(heights.size())) {
            height = heights[std::size_t(index)];
        }
    }
};

// One form and combo for the run: a window per input would cost most of the run's time.
struct Program {
    Program()
    {
        fuzz::StartControlLibraries();
        editors::initialize();
        form = new gui::TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        combo = new editors::TclComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 21);
        combo->HandleNeeded();
    }
    ~Program()
    {
        delete form;
        editors::finalize();
    }

    gui::TForm* form = nullptr;
    editors::TclComboBox* combo = nullptr;
    RowHeights rows;
};

Program& TheProgram() { return fuzz::KeptProgram<Program>(); }

int Number(fuzz::ByteReader& in, int most)
{
    const int value = in.Byte() | (in.Byte() << 8) | (in.Byte() << 16);
    return value % (most + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    fuzz::ByteReader in(data, size);
    editors::TclComboBoxProperties* properties = program.combo->Properties();
    const int count = in.Byte() % 120;
    // One change for the whole setting: the editor refreshes its list once, not once per item.
    properties->BeginUpdate();
    properties->LookupItems()->Clear();
    program.rows.heights.clear();
    const bool measured = in.Byte() & 1;
    for (int i = 0; i < count; ++i) {
        properties->LookupItems()->Add(in.WindowText(12));
        program.rows.heights.push_back(1 + in.Byte() % 40);
    }
    properties->OnMeasureItem = measured ? editors::TclEditMeasureItemEvent::Of<&RowHeights::Measure>(&program.rows)
                                         : editors::TclEditMeasureItemEvent();
    properties->SetItemHeight(int(std::int8_t(in.Byte())));
    properties->SetDropDownRows(in.Byte() & 1 ? int(std::int8_t(in.Byte())) : Number(in, 1000000));
    properties->EndUpdate();
    editors::TclComboBoxLookupData* lookup = program.combo->ComboLookupData();
    lookup->PrepareList(program.form);
    editors::TclComboBoxListBox* list = lookup->List();
    list->SetBounds(0, 0, Number(in, 2000), Number(in, 2000));

    const int vBar = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int hBar = win::GetSystemMetrics(win::SM_CYHSCROLL);
    std::vector<int> row(static_cast<std::size_t>(count));
    std::set<int> wholeRows{0};
    int total = 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        row[std::size_t(i)] = list->RowHeight(i);
        total += row[std::size_t(i)];
        wholeRows.insert(total);
        widest = std::max(widest, list->ListItemWidth(i));
    }

    const int maxHeight = Number(in, 3000);
    const int maxWidth = Number(in, 3000);
    const win::SIZE area = lookup->PopupAreaSize(maxHeight, maxWidth);
    int shown = 0;
    for (int i = 0; i < std::min(properties->DropDownRows(), count); ++i) {
        shown += row[std::size_t(i)];
    }
    Check(area.cx >= widest + 4);
    Check(area.cy == shown || area.cy == shown + hBar);

    win::SIZE asked{Number(in, 3000), Number(in, 3000)};
    win::SIZE snapped = asked;
    Check(lookup->MayResizePopupArea(snapped, maxHeight, maxWidth));
    Check(snapped.cx >= asked.cx);
    if (asked.cx == list->Width() && asked.cy == list->Height()) {
        Check(snapped.cx == asked.cx && snapped.cy == asked.cy);
    } else {
        Check(wholeRows.count(int(snapped.cy)) || wholeRows.count(int(snapped.cy) - hBar));
        Check(snapped.cx <= std::max(int(asked.cx), 2 * vBar));
    }
    return 0;
}
