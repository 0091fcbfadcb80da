// The customising window's All commands page (design state): every categorised command in three columns,
// name, caption and shortcut, optionally only the commands that may have a shortcut.

#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

namespace bars {

// Lists the manager's categorised commands in an owner-drawn list box whose tab is visible only in
// design state. A refill measures the widest name, caption and shortcut and keeps them in three
// width fields; the draw handler places its columns from those same fields, so entries line up
// only once a refill has measured them. The list rows hold only item pointers, and every text is
// read from the item when a row is painted. A click hands the list's selection on through
// PushSelection.
void TuxBarCustomizingForm::BuildAllCommandsPage()
{
    tsCommands->SetTabVisible(Designing());
    LAllCommands->OnDrawItem = gui::TDrawItemEvent::Of<&TuxBarCustomizingForm::DrawAllCommandsEntry>(this);
    LAllCommands->OnClick = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::AllCommandsClick>(this);
    CBShowCommandsWithShortCut->OnClick =
        classes::TNotifyEvent::Of<&TuxBarCustomizingForm::ShowCommandsWithShortCutClick>(this);
}

void TuxBarCustomizingForm::RefillAllCommands()
{
    // The extent lives in the list's window: it is made now even while its page is not shown.
    LAllCommands->HandleNeeded();
    gui::TCanvas* canvas = LAllCommands->Canvas();
    // TextWidth measures with the canvas font, so the list's font has to be set first or the
    // columns would not fit the drawn text.
    canvas->Font()->Assign(LAllCommands->Font());
    // Starting again from zero lets the columns become narrower when the longest command is no
    // longer listed.
    nameWidth_ = captionWidth_ = shortCutWidth_ = 0;
    {
        const UpdateBracket redraw([&] { win::SendMessage(LAllCommands->Handle(), win::WM_SETREDRAW, 0, 0); },
                                   [&] { win::SendMessage(LAllCommands->Handle(), win::WM_SETREDRAW, 1, 0); });
        LAllCommands->Items()->Clear();
        for (int i = 0; i < manager_->GetItemCount(); ++i) {
            TuxBarItem* item = manager_->GetItemAt(i);
            // A negative category means the command belongs to none. The check box tests whether
            // the item's class has a ShortCut property, not whether a key is assigned, so commands
            // with an empty shortcut stay listed.
            if (item->Category() < 0
                || (CBShowCommandsWithShortCut->Checked() && !item->ClassType().FindProperty("ShortCut"))) {
                continue;
            }
            // The row's string stays empty because DrawAllCommandsEntry takes its texts from the
            // attached object.
            LAllCommands->Items()->AddObject({}, static_cast<classes::TPersistent*>(item));
            uxBarEnsureMinWidth(nameWidth_, canvas->TextWidth(item->Name()));
            uxBarEnsureMinWidth(captionWidth_, canvas->TextWidth(item->Caption()));
            uxBarEnsureMinWidth(shortCutWidth_, canvas->TextWidth(gui::ShortCutToText(item->ShortCut())));
        }
    }
    // The 30 covers the gaps used in drawing: the shortcut text starts 25 past the two first
    // widths, which leaves 5 at the right. Widths of 100, 150 and 60 give an extent of 340.
    win::SendMessage(LAllCommands->Handle(), win::LB_SETHORIZONTALEXTENT,
                     win::WPARAM(nameWidth_ + captionWidth_ + shortCutWidth_ + 30), 0);
    LAllCommands->Invalidate();
}

void TuxBarCustomizingForm::DrawAllCommandsEntry(gui::TWinControl*, int index, const win::RECT& rect,
                                                 gui::TOwnerDrawState)
{
    auto* item = dynamic_cast<TuxBarItem*>(ObjectAt(LAllCommands, index));
    if (!item) {
        return;
    }
    gui::TCanvas* canvas = LAllCommands->Canvas();
    canvas->FillRect(rect);
    // With widths 100 and 150 and a left edge of 0, the texts start at 5, 115 and 275 and the
    // lines stand at 110 and 270.
    const int firstLine = rect.left + nameWidth_ + 10;
    const int secondLine = rect.left + nameWidth_ + captionWidth_ + 20;
    canvas->TextOut(rect.left + 5, rect.top, item->Name());
    canvas->TextOut(rect.left + nameWidth_ + 15, rect.top, item->Caption());
    canvas->TextOut(secondLine + 5, rect.top, gui::ShortCutToText(item->ShortCut()));
    int bottom = rect.bottom;
    if (index == LAllCommands->Items()->Count() - 1) {
        // The columns run on to the bottom of the list.
        canvas->Pen()->SetColor(gui::clWindowText);
        bottom = LAllCommands->ClientHeight();
    }
    for (int x : {firstLine, secondLine}) {
        canvas->MoveTo(x, rect.top);
        canvas->LineTo(x, bottom);
    }
}

void TuxBarCustomizingForm::AllCommandsClick(classes::TObject*) { PushSelection(LAllCommands); }

void TuxBarCustomizingForm::ShowCommandsWithShortCutClick(classes::TObject*) { UpdateList(LAllCommands, nullptr, lcAdded); }

}  // namespace bars
