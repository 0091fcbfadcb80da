/*
 * Keeps a report page's paper, margins, columns and background in step while they are edited,
 * scripted or read from a template. Lengths are in millimetres; UpdateDimensions turns the paper
 * into the component's own width and height through fr01cm. Properties may be read in any order,
 * so during reading the setters put off what depends on another property, and Loaded settles paper
 * size and margins afterwards. Paper code and paper lengths are tied: a standard code brings its
 * lengths, and a length set by hand turns the code into 256. Colour, back picture and frame are
 * drawn by one picture view, made when first needed.
 */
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
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptSubreport.h"

#include <string>
#include <utility>
#include <vector>

namespace report {

namespace {

// More would only let a template ask for column positions by the billion.
constexpr std::int32_t kMaxColumns = 1000;

// value rounded as the page keeps it, once it is known to be a length on paper: none negative, and none
// so long that its pixels outgrow what windows and devices take. Such a size or margin once stayed in the
// page and was refused, naming nothing, at every later use.
double PaperLength(const char* property, double value)
{
    // Rounding comes first, so a stray -0.000000001 becomes zero and passes. The test is written
    // as a negated range because NaN fails both comparisons and is thus refused too.
    const double rounded = rptRound8(value);
    if (!(rounded >= 0 && rounded <= TrptReportPage::kLongestPaper))
        throw rtl::ERangeError(std::string(property) + " of " + rtl::FloatToStr(value) + " mm lies outside 0 .. "
                               + rtl::FloatToStr(TrptReportPage::kLongestPaper) + " mm");
    return rounded;
}

// What is wrong with two margins of one side of the paper, empty when they leave paper between them (or
// are none, whatever the paper): a page without room inside its margins lays nothing out, and its run
// breaks the page before every band.
std::string MarginsProblem(const char* first, const char* second, double firstValue, double secondValue,
                           const char* side, double paper)
{
    // Margins that exactly use up the paper are refused: 100 and 110 on a width of 210 give 210 <
    // 210, which is false. Two zeros pass even on paper of no size, which lets
    // RefuseMarginsThatLeaveNoPaper fall back to them.
    if (firstValue + secondValue < paper || (firstValue == 0 && secondValue == 0))
        return {};
    return std::string(first) + " and " + second + " of " + rtl::FloatToStr(firstValue) + " and "
           + rtl::FloatToStr(secondValue) + " mm leave nothing of the paper's " + side + " of "
           + rtl::FloatToStr(paper) + " mm";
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

// During reading only the code is noted; Loaded calls this again to apply it. Afterwards a code
// from 256 up leaves the lengths alone, and a code the look-up does not know is kept with the
// lengths as they were.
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
        // The look-up's lengths are taken as upright: 210 by 297 becomes 297 by 210 on a landscape
        // page.
        if (orientation_ == gui::poLandscape)
            std::swap(width, height);
        // Set directly, since SetPaperWidth and SetPaperHeight would replace the code just stored
        // with 256.
        paperWidth_ = width;
        paperHeight_ = height;
    }
    UpdateDimensions();
}

void TrptReportPage::SetPaperWidth(double value)
{
    paperWidth_ = PaperLength("PaperWidth", value);
    // A width read after the code must not overwrite it. Read before the code, it sets 256, which
    // the code then replaces. If no code is read at all, 256 stays and Loaded keeps the lengths
    // that were read.
    if (!IsReading() || !paperSizeRead_)
        paperSize_ = 256;
    UpdateDimensions();
}

void TrptReportPage::SetPaperHeight(double value)
{
    paperHeight_ = PaperLength("PaperHeight", value);
    // The same rule as for the width, so either length may be read first.
    if (!IsReading() || !paperSizeRead_)
        paperSize_ = 256;
    UpdateDimensions();
}

// Templates and scripts set one margin, kept to 8 decimals as the paper is.
void TrptReportPage::SetLeftMargin(double value)
{
    // The rounding has to happen here, as SetMargins stores what it is given.
    SetMargins(PaperLength("LeftMargin", value), topMargin_, rightMargin_, bottomMargin_);
}

void TrptReportPage::SetRightMargin(double value)
{
    SetMargins(leftMargin_, topMargin_, PaperLength("RightMargin", value), bottomMargin_);
}

void TrptReportPage::SetTopMargin(double value)
{
    SetMargins(leftMargin_, PaperLength("TopMargin", value), rightMargin_, bottomMargin_);
}

void TrptReportPage::SetBottomMargin(double value)
{
    SetMargins(leftMargin_, topMargin_, rightMargin_, PaperLength("BottomMargin", value));
}

// Sets all four margins or none: every check comes before the first assignment, so a refusal
// leaves the old margins whole.
void TrptReportPage::SetMargins(double left, double top, double right, double bottom)
{
    // These calls are made for their exception alone; the rounded results are not used.
    PaperLength("LeftMargin", left);
    PaperLength("TopMargin", top);
    PaperLength("RightMargin", right);
    PaperLength("BottomMargin", bottom);
    // A page being read may have its paper read after its margins: Loaded checks it whole.
    if (!IsReading()) {
        // Each single setter comes through here with the other three margins as they are, so the
        // order of changes can matter. On a width of 210 with a right margin of 150, a left margin
        // of 100 is refused until the right one is reduced; passing both at once avoids that.
        std::string problem = MarginsProblem("LeftMargin", "RightMargin", left, right, "width", paperWidth_);
        if (problem.empty())
            problem = MarginsProblem("TopMargin", "BottomMargin", top, bottom, "height", paperHeight_);
        if (!problem.empty())
            throw rtl::ERangeError(problem);
    }
    leftMargin_ = left;
    topMargin_ = top;
    rightMargin_ = right;
    bottomMargin_ = bottom;
}

void TrptReportPage::SetOrientation(gui::TPrinterOrientation value)
{
    // Paper and margins are read as they lie on the page turned as read.
    if (value != orientation_ && !IsReading()) {
        // Swapped as fields, so a standard paper code survives the turn.
        std::swap(paperWidth_, paperHeight_);
        // The margins turn with the paper, and so still fit it.
        const double left = leftMargin_, right = rightMargin_, top = topMargin_, bottom = bottomMargin_;
        // A quarter turn: the top edge becomes the left one. Left 10, top 20, right 30, bottom 40
        // become left 20, top 30, right 40, bottom 10. The other branch is the exact inverse, so
        // turning there and back restores every margin.
        if (value == gui::poLandscape) {
            leftMargin_ = top;
            rightMargin_ = bottom;
            topMargin_ = right;
            bottomMargin_ = left;
        } else {
            leftMargin_ = bottom;
            rightMargin_ = top;
            topMargin_ = left;
            bottomMargin_ = right;
        }
        UpdateDimensions();
    }
    orientation_ = value;
}

// Creates the view on first use, even from const callers. Code that only wants to know the colour
// tests backView_ instead, so a page without a background need not get a view.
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
    // Replaces the positions and, for a positive count, ColumnWidth as well, so custom values must
    // be set after this. Zero or less empties the positions and leaves ColumnWidth as it was.
    columns_ = value;
    columnPositions_->Clear();
    if (value > 0) {
        // Shares out the width between the margins: 210 less 10 and 10 in two columns gives 95
        // each, with positions 0 and 95. Changing the paper or margins later does not recompute
        // them.
        ColumnWidth = (paperWidth_ - leftMargin_ - rightMargin_) / value;
        for (int i = 0; i < value; ++i)
            columnPositions_->Add(rtl::FloatToStr(i * ColumnWidth));
    }
}

