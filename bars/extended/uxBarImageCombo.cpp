/*
 * Shows a combo whose entries each carry an image index, kept in the entry's object pointer beside
 * its text. The same PaintListItem draws the drop-down list, the face on the bar and the rows of
 * the selection dialog; each caller first points the list canvas at its own surface. A change link
 * reports changes of the image list, which are passed on to the controls of the item's links. The
 * indexes are stored as a list of their own, matched to the entries by position.
 */
#include "bars/extended/uxBarImageSpin.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clImageLists.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace bars {

namespace {

// An entry's object holds its image index + 1.
void* ImageIndexObject(int imageIndex) { return reinterpret_cast<void*>(std::intptr_t(imageIndex) + 1); }

}  // namespace

TuxBarImageCombo::TuxBarImageCombo(classes::TComponent* owner)
    : TuxBarCustomCombo(owner), imagesChangeLink_(std::make_unique<gui::TChangeLink>())
{
    // The link carries changes of the assigned image list to this item; SetImages hands it over
    // together with the list.
    imagesChangeLink_->OnChange = classes::TNotifyEvent::Of<&TuxBarImageCombo::ImageListChange>(this);
    Glyph()->LoadFromResourceName(nullptr, "UXBARIMAGECOMBO");
    SetShowEditor(false);
}

TuxBarImageCombo::~TuxBarImageCombo()
{
    // The list forgets the link and this item; the link goes with the item.
    controls::clAssignImageList(images_, nullptr, nullptr, this);
}

const classes::TClassInfo& TuxBarImageCombo::StaticClass()
{
    using T = TuxBarImageCombo;
    static const classes::TClassInfo info("TuxBarImageCombo", &TuxBarCustomCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Images", classes::ClassRefType<gui::TCustomImageList>(), &T::Images, &T::SetImages)
            .Property("Items", &T::Items)
            .Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex)
            .Default(-1)
            .Property("Sorted", &T::Sorted, &T::SetSorted)
            .Default(0)
            .Property("ShowEditor", &T::ShowEditor, &T::SetShowEditor)
            .Stored(&T::IsShowEditorStored)
            .Property("ShowText", &T::ShowText, &T::SetShowText)
            .Default(1);
    });
    return info;
}

// An entry added without an object holds null and so reads as -1, no image. Image 0 is held as 1,
// which keeps it distinct from that case. The index must be that of an existing entry.
int TuxBarImageCombo::ImageIndexes(int index) const
{
    // Written only through SetImageIndexes: the object holds an int plus 1.
    return int(reinterpret_cast<std::intptr_t>(Items()->Objects(index)) - 1);
}

void TuxBarImageCombo::SetImageIndexes(int index, int value)
{
    Items()->SetObjects(index, ImageIndexObject(value));
    // Only the selected entry shows on the bar, so changing another one needs no refresh of the
    // controls.
    if (index == ItemIndex()) {
        RefreshLinkControls();
    }
}

void TuxBarImageCombo::SetImages(gui::TCustomImageList* value)
{
    // The helper sets images_ itself and moves the change link from the old list to the new one;
    // assigning the field directly would leave the link behind.
    controls::clAssignImageList(images_, value, imagesChangeLink_.get(), this);
}

void TuxBarImageCombo::SetShowText(bool value)
{
    if (value != showText_) {
        showText_ = value;
        RefreshLinkControls();
    }
}

void TuxBarImageCombo::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // The list is past its own part and has let go of the change link: only the reference goes, before the
    // references of the item are cleared through their setters.
    if (operation == classes::TOperation::Remove && component == images_) {
        images_ = nullptr;
    }
    TuxBarCustomCombo::Notification(component, operation);
}

void TuxBarImageCombo::ImageListChange(classes::TObject*)
{
    // While the item is still loading its parts may be incomplete, so changes of the list are not
    // passed on.
    if (!HasState(classes::csLoading)) {
        ImagesChanged();
    }
}

void TuxBarImageCombo::ImagesChanged()
{
    for (TuxBarItemControl* control : LinkControls()) {
        if (auto* imageControl = dynamic_cast<TuxBarImageComboControl*>(control)) {
            imageControl->ImagesChanged();
        }
    }
}

// Stored data.

void TuxBarImageCombo::DefineProperties(classes::TFiler& filer)
{
    TuxBarCustomCombo::DefineProperties(filer);
    // The final true has the list written without any test against a default.
    filer.DefineProperty(
        "ImageIndexes", [this](classes::TReader& reader) { ReadImageIndexes(reader); },
        [this](classes::TWriter& writer) { WriteImageIndexes(writer); }, true);
}

