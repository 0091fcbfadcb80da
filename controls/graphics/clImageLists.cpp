/*
 * Keeps each image twice: in the platform image list, which drawing uses, and as an entry of
 * infos_ with the bitmap as given, its mask and mask colour, which reading back, comparing and
 * storing use. Both are indexed alike, so additions and removals go to both. While rebuilding_ is
 * set, the platform list is being refilled from infos_ and additions leave infos_ alone.
 * Notifications pass through Change, which LockUpdate holds back and the outermost UnlockUpdate
 * delivers once. Stored data is read into infos_ and the platform list is then rebuilt from it.
 */
#include "controls/graphics/clImageLists.h"

#include "controls/graphics/clImageDrawing.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Filer.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <string>
#include <vector>

namespace controls {

namespace {

// DrawImage indexes this table directly with a TDrawingStyle, so the entries must stay in the
// order of that enum.
constexpr win::UINT kDrawingStyles[] = {win::ILD_FOCUS, win::ILD_SELECTED, win::ILD_NORMAL, win::ILD_TRANSPARENT};
// Where the framework draws an image for stretching, the pixels it leaves are this colour.
constexpr win::COLORREF kStretchKey = win::RGB(255, 0, 255);

// clNone and clDefault are markers with platform counterparts of their own, so they must be caught
// before ColorToRGB turns the value into a plain colour.
win::COLORREF ListColor(gui::TColor color)
{
    return color == gui::clNone ? win::CLR_NONE : color == gui::clDefault ? win::CLR_DEFAULT : gui::ColorToRGB(color);
}

// A rect of a platform bitmap as a bitmap of its own, of the given depth.
std::unique_ptr<TclCustomBitmap> CopyListBitmap(win::HBITMAP from, const win::RECT& rect, gui::TPixelFormat format)
{
    auto copy = std::make_unique<TclCustomBitmap>(0, 0, format);
    clCopyPlatformBitmapRect(*copy, from, rect);
    return copy;
}

// The rect of a bitmap as a bitmap of the same depth.
std::unique_ptr<TclCustomBitmap> Cell(gui::TBitmap& source, const win::RECT& rect)
{
    // Taking over the source's pixel format lets one helper cut both pictures and masks: a 1-bit
    // mask yields 1-bit cells.
    auto cell = std::make_unique<TclCustomBitmap>(clRectGetWidth(rect), clRectGetHeight(rect), source.PixelFormat());
    cell->CopyRectRop(cell->GetFullRect(), source, rect);
    return cell;
}

// The stored form of a bitmap, for comparisons.
std::string StoredForm(gui::TBitmap* bitmap)
{
    // A null and an empty bitmap give the same empty string, so two absent masks compare as equal.
    if (!bitmap || bitmap->Empty())
        return {};
    rtl::TMemoryStream stream;
    bitmap->SaveToStream(stream);
    // The length is passed explicitly because bitmap data contains zero bytes, at which a plain C
    // string would end.
    return std::string(stream.Memory(), std::size_t(stream.Size()));
}

}  // namespace

// --- TclImageInfo ---

TclImageInfo::TclImageInfo() : image_(std::make_unique<TclCustomBitmap>()), mask_(std::make_unique<TclCustomBitmap>())
{
}

TclImageInfo::~TclImageInfo() = default;

// The content is assigned into the bitmap made by the constructor; the object itself is not
// replaced, so a pointer got from Image() outlives the call.
void TclImageInfo::SetImage(gui::TBitmap* value)
{
    image_->Assign(value);
}

// Null is an ordinary value here: AddInfo passes it for a picture without a mask, and
// AppendImageEntry later tests the mask for being empty.
void TclImageInfo::SetMask(gui::TBitmap* value)
{
    mask_->Assign(value);
}

void TclImageInfo::Assign(const classes::TPersistent* source)
{
    const auto* info = dynamic_cast<const TclImageInfo*>(source);
    if (!info)
        return TPersistent::Assign(source);
    SetImage(info->image_.get());
    SetMask(info->mask_.get());
    maskColor_ = info->maskColor_;
}

// --- TclImageInfoItem ---

TclImageInfoItem::TclImageInfoItem(classes::TCollection* collection) : TCollectionItem(collection)
{
    // A new item takes over the collection's setting, so items created while a collection is being
    // read are covered too. In another kind of collection the bitmaps keep their own setting.
    if (auto* infos = dynamic_cast<TclImageInfoCollection*>(collection))
        SetCompressData(infos->CompressData());
}

const classes::TClassInfo& TclImageInfoItem::StaticClass()
{
    using I = TclImageInfoItem;
    // Built on the first call, which also builds the parent's class info first, so nothing depends
    // on the order in which static objects of different files are initialised.
    static const classes::TClassInfo info("TclImageInfoItem", &TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              classes::ClassBuilder<I>(c)
                                                  .Property("Image", &I::Image, &I::SetImage)
                                                  .Property("Mask", &I::Mask, &I::SetMask)
                                                  .Property("MaskColor", gui::ColorType(), &I::MaskColor,
                                                            &I::SetMaskColor)
                                                  .Default(gui::clNone);
                                          });
    return info;
}