// The page keeps its own list object throughout; null empties it.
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
    // Zero and negative counts are ignored without an error, and the previous count stays.
    if (value > 0)
        pageCount_ = value;
}

void TrptReportPage::Loaded()
{
    TrptPage::Loaded();
    paperSizeRead_ = false;
    // Runs the look-up that reading put off, which works only if IsReading() is false by now. A
    // standard code thus overrides any lengths read with it.
    SetPaperSize(paperSize_);
    // Comes last because the margins can be judged only against the final paper.
    RefuseMarginsThatLeaveNoPaper();
}

// Mends instead of throwing, so that a template with impossible margins can still be loaded. Each
// direction is judged alone: on a width of 210, left 150 and right 80 both become 0 while top and
// bottom stay.
void TrptReportPage::RefuseMarginsThatLeaveNoPaper()
{
    std::vector<std::string> problems;
    if (std::string problem = MarginsProblem("LeftMargin", "RightMargin", leftMargin_, rightMargin_, "width",
                                             paperWidth_);
        !problem.empty()) {
        // The text was composed before the margins are zeroed, so it still quotes the values that
        // were read.
        problems.push_back(problem);
        leftMargin_ = rightMargin_ = 0;
    }
    if (std::string problem = MarginsProblem("TopMargin", "BottomMargin", topMargin_, bottomMargin_, "height",
                                             paperHeight_);
        !problem.empty()) {
        problems.push_back(problem);
        topMargin_ = bottomMargin_ = 0;
    }
    // A page with no owning report has its margins reset all the same, just without a message.
    if (TrptReport* report = OwningReport())
        for (const std::string& problem : problems)
            report->Errors().Add(Name() + ": " + problem + "; the page takes no margins there");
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
    // Setting clNone on a page that has no view changes nothing, so no view is made for it.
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
    // Copied into the fields as the printer gives them, without swapping for landscape; the
    // setters would turn the paper code into 256. Without a current printer the page keeps its
    // paper.
    if (const TrptCustomPrinter* printer = PrinterItems().CurrentPrinter()) {
        paperSize_ = printer->Paper;
        paperWidth_ = printer->PaperWidth;
        paperHeight_ = printer->PaperHeight;
        orientation_ = printer->Orientation ? gui::poLandscape : gui::poPortrait;
    }
    // Must follow the paper, because outside reading the margins are checked against it: 10 and 10
    // need more than 20 mm each way.
    SetMargins(10, 10, 10, 10);
    UpdateDimensions();
}

