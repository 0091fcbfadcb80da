#include "report/model/rptReportPage.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptBand.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptSubreport.h"

#include <utility>

namespace report {

namespace {

// More would only let a template ask for column positions by the billion.
constexpr std::int32_t kMaxColumns = 1000;

// value rounded as the page keeps it, once it is known to be a length on paper: none negative, and none
// so long that its pixels outgrow what windows and devices take. Such a size or margin once stayed in the
// page and was refused, naming nothing, at every later use.
double PaperLength(const char* property, double value)
{
    const double rounded = rptRound8(value);
    if (!(rounded >= 0 && rounded <= TrptReportPage::kLongestPaper))
        throw rtl::ERangeError(std::string(property) + " of " + rtl::FloatToStr(value) + " mm lies outside 0 .. "
                               + rtl::FloatToStr(TrptReportPage::kLongestPaper) + " mm");
    return rounded;
}

}  // namespace

const classes::TTypeInfo& DuplexModeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TrptDuplexMode", {"dmNone", "dmVertical", "dmHorizontal", "dmSimplex"});
    return type;
}

TrptReportPage::TrptReportPage(classes::TComponent* owner)
    : TrptPage(owner),
      columnPositions_(std::make_unique<rtl::TStringList>()),
      hGuides_(std::make_unique<rtl::TStringList>()),
      vGuides_(std::make_unique<rtl::TStringList>())
{
    SetNameStem("Page");
    UpdateDimensions();
}

TrptReportPage::~TrptReportPage()
{
    // A subreport on this page that shows the page itself goes with the page's children, after this
    // page is no longer one: it lets go of it first.
    for (TrptComponent* object : AllObjects())
        if (auto* subreport = dynamic_cast<TrptSubreport*>(object); subreport && subreport->Page() == this)
            subreport->SetPage(nullptr);
}

const classes::TClassInfo& TrptReportPage::StaticClass()
{
    using P = TrptReportPage;
    static const classes::TClassInfo info("TrptReportPage", &TrptPage::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<P>(c)
            // Read in any order (Loaded gives a standard paper its own size, turned with the page);
            // the code is always stored.
            .Property("Orientation", gui::PrinterOrientationType(), &P::Orientation, &P::SetOrientation)
            .Default(gui::poPortrait)
            .Property("PaperWidth", &P::PaperWidth, &P::SetPaperWidth)
            .Property("PaperHeight", &P::PaperHeight, &P::SetPaperHeight)
            .Property("PaperSize", &P::PaperSize, &P::SetPaperSize)
            .Property("LeftMargin", &P::LeftMargin, &P::SetLeftMargin)
            .Property("RightMargin", &P::RightMargin, &P::SetRightMargin)
            .Property("TopMargin", &P::TopMargin, &P::SetTopMargin)
            .Property("BottomMargin", &P::BottomMargin, &P::SetBottomMargin)
            .Property("MirrorMargins", &P::MirrorMargins).Default(0)
            .Property("Columns", &P::Columns, &P::SetColumns).Default(0)
            .Property("ColumnWidth", &P::ColumnWidth)
            .Property("ColumnPositions", &P::ColumnPositions, &P::SetColumnPositions)
            .Property("Bin", &P::Bin).Default(7)
            .Property("BinOtherPages", &P::BinOtherPages).Default(7)
            .Property("Duplex", DuplexModeType(), &P::Duplex).Default(dmNone)
            .Property("PageCount", &P::PageCount, &P::SetPageCount).Default(1)
            .Property("DataSet", &P::DataSet, &P::SetDataSet)
            .Property("DataSetName", &P::DataSetName, &P::SetDataSetName)
            .Property("PrintIfEmpty", &P::PrintIfEmpty).Default(1)
            .Property("PrintOnPreviousPage", &P::PrintOnPreviousPage).Default(0)
            .Property("ResetPageNumbers", &P::ResetPageNumbers).Default(0)
            .Property("TitleBeforeHeader", &P::TitleBeforeHeader).Default(1)
            .Property("EndlessHeight", &P::EndlessHeight).Default(0)
            .Property("EndlessWidth", &P::EndlessWidth).Default(0)
            .Property("LargeDesignHeight", &P::LargeDesignHeight).Default(0)
            .Property("OutlineText", &P::OutlineText)
            .Property("BackPicture", &P::BackPicture, &P::SetBackPicture).Stored(&P::IsBackPictureStored)
            .Property("BackPictureVisible", &P::BackPictureVisible).Default(1)
            .Property("BackPicturePrintable", &P::BackPicturePrintable).Default(1)
            .Property("Color", gui::ColorType(), &P::Color, &P::SetColor).Default(gui::clNone)
            .Property("Frame", &P::Frame, &P::SetFrame)
            .Property("HGuides", &P::HGuides, &P::SetHGuides)
            .Property("VGuides", &P::VGuides, &P::SetVGuides)
            .Property("OnBeforePrint", &P::OnBeforePrint)
            .Property("OnAfterPrint", &P::OnAfterPrint)
            .Property("OnManualBuild", &P::OnManualBuild);
    });
    return info;
}