void TuxBarImageCombo::ReadImageIndexes(classes::TReader& reader)
{
    // The whole list is read before an entry changes: a damaged one leaves the indexes as they were.
    std::vector<int> indexes;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const std::int64_t index = reader.ReadInteger();
        // Checked in 64 bits before the narrowing below, which would otherwise turn an oversized
        // number into some other index.
        if (index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max()) {
            throw rtl::EReadError("Invalid property value");
        }
        indexes.push_back(int(index));
    }
    reader.ReadListEnd();
    // Indexes past the entries are dropped; entries past the indexes keep theirs.
    const int count = std::min(int(indexes.size()), Items()->Count());
    // With three stored indexes and five entries, entries 0 to 2 are set and 3 and 4 are left
    // alone; with five indexes and three entries, the last two are ignored.
    for (int i = 0; i < count; ++i) {
        SetImageIndexes(i, indexes[std::size_t(i)]);
    }
}

// Writes one number for each entry, -1 included, because reading pairs them by position alone.
void TuxBarImageCombo::WriteImageIndexes(classes::TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Items()->Count(); ++i) {
        writer.WriteInteger(ImageIndexes(i));
    }
    writer.WriteListEnd();
}

// The list.

void TuxBarImageCombo::PaintListItem(TuxBarPainter* painter, int index, gui::TOwnerDrawState state,
                                     const win::RECT& rect)
{
    // Without images, or with a user's draw handler, the inherited painting does it all.
    if (OnDrawItem || !images_) {
        TuxBarCustomCombo::PaintListItem(painter, index, state, rect);
        return;
    }
    gui::TCanvas* canvas = ListCanvas();
    canvas->FillRect(rect);
    const int width = images_->Width();
    const int height = images_->Height();
    // With text the image stands one pixel from the left edge; alone it is centred. A 16 pixel
    // image in a row from 0 to 100 starts at 42.
    const int left = showText_ ? rect.left + 1 : rect.left + (rect.right - rect.left - width) / 2;
    win::RECT image{left, 0, left + width, 0};
    image.top = rect.top + (rect.bottom - rect.top - height) / 2;
    image.bottom = image.top + height;
    // The face is painted through here too, with -1 when nothing is selected. There is then no
    // image, and the text comes from the combo itself rather than from an entry.
    const bool entry = index >= 0 && index < Items()->Count();
    const int imageIndex = entry ? ImageIndexes(index) : -1;
    // An index may point past the end of the list, for instance after images were removed, and
    // then counts as no image.
    const bool drawn = imageIndex >= 0 && imageIndex < images_->Count();
    if (drawn) {
        images_->Draw(canvas, image.left, image.top, imageIndex, true);
    } else if (!FocusedLink()) {
        // While a link edits the combo the text keeps its place, so that it does not jump as the user types.
        image.right = image.left;
    }
    if (showText_) {
        const std::string text = entry ? Items()->Strings(index) : Text();
        // The text starts two pixels after the image. If no image is drawn and no link has the
        // focus, the image's right edge was moved to its left one, so the text closes up to the
        // start.
        canvas->TextOut(image.right + 2, rect.top + (rect.bottom - rect.top - canvas->TextHeight(text)) / 2, text);
    }
    if (state & (1u << gui::odFocused)) {
        canvas->DrawFocusRect(rect);
    }
}

void TuxBarImageCombo::MeasureListItem(int index, int& height)
{
    TuxBarCustomCombo::MeasureListItem(index, height);
    if (!OnMeasureItem && images_) {
        // Rows grow to the image height plus two pixels, but a height from the user's own handler
        // is left as it is.
        height = std::max(height, images_->Height() + 2);
    }
}

int TuxBarImageCombo::ListItemWidth(int index)
{
    if (!images_) {
        return TuxBarCustomCombo::ListItemWidth(index);
    }
    // Without text only the image counts for the width, in step with what PaintListItem draws.
    return (showText_ ? TuxBarCustomCombo::ListItemWidth(index) : 0) + images_->Width() + 2;
}

void TuxBarImageCombo::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink*,
                                    const win::RECT& rect)
{
    detail::DrawFaceAsListEntry(*this, control, canvas, rect);
}

// The dialog.

void TuxBarImageCombo::DoClick()
{
    TuxBarCustomCombo::DoClick();
    if (OnClick || ReadOnly()) {
        return;
    }
    TuxBarItemLink* clicked = ClickLink();
    TuxBarManager* manager = OwningBarManager();
    // The dialog's rows are drawn with the painter of the clicked control, so they match its bar.
    // If the link has no control the manager's default painter serves, and without a manager the
    // painter is null.
    if (TuxBarItemControl* control = uxBarItemControlOfLink(clicked)) {
        dialogPainter_ = control->GetPainter();
    } else {
        dialogPainter_ = manager ? manager->DefaultPainter() : nullptr;
    }
    ShowDialog();
}

