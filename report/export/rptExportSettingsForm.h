#pragma once
// The part every export filter's settings window shares: the page range (all pages, the current page or a
// page list such as "1,3,5-12"), the save dialog that names the file, and F1 for the window's help. Each
// filter's window derives from it and adds its own settings.

#include "platform/gui/core/Form.h"

namespace gui {
class TEdit;
class TGroupBox;
class TLabel;
class TRadioButton;
class TSaveDialog;
}  // namespace gui

namespace report {
class TrptCustomExportFilter;
}

namespace exporting {

class TrptExportSettingsForm : public gui::TForm {
public:
    explicit TrptExportSettingsForm(classes::TComponent* owner);
    ~TrptExportSettingsForm() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Typing a page list chooses it; only digits, ",", "-" and backspace are taken.
    void PageNumbersEChange(classes::TObject* sender);
    void PageNumbersEKeyPress(classes::TObject* sender, char& key);
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);

    // The filter's page list shown (choosing "Pages:"), the save dialog with the overwrite prompt when the
    // filter asks for it and the file name proposed (the filter's, or the report file's with the format's
    // extension).
    void ShowFilter(const report::TrptCustomExportFilter& filter);
    void ReadPageRange(report::TrptCustomExportFilter& filter) const;
    // After OK: unless the export runs for another component or into a stream, the save dialog opens in the
    // default folder and names the file. False when it was cancelled.
    bool AskFileName(report::TrptCustomExportFilter& filter);

    gui::TGroupBox* GroupPageRange = nullptr;
    gui::TRadioButton* AllRB = nullptr;
    gui::TRadioButton* CurPageRB = nullptr;
    gui::TRadioButton* PageNumbersRB = nullptr;
    gui::TEdit* PageNumbersE = nullptr;
    gui::TLabel* DescrL = nullptr;
    gui::TSaveDialog* SaveDialog1 = nullptr;

protected:
    // From the derived window's BindComponents and FormCreate.
    void BindPageRange();
    void CaptionPageRange();
};

// The settings window a filter's ShowSettingsDialog shows, while it lives; null when none of Dialog's kind
// does. Tests reach the modal window through this.
TrptExportSettingsForm* LiveSettingsForm();
template <class Dialog>
Dialog* LiveSettingsForm()
{
    return dynamic_cast<Dialog*>(LiveSettingsForm());
}

}  // namespace exporting
