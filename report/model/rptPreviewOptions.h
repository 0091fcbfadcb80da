#pragma once
// How a report's preview looks: its preview options, stored with the report and replaced only by copying.

#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"

#include <cstdint>

namespace report {

enum TrptPreviewButton {
    pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools, pbEdit, pbNavigator,
    pbExportQuick, pbNoClose, pbNoFullScreen, pbNoEmail
};
using TrptPreviewButtons = std::uint16_t;  // bit 1 << TrptPreviewButton
const classes::TTypeInfo& PreviewButtonsType();
// pbPrint to pbExportQuick.
constexpr TrptPreviewButtons kDefaultPreviewButtons = 4095;

enum TrptZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
const classes::TTypeInfo& ZoomModeType();
class TrptPreviewOptions : public classes::TPersistent {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Copies every option of another preview options object; anything else is ignored.
    void Assign(const classes::TPersistent* source) override;
    // The outline and the thumbnails as they start, and the page cache.
    void Clear();

    bool AllowEdit = true;
    TrptPreviewButtons Buttons = kDefaultPreviewButtons;
    bool DoubleBuffered = true;
    bool Maximized = true;
    bool MDIChild = false;
    bool Modal = true;
    bool OutlineExpand = true;
    bool OutlineVisible = false;
    std::int32_t OutlineWidth = 120;
    std::int32_t PagesInCache = 50;
    bool ShowCaptions = false;
    bool ThumbnailVisible = false;
    double Zoom = 1.0;
    TrptZoomMode ZoomMode = zmDefault;
    bool PictureCacheInFile = false;
    // Not published.
    bool RightToLeft = false;
};

}  // namespace report