void TrptReportPage::SetPaperExtent(double width, double height)
{
    // The width waits in a local until the height has passed too, so a refused height leaves both
    // lengths unchanged. The paper code and the margins are not touched here.
    const double checkedWidth = PaperLength("PaperWidth", width);
    paperHeight_ = PaperLength("PaperHeight", height);
    paperWidth_ = checkedWidth;
    UpdateDimensions();
}

// Has to run after each change of paper. The component's size covers the whole sheet, margins
// included, rounded to whole units.
void TrptReportPage::UpdateDimensions()
{
    SetWidth(double(rtl::Round(paperWidth_ * fr01cm)));
    SetHeight(double(rtl::Round(paperHeight_ * fr01cm)));
}

// Looks at the page's direct children only and returns the first match in their order, a band of a
// derived class included; null when there is none.
TrptBand* TrptReportPage::FindBandOfClass(const classes::TClassInfo& cls) const
{
    for (TrptComponent* child : Objects())
        if (auto* band = dynamic_cast<TrptBand*>(child); band && band->InheritsFrom(cls))
            return band;
    return nullptr;
}

void TrptReportPage::ApplyChildAlign()
{
    // The page shrinks for a while to the area inside its margins, so that children align to that
    // and not to the sheet: 210 wide with margins of 10 and 10 counts as 190 here.
    SetWidth((paperWidth_ - leftMargin_ - rightMargin_) * fr01cm);
    SetHeight((paperHeight_ - topMargin_ - bottomMargin_) * fr01cm);
    TrptPage::ApplyChildAlign();
    for (TrptComponent* child : Objects()) {
        auto* band = dynamic_cast<TrptBand*>(child);
        if (!band)
            continue;
        // A band reaches from where it starts to the far edge of that area: at Left 20 in a width
        // of 700 it becomes 680 wide. Vertical bands do the same downwards.
        if (band->Vertical)
            band->SetHeight(Height() - band->Top());
        else
            band->SetWidth(Width() - band->Left());
        // Only after the stretch, since the band's own children align to its new size.
        band->ApplyChildAlign();
    }
    // Gives the page its full sheet size back, undoing the shrinking above.
    UpdateDimensions();
}

void TrptReportPage::DrawPageBackground(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                                        double offsetY)
{
    TrptPictureView& backView = BackView();
    // Frame and bounds are handed over at every draw, because the frame, paper or margins may have
    // changed since the last one.
    backView.SetFrame(&frame_);
    backView.SetBounds(0, 0, (paperWidth_ - leftMargin_ - rightMargin_) * fr01cm,
                       (paperHeight_ - topMargin_ - bottomMargin_) * fr01cm);
    // Either sign is enough: a print under way, or a canvas whose device reports itself as a
    // raster printer.
    const bool onPaper = PrintingNow() || win::GetDeviceCaps(canvas->Handle(), win::TECHNOLOGY) == win::DT_RASPRINTER;
    // Leaving here skips the whole view, so the page's colour and frame are not drawn either, not
    // just the picture.
    if (!BackPictureVisible || (onPaper && !BackPicturePrintable))
        return;
    // The view's bounds start at 0, so the margins enter through the offset, scaled like the rest:
    // at scale 2 a left margin of 10 mm moves it by 20 * fr01cm.
    backView.Draw(canvas, scaleX, scaleY, offsetX + scaleX * leftMargin_ * fr01cm,
                  offsetY + scaleY * topMargin_ * fr01cm);
}

std::string TrptReportPage::GetTypeName() const
{
    return rptGetResources().Get("obRepPage");
}

}  // namespace report
