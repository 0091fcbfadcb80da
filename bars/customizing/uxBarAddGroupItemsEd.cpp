/*
 * Runs a modal dialog in which the user picks other groups and commands to join a bar group.
 * uxBarShowAddGroupItemsDialog builds the form, has FillList load the list box, sets the result
 * vector and then shows it; the picks are copied out in FormCloseQuery, while the list still
 * exists. Each list entry is a string plus an object pointer: headings carry a marked string and
 * no object, and drawing tells the two kinds apart by the mark. FormCreate replaces the list's
 * window procedure and FormDestroy puts it back, so the two must stay paired.
 */
#include "bars/customizing/uxBarAddGroupItemsEd.h"

#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/DrawText.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace bars {
namespace {

// Entries whose text starts with this are headings; what follows is shown.
constexpr char headingMark = '~';

// The empty test comes first because an item or group may have no caption or name, and such an
// entry still counts as a member, not a heading.
bool IsHeading(const std::string& text) { return !text.empty() && text[0] == headingMark; }

}  // namespace

TfrmAddGroupItems::TfrmAddGroupItems(classes::TComponent* owner) : gui::TForm(owner) { CreateFromStoredData(); }

// FormDestroy runs while the dialog is whole.
TfrmAddGroupItems::~TfrmAddGroupItems() { BeforeDestruction(); }

const classes::TClassInfo& TfrmAddGroupItems::StaticClass()
{
    using F = TfrmAddGroupItems;
    // Built once, on the first call. The handlers are registered under their names as strings, so
    // renaming a method means keeping the string in step with whatever refers to it by name.
    static const classes::TClassInfo info("TfrmAddGroupItems", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<F>(c)
            .Method<&F::FormCreate>("FormCreate")
            .Method<&F::FormDestroy>("FormDestroy")
            .Method<&F::FormCloseQuery>("FormCloseQuery")
            .Method<&F::lbGroupItemsDrawItem>("lbGroupItemsDrawItem")
            .Method<&F::lbGroupItemsMeasureItem>("lbGroupItemsMeasureItem");
    });
    return info;
}

void TfrmAddGroupItems::BindComponents()
{
    // The lookup goes by the stored component's name; FormCreate and FillList use lbGroupItems
    // without a null check, so it has to be bound before either runs.
    lbGroupItems = gui::Stored<gui::TListBox>(*this, "lbGroupItems");
    btnOk = gui::Stored<gui::TButton>(*this, "btnOk");
    btnCancel = gui::Stored<gui::TButton>(*this, "btnCancel");
}

void TfrmAddGroupItems::FormCreate(classes::TObject*)
{
    // CS_HREDRAW repaints the whole list when its width changes. The divider between caption and
    // name sits at half the width, so repainting just the uncovered strip would leave old dividers
    // behind. The existing style bits are kept by or-ing the new one in.
    win::SetClassLongPtr(lbGroupItems->Handle(), win::GCL_STYLE,
                         win::LONG_PTR(win::GetClassLongPtr(lbGroupItems->Handle(), win::GCL_STYLE) | win::CS_HREDRAW));
    // The old procedure is saved before it is replaced, since ListWindowProc passes on to it
    // everything but the erase message.
    listWindowProc_ = lbGroupItems->WindowProc;
    lbGroupItems->WindowProc = gui::TWndMethod::Of<&TfrmAddGroupItems::ListWindowProc>(this);
}

void TfrmAddGroupItems::FormDestroy(classes::TObject*) { lbGroupItems->WindowProc = listWindowProc_; }

// The entries and the fill below them cover the whole list: erasing first would only flicker.
void TfrmAddGroupItems::ListWindowProc(win::TMessage& message)
{
    if (message.Msg == win::WM_ERASEBKGND) {
        // A non-zero result tells Windows that the background has been dealt with.
        message.Result = 1;
        return;
    }
    listWindowProc_(message);
}

void TfrmAddGroupItems::FillList(TuxBarGroup* group)
{
    group_ = group;
    // The group must not be null. A group without a manager leaves the list empty, since both the
    // font and the entries come from the manager.
    TuxBarManager* manager = group->OwningBarManager();
    rtl::TStrings* entries = lbGroupItems->Items();
    const UpdateBracket update([&] { entries->BeginUpdate(); }, [&] { entries->EndUpdate(); });
    entries->Clear();
    if (manager) {
        lbGroupItems->Font()->Assign(manager->Font());
        TuxBarComponentList* groups = manager->GroupList();
        // The list of groups includes the one being edited, so a count of 1 means there is nothing
        // else to offer and the heading is left out too.
        if (groups->Count() > 1) {
            entries->Add(std::string(1, headingMark) + "< Groups >");
            for (int i = 0; i < groups->Count(); ++i) {
                if (groups->Items(i) != group) {
                    entries->AddObject(groups->Items(i)->Name(), static_cast<TuxBarComponent*>(groups->Items(i)));
                }
            }
        }
        std::vector<TuxBarItem*> items;
        for (int category = 0; category < manager->Categories()->Count(); ++category) {
            // A designer may pick from all items of a category, while at run time just the ones
            // the manager reports as shown are offered.
            if (manager->IsDesigning()) {
                manager->GetItemsOfCategory(category, items);
            } else {
                manager->GetShownItemsOfCategory(category, items);
            }
            if (items.empty()) {
                continue;
            }
            entries->Add(headingMark + manager->Categories()->Strings(category));
            for (TuxBarItem* item : items) {
                // Groups and items are both stored as TuxBarComponent pointers, so drawing and
                // FormCloseQuery can cast any entry's object back to that one type.
                entries->AddObject(item->Caption(), static_cast<TuxBarComponent*>(item));
            }
        }
    }
}

