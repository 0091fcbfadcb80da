#pragma once
// TrptPreview: the control that shows a report's prepared pages on screen. The pages lie in centred rows
// on a grey workspace at a zoom the user or a zoom mode chooses; an outline tree or a strip of thumbnails
// may show on the left; the current page has a coloured frame. The control runs the page commands
// (print, save, open, export, page settings, find, add and delete pages) on the report's prepared pages,
// follows the report while it prepares, and prepares it again on request.
//
// A command that fails tells the user why and leaves the preview usable: unlocked, and empty after a
// file that could not be read.
//
// The control, its layout, side views and keys are in rptPreview.cpp; the page commands in
// rptPreviewCommands.cpp; following a preparation in rptPreviewPreparation.cpp.

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Method.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptPreviewOptions.h"
#include "report/preview/rptPreviewHost.h"

#include <cstdint>
#include <string>

namespace gui {
class TButton;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSplitter;
class TTreeNode;
class TTreeView;
}  // namespace gui

namespace report {

class TrptCustomExportFilter;
class TrptPreview;
class TrptPreviewWorkspace;

using TrptPageChangedEvent = rtl::Method<void(TrptPreview* sender, int pageNo)>;

class TrptPreview : public gui::TCustomControl, public TrptCustomPreview {
public:
    explicit TrptPreview(classes::TComponent* owner);
    ~TrptPreview() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- what the report calls ---

    // Takes the report's prepared pages and its preview options, lays the pages out and shows the first.
    void InitPreview() override;
    void PreparationStarted() override;
    void PagePrepared(int index) override;
    void PreparationFinished() override;
    // Locked, the workspaces show only their background and take no mouse.
    void LockPreview() override;
    void UnlockPreview() override;
    // Clamped to 1 .. PageCount (0 without pages); the page's top comes into view and OnPageChanged fires.
    void SetPageNo(int pageNo) override;
    void ScrollToPage(int pageNo, int top) override;
    void ShowObjectHint(const std::string& hint) override;
    void HideObjectHint() override;
    void Repaint() override;
    // Prepares the report again, keeping the page and the view when the page still exists.
    void RebuildReport() override;

    // --- pages and zoom ---

    int PageNo() const { return pageNo_; }
    int PageCount() const;
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    double Zoom() const { return zoom_; }
    // Kept within 0.25 .. 20; the mode becomes zmDefault.
    void SetZoom(double value);
    TrptZoomMode ZoomMode() const { return zoomMode_; }
    void SetZoomMode(TrptZoomMode value);
    // A wheel step: with the zoom key the zoom moves by 0.1 (not below 0.3), otherwise the view by 20
    // pixels.
    void WheelScroll(int delta, bool horizontal, bool zoomKey);
    // Lays the pages out afresh for the zoom mode and the control's size.
    void UpdatePages();
    // The outline tree mirrors the prepared report's outline.
    void UpdateOutline();

    bool Locked() const { return locked_; }
    bool Running() const { return running_; }
    bool Refreshing() const { return refreshing_; }
    bool FindNextAllowed() const { return findNextAllowed_; }
    // Every how many prepared pages the page status is told while preparing.
    int ProgressInterval() const { return progressInterval_; }

    // --- commands (none while the report prepares) ---

    void PrintPages();
    void SaveWithDialog();
    void SaveToFile(const std::string& fileName);
    void LoadWithDialog();
    void LoadFromFile(const std::string& fileName);
    void ExportPages(TrptCustomExportFilter* filter);
    void PageSetupDialog();
    void FindText();
    void FindNext();
    void AddEmptyPage();
    void DeleteCurrentPage();
    void ClearPreview();
    // No designer is part of this program: these do nothing.
    void EditPage();
    void EditTemplate();
    void CancelPreparation();
    void ShowStatusMessage(const std::string& text);
    void HideStatusMessage();

    // --- published ---