// Runs the selection dialog modally. The dialog fields are valid only during this call, and the
// list box handlers below rely on them.
void TuxBarImageCombo::ShowDialog()
{
    std::unique_ptr<gui::TForm> form = detail::NewItemDialog(*this, "Select item");
    dialogForm_ = form.get();
    // Declared after the form, so it runs before the form is destroyed, also when something
    // throws, and no field is left pointing at a dead window.
    const rtl::ScopeExit forget([this] {
        dialogForm_ = nullptr;
        listBoxOfDialog_ = nullptr;
        dialogPainter_ = nullptr;
    });
    form->SetBorderStyle(gui::bsDialog);
    int w = 0, h = 0, g = 0;
    detail::DialogButtonMetrics(*form, w, h, g);

    auto* list = new gui::TListBox(form.get());
    listBoxOfDialog_ = list;
    list->SetParent(form.get());
    list->SetStyle(gui::lbOwnerDrawVariable);
    list->OnDblClick = classes::TNotifyEvent::Of<&TuxBarImageCombo::DialogListDblClick>(this);
    list->OnDrawItem = gui::TDrawItemEvent::Of<&TuxBarImageCombo::DialogListDrawItem>(this);
    list->OnMeasureItem = gui::TMeasureItemEvent::Of<&TuxBarImageCombo::DialogListMeasureItem>(this);
    // The copy keeps the order of the entries, so a row number in the dialog is also an index into
    // the combo's items; the handlers measure and draw from those.
    list->Items()->Assign(*Items());
    {
        SetListCanvas(list->Canvas());
        const rtl::ScopeExit clear([this] { SetListCanvas(nullptr); });
        int rowHeight = 0;
        // The first entry's height stands for all when the list is sized, although rows may
        // differ. With rows of 20, a drop-down count of 8 and 30 entries, the list becomes 160
        // high.
        MeasureListItem(0, rowHeight);
        list->SetClientHeight(rowHeight * std::min(Items()->Count(), DropDownCount()));
        // A short or empty list is still made as high as the two buttons and the gap between them:
        // 56 for buttons of 25 and a gap of 6.
        if (list->Height() < g + 2 * h) {
            list->SetHeight(g + 2 * h);
        }
        list->SetClientWidth(EffectiveDropDownWidth() - 4);
    }

    auto [ok, cancel] = detail::AddOkCancelButtons(*form);
    // Three gaps: left of the list, between list and buttons, and right of the buttons. A list of
    // 150, buttons of 84 and gaps of 6 make 252, which puts the buttons at 162.
    form->SetClientWidth(list->Width() + w + 3 * g);
    form->SetClientHeight(list->Height() + 2 * g);
    list->SetBounds(g, g, list->Width(), list->Height());
    ok->SetBounds(form->ClientWidth() - g - w, g, w, h);
    cancel->SetBounds(ok->Left(), g + h + g, w, h);

    list->SetItemIndex(ItemIndex());
    // Any other way of closing leaves the selection untouched. The index is read while the form,
    // and with it the list box, still exists.
    if (form->ShowModal() == gui::mrOk) {
        SetItemIndex(list->ItemIndex());
    }
}

void TuxBarImageCombo::DialogListDblClick(classes::TObject*)
{
    // Setting the modal result ends ShowModal, so a double click on a row acts like selecting it
    // and pressing OK.
    if (dialogForm_) {
        dialogForm_->SetModalResult(gui::mrOk);
    }
}

void TuxBarImageCombo::DialogListDrawItem(gui::TWinControl*, int index, const win::RECT& rect,
                                          gui::TOwnerDrawState state)
{
    // The canvas is set for this one row and cleared afterwards, so painting outside the dialog
    // does not reach a list box that is gone.
    SetListCanvas(listBoxOfDialog_->Canvas());
    const rtl::ScopeExit clear([this] { SetListCanvas(nullptr); });
    PaintListItem(dialogPainter_, index, state, rect);
}

void TuxBarImageCombo::DialogListMeasureItem(gui::TWinControl*, int index, int& height)
{
    SetListCanvas(listBoxOfDialog_->Canvas());
    const rtl::ScopeExit clear([this] { SetListCanvas(nullptr); });
    MeasureListItem(index, height);
}

// The control.

const classes::TClassInfo& TuxBarImageComboControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarImageComboControl", &TuxBarComboControl::StaticClass());
    return info;
}

// The images raise the height only on a bar that does not rotate its text. Images 16 high need 22,
// so an inherited height of 21 becomes 22 and one of 24 stays.
int TuxBarImageComboControl::CalcHeight()
{
    const int height = TuxBarComboControl::CalcHeight();
    auto* combo = dynamic_cast<TuxBarImageCombo*>(GetItem());
    TCustomuxBarControl* bar = ParentBarControl();
    if (!combo || !combo->Images() || (bar && bar->RotatesText())) {
        return height;
    }
    return std::max(height, combo->Images()->Height() + 6);
}

void TuxBarImageComboControl::ImagesChanged()
{
    // The control may have no bar at the moment, and then there is nothing to invalidate.
    if (TCustomuxBarControl* bar = ParentBarControl()) {
        bar->InvalidateAll();
    }
}

}  // namespace bars