void TrptReportPage::SetPaperSize(std::int32_t value)
{
    paperSize_ = value;
    if (IsReading()) {
        paperSizeRead_ = true;
        return;
    }
    if (value >= 256)
        return;
    double width, height;
    if (LookUpPaperSize(value, width, height)) {
        if (orientation_ == gui::poLandscape)
            std::swap(width, height);
        paperWidth_ = width;
        paperHeight_ = height;
    }
    UpdateDimensions();
}

void TrptReportPage::SetPaperWidth(double value)
{
    paperWidth_ = PaperLength("PaperWidth", value);
    if (!IsReading() || !paperSizeRead_)
        paperSize_ = 256;
    UpdateDimensions();
}

void TrptReportPage::SetPaperHeight(double value)
{
    paperHeight_ = PaperLength("PaperHeight", value);
    if (!IsReading() || !paperSizeRead_)
        paperSize_ = 256;
    UpdateDimensions();
}

void TrptReportPage::SetLeftMargin(double value)
{
    LeftMargin = PaperLength("LeftMargin", value);
}

void TrptReportPage::SetRightMargin(double value)
{
    RightMargin = PaperLength("RightMargin", value);
}

void TrptReportPage::SetTopMargin(double value)
{
    TopMargin = PaperLength("TopMargin", value);
}

void TrptReportPage::SetBottomMargin(double value)
{
    BottomMargin = PaperLength("BottomMargin", value);
}

void TrptReportPage::SetOrientation(gui::TPrinterOrientation value)
{
    // Paper and margins are read as they lie on the page turned as read.
    if (value != orientation_ && !IsReading()) {
        std::swap(paperWidth_, paperHeight_);
        const double left = LeftMargin, right = RightMargin, top = TopMargin, bottom = BottomMargin;
        if (value == gui::poLandscape) {
            LeftMargin = top;
            RightMargin = bottom;
            TopMargin = right;
            BottomMargin = left;
        } else {
            LeftMargin = bottom;
            RightMargin = top;
            TopMargin = left;
            BottomMargin = right;
        }
        UpdateDimensions();
    }
    orientation_ = value;
}

TrptPictureView& TrptReportPage::BackView() const
{
    if (!backView_) {
        backView_ = std::make_unique<TrptPictureView>(nullptr);
        backView_->SetColor(gui::clNone);
        backView_->SetKeepAspectRatio(false);
    }
    return *backView_;
}

void TrptReportPage::SetColumns(std::int32_t value)
{
    if (value > kMaxColumns)
        throw rtl::ERangeError("A page has at most " + std::to_string(kMaxColumns) + " columns");
    columns_ = value;
    columnPositions_->Clear();
    if (value > 0) {
        ColumnWidth = (paperWidth_ - LeftMargin - RightMargin) / value;
        for (int i = 0; i < value; ++i)
            columnPositions_->Add(rtl::FloatToStr(i * ColumnWidth));
    }
}

void TrptReportPage::SetColumnPositions(rtl::TStrings* value)
{
    if (value)
        columnPositions_->Assign(*value);
    else
        columnPositions_->Clear();
}

