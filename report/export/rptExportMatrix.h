#pragma once
// The layout grid of the RTF and HTML exports. Those formats do not place objects absolutely: each
// prepared page is rebuilt as a table. Every object's edges become column and row boundaries (closer
// than MergeTolerance they merge), each object takes the cells between its boundaries, objects that
// overlap are painted into the cells in delivery order and the partly covered ones cut into whole
// rectangles, and every distinct visual style is kept once so the writers can refer to it by number.
// Pictures and whatever is not plain text are rendered into a bitmap or a metafile here.
//
// Coordinates are the report's pixels; the pages of one grid lie one below the other.

#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Printer.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/views/rptFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
class TFont;
class TMetafile;
}  // namespace gui

namespace report {
class TrptBand;
class TrptFormat;
class TrptProgressWindow;
class TrptReport;
class TrptReportComponent;
class TrptWideStringList;
}  // namespace report

namespace exporting {

class TrptIEMStyle {
public:
    TrptIEMStyle();
    ~TrptIEMStyle();
    TrptIEMStyle(const TrptIEMStyle&) = delete;
    TrptIEMStyle& operator=(const TrptIEMStyle&) = delete;

    void Assign(const TrptIEMStyle& source);
    // The same in every value the writers show, compared exactly.
    bool SameAs(const TrptIEMStyle& other) const;

    std::unique_ptr<gui::TFont> Font;
    double LineSpacing = 0;
    report::TrptVAlign VAlign = report::vaTop;
    report::TrptHAlign HAlign = report::haLeft;
    report::TrptFrameTypes FrameTyp = 0;
    float FrameWidth = 0;
    gui::TColor FrameColor = gui::clBlack;
    report::TrptFrameStyle FrameStyle = report::fsSolid;
    gui::TColor Color = gui::clNone;  // the fill; clNone is transparent
    int Rotation = 0;
    gui::TBrushStyle BrushStyle = gui::bsSolid;
    double ParagraphGap = 0;
    double GapX = 0;
    double GapY = 0;
    double CharSpacing = 0;
    bool WordBreak = false;
    int Charset = 0;  // the font character set to write
    std::unique_ptr<report::TrptFormat> DisplayFormat;
};

// One exported object or piece of one.
class TrptIEMObject {
public:
    TrptIEMObject();
    ~TrptIEMObject();
    TrptIEMObject(const TrptIEMObject&) = delete;
    TrptIEMObject& operator=(const TrptIEMObject&) = delete;

    // The text its cell shows: the lines without the break after the last.
    std::u16string Text() const;

    std::unique_ptr<report::TrptWideStringList> Lines;
    // The object's URL; an anchor ("#" and a name) becomes "@" and its page number.
    std::string URL;
    int StyleNo = -1;
    TrptIEMStyle* CellStyle = nullptr;  // the style at StyleNo, not owned
    bool HoldsText = true;
    double PosLeft = 0;
    double PosTop = 0;
    double PosWidth = 0;
    double PosHeight = 0;
    // The rendered picture without MetafilePictures, and a drawing's at DrawingDpi; with them, Drawing.
    std::unique_ptr<gui::TBitmap> Picture;
    int PictureDpi = 96;  // of Picture
    int WriteMark = 0;  // the writers' own
    bool InFooter = false;
    bool InHeader = false;
    bool TagsOn = false;  // the text holds the memo's tags
    std::unique_ptr<gui::TMetafile> Drawing;
};

// A grid record: the object and the rectangle of cells it takes.
struct TrptIEMObjectList {
    std::unique_ptr<TrptIEMObject> Item;
    int Col = 0;
    int Row = 0;
    int ColSpan = 1;
    int RowSpan = 1;
    // Its cells form its whole rectangle, or it is a piece.
    bool Confirmed = false;
};

struct TrptIEMPage {
    double Bottom = 0;  // the page's end in grid coordinates
    gui::TPrinterOrientation Orientation = gui::poPortrait;
    double Width = 0;
    double Height = 0;
    // Millimetres.
    double LeftMargin = 0;
    double TopMargin = 0;
    double BottomMargin = 0;
    double RightMargin = 0;
};

class TrptIEMatrix {
public:
    TrptIEMatrix();
    ~TrptIEMatrix();
    TrptIEMatrix(const TrptIEMatrix&) = delete;
    TrptIEMatrix& operator=(const TrptIEMatrix&) = delete;

    // --- options, set before filling ---
    bool ProgressVisible = true;
    double MergeTolerance = 0;
    bool RotatedAsPicture = false;  // a turned memo becomes a picture
    bool CropFill = false;          // the background record covers only what the objects cover
    bool FillBackground = false;    // Prepare puts a white record under everything
    bool MergeFrames = false;       // Prepare drops frame sides that a neighbour draws already
    bool ExportBackground = false;  // the page background object is taken
    report::TrptReport* OwnerReport = nullptr;  // resolves anchors of URLs
    bool KeepEmptyRows = true;
    bool MetafilePictures = false;
    // Above 0: a drawing (a graph) becomes a picture of this many dots an inch, whatever MetafilePictures says.
    int DrawingDpi = 0;