// Picture and mask each carry the flag; if they differ, the item reports false.
bool TclImageInfoItem::CompressData() const
{
    return Image()->CompressData() && Mask()->CompressData();
}

void TclImageInfoItem::SetCompressData(bool value)
{
    Image()->SetCompressData(value);
    Mask()->SetCompressData(value);
}

void TclImageInfoItem::Assign(const classes::TPersistent* source)
{
    // Between two items the copying is done entirely by info_; the base is asked only about
    // sources of another class.
    if (const auto* item = dynamic_cast<const TclImageInfoItem*>(source))
        return info_.Assign(&item->info_);
    TCollectionItem::Assign(source);
}

// --- TclImageInfoCollection ---

TclImageInfoCollection::TclImageInfoCollection(TclImageList* owner)
    : TCollection(TclImageInfoItem::StaticClass(), owner, "ImageInfo")
{
}

void TclImageInfoCollection::SetCompressData(bool value)
{
    // The value is kept for items still to come, whose constructor asks for it, while the loop
    // brings the present ones into line.
    compressData_ = value;
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetCompressData(value);
}

// --- TclImageList ---

TclImageList::TclImageList(classes::TComponent* owner)
    : TDragImageList(owner), infos_(std::make_unique<TclImageInfoCollection>(this))
{
    CreateListHandle();
}

TclImageList::TclImageList(int width, int height)
    : TDragImageList(width, height), infos_(std::make_unique<TclImageInfoCollection>(this))
{
    CreateListHandle();
}

TclImageList::~TclImageList() = default;

const classes::TClassInfo& TclImageList::StaticClass()
{
    static const classes::TClassInfo info("TclImageList", &TDragImageList::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclImageList>(c)
            .Property("CompressData", &TclImageList::CompressData, &TclImageList::SetCompressData)
            .Default(0);
    });
    return info;
}

// Makes a fresh, empty platform list of the current size. The background colour is read before the
// handle is exchanged and set on the new list by hand, since a new platform list knows nothing of
// the old one's colour.
void TclImageList::CreateListHandle()
{
    const gui::TColor background = BkColor();
    const win::HIMAGELIST list =
        win::ImageList_Create(Width(), Height(), win::ILC_COLOR32 | win::ILC_MASK, AllocBy(), AllocBy());
    if (!list)
        throw rtl::EInvalidOperation("Unable to create the image list");
    win::ImageList_SetBkColor(list, ListColor(background));
    SetHandle(list);
}

// --- adding and removing ---

