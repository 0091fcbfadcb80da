/*
 * Keeps one heap record of drawing resources that the painters share and hands its parts out
 * through small accessors. InitializePainters fills the record step by step, and FinalizePainters
 * releases it and clears its pointer. Outside that span the accessors answer null or a 0 x 0 size,
 * and the pattern update does nothing. A palette change that reaches the notifier rebuilds the
 * radio-button images, which live in their own module but take their cell size from the check-box
 * size measured here.
 */
#include "controls/lookandfeel/clPainterResources.h"

#include "controls/graphics/clDeviceContexts.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/lookandfeel/clRadioButtonImages.h"
#include "platform/classes/Resources.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemBitmaps.h"
#include "platform/gui/graphics/Colors.h"

#include <array>
#include <memory>

namespace controls {

namespace {

// Rebuilds the radio-button images after a change of the system colours.
class TSystemPaletteChangedNotifier : public TclSystemPaletteChangedNotifier {
public:
    TSystemPaletteChangedNotifier() : TclSystemPaletteChangedNotifier(true) {}
    void FirePaletteChanged() override
    {
        // The images are redone before the inherited call, so whatever that call sets off already
        // finds them in the new colours.
        detail::RebuildRadioButtonImages();
        TclSystemPaletteChangedNotifier::FirePaletteChanged();
    }
};

struct PainterResources {
    std::unique_ptr<gui::TCustomImageList> indicators;
    std::array<std::unique_ptr<gui::TBitmap>, 2> pageBitmaps;
    std::unique_ptr<TSystemPaletteChangedNotifier> paletteNotifier;
    win::SIZE checkBoxSize{0, 0};
};
// Made by the start and freed by the end, so that nothing of it is left for the program's exit to free
// after the platform has gone.
PainterResources* resources = nullptr;

constexpr const char* indicatorNames[] = {"CL_ARROWBITMAP",    "CL_EDITBITMAP",       "CL_INSERTBITMAP",
                                          "CL_MULTIDOTBITMAP", "CL_MULTIARROWBITMAP", "CL_FILTERBITMAP"};

// All six or none, so that an image's index is always its kind.
std::unique_ptr<gui::TCustomImageList> LoadIndicatorImages()
{
    std::unique_ptr<gui::TCustomImageList> list;
    gui::TBitmap work;
    try {
        for (const char* name : indicatorNames) {
            work.LoadFromResourceName(nullptr, name);
            // The first bitmap sets the list's cell size, so the list can only be made once that
            // bitmap is loaded.
            if (!list)
                list = std::make_unique<gui::TImageList>(work.Width(), work.Height());
            list->AddMasked(&work, gui::clWhite);
        }
    } catch (const classes::EResNotFound&) {
        // The images added so far go with the local list, so a caller sees null and not a short
        // list.
        return nullptr;
    }
    return list;
}

win::SIZE MeasureCheckBox()
{
    win::HBITMAP boxes = win::LoadBitmap(nullptr, win::MAKEINTRESOURCE(win::OBM_CHECKBOXES));
    win::BITMAP info{};
    win::SIZE size{0, 0};
    // The bitmap holds a grid of boxes, 4 across and 3 down: 52 x 39 pixels give 13 x 13. If it
    // can't be read, the size stays 0 x 0.
    if (clReadBitmapInfo(boxes, info))
        size = win::SIZE{info.bmWidth / 4, info.bmHeight / 3};
    if (boxes)
        win::DeleteObject(boxes);
    return size;
}

}  // namespace

gui::TCustomImageList* clIndicatorImages()
{
    return resources ? resources->indicators.get() : nullptr;
}

gui::TBitmap* clScrollPageBrushBitmap(int index)
{
    return resources && (index == 0 || index == 1) ? resources->pageBitmaps[std::size_t(index)].get() : nullptr;
}

void clUpdateScrollPageBrushBitmaps()
{
    if (!resources)
        return;
    const gui::TColor odd[2] = {gui::clBtnHighlight, gui::cl3DDkShadow};
    const gui::TColor even[2] = {gui::clBtnFace, gui::clBlack};
    for (std::size_t i = 0; i < 2; ++i) {
        std::unique_ptr<gui::TBitmap>& bitmap = resources->pageBitmaps[i];
        if (!bitmap) {
            bitmap = std::make_unique<gui::TBitmap>();
            bitmap->SetSize(8, 8);
        }
        // System colours are turned into fixed RGB values here, so the patterns keep the old
        // colours until this runs again.
        const win::COLORREF oddColor = gui::ColorToRGB(odd[i]);
        const win::COLORREF evenColor = gui::ColorToRGB(even[i]);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                bitmap->Canvas()->SetPixels(x, y, gui::TColor((x + y) % 2 ? oddColor : evenColor));
    }
}

win::SIZE clCheckBoxSize()
{
    return resources ? resources->checkBoxSize : win::SIZE{0, 0};
}

namespace detail {
void InitializePainters()
{
    CreateStylePainterRegistry();
    resources = new PainterResources;
    resources->indicators = LoadIndicatorImages();
    // Needs the record's pointer set above, since the update returns at once without it.
    clUpdateScrollPageBrushBitmaps();
    resources->paletteNotifier = std::make_unique<TSystemPaletteChangedNotifier>();
    resources->checkBoxSize = MeasureCheckBox();
    StartRadioButtonImages();
}

void FinalizePainters()
{
    if (!resources)
        return;
    // The notifier goes first, so that no palette change can reach images that are being freed.
    resources->paletteNotifier.reset();
    for (std::unique_ptr<gui::TBitmap>& bitmap : resources->pageBitmaps)
        bitmap.reset();
    resources->indicators.reset();
    FreeRadioButtonImages();
    FreeStylePainterRegistry();
    delete resources;
    resources = nullptr;
}
}  // namespace detail

}  // namespace controls