    // --- filling ---
    // The page header and footer band of the page being collected.
    void SetHeaderBand(report::TrptBand* band) { pageHeaderBand_ = band; }
    void SetFooterBand(report::TrptBand* band) { pageFooterBand_ = band; }
    // An object whose bounds are not all numbers is left out; its own coordinates are held within a
    // million pixels.
    void AddObject(report::TrptReportComponent* obj);
    // The end of a page: the next page's objects lie below it.
    void AddPage(gui::TPrinterOrientation orientation, double width, double height, double leftMargin,
                 double topMargin, double rightMargin, double bottomMargin);
    // rtl::Exception "Export grid too large (C x R cells)", before the cells are made, for a grid of more
    // than 50 million cells.
    void Prepare();
    // Everything collected goes; the extents stay, and so do ColumnTotal and RowCount until the next
    // Prepare.
    void Clear();

    // --- reading, after Prepare ---
    int ColumnTotal() const { return columnTotal_; }
    int RowCount() const { return rowCount_; }
    // The record index at the cell; -1 when empty or outside the grid.
    int GetCell(int x, int y) const;
    TrptIEMObject* GetObjectAt(int x, int y) const;
    TrptIEMObject* GetObjectById(int index) const;
    void GetObjectPos(int index, int& x, int& y, int& dx, int& dy) const;
    double GetXPos(int index) const;
    double GetYPos(int index) const;
    int StylesCount() const { return int(styles_.size()); }
    TrptIEMStyle* GetStyleById(int index) const;
    int RecordCount() const { return int(records_.size()); }
    // The page list: 0 (poPortrait) for an index not below PagesCount.
    int PagesCount() const { return int(pages_.size()); }
    double GetPageBreak(int index) const;
    double GetPageWidth(int index) const;
    double GetPageHeight(int index) const;
    double GetPageLeftMargin(int index) const;
    double GetPageTopMargin(int index) const;
    double GetPageRightMargin(int index) const;
    double GetPageBottomMargin(int index) const;
    gui::TPrinterOrientation GetPageOrientation(int index) const;

    // Grown over the grid's whole life, across Clear.
    double RightExtent() const { return rightExtent_; }
    double BottomExtent() const { return bottomExtent_; }
    double LeftExtent() const { return leftExtent_; }
    double TopExtent() const { return topExtent_; }
    double NonZeroMinLeft() const { return nonZeroMinLeft_; }
    double PageOffsetY() const { return pageOffsetY_; }

private:
    int AddStyle(std::unique_ptr<TrptIEMStyle> style);
    int AddStyleOfObject(report::TrptReportComponent* obj);
    // A copy of a style with another frame or colour, through AddStyle.
    int AddVariant(int styleNo, report::TrptFrameTypes frame, gui::TColor color);
    int GetFontCharset(gui::TFont& font);
    void AddRecord(std::unique_ptr<TrptIEMObject> object);
    void AddShadowed(report::TrptReportComponent* memo);
    void AddRectangle(report::TrptReportComponent* shape);
    void RenderPicture(report::TrptReportComponent* obj, TrptIEMObject& object);
    void OptimizeBoundaries(std::vector<double>& list);
    void PlaceObjects();
    void BuildCells();
    void SplitCoveredObjects();
    void GetCellRect(int x, int y, int& width, int& height) const;
    void CutPiece(int record, int x, int y, int width, int height);
    void TrimPieceFrames(const TrptIEMObjectList& cutRecord, TrptIEMObjectList& pieceRecord);
    void OptimizeFrames();
    void DeleteRow(int row);
    void Tick();

    std::vector<std::unique_ptr<TrptIEMObjectList>> records_;
    std::vector<std::unique_ptr<TrptIEMStyle>> styles_;
    std::vector<double> xPositions_;
    std::vector<double> yPositions_;
    std::vector<TrptIEMPage> pages_;
    int columnTotal_ = 0;
    int rowCount_ = 0;
    double rightExtent_ = 0;
    double bottomExtent_ = 0;
    double leftExtent_ = 100000;
    double topExtent_ = 100000;
    std::vector<int> cells_;
    double pageOffsetY_ = 0;
    double nonZeroMinLeft_ = 0;
    report::TrptBand* pageHeaderBand_ = nullptr;
    report::TrptBand* pageFooterBand_ = nullptr;
    std::vector<std::pair<std::string, int>> charsetTable_;
    std::unique_ptr<report::TrptProgressWindow> progress_;  // only while Prepare runs
};

}  // namespace exporting