int TclImageList::AddImage(gui::TBitmap* image, gui::TBitmap* mask)
{
    // The cell size is a divisor below, so a list without a width or height has to be turned away
    // here.
    if (!image || image->Empty() || Width() < 1 || Height() < 1)
        return -1;
    // The handle may be gone, for instance after a change of size, and is made again on demand.
    if (!HandleAllocated())
        CreateListHandle();
    // Picture and mask are cut with the same rects, so a mask of another size can't be matched to
    // the cells and is ignored.
    if (mask && (mask->Width() != image->Width() || mask->Height() != image->Height()))
        mask = nullptr;
    // Cells of the list's size, row by row; each goes to the platform list and to the infos alike, so the two
    // always hold the same images. A width that is no multiple of the cell's loses its rest, as the list does.
    const int cellWidth = Width();
    const int cellHeight = Height();
    // With 16 x 16 cells, a 50 x 32 picture gives 50 / 16 = 3 columns and 32 / 16 = 2 rows, so 6
    // images, and the last 2 pixel columns are dropped. At 50 x 40 the height is no multiple of
    // 16, so just the top row of 3 is taken.
    const int columns = std::max(1, image->Width() / cellWidth);
    const int rows = image->Height() % cellHeight == 0 ? image->Height() / cellHeight : 1;
    int first = -1;
    // However many cells are added, listeners hear of one change.
    LockUpdate();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const win::RECT rect{column * cellWidth, row * cellHeight,
                                 std::min(image->Width(), (column + 1) * cellWidth),
                                 std::min(image->Height(), (row + 1) * cellHeight)};
            std::unique_ptr<TclCustomBitmap> picture = Cell(*image, rect);
            std::unique_ptr<TclCustomBitmap> cellMask = mask ? Cell(*mask, rect) : nullptr;
            // Without a mask every pixel shows.
            TclCustomBitmap opaque(picture->Width(), picture->Height(), gui::pf1bit);
            // In a platform mask black pixels are drawn and white ones let the background through,
            // hence a mask filled with black.
            opaque.ClCanvas().FillRectColor(opaque.GetFullRect(), gui::clBlack);
            const int index =
                win::ImageList_Add(Handle(), picture->Handle(), cellMask ? cellMask->Handle() : opaque.Handle());
            if (index < 0)
                break;
            if (first < 0)
                first = index;
            if (!rebuilding_)
                AddInfo(picture.get(), cellMask.get(), gui::clNone);
        }
    }
    // Under the lock this merely records that something changed; the unlock delivers it, or leaves
    // it pending if a caller holds a lock of its own.
    Change();
    UnlockUpdate();
    return first;
}

int TclImageList::AddImageMasked(gui::TBitmap* image, gui::TColor maskColor)
{
    // Without a colour to cut out this is a plain addition where every pixel shows.
    if (maskColor == gui::clNone)
        return AddImage(image, nullptr);
    if (!image || image->Empty())
        return -1;
    if (!HandleAllocated())
        CreateListHandle();
    // The platform blackens the masked pixels of the bitmap it is given: it gets a copy.
    TclCustomBitmap copy;
    copy.Assign(image);
    const int index = win::ImageList_AddMasked(Handle(), copy.Handle(), gui::ColorToRGB(maskColor));
    if (index >= 0 && !rebuilding_) {
        // The platform splits a wide bitmap itself and returns the index of the first new image.
        // If the list held 5 images and a 48-pixel strip is added at width 16, index is 5, Count()
        // is 8 and 3 entries are due.
        const int added = Count() - index;
        for (int i = 0; i < added; ++i) {
            const win::RECT rect{i * Width(), 0, std::min(image->Width(), (i + 1) * Width()),
                                 std::min(image->Height(), Height())};
            // The cells come from the untouched original, not from the blackened copy, and the
            // colour is kept in place of a mask so that AppendImageEntry can repeat the same
            // masked addition.
            AddInfo(Cell(*image, rect).get(), nullptr, maskColor);
        }
    }
    Change();
    return index;
}

