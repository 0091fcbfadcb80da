#pragma once
// The print dialog: printer, pages, copies and collation, print mode and the sheet it prints on, odd or
// even pages, order, duplex and print to file. Printing shows it when the report's PrintOptions ask for
// it and prints only when it closes with OK; the report's PrintOptions then hold the choices, the current
// printer is the one chosen (with its FileName set to print to a file) and DialogDuplexMode the duplex
// choice. Cancel changes nothing and selects the earlier printer again. OK keeps the window open while a
// field holds what cannot be printed, saying why.

#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/Form.h"
#include "report/model/windows/rptPrintWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui {
class TBitmap;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TImage;
class TImageList;
class TLabel;
class TPaintBox;
class TRadioButton;
class TSaveDialog;
class TUpDown;
class TWinControl;
}  // namespace gui

namespace report {

class TrptReport;

class TrptPrintDialog : public gui::TForm, public TrptPrintWindow {
public:
    explicit TrptPrintDialog(classes::TComponent* owner);
    ~TrptPrintDialog() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptReport* DialogReport = nullptr;
    // 0 default, 1 vertical, 2 horizontal, 3 simplex.
    std::int32_t DialogDuplexMode = 0;

    // Shown for the report with no duplex chosen; on OK duplexMode is the one chosen.
    bool Execute(TrptReport& report, std::int32_t& duplexMode) override;

    gui::TGroupBox* Label12 = nullptr;
    gui::TLabel* NameL = nullptr;
    gui::TComboBox* PrintersCB = nullptr;
    gui::TLabel* WhereL = nullptr;
    gui::TLabel* WhereL1 = nullptr;
    gui::TButton* PropButton = nullptr;
    gui::TCheckBox* FileCB = nullptr;
    gui::TGroupBox* Label1 = nullptr;
    gui::TRadioButton* AllRB = nullptr;
    gui::TRadioButton* CurPageRB = nullptr;
    gui::TRadioButton* PageNumbersRB = nullptr;
    gui::TEdit* PageNumbersE = nullptr;
    gui::TLabel* DescrL = nullptr;
    gui::TGroupBox* Label2 = nullptr;
    gui::TLabel* CopiesL = nullptr;
    gui::TEdit* CopiesE = nullptr;
    gui::TUpDown* UpDown1 = nullptr;
    gui::TCheckBox* CollateCB = nullptr;
    gui::TPaintBox* CopiesPB = nullptr;
    gui::TImage* CollateImg = nullptr;
    gui::TImage* NonCollateImg = nullptr;
    gui::TGroupBox* ScaleGB = nullptr;
    gui::TComboBox* PrintModeCB = nullptr;
    gui::TLabel* PagSizeL = nullptr;
    gui::TComboBox* PagPageSizeCB = nullptr;
    gui::TGroupBox* OtherGB = nullptr;
    gui::TLabel* PrintL = nullptr;
    gui::TComboBox* PrintPagesCB = nullptr;
    gui::TLabel* OrderL = nullptr;
    gui::TComboBox* OrderCB = nullptr;
    gui::TLabel* DuplexL = nullptr;
    gui::TComboBox* DuplexCB = nullptr;
    gui::TButton* OkB = nullptr;
    gui::TButton* CancelB = nullptr;
    gui::TSaveDialog* FileDlg = nullptr;
    gui::TImageList* PrintModeIL = nullptr;

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void FormHide(classes::TObject* sender);
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void PrintersCBClick(classes::TObject* sender);
    void PrintersCBDrawItem(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void PrintModeCBClick(classes::TObject* sender);
    void PrintModeCBDrawItem(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void CopiesPBPaint(classes::TObject* sender);
    void CopiesLClick(classes::TObject* sender);
    void CollateCBClick(classes::TObject* sender);
    void CopiesEKeyPress(classes::TObject* sender, char& key);
    void PageNumbersEEnter(classes::TObject* sender);
    void PageNumbersRBClick(classes::TObject* sender);
    void PropButtonClick(classes::TObject* sender);
    void OkBClick(classes::TObject* sender);

protected:
    void BindComponents() override;

private:
    // The paper's place in the sheet list: after "Default", without the printer's custom entry.
    int SheetIndexOfPaper(std::int32_t code) const;
    // The first field that holds what cannot be printed gets the focus and the user is told; false then.
    bool FieldsValid();
    void WriteOptions();

    int previousPrinterIndex_ = -1;
};

}  // namespace report
