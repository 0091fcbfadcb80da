/*
 * Lets the user choose printer, pages, copies, print mode and sheet, and turns the choices into
 * the report's print options. FormCreate fills the captions and lists and selects the current
 * printer; Execute then stores the report, and FormShow loads that report's options into the
 * controls. Choosing a printer takes effect at once in the shared printer list, because the sheet
 * list depends on it, so FormHide has to select the earlier printer again unless the result is OK.
 * OkBClick checks the fields before the window may close, and only then does WriteOptions read
 * them.
 */
#include "report/preview/rptPrintDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/PaintBox.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/win/Input.h"
#include "platform/wintypes/DevMode.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"

namespace report {

namespace {

// Highest number FieldsValid accepts in the copies field; the lowest is 1.
constexpr int kMaxCopies = 100;

std::string Res(std::string_view name)
{
    return rptGetResources().Get(name);
}

// Replaces the items with the resource texts in the order given. That order matters: the callers'
// item positions are later read as option values.
void Fill(gui::TComboBox& list, std::initializer_list<const char*> names)
{
    list.Items()->Clear();
    for (const char* name : names)
        list.Items()->Add(Res(name));
}

// The dialog keeps no printer of its own: the choice is the current printer of the shared list, so
// whatever is set through this reference acts on that printer itself.
TrptCustomPrinter& ChosenPrinter()
{
    return *PrinterItems().CurrentPrinter();
}

}  // namespace

TrptPrintDialog::TrptPrintDialog(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

TrptPrintDialog::~TrptPrintDialog() = default;

const classes::TClassInfo& TrptPrintDialog::StaticClass()
{
    using D = TrptPrintDialog;
    // The strings are the names by which the stored window refers to its handlers, so renaming a
    // method must leave its string matching the stored window.
    static const classes::TClassInfo info("TrptPrintDialog", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<D>(c)
            .Method<&D::FormCreate>("FormCreate")
            .Method<&D::FormShow>("FormShow")
            .Method<&D::FormHide>("FormHide")
            .Method<&D::FormKeyDown>("FormKeyDown")
            .Method<&D::PrintersCBClick>("PrintersCBClick")
            .Method<&D::PrintersCBDrawItem>("PrintersCBDrawItem")
            .Method<&D::PrintModeCBClick>("PrintModeCBClick")
            .Method<&D::PrintModeCBDrawItem>("PrintModeCBDrawItem")
            .Method<&D::CopiesPBPaint>("CopiesPBPaint")
            .Method<&D::CopiesLClick>("CopiesLClick")
            .Method<&D::CollateCBClick>("CollateCBClick")
            .Method<&D::CopiesEKeyPress>("CopiesEKeyPress")
            .Method<&D::PageNumbersEEnter>("PageNumbersEEnter")
            .Method<&D::PageNumbersRBClick>("PageNumbersRBClick")
            .Method<&D::PropButtonClick>("PropButtonClick")
            .Method<&D::OkBClick>("OkBClick");
    });
    return info;
}

// Looks up each control by its name in the stored window. The handlers use these pointers without
// a null check, so binding has to come before any of them runs.
void TrptPrintDialog::BindComponents()
{
    using gui::Stored;
    Label12 = Stored<gui::TGroupBox>(*this, "Label12");
    NameL = Stored<gui::TLabel>(*this, "NameL");
    PrintersCB = Stored<gui::TComboBox>(*this, "PrintersCB");
    WhereL = Stored<gui::TLabel>(*this, "WhereL");
    WhereL1 = Stored<gui::TLabel>(*this, "WhereL1");
    PropButton = Stored<gui::TButton>(*this, "PropButton");
    FileCB = Stored<gui::TCheckBox>(*this, "FileCB");
    Label1 = Stored<gui::TGroupBox>(*this, "Label1");
    AllRB = Stored<gui::TRadioButton>(*this, "AllRB");
    CurPageRB = Stored<gui::TRadioButton>(*this, "CurPageRB");
    PageNumbersRB = Stored<gui::TRadioButton>(*this, "PageNumbersRB");
    PageNumbersE = Stored<gui::TEdit>(*this, "PageNumbersE");
    DescrL = Stored<gui::TLabel>(*this, "DescrL");
    Label2 = Stored<gui::TGroupBox>(*this, "Label2");
    CopiesL = Stored<gui::TLabel>(*this, "CopiesL");
    CopiesE = Stored<gui::TEdit>(*this, "CopiesE");
    UpDown1 = Stored<gui::TUpDown>(*this, "UpDown1");
    CollateCB = Stored<gui::TCheckBox>(*this, "CollateCB");
    CopiesPB = Stored<gui::TPaintBox>(*this, "CopiesPB");
    CollateImg = Stored<gui::TImage>(*this, "CollateImg");
    NonCollateImg = Stored<gui::TImage>(*this, "NonCollateImg");
    ScaleGB = Stored<gui::TGroupBox>(*this, "ScaleGB");
    PrintModeCB = Stored<gui::TComboBox>(*this, "PrintModeCB");
    PagSizeL = Stored<gui::TLabel>(*this, "PagSizeL");
    PagPageSizeCB = Stored<gui::TComboBox>(*this, "PagPageSizeCB");
    OtherGB = Stored<gui::TGroupBox>(*this, "OtherGB");
    PrintL = Stored<gui::TLabel>(*this, "PrintL");
    PrintPagesCB = Stored<gui::TComboBox>(*this, "PrintPagesCB");
    OrderL = Stored<gui::TLabel>(*this, "OrderL");
    OrderCB = Stored<gui::TComboBox>(*this, "OrderCB");
    DuplexL = Stored<gui::TLabel>(*this, "DuplexL");
    DuplexCB = Stored<gui::TComboBox>(*this, "DuplexCB");
    OkB = Stored<gui::TButton>(*this, "OkB");
    CancelB = Stored<gui::TButton>(*this, "CancelB");
    FileDlg = Stored<gui::TSaveDialog>(*this, "FileDlg");
    PrintModeIL = Stored<gui::TImageList>(*this, "PrintModeIL");
}

void TrptPrintDialog::FormCreate(classes::TObject*)
{
    SetCaption(rptGetResourceById(200));
    Label12->SetCaption(rptGetResourceById(201));
    NameL->SetCaption(rptGetResourceById(212));
    WhereL->SetCaption(rptGetResourceById(208));
    PropButton->SetCaption(rptGetResourceById(209));
    FileCB->SetCaption(rptGetResourceById(210));
    Label1->SetCaption(rptGetResourceById(202));
    AllRB->SetCaption(rptGetResourceById(3));
    CurPageRB->SetCaption(rptGetResourceById(4));
    PageNumbersRB->SetCaption(rptGetResourceById(5));
    DescrL->SetCaption(rptGetResourceById(9));
    Label2->SetCaption(rptGetResourceById(205));
    CopiesL->SetCaption(rptGetResourceById(203));
    CollateCB->SetCaption(rptGetResourceById(204));
    ScaleGB->SetCaption(rptGetResourceById(213));
    PagSizeL->SetCaption(rptGetResourceById(214));
    OtherGB->SetCaption(rptGetResourceById(207));
    PrintL->SetCaption(rptGetResourceById(206));
    OrderL->SetCaption(rptGetResourceById(211));
    DuplexL->SetCaption(rptGetResourceById(216));
    OkB->SetCaption(rptGetResourceById(1));
    CancelB->SetCaption(rptGetResourceById(2));

    // Item positions double as values: FormShow sets the mode and the odd/even choice by number
    // and WriteOptions casts the position back, so the order must stay that of the enums. For the
    // order list, 1 means reverse.
    Fill(*PrintModeCB, {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    Fill(*PrintPagesCB, {"ppAll", "ppOdd", "ppEven"});
    Fill(*OrderCB, {"poDirect", "poReverse"});
    Fill(*DuplexCB, {"dupDefault", "dupVert", "dupHorz", "dupSimpl"});
    // The duplex choice is not among the options FormShow loads, so it starts at the default here.
    DuplexCB->SetItemIndex(0);
    // One picture for each print mode, in the order of the PrintModeCB items, since
    // PrintModeCBDrawItem uses the item's index as the image index.
    for (const char* picture : {"RPTPRINTMODEDEFAULT", "RPTPRINTMODESPLIT", "RPTPRINTMODEJOIN", "RPTPRINTMODESCALE"}) {
        gui::TBitmap bitmap;
        bitmap.LoadFromResourceName(nullptr, picture);
        PrintModeIL->Add(&bitmap, nullptr);
    }
    CollateImg->Picture()->Bitmap()->LoadFromResourceName(nullptr, "RPTCOLLATE");
    NonCollateImg->Picture()->Bitmap()->LoadFromResourceName(nullptr, "RPTNONCOLLATE");

    // Rows are 19 pixels high above 96 dots per inch, otherwise 16.
    PrintersCB->SetItemHeight(gui::Screen()->PixelsPerInch() > 96 ? 19 : 16);
    PrintersCB->SetItems(PrinterItems().PrinterNames());
    PrintersCB->SetItemIndex(PrinterItems().PrinterIndex());
    // Called directly to fill the port and the sheet list for the printer just selected; FormShow
    // needs that list to place the stored sheet.
    PrintersCBClick(nullptr);
    // The printer that FormHide goes back to when the dialog does not end with OK.
    previousPrinterIndex_ = PrinterItems().PrinterIndex();
    CopiesPB->Invalidate();
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

// Needs DialogReport, which Execute sets before showing the window.
void TrptPrintDialog::FormShow(classes::TObject*)
{
    const TrptPrintOptions& options = *DialogReport->PrintOptions();
    UpDown1->SetPosition(options.Copies);
    CollateCB->SetChecked(options.Collate);
    PageNumbersE->SetText(options.PageNumbers);
    // Empty page numbers mean all pages, so only a stored text switches to the page number choice.
    if (!options.PageNumbers.empty())
        PageNumbersRB->SetChecked(true);
    PrintPagesCB->SetItemIndex(options.PrintPages);
    OrderCB->SetItemIndex(options.Reverse ? 1 : 0);
    PrintModeCB->SetItemIndex(options.PrintMode);
    // Runs before the stored sheet is selected, because it enables or resets the sheet list and
    // may put A4 there; the other way round it could override the stored choice.
    PrintModeCBClick(nullptr);
    if (options.PrintMode != pmDefault)
        PagPageSizeCB->SetItemIndex(SheetIndexOfPaper(options.PrintOnSheet));
}

// Turns a paper code into a position in PagPageSizeCB, where PrintersCBClick has put "Default"
// first and removed the custom paper. A paper the printer does not have gives 0, which is
// "Default".
int TrptPrintDialog::SheetIndexOfPaper(std::int32_t code) const
{
    const TrptCustomPrinter& printer = ChosenPrinter();
    const int index = printer.PaperIndexByCode(code);
    // The custom paper is not in the list: its code is what "Default" stores.
    if (index < 0 || code == win::DMPAPER_USER)
        return 0;
    const int custom = printer.PaperIndexByCode(win::DMPAPER_USER);
    // One more for "Default", one less if the removed custom entry stood before the paper. With
    // papers Letter, custom, A4, A4 has index 2 and gives 2 + 1 - 1 = 2, while Letter has index 0
    // and gives 1.
    return index + 1 - (custom >= 0 && custom < index ? 1 : 0);
}

void TrptPrintDialog::PrintersCBClick(classes::TObject*)
{
    // The chosen sheet is kept by its code, since another printer may list its papers in a
    // different order. The code must be looked up before the printer changes, as the name belongs
    // to the earlier printer's list. -1 stands for "Default".
    std::int32_t remembered = -1;
    if (PagPageSizeCB->ItemIndex() > 0)
        remembered = ChosenPrinter().PaperCodeByName(PagPageSizeCB->Text());
    PrinterItems().SetPrinterIndex(PrintersCB->ItemIndex());
    TrptCustomPrinter& printer = ChosenPrinter();
    WhereL1->SetCaption(printer.Port());

    rtl::TStrings& sheets = *PagPageSizeCB->Items();
    // The custom entry is deleted while positions still equal the printer's paper indexes;
    // inserting "Default" first would shift them by one and remove the wrong paper.
    sheets.Assign(*printer.Papers());
    const int custom = printer.PaperIndexByCode(win::DMPAPER_USER);
    if (custom >= 0)
        sheets.Delete(custom);
    sheets.Insert(0, Res("pgDefault"));
    // A remembered paper that the new printer lacks falls back to "Default" through
    // SheetIndexOfPaper.
    PagPageSizeCB->SetItemIndex(remembered >= 0 ? SheetIndexOfPaper(remembered) : 0);
}

void TrptPrintDialog::PrintersCBDrawItem(gui::TWinControl*, int index, const win::RECT& rect, gui::TOwnerDrawState)
{
    gui::TCanvas& canvas = *PrintersCB->Canvas();
    canvas.FillRect(rect);
    rptGetResources().PreviewButtonIcons()->Draw(&canvas, rect.left + 2, rect.top, 2);
    canvas.TextOut(rect.left + 24, rect.top + 1, PrintersCB->Items()->Strings(index));
}

// The default mode prints on no chosen sheet, so the list is reset and disabled. The other modes
// start with A4 if no sheet was chosen yet; a printer without A4 leaves "Default" selected.
void TrptPrintDialog::PrintModeCBClick(classes::TObject*)
{
    if (PrintModeCB->ItemIndex() == pmDefault) {
        PagPageSizeCB->SetItemIndex(0);
        PagPageSizeCB->SetEnabled(false);
        return;
    }
    PagPageSizeCB->SetEnabled(true);
    if (PagPageSizeCB->ItemIndex() == 0)
        PagPageSizeCB->SetItemIndex(SheetIndexOfPaper(win::DMPAPER_A4));
}

// The text starts 74 pixels from the left to clear the mode's picture.
void TrptPrintDialog::PrintModeCBDrawItem(gui::TWinControl*, int index, const win::RECT& rect, gui::TOwnerDrawState)
{
    gui::TCanvas& canvas = *PrintModeCB->Canvas();
    canvas.FillRect(rect);
    PrintModeIL->Draw(&canvas, rect.left + 2, rect.top + 1, index);
    canvas.TextOut(rect.left + 74, rect.top + 10, PrintModeCB->Items()->Strings(index));
}

// The two image controls serve as stores for the bitmaps; the one matching the collate box is
// drawn into the paint box.
void TrptPrintDialog::CopiesPBPaint(classes::TObject*)
{
    gui::TImage& shown = CollateCB->Checked() ? *CollateImg : *NonCollateImg;
    CopiesPB->Canvas()->Draw(0, 0, shown.Picture()->Bitmap());
}

void TrptPrintDialog::CopiesLClick(classes::TObject*)
{
    CollateCB->SetChecked(!CollateCB->Checked());
}

// The picture depends on the box, so a repaint is requested and CopiesPBPaint picks the bitmap
// again.
void TrptPrintDialog::CollateCBClick(classes::TObject*)
{
    CopiesPB->Invalidate();
}

// Drops typed characters other than digits and backspace. The range is not checked here: 0 or 101
// can be typed and is refused by FieldsValid.
void TrptPrintDialog::CopiesEKeyPress(classes::TObject*, char& key)
{
    if ((key < '0' || key > '9') && key != '\b')
        key = '\0';
}

// Together with PageNumbersRBClick this ties field and button both ways: entering the field picks
// its button, and clicking the button moves the focus to the field.
void TrptPrintDialog::PageNumbersEEnter(classes::TObject*)
{
    PageNumbersRB->SetChecked(true);
}

void TrptPrintDialog::PageNumbersRBClick(classes::TObject*)
{
    // The button can also be checked while the window is hidden or the field cannot take the
    // focus, and then the focus is left alone.
    if (Visible() && PageNumbersE->CanFocus())
        PageNumbersE->SetFocus();
}

void TrptPrintDialog::PropButtonClick(classes::TObject*)
{
    // PrintersCBClick has already made the selected printer current, so the properties shown are
    // those of the printer in the list.
    ChosenPrinter().ShowPropertiesDialog();
}

void TrptPrintDialog::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key == win::VK_F1)
        rptGetResources().ShowHelp(this);
}

void TrptPrintDialog::OkBClick(classes::TObject*)
{
    // Resetting the result to none keeps the modal window open, so FormHide does not run and the
    // user can correct the field.
    if (!FieldsValid())
        SetModalResult(gui::mrNone);
}

bool TrptPrintDialog::FieldsValid()
{
    std::int32_t copies = 0;
    // Text that is not a number and numbers outside 1 to 100 get the same message.
    if (!rtl::TryStrToInt(CopiesE->Text(), copies) || copies < 1 || copies > kMaxCopies) {
        rptErrorBox(CopiesL->Caption() + "\r\n" + Res("prnCopiesRule"));
        CopiesE->SetFocus();
        return false;
    }
    // The page number text counts only when its button is chosen; otherwise a faulty text there
    // does not stop printing.
    if (PageNumbersRB->Checked()) {
        // The parsed list is discarded: parsing serves only to find out whether the text raises a
        // conversion error. WriteOptions stores the text itself.
        rtl::TStringList pages;
        const int lastPage = DialogReport->PreviewPages() ? DialogReport->PreviewPages()->GetPageCount() : 0;
        try {
            rptParsePageNumbers(PageNumbersE->Text(), pages, lastPage);
        } catch (const rtl::EConvertError&) {
            rptErrorBox(PageNumbersRB->Caption() + "\r\n" + rptGetResourceById(9));
            PageNumbersE->SetFocus();
            return false;
        }
    }
    return true;
}

// Settles the outcome in two steps: the file dialog may still turn OK into Cancel, so the result
// is tested again before anything is written.
void TrptPrintDialog::FormHide(classes::TObject*)
{
    if (ModalResult() == gui::mrOk) {
        // Cleared first, so that a file name from an earlier print does not send this one to a
        // file when the box is unchecked.
        ChosenPrinter().FileName.clear();
        if (FileCB->Checked()) {
            if (FileDlg->Execute())
                ChosenPrinter().FileName = rtl::ChangeFileExt(FileDlg->FileName(), ".prn");
            else
                SetModalResult(gui::mrCancel);
        }
    }
    if (ModalResult() != gui::mrOk) {
        PrinterItems().SetPrinterIndex(previousPrinterIndex_);
        return;
    }
    WriteOptions();
}

bool TrptPrintDialog::Execute(TrptReport& report, std::int32_t& duplexMode)
{
    DialogReport = &report;
    DialogDuplexMode = 0;
    ShowModal();
    // The result is read after the window has closed because FormHide may have changed it. When it
    // is not OK, duplexMode keeps the caller's value.
    if (ModalResult() != gui::mrOk)
        return false;
    duplexMode = DialogDuplexMode;
    return true;
}

void TrptPrintDialog::WriteOptions()
{
    TrptPrintOptions& options = *DialogReport->PrintOptions();
    // Relies on FieldsValid having accepted the text, as StrToInt raises an error for anything
    // that is not a number.
    options.Copies = rtl::StrToInt(CopiesE->Text());
    options.Collate = CollateCB->Checked();
    if (AllRB->Checked())
        options.PageNumbers.clear();
    else if (CurPageRB->Checked())
        options.PageNumbers =
            std::to_string(DialogReport->PreviewPages() ? DialogReport->PreviewPages()->CurrentPageNo() : 1);
    else
        options.PageNumbers = PageNumbersE->Text();
    options.PrintPages = TrptPrintPages(PrintPagesCB->ItemIndex());
    options.Reverse = OrderCB->ItemIndex() == 1;
    options.PrintMode = TrptPrintMode(PrintModeCB->ItemIndex());
    // Stored as a paper code of the chosen printer, not as a list position, which would mean
    // another paper on another printer.
    options.PrintOnSheet = ChosenPrinter().PaperCodeByName(PagPageSizeCB->Text());
    DialogDuplexMode = DuplexCB->ItemIndex();
}

}  // namespace report