void TfrmAddGroupItems::lbGroupItemsMeasureItem(gui::TWinControl*, int, int& height)
{
    // The canvas has to carry the list's font before measuring. "Qq" spans a capital and a
    // descender, and the 2 extra pixels leave one above and one below the text: a text height of
    // 13 gives rows of 15.
    lbGroupItems->Canvas()->Font()->Assign(lbGroupItems->Font());
    height = lbGroupItems->Canvas()->TextHeight("Qq") + 2;
}

void TfrmAddGroupItems::lbGroupItemsDrawItem(gui::TWinControl*, int index, const win::RECT& rect,
                                            gui::TOwnerDrawState state)
{
    gui::TCanvas* canvas = lbGroupItems->Canvas();
    const std::string text = lbGroupItems->Items()->Strings(index);
    if (IsHeading(text)) {
        canvas->Brush()->SetColor(gui::clBtnFace);
        canvas->Font()->SetColor(gui::clBtnText);
        canvas->TextRect(rect, rect.left + 2, rect.top + 1, text.substr(1));
    } else {
        auto* member = static_cast<TuxBarComponent*>(lbGroupItems->Items()->Objects(index));
        auto* item = dynamic_cast<TuxBarItem*>(member);
        // Present members are greyed but can still be chosen. Entries outside the group keep the
        // colours the canvas already has.
        if (member && group_ && group_->IndexOf(member) >= 0) {
            canvas->Brush()->SetColor(gui::clWindow);
            canvas->Font()->SetColor(gui::clBtnFace);
        }
        win::RECT part = rect;
        // Items get two columns, groups one. With a rect from 0 to 200 the caption fills 0 to 100,
        // the divider is drawn at 100, and the name's cell starts at 101 with its text at 103.
        if (item) {
            part.right = (rect.left + rect.right) / 2;
        }
        canvas->FillRect(part);
        win::SetBkMode(canvas->Handle(), win::TRANSPARENT);
        const std::string shown = "   " + text;
        win::DrawTextA(canvas->Handle(), shown.c_str(), -1, &part, win::DT_SINGLELINE | win::DT_VCENTER);
        if (item) {
            // The state is a bit set indexed by the enumerator, hence the shift. The divider
            // follows the selection so that it stands out against the highlight.
            const bool selected = (state & (1 << gui::odSelected)) != 0;
            canvas->Pen()->SetColor(selected ? gui::clHighlightText : gui::clWindowText);
            canvas->MoveTo(part.right, rect.top);
            canvas->LineTo(part.right, rect.bottom);
            const win::RECT name{part.right + 1, rect.top, rect.right, rect.bottom};
            canvas->TextRect(name, name.left + 2, rect.top + 1, item->Name());
        }
    }
    // The last entry also paints the empty area below itself, because ListWindowProc suppresses
    // the erase that would otherwise clear it.
    if (index == lbGroupItems->Items()->Count() - 1) {
        win::RECT client{};
        win::GetClientRect(lbGroupItems->Handle(), &client);
        if (rect.bottom < client.bottom) {
            canvas->Brush()->SetColor(gui::clBtnFace);
            canvas->FillRect(win::RECT{client.left, rect.bottom, client.right, client.bottom});
        }
    }
}

void TfrmAddGroupItems::FormCloseQuery(classes::TObject*, bool&)
{
    // Cancelling leaves the caller's vector as it was. The close itself is never refused, as the
    // flag parameter is not touched.
    if (ModalResult() != gui::mrOk || !result_) {
        return;
    }
    for (int i = 0; i < lbGroupItems->Items()->Count(); ++i) {
        if (lbGroupItems->Selected(i)) {
            result_->push_back(static_cast<TuxBarComponent*>(lbGroupItems->Items()->Objects(i)));
        }
    }
}

bool uxBarShowAddGroupItemsDialog(TuxBarGroup* group, std::vector<TuxBarComponent*>& list)
{
    TfrmAddGroupItems dialog(nullptr);
    dialog.FillList(group);
    // The form only borrows the vector, so it must be set before ShowModal, during which
    // FormCloseQuery appends to it.
    dialog.result_ = &list;
    return dialog.ShowModal() == gui::mrOk;
}

}  // namespace bars
