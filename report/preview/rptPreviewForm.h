#pragma once
// TrptPreviewForm: the window in which a report shows its prepared pages when the application attached
// no preview of its own. A tool bar with the preview's commands, a zoom box and a page number box, a
// status bar with the page status and the report's messages, an export menu built from the registered
// export filters, full-screen mode, and a context menu that copies the tool bar's commands. The window
// cannot close while its report prepares; its close button cancels the preparation instead.
//
// Text in the zoom or page box that is no number changes nothing: the box shows the current value again.

#include "platform/gui/core/Form.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/windows/rptPreviewWindow.h"
#include "report/preview/rptPreview.h"
#include "report/preview/rptPreviewHost.h"

#include <string>

namespace gui {
class TButton;
class TEdit;
class TMenuItem;
class TPopupMenu;
class TStatusBar;
class TToolBar;
class TToolButton;
}  // namespace gui

namespace report {

class TrptComboBox;
class TrptCustomExportFilter;
class TrptTBPanel;

// The zoom a zoom box's text asks for: the first "%" becomes a blank, the blanks go, and the rest is a
// number of per cent with "," or "." as its decimal separator. False (zoom untouched) for empty text
// and text that is no finite number.
bool rptZoomFromText(std::string text, double& zoom);

class TrptPreviewForm : public gui::TForm, public TrptPreviewWindow, public TrptPreviewHost {
public:
    explicit TrptPreviewForm(classes::TComponent* owner);
    ~TrptPreviewForm() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TToolBar* ToolBar = nullptr;
    gui::TToolButton* PrintB = nullptr;
    gui::TToolButton* OpenB = nullptr;
    gui::TToolButton* SaveB = nullptr;
    gui::TToolButton* ExportB = nullptr;
    gui::TToolButton* PdfB = nullptr;
    gui::TToolButton* EmailB = nullptr;
    gui::TToolButton* FindB = nullptr;
    gui::TToolButton* Sep1 = nullptr;
    gui::TToolButton* ZoomPlusB = nullptr;
    TrptTBPanel* Sep3 = nullptr;
    TrptComboBox* ZoomCB = nullptr;
    gui::TToolButton* ZoomMinusB = nullptr;
    gui::TToolButton* FullScreenBtn = nullptr;
    gui::TToolButton* Sep2 = nullptr;
    gui::TToolButton* OutlineB = nullptr;
    gui::TToolButton* ThumbB = nullptr;
    gui::TToolButton* PageSettingsB = nullptr;
    gui::TToolButton* DesignerB = nullptr;
    gui::TToolButton* Sep5 = nullptr;
    gui::TToolButton* FirstB = nullptr;
    gui::TToolButton* PriorB = nullptr;
    TrptTBPanel* Sep4 = nullptr;
    gui::TEdit* PageE = nullptr;
    gui::TToolButton* NextB = nullptr;
    gui::TToolButton* LastB = nullptr;
    TrptTBPanel* frTBPanel1 = nullptr;
    gui::TButton* CancelB = nullptr;
    gui::TStatusBar* StatusBar = nullptr;
    gui::TPopupMenu* ExportPopup = nullptr;
    gui::TPopupMenu* HiddenMenu = nullptr;
    gui::TMenuItem* ShowTemplateMI = nullptr;
    gui::TPopupMenu* RightMenu = nullptr;
    gui::TMenuItem* CollapseMI = nullptr;
    gui::TMenuItem* ExpandMI = nullptr;
    gui::TMenuItem* N1 = nullptr;

    TrptPreview* PreviewControl() const { return previewControl_; }
    bool ReleaseOnClose = false;
    bool FullScreen() const { return fullScreen_; }
    TrptCustomExportFilter* QuickPdfFilter() const { return quickPdfFilter_; }
    TrptCustomExportFilter* QuickMailFilter() const { return quickMailFilter_; }
    // Tool bar and status bar hidden, no border and maximised; again: as before.
    void ToggleFullScreen();

    // --- the report's window ---

    TrptCustomPreview& Preview() override { return *previewControl_; }
    // The preview takes the report; buttons, export menu, caption and context menu follow its options.
    void InitForm() override;
    void SetPositionDesigned() override;
    void AddExStyle(win::DWORD exStyle) override;
    void SetReleaseOnClose() override { ReleaseOnClose = true; }
    void Show() override;
    gui::TModalResult ShowModal() override;
    void Close() override;
    // Panel 1 (second: panel 2, where an empty text is ignored while the panel is empty).
    void SetStatusText(const std::string& text, bool second) override;

    // --- what the preview tells ---

    void UpdateControls() override;
    void UpdateZoomText() override;
    void PreparationChanged(bool preparing) override;
    void SideViewChanged() override;

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);
    void FormCloseQuery(classes::TObject* sender, bool& canClose);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void FormResize(classes::TObject* sender);
    void PrintBClick(classes::TObject* sender);
    void OpenBClick(classes::TObject* sender);
    void SaveBClick(classes::TObject* sender);
    void PdfBClick(classes::TObject* sender);
    void EmailBClick(classes::TObject* sender);
    void FindBClick(classes::TObject* sender);
    void ZoomPlusBClick(classes::TObject* sender);
    void ZoomMinusBClick(classes::TObject* sender);
    void FullScreenBtnClick(classes::TObject* sender);
    void OutlineBClick(classes::TObject* sender);
    void ThumbBClick(classes::TObject* sender);
    void PageSettingsBClick(classes::TObject* sender);
    void DesignerBClick(classes::TObject* sender);
    // The right button opens "Show template" at the Edit button.
    void DesignerBContextPopup(classes::TObject* sender, win::POINT mousePos, bool& handled);
    void ShowTemplateMIClick(classes::TObject* sender);
    void FirstBClick(classes::TObject* sender);
    void PriorBClick(classes::TObject* sender);
    void NextBClick(classes::TObject* sender);
    void LastBClick(classes::TObject* sender);
    void CancelBClick(classes::TObject* sender);
    void ZoomCBSelect(classes::TObject* sender);
    void ZoomCBKeyPress(classes::TObject* sender, char& key);
    void PageEKeyPress(classes::TObject* sender, char& key);
    void CollapseMIClick(classes::TObject* sender);
    void ExpandMIClick(classes::TObject* sender);
    void ExportMenuClick(classes::TObject* sender);

    // The zoom box's text as the zoom box reads it: a zoom mode item, a per-cent figure, or nothing.
    void ApplyZoomText();
    // The page box's number as the page, when it is one.
    void ApplyPageText();

protected:
    void BindComponents() override;
    void DoClose(gui::TCloseAction& action) override;
    void WndProc(win::TMessage& message) override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;

private:
    bool Preparing() const;
    bool HasButton(TrptPreviewButton button) const;
    void ShowButtons();
    void BuildExportMenu();
    void BuildContextMenu();
    void ShowPageStatus(TrptPreview* sender, int pageNo);
    void PreviewDblClick(classes::TObject* sender);
    // Expands or collapses every drill-down group and prepares the report again.
    void SetDrillDown(bool expand);
    bool HasDrillDownGroups() const;

    TrptPreview* previewControl_ = nullptr;
    bool fullScreen_ = false;
    gui::TFormBorderStyle savedBorderStyle_ = gui::bsSizeable;
    gui::TWindowState savedWindowState_ = gui::wsNormal;
    TrptCustomExportFilter* quickPdfFilter_ = nullptr;
    TrptCustomExportFilter* quickMailFilter_ = nullptr;
};

}  // namespace report
