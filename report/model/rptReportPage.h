#pragma once
// A page of printed output: the paper in millimetres and the page's size in report pixels that follows
// it, orientation with its margin rotation, page columns, the background colour, frame and picture
// inside the margins, and the bands the engine prints on it.

#include "platform/gui/graphics/Printer.h"
#include "report/model/datasets/rptDataSetLink.h"
#include "report/model/rptPage.h"
#include "report/model/views/rptFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rtl {
class TStrings;
}
namespace gui {
class TPicture;
}

namespace report {

class TrptBand;
class TrptDataSet;
class TrptPictureView;
class TrptSubreport;

enum TrptDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
const classes::TTypeInfo& DuplexModeType();

class TrptReportPage : public TrptPage {
public:
    // A4 portrait without margins.
    explicit TrptReportPage(classes::TComponent* owner);
    ~TrptReportPage() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t PaperSize() const { return paperSize_; }
    // Codes of the paper table take their size (turned in landscape); 256 and above leave it.
    virtual void SetPaperSize(std::int32_t value);
    double PaperWidth() const { return paperWidth_; }
    double PaperHeight() const { return paperHeight_; }
    // The longest side a page's paper may have, in millimetres; no margin is wider either.
    static constexpr double kLongestPaper = 100000000;
    // Make the paper custom (256). A size outside 0 .. kLongestPaper raises ERangeError naming the
    // property, and the page keeps the size it had.
    virtual void SetPaperWidth(double value);
    virtual void SetPaperHeight(double value);
    gui::TPrinterOrientation Orientation() const { return orientation_; }
    // Turning the page turns its paper and margins with it.
    void SetOrientation(gui::TPrinterOrientation value);
    // The margins in millimetres.
    double LeftMargin() const { return leftMargin_; }
    double RightMargin() const { return rightMargin_; }
    double TopMargin() const { return topMargin_; }
    double BottomMargin() const { return bottomMargin_; }
    // Each margin lies in 0 .. kLongestPaper, and the two of a side leave paper between them (those of a
    // page being read once it is whole): one that would not raises ERangeError naming the property, and
    // the page keeps the margins it had.
    void SetLeftMargin(double value);
    void SetRightMargin(double value);
    void SetTopMargin(double value);
    void SetBottomMargin(double value);
    // All four at once, checked together.
    void SetMargins(double left, double top, double right, double bottom);
    bool MirrorMargins = false;
    std::int32_t Columns() const { return columns_; }
    // Shares the printable width out evenly; above 1,000 columns ERangeError.
    void SetColumns(std::int32_t value);
    double ColumnWidth = 0;
    rtl::TStrings* ColumnPositions() const { return columnPositions_.get(); }
    void SetColumnPositions(rtl::TStrings* value);
    std::int32_t Bin = 7;
    std::int32_t BinOtherPages = 7;
    TrptDuplexMode Duplex = dmNone;
    std::int32_t PageCount() const { return pageCount_; }
    // Values below 1 are ignored.
    void SetPageCount(std::int32_t value);
    TrptDataSet* DataSet() const { return dataSet_.DataSet(); }
    void SetDataSet(TrptDataSet* dataSet) { dataSet_.SetDataSet(dataSet); }
    std::string DataSetName() const { return dataSet_.Name(); }
    void SetDataSetName(const std::string& name) { dataSet_.SetName(name); }
    bool PrintIfEmpty = true;
    bool PrintOnPreviousPage = false;
    bool ResetPageNumbers = false;
    bool TitleBeforeHeader = true;
    bool EndlessHeight = false;
    bool EndlessWidth = false;
    bool LargeDesignHeight = false;
    std::string OutlineText;
    bool BackPictureVisible = true;
    bool BackPicturePrintable = true;
    std::string OnBeforePrint;
    std::string OnAfterPrint;
    std::string OnManualBuild;
    rtl::TStrings* HGuides() const { return hGuides_.get(); }
    void SetHGuides(rtl::TStrings* value);
    rtl::TStrings* VGuides() const { return vGuides_.get(); }
    void SetVGuides(rtl::TStrings* value);

    // Colour and picture are those of the page's own picture view, which draws them with the page's frame.
    gui::TColor Color() const;
    void SetColor(gui::TColor value);
    TrptFrame* Frame() const { return &frame_; }
    void SetFrame(TrptFrame* value) { frame_.Assign(value); }
    gui::TPicture* BackPicture() const;
    void SetBackPicture(gui::TPicture* value);

    // The engine's band lists.
    std::vector<TrptBand*> SubBandList;
    std::vector<TrptBand*> VerticalSubBandList;
    // The subreport that shows this page; null for a page of the report itself.
    TrptSubreport* OwnerSubreport = nullptr;
    bool IsSubreportPage() const { return OwnerSubreport != nullptr; }

    // Margins of 10 mm on the current printer's paper.
    virtual void SetDefaults();
    // The page's size in report pixels from its paper.
    void UpdateDimensions();
    // The first child band of that class or one derived from it.
    TrptBand* FindBandOfClass(const classes::TClassInfo& cls) const;
    // Bands fill the printable area across (vertical ones down), then the page is paper-sized again.
    void ApplyChildAlign() override;
    // Colour, frame and picture across the printable area; the picture not on paper when not printable.
    void DrawPageBackground(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    std::string GetTypeName() const override;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    // Read in any order, paper code, size and orientation are each kept as read: a standard paper then
    // takes its size, turned as the page is. Margins read that leave no paper between them are refused
    // there: the page takes none on that side, and the report's Errors say so.
    void Loaded() override;
    // A size for the paper that keeps its code (a descendant's grid), and the page's size from it; checked
    // as the setters check theirs, both before either is kept.
    void SetPaperExtent(double width, double height);

private:
    void RefuseMarginsThatLeaveNoPaper();

    std::int32_t paperSize_ = 9;
    double paperWidth_ = 210;
    double paperHeight_ = 297;
    gui::TPrinterOrientation orientation_ = gui::poPortrait;
    double leftMargin_ = 0;
    double rightMargin_ = 0;
    double topMargin_ = 0;
    double bottomMargin_ = 0;
    std::int32_t columns_ = 0;
    std::int32_t pageCount_ = 1;
    // The paper code came with what is being read: a size read with it leaves it standard.
    bool paperSizeRead_ = false;
    // The frame is read from every template: the page holds it in place. The picture view is made when
    // first asked for: most pages keep colour and picture at the defaults, and a chain of thousands of
    // pages paid for a view each in memory at every load, copy and free.
    TrptPictureView& BackView() const;
    // A page that never made its view has an empty picture, which writes nothing: writing it would make
    // the view.
    bool IsBackPictureStored() const { return backView_ != nullptr; }
    std::unique_ptr<rtl::TStrings> columnPositions_;
    std::unique_ptr<rtl::TStrings> hGuides_;
    std::unique_ptr<rtl::TStrings> vGuides_;
    mutable TrptFrame frame_;
    mutable std::unique_ptr<TrptPictureView> backView_;
    TrptDataSetLink dataSet_{*this};
};

}  // namespace report