void TclImageList::AddInfo(gui::TBitmap* image, gui::TBitmap* mask, gui::TColor maskColor)
{
    TclImageInfoItem* item = infos_->Add();
    item->Info().SetImage(image);
    item->Info().SetMask(mask);
    item->SetMaskColor(maskColor);
    // Dormant releases the bitmap's GDI handle while its data stays in memory, so long lists don't
    // tie up a handle per picture.
    item->Image()->Dormant();
}

void TclImageList::DeleteImage(int index)
{
    // An index of -1 means all images, as it does for ImageList_Remove. Other indexes are checked
    // and removed from both stores, where the later images move down by one alike.
    if (index == -1) {
        if (HandleAllocated())
            win::ImageList_Remove(Handle(), -1);
        infos_->Clear();
    } else {
        if (index < 0 || index >= Count())
            throw rtl::EInvalidOperation("Invalid ImageList Index");
        win::ImageList_Remove(Handle(), index);
        if (index < infos_->Count())
            infos_->Delete(index);
    }
    Change();
}

void TclImageList::LockUpdate()
{
    ++lockCount_;
}

void TclImageList::UnlockUpdate()
{
    // Locks nest, and a surplus unlock does nothing. The flag is cleared before Change runs, so a
    // listener that locks and unlocks in turn doesn't set off the same notification again.
    if (lockCount_ > 0 && --lockCount_ == 0 && changedWhileLocked_) {
        changedWhileLocked_ = false;
        Change();
    }
}

void TclImageList::Change()
{
    // While locked, even the check for an emptied list waits, so infos_ survives the moments in
    // which a rebuild has the platform list empty.
    if (lockCount_ > 0) {
        changedWhileLocked_ = true;
        return;
    }
    // Resizing or clearing through the framework empties the platform list: the infos go with its images.
    if (!rebuilding_ && Count() == 0 && infos_ && infos_->Count() > 0)
        infos_->Clear();
    TDragImageList::Change();
}

// --- reading back ---

bool TclImageList::GetImage(int index, gui::TBitmap& image, gui::TBitmap& mask)
{
    // On a bad index the caller's bitmaps stay as they were, unlike in GetImageInfoAt, which
    // empties them and resets the colour.
    if (index < 0 || index >= infos_->Count())
        return false;
    gui::TColor maskColor = gui::clNone;
    GetImageInfoAt(index, image, mask, maskColor);
    return true;
}

void TclImageList::GetImageInfoAt(int index, gui::TBitmap& image, gui::TBitmap& mask, gui::TColor& maskColor)
{
    if (index < 0 || index >= infos_->Count()) {
        image.Assign(nullptr);
        mask.Assign(nullptr);
        maskColor = gui::clNone;
        return;
    }
    TclImageInfoItem* item = infos_->Items(index);
    image.Assign(item->Image());
    mask.Assign(item->Mask());
    maskColor = item->MaskColor();
}

int TclImageList::AppendImageEntry(TclImageInfo& info)
{
    // A real mask takes precedence over the mask colour. Without one the colour decides, and
    // clNone there ends in an unmasked addition.
    if (!info.Mask()->Empty())
        return AddImage(info.Image(), info.Mask());
    return AddImageMasked(info.Image(), info.MaskColor());
}

// Takes the list as a parameter because ReadFrameworkImages passes a temporary one, not this
// object's; the caller still has to destroy it.
void TclImageList::RebuildInfosFromList(win::HIMAGELIST list)
{
    infos_->Clear();
    const int count = win::ImageList_GetImageCount(list);
    for (int i = 0; i < count; ++i) {
        win::IMAGEINFO info;
        if (!win::ImageList_GetImageInfo(list, i, &info))
            continue;
        // The platform keeps many images in one large bitmap, so hbmImage is shared and rcImage
        // tells which part belongs to image i.
        const std::unique_ptr<TclCustomBitmap> image = CopyListBitmap(info.hbmImage, info.rcImage, gui::pf32bit);
        const std::unique_ptr<TclCustomBitmap> mask =
            info.hbmMask ? CopyListBitmap(info.hbmMask, info.rcImage, gui::pf1bit) : nullptr;
        AddInfo(image.get(), mask.get(), gui::clNone);
    }
}

