/*
 * Publishes the preview options under their stored names and copies or partly resets them. The set
 * and enum types are built first, when the class description asks for them, and the description is
 * then kept for the life of the process. An option lives in up to four places that must agree: the
 * header's initialiser, the published default, Assign and, for a few, Clear.
 */
#include "report/model/rptPreviewOptions.h"

namespace report {

const classes::TTypeInfo& PreviewButtonsType()
{
    // The names stand in the order of TrptPreviewButton, whose values are bit positions:
    // pbExportQuick is 11, so its bit is 2048, and the default 4095 is bits 0 to 11, leaving out
    // the three pbNo entries.
    static const classes::TTypeInfo element = classes::EnumType(
        "TrptPreviewButton", {"pbPrint", "pbLoad", "pbSave", "pbExport", "pbZoom", "pbFind", "pbOutline",
                              "pbPageSetup", "pbTools", "pbEdit", "pbNavigator", "pbExportQuick", "pbNoClose",
                              "pbNoFullScreen", "pbNoEmail"});
    // Built from element, which must therefore be declared first.
    static const classes::TTypeInfo type = classes::SetType("TrptPreviewButtons", element);
    return type;
}

const classes::TTypeInfo& ZoomModeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TrptZoomMode", {"zmDefault", "zmWholePage", "zmPageWidth", "zmManyPages"});
    return type;
}

const classes::TClassInfo& TrptPreviewOptions::StaticClass()
{
    using O = TrptPreviewOptions;
    static const classes::TClassInfo info("TrptPreviewOptions", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        // Zoom is the one property given no default here, and RightToLeft is not published at all.
        classes::ClassBuilder<O>(c)
            .Property("AllowEdit", &O::AllowEdit).Default(1)
            .Property("Buttons", PreviewButtonsType(), &O::Buttons).Default(kDefaultPreviewButtons)
            .Property("DoubleBuffered", &O::DoubleBuffered).Default(1)
            .Property("Maximized", &O::Maximized).Default(1)
            .Property("MDIChild", &O::MDIChild).Default(0)
            .Property("Modal", &O::Modal).Default(1)
            .Property("OutlineExpand", &O::OutlineExpand).Default(1)
            .Property("OutlineVisible", &O::OutlineVisible).Default(0)
            .Property("OutlineWidth", &O::OutlineWidth).Default(120)
            .Property("PagesInCache", &O::PagesInCache).Default(50)
            .Property("ShowCaptions", &O::ShowCaptions).Default(0)
            .Property("ThumbnailVisible", &O::ThumbnailVisible).Default(0)
            .Property("Zoom", &O::Zoom)
            .Property("ZoomMode", ZoomModeType(), &O::ZoomMode).Default(zmDefault)
            .Property("PictureCacheInFile", &O::PictureCacheInFile).Default(0);
    });
    return info;
}

void TrptPreviewOptions::Assign(const classes::TPersistent* source)
{
    // The cast also yields null for a null source, so that too leaves the options unchanged.
    const auto* options = dynamic_cast<const TrptPreviewOptions*>(source);
    if (!options)
        return;
    AllowEdit = options->AllowEdit;
    Buttons = options->Buttons;
    DoubleBuffered = options->DoubleBuffered;
    Maximized = options->Maximized;
    MDIChild = options->MDIChild;
    Modal = options->Modal;
    OutlineExpand = options->OutlineExpand;
    OutlineVisible = options->OutlineVisible;
    OutlineWidth = options->OutlineWidth;
    PagesInCache = options->PagesInCache;
    ShowCaptions = options->ShowCaptions;
    ThumbnailVisible = options->ThumbnailVisible;
    Zoom = options->Zoom;
    ZoomMode = options->ZoomMode;
    PictureCacheInFile = options->PictureCacheInFile;
    // Copied although it is not published: a new field needs its own line here, whether or not it
    // is stored.
    RightToLeft = options->RightToLeft;
}

// Resets five options to their initial values and leaves the others alone: a Zoom of 2.0 stays
// 2.0.
void TrptPreviewOptions::Clear()
{
    OutlineExpand = true;
    OutlineVisible = false;
    OutlineWidth = 120;
    PagesInCache = 50;
    ThumbnailVisible = false;
}

}  // namespace report