void TrptReportPage::SetHGuides(rtl::TStrings* value)
{
    if (value)
        hGuides_->Assign(*value);
    else
        hGuides_->Clear();
}

void TrptReportPage::SetVGuides(rtl::TStrings* value)
{
    if (value)
        vGuides_->Assign(*value);
    else
        vGuides_->Clear();
}

void TrptReportPage::SetPageCount(std::int32_t value)
{
    if (value > 0)
        pageCount_ = value;
}

void TrptReportPage::Loaded()
{
    TrptPage::Loaded();
    paperSizeRead_ = false;
    SetPaperSize(paperSize_);
}

void TrptReportPage::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Before the base clears published references, which would lose the data set's name.
    if (operation == classes::TOperation::Remove)
        dataSet_.Forget(component);
    TrptPage::Notification(component, operation);
}

gui::TColor TrptReportPage::Color() const
{
    return backView_ ? backView_->Color() : gui::clNone;
}

void TrptReportPage::SetColor(gui::TColor value)
{
    if (backView_ || value != gui::clNone)
        BackView().SetColor(value);
}

gui::TPicture* TrptReportPage::BackPicture() const
{
    return BackView().Picture();
}

void TrptReportPage::SetBackPicture(gui::TPicture* value)
{
    BackView().SetPicture(value);
}

void TrptReportPage::SetDefaults()
{
    LeftMargin = RightMargin = TopMargin = BottomMargin = 10;
    if (const TrptCustomPrinter* printer = PrinterItems().CurrentPrinter()) {
        paperSize_ = printer->Paper;
        paperWidth_ = printer->PaperWidth;
        paperHeight_ = printer->PaperHeight;
        orientation_ = printer->Orientation ? gui::poLandscape : gui::poPortrait;
    }
    UpdateDimensions();
}

void TrptReportPage::SetPaperExtent(double width, double height)
{
    const double checkedWidth = PaperLength("PaperWidth", width);
    paperHeight_ = PaperLength("PaperHeight", height);
    paperWidth_ = checkedWidth;
    UpdateDimensions();
}

void TrptReportPage::UpdateDimensions()
{
    SetWidth(double(rtl::Round(paperWidth_ * fr01cm)));
    SetHeight(double(rtl::Round(paperHeight_ * fr01cm)));
}

TrptBand* TrptReportPage::FindBandOfClass(const classes::TClassInfo& cls) const
{
    for (TrptComponent* child : Objects())
        if (auto* band = dynamic_cast<TrptBand*>(child); band && band->InheritsFrom(cls))
            return band;
    return nullptr;
}

void TrptReportPage::ApplyChildAlign()
{
    SetWidth((paperWidth_ - LeftMargin - RightMargin) * fr01cm);
    SetHeight((paperHeight_ - TopMargin - BottomMargin) * fr01cm);
    TrptPage::ApplyChildAlign();
    for (TrptComponent* child : Objects()) {
        auto* band = dynamic_cast<TrptBand*>(child);
        if (!band)
            continue;
        if (band->Vertical)
            band->SetHeight(Height() - band->Top());
        else
            band->SetWidth(Width() - band->Left());
        band->ApplyChildAlign();
    }
    UpdateDimensions();
}

void TrptReportPage::DrawPageBackground(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                                        double offsetY)
{
    TrptPictureView& backView = BackView();
    backView.SetFrame(&frame_);
    backView.SetBounds(0, 0, (paperWidth_ - LeftMargin - RightMargin) * fr01cm,
                       (paperHeight_ - TopMargin - BottomMargin) * fr01cm);
    const bool onPaper = PrintingNow() || win::GetDeviceCaps(canvas->Handle(), win::TECHNOLOGY) == win::DT_RASPRINTER;
    if (!BackPictureVisible || (onPaper && !BackPicturePrintable))
        return;
    backView.Draw(canvas, scaleX, scaleY, offsetX + scaleX * LeftMargin * fr01cm, offsetY + scaleY * TopMargin * fr01cm);
}

std::string TrptReportPage::GetTypeName() const
{
    return rptGetResources().Get("obRepPage");
}

}  // namespace report