void TclImageList::RebuildListFromInfos()
{
    // The flag and the lock must both be undone on failure as well: a flag left set would make
    // later additions miss infos_, and a lock left held would silence all notifications.
    LockUpdate();
    rebuilding_ = true;
    try {
        if (HandleAllocated())
            win::ImageList_Remove(Handle(), -1);
        for (int i = 0; i < infos_->Count(); ++i)
            AppendImageEntry(infos_->Items(i)->Info());
    } catch (...) {
        rebuilding_ = false;
        UnlockUpdate();
        throw;
    }
    // Cleared before the notification goes out, so Change can again drop the infos of an emptied
    // list.
    rebuilding_ = false;
    Change();
    UnlockUpdate();
}

// --- copying and drawing ---

void TclImageList::Assign(const classes::TPersistent* source)
{
    const auto* list = dynamic_cast<const gui::TCustomImageList*>(source);
    // Assigning a list to itself must not get past here, as its infos are cleared before they
    // would be read.
    if (!list || list == this)
        return TDragImageList::Assign(source);
    auto* from = const_cast<gui::TCustomImageList*>(list);
    LockUpdate();
    try {
        TDragImageList::Assign(source);
        infos_->Clear();
        // Starts again from an empty 32-bit list with a mask, whatever the base's Assign has set
        // up, and the images are then added one by one. Since rebuilding_ is off, each addition
        // fills infos_ too.
        CreateListHandle();
        // A list of this class hands over its stored bitmaps and mask colours; from any other
        // image list just the platform's pixels and masks can be had.
        if (auto* own = dynamic_cast<TclImageList*>(from)) {
            for (int i = 0; i < own->infos_->Count(); ++i)
                AppendImageEntry(own->infos_->Items(i)->Info());
        } else if (from->HandleAllocated()) {
            for (int i = 0; i < from->Count(); ++i) {
                win::IMAGEINFO info;
                if (!win::ImageList_GetImageInfo(from->Handle(), i, &info))
                    continue;
                const auto image = CopyListBitmap(info.hbmImage, info.rcImage, gui::pf32bit);
                const auto mask = info.hbmMask ? CopyListBitmap(info.hbmMask, info.rcImage, gui::pf1bit) : nullptr;
                AddImage(image.get(), mask.get());
            }
        }
    } catch (...) {
        UnlockUpdate();
        throw;
    }
    Change();
    UnlockUpdate();
}

void TclImageList::DrawImage(int index, gui::TCanvas& canvas, const win::RECT& rect, bool enabled, bool smooth,
                             bool stretch, gui::TDrawingStyle drawingStyle)
{
    DrawStyled(index, canvas, rect, enabled, smooth, stretch, kDrawingStyles[drawingStyle]);
}

