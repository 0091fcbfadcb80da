#pragma once
// The preview window as the preview control in it sees it.

namespace report {

// What a preview tells the window it sits in, when that window is a preview window.
class TrptPreviewHost {
public:
    virtual ~TrptPreviewHost() = default;
    // The commands' buttons follow whether the report is preparing and has pages.
    virtual void UpdateControls() = 0;
    // The zoom box shows the preview's zoom.
    virtual void UpdateZoomText() = 0;
    // Preparation started (the close button cancels it) or ended (it closes again).
    virtual void PreparationChanged(bool preparing) = 0;
    // The outline or the thumbnails were shown or hidden.
    virtual void SideViewChanged() = 0;
};

}  // namespace report