    gui::TColor ActiveFrameColor() const;
    void SetActiveFrameColor(gui::TColor value);
    gui::TColor BackColor() const;
    void SetBackColor(gui::TColor value);
    gui::TColor FrameColor() const;
    void SetFrameColor(gui::TColor value);
    gui::TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(gui::TFormBorderStyle value);
    gui::TColor OutlineColor() const;
    void SetOutlineColor(gui::TColor value);
    bool OutlineVisible() const;
    void SetOutlineVisible(bool value);
    int OutlineWidth() const;
    void SetOutlineWidth(int value);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool value);
    bool ReportHints() const { return UseReportHints; }
    void SetReportHints(bool value) { UseReportHints = value; }
    TrptPageChangedEvent OnPageChanged;

    // --- parts ---

    gui::TTreeView* OutlineTree() const { return outlineTree_; }
    gui::TPopupMenu* OutlinePopup() const { return outlinePopup_; }
    TrptPreviewWorkspace* Workspace() const { return workspace_; }
    TrptPreviewWorkspace* ThumbnailWorkspace() const { return thumbnails_; }
    gui::TSplitter* Splitter() const { return splitter_; }
    gui::TPanel* MessagePanel() const { return messagePanel_; }
    gui::TLabel* MessageLabel() const { return messageLabel_; }
    gui::TButton* CancelButton() const { return cancelButton_; }

    void WndProc(win::TMessage& message) override;

protected:
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void Resize() override;
    void CreateParams(gui::TCreateParams& params) override;
    void ReportDetached() override;

private:
    TrptPreviewHost* Host() const;
    TrptPreviewOptions* Options() const;
    bool HasButton(TrptPreviewButton button) const;
    // The preview unlocked and laid out again after a command, whatever became of it; a failure is shown.
    template <class Command>
    void RunLocked(Command command);
    void ResetSearch();
    // Searches on from where the last search ended; says so when nothing more is found.
    void Search();
    // The width a workspace lays its pages out in: its own less a vertical scroll bar and the margins.
    static int ArrangeWidth(const TrptPreviewWorkspace& workspace);
    // The zoom the mode gives for the current page of w x h.
    void ApplyZoomMode(double w, double h);
    void FillPageLists();
    void AddOutlineLevel(gui::TTreeNode* parent, int depth);
    // The pane scrolls only up and down: while it is shown with the note of a report without outline
    // entries, it is wide enough for the note to show whole.
    void FitOutlineNote();
    void ShowSideViews();
    void PageSelected(classes::TObject* sender, int pageNo);
    // The main workspace's button releases and double clicks are the preview's clicks and double clicks.
    void WorkspaceButtonUp(classes::TObject* sender);
    void WorkspaceDblClick(classes::TObject* sender);
    void OutlineClick(classes::TObject* sender);
    void CollapseAllClick(classes::TObject* sender);
    void ExpandAllClick(classes::TObject* sender);
    void CancelClick(classes::TObject* sender);
    void SplitterMoved(classes::TObject* sender);
    void FirePageChanged();
    // The current page, in the control, both workspaces and the prepared pages: what "Current page"
    // prints or exports is the page shown, also when the application prints from outside the preview.
    void StorePageNo(int pageNo);

    gui::TTreeView* outlineTree_ = nullptr;
    gui::TPopupMenu* outlinePopup_ = nullptr;
    TrptPreviewWorkspace* thumbnails_ = nullptr;
    gui::TSplitter* splitter_ = nullptr;
    TrptPreviewWorkspace* workspace_ = nullptr;
    gui::TPanel* messagePanel_ = nullptr;
    gui::TLabel* messageLabel_ = nullptr;
    gui::TButton* cancelButton_ = nullptr;

    int pageNo_ = 1;
    double zoom_ = 1;
    TrptZoomMode zoomMode_ = zmDefault;
    gui::TFormBorderStyle borderStyle_ = gui::bsSingle;
    bool locked_ = false;
    bool running_ = false;
    bool refreshing_ = false;
    bool findNextAllowed_ = false;
    bool outlineVisible_ = false;
    bool thumbnailVisible_ = false;
    int progressInterval_ = 5;
    // Set while SetPageNo scrolls the workspaces: the page they then find at the top is not chosen.
    bool settingPage_ = false;
    std::uint64_t firstPageTick_ = 0;
};

}  // namespace report