void TclImageList::DrawStyled(int index, gui::TCanvas& canvas, const win::RECT& rect, bool enabled, bool smooth,
                              bool stretch, win::UINT style)
{
    if (index < 0 || index >= Count())
        return;
    win::RECT target = rect;
    if (!stretch) {
        // Centres the image at its own size: in a rect from 0 to 20 a 16-pixel image starts at (0
        // + 20 - 16) / 2 = 2. In a rect from 0 to 10 it starts at -3 and sticks out on both sides,
        // as nothing clips it here.
        const int left = (rect.left + rect.right - Width()) / 2;
        const int top = (rect.top + rect.bottom - Height()) / 2;
        target = win::RECT{left, top, left + Width(), top + Height()};
    }
    // With alpha blending the look follows from enabled alone; the drawing style is not used on
    // this path.
    if (alphaBlending_) {
        clDrawImageWithState(canvas.Handle(), target, nullptr, this, index, enabled ? clidmNormal : clidmDisabled,
                             smooth);
    } else if (stretch) {
        // The framework draws at the image's own size, so the image goes onto a key-coloured
        // bitmap first, which is then scaled with the key cut out.
        TclCustomBitmap glyph(Width(), Height(), gui::pf24bit);
        glyph.ClCanvas().FillRectColor(glyph.GetFullRect(), gui::TColor(kStretchKey));
        // The call names the base class on purpose: this class's DoDraw leads back to DrawStyled
        // and would recurse without end.
        TDragImageList::DoDraw(index, glyph.Canvas(), 0, 0, style, enabled);
        glyph.SetTransparentColor(gui::TColor(kStretchKey));
        glyph.SetTransparent(true);
        // Drawn in the normal look, because the disabled one has already been applied to the glyph
        // by DoDraw.
        clDrawImageWithState(canvas.Handle(), target, &glyph, nullptr, -1, clidmNormal, smooth);
    } else {
        TDragImageList::DoDraw(index, &canvas, target.left, target.top, style, enabled);
    }
}

void TclImageList::DoDraw(int index, gui::TCanvas* canvas, int x, int y, win::UINT style, bool enabled)
{
    // Drawing started by the framework takes the same path as DrawImage. The rect has exactly the
    // image's size, so centring leaves it in place: x = 5 and width 16 give (5 + 21 - 16) / 2 = 5.
    DrawStyled(index, *canvas, win::RECT{x, y, x + Width(), y + Height()}, enabled, false, false, style);
}

// --- stored data ---

void TclImageList::DefineProperties(classes::TFiler& filer)
{
    // The framework's "Bitmap" is read but not written: "ImageInfo" holds the images.
    classes::TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Bitmap", [this](rtl::TStream& stream) { ReadFrameworkImages(stream); }, nullptr, false);
    filer.DefineProperty(
        "FormatVersion", [this](classes::TReader& reader) { formatVersion_ = int(reader.ReadInteger()); },
        [](classes::TWriter& writer) { writer.WriteInteger(1); }, true);
    // Null unless the form is inherited and the ancestor is such a list; then a value is written
    // just where it differs from the ancestor's.
    auto* ancestor = dynamic_cast<TclImageList*>(filer.Ancestor());
    filer.DefineProperty(
        "DesignInfo", [this](classes::TReader& reader) { designInfo_ = int(reader.ReadInteger()); },
        [this](classes::TWriter& writer) { writer.WriteInteger(designInfo_); },
        !ancestor || ancestor->designInfo_ != designInfo_);
    // With an ancestor even an empty collection is written if the ancestor has images, otherwise
    // the inherited ones would come back on reading.
    filer.DefineProperty(
        "ImageInfo", [this](classes::TReader& reader) { ReadImageInfo(reader); },
        [this](classes::TWriter& writer) { writer.WriteCollection(infos_.get()); },
        ancestor ? !clSameImageLists(this, ancestor) : infos_->Count() > 0);
}

void TclImageList::ReadFrameworkImages(rtl::TStream& stream)
{
    const win::HIMAGELIST list = win::ImageList_Read(stream);
    if (!list)
        throw rtl::EReadError("Failed to read ImageList data from stream");
    int width = 0;
    int height = 0;
    win::ImageList_GetIconSize(list, &width, &height);
    // The list must use up the stream completely. It is a bare handle, so it has to be destroyed
    // before the exception leaves.
    if (stream.Position() != stream.Size() || width < 1 || height < 1) {
        win::ImageList_Destroy(list);
        throw rtl::EReadError("The stored image list is followed by data that belongs to none of its pictures");
    }
    LockUpdate();
    rebuilding_ = true;
    // The size must be right before any image is added: AddImage cuts by Width() and Height(), and
    // a 32 x 32 picture read into a 16 x 16 list would become four.
    SetWidth(width);
    SetHeight(height);
    rebuilding_ = false;
    // The entries get pixel copies, so the temporary list can go before this object's own list is
    // filled from them.
    RebuildInfosFromList(list);
    win::ImageList_Destroy(list);
    RebuildListFromInfos();
    UnlockUpdate();
}

void TclImageList::ReadImageInfo(classes::TReader& reader)
{
    if (reader.ReadValue() != classes::TValueType::Collection)
        throw rtl::EReadError("Invalid property value");
    // Everything is read and checked in a temporary collection first; if an exception is thrown on
    // the way, infos_ and the platform list are still as before.
    TclImageInfoCollection read(this);
    read.SetCompressData(CompressData());
    reader.ReadCollection(&read);
    for (int i = 0; i < read.Count(); ++i) {
        TclImageInfoItem* item = read.Items(i);
        const TclCustomBitmap* image = item->Image();
        const TclCustomBitmap* mask = item->Mask();
        // One entry must give one image. A 32 x 16 picture in a 16 x 16 list would be cut into two
        // and shift all later indexes. Smaller pictures pass. The list's size must therefore have
        // been read before this property.
        if (image->Empty() || image->Width() > Width() || image->Height() > Height())
            throw rtl::EReadError("Image " + std::to_string(i) + " does not fit the list's " + std::to_string(Width()) +
                                  " x " + std::to_string(Height()) + " images");
        // AddImage would silently ignore such a mask and show the picture unmasked, so it is
        // refused here.
        if (!mask->Empty() && (mask->Width() != image->Width() || mask->Height() != image->Height()))
            throw rtl::EReadError("The mask of image " + std::to_string(i) + " is not the image's size");
    }
    infos_->Assign(&read);
    RebuildListFromInfos();
}

bool clSameImageLists(TclImageList* first, TclImageList* second)
{
    if (first->Width() != second->Width() || first->Height() != second->Height() ||
        first->ImageInfoCount() != second->ImageInfoCount())
        return false;
    for (int i = 0; i < first->ImageInfoCount(); ++i) {
        TclImageInfoItem* mine = first->ImageInfos()->Items(i);
        TclImageInfoItem* theirs = second->ImageInfos()->Items(i);
        // The cheap colour comparison stands first, as each StoredForm writes a whole bitmap to a
        // stream.
        if (mine->MaskColor() != theirs->MaskColor() || StoredForm(mine->Image()) != StoredForm(theirs->Image()) ||
            StoredForm(mine->Mask()) != StoredForm(theirs->Mask()))
            return false;
    }
    return true;
}

bool clImageListHasIndex(gui::TCustomImageList* list, int index)
{
    return list && index >= 0 && index < list->Count();
}

void clAssignImageList(gui::TCustomImageList*& field, gui::TCustomImageList* value, gui::TChangeLink* changeLink,
                       classes::TComponent* notified)
{
    // Setting the same list again neither registers twice nor notifies.
    if (field == value)
        return;
    // The old list is let go before the new one is taken, so the user isn't told about changes or
    // the end of a list it no longer shows.
    if (field) {
        if (notified)
            field->RemoveFreeNotification(notified);
        if (changeLink)
            field->UnRegisterChanges(changeLink);
    }
    field = value;
    if (value) {
        if (changeLink)
            value->RegisterChanges(changeLink);
        if (notified)
            value->FreeNotification(notified);
    }
    // The user hears of the exchange itself as of any change in the list, also when the new value
    // is null.
    if (changeLink)
        changeLink->Change();
}

namespace detail {

void InitializeImageLists()
{
    // Registration lets stored forms create the class by its name.
    classes::RegisterClass(TclImageList::StaticClass());
}

void FinalizeImageLists()
{
    classes::UnRegisterClass(TclImageList::StaticClass());
    // The bitmaps that image drawing keeps between calls are given up along with the class.
    FinalizeImageDrawing();
}

}  // namespace detail

}  // namespace controls
