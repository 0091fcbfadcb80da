// The preview's page commands: print, export, save and open prepared reports, page settings, find, add,
// delete and clear pages; each refused while the report prepares.

#include "report/preview/rptPreview.h"

#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/services/DialogService.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/windows/rptWindows.h"
#include "report/preview/rptPreviewPageSettings.h"
#include "report/preview/rptPreviewWorkspace.h"
#include "report/preview/rptSearchDialog.h"

#include <algorithm>
#include <exception>

namespace report {

// Passes the user's commands on to the report's prepared pages and then brings the view back in
// step with them. Printing, exporting, saving and changing one page go through RunLocked, which
// does not lock: a caller that wants the workspaces blank calls LockPreview first. It unlocks on
// success and on failure alike, and before the error box, so the preview is usable again behind
// the message. Loading and clearing handle the lock themselves because they must also reset page
// number and outline. Page numbers here count from 1, the prepared pages from 0, hence the
// repeated pageNo_ - 1.
template <class Command>
void TrptPreview::RunLocked(Command command)
{
    try {
        command();
    } catch (const std::exception& e) {
        UnlockPreview();
        rptErrorBox(rptExceptionMessage(e));
        return;
    }
    UnlockPreview();
}

void TrptPreview::PrintPages()
{
    if (running_ || !PreviewPages())
        return;
    RunLocked([this] { PreviewPages()->Print(); });
}

void TrptPreview::ExportPages(TrptCustomExportFilter* filter)
{
    if (running_ || !PreviewPages() || !filter)
        return;
    RunLocked([this, filter] { PreviewPages()->Export(filter); });
}

namespace {

std::string PreparedReportFilter()
{
    return rptGetResources().Get("clFP3files") + " (*.fp3)|*.fp3";
}

}  // namespace

void TrptPreview::SaveWithDialog()
{
    if (running_ || !PreviewPages())
        return;
    gui::TSaveDialog dialog(nullptr);
    dialog.SetFilter(PreparedReportFilter());
    // The option names are bit positions, so they are shifted into the set. This one keeps the
    // process's current directory, and with it the meaning of relative file names, unchanged by
    // browsing.
    dialog.SetOptions(dialog.Options() | (1u << gui::ofNoChangeDir));
    if (!dialog.Execute())
        return;
    Repaint();
    // The extension is replaced, not appended: "sales.txt" is saved as "sales.fp3".
    SaveToFile(rtl::ChangeFileExt(dialog.FileName(), ".fp3"));
}

void TrptPreview::SaveToFile(const std::string& fileName)
{
    if (running_ || !PreviewPages())
        return;
    LockPreview();
    ShowStatusMessage(rptGetResources().Get("clSaving"));
    RunLocked([this, &fileName] { PreviewPages()->SaveToFile(fileName); });
}

void TrptPreview::LoadWithDialog()
{
    if (running_ || !PreviewPages())
        return;
    gui::TOpenDialog dialog(nullptr);
    dialog.SetFilter(PreparedReportFilter());
    dialog.SetOptions(dialog.Options() | (1u << gui::ofHideReadOnly) | (1u << gui::ofNoChangeDir));
    if (!dialog.Execute())
        return;
    Repaint();
    LoadFromFile(dialog.FileName());
}

void TrptPreview::LoadFromFile(const std::string& fileName)
{
    if (running_ || !PreviewPages())
        return;
    LockPreview();
    ShowStatusMessage(rptGetResources().Get("clLoading"));
    // RunLocked does not fit here: on failure the half-read pages must go, and page number and
    // outline must follow, before UnlockPreview lays the pages out again.
    try {
        PreviewPages()->LoadFromFile(fileName);
    } catch (const std::exception& e) {
        // What was read of a damaged file is no report: the preview is left empty.
        PreviewPages()->Clear();
        // With no pages left the number is clamped to 0.
        SetPageNo(1);
        UpdateOutline();
        UnlockPreview();
        rptErrorBox(rptExceptionMessage(e));
        return;
    }
    SetPageNo(1);
    UpdateOutline();
    UnlockPreview();
}

void TrptPreview::PageSetupDialog()
{
    if (running_ || !PreviewPages() || PageCount() == 0)
        return;
    // The lease is held to the end of the method, since the dialog and ModifyPage work on the raw
    // pointer taken from it.
    const TrptPageLease page = PreviewPages()->GetPage(pageNo_ - 1);
    if (!page)
        return;
    TrptPageSettingsForm window(nullptr);
    window.SettingsPage = page.get();
    window.SettingsReport = Report();
    if (window.ShowModal() != gui::mrOk)
        return;
    // For all pages the settings go into the report's own pages and the report is prepared again;
    // otherwise the one prepared page is changed and the report stays as it is.
    if (window.ApplyToAllPages()) {
        try {
            for (TrptComponent* object : Report()->Objects()) {
                auto* target = dynamic_cast<TrptReportPage*>(object);
                if (!target)
                    continue;
                target->SetOrientation(page->Orientation());
                target->SetPaperWidth(page->PaperWidth());
                target->SetPaperHeight(page->PaperHeight());
                target->SetPaperSize(page->PaperSize());
                target->SetMargins(page->LeftMargin(), page->TopMargin(), page->RightMargin(), page->BottomMargin());
            }
        } catch (const std::exception& e) {
            rptErrorBox(rptExceptionMessage(e));
            // Leaves before PrepareReport, so the prepared pages on screen stay as they were.
            return;
        }
        Report()->PrepareReport();
        return;
    }
    LockPreview();
    RunLocked([this, &page] { PreviewPages()->ModifyPage(pageNo_ - 1, page.get()); });
}

void TrptPreview::FindText()
{
    if (!PreviewPages())
        return;
    TrptSearchDialog dialog(nullptr);
    if (dialog.ShowModal() == gui::mrOk) {
        TrptSearchState& state = SearchState();
        state.Text = dialog.TextE->Text();
        state.CaseSensitive = dialog.CaseCB->Checked();
        // Forgets the previous hit, so that a new text does not continue from where the old one
        // was found.
        state.Found = false;
        state.LastFoundRecord = -1;
        // The index counts from 0: on page 5 the search starts at 4, or at 0 when it is to start
        // from the top. The max keeps it at 0 when there are no pages and pageNo_ is 0.
        workspace_->SearchPage = dialog.TopCB->Checked() ? 0 : std::max(pageNo_ - 1, 0);
        Search();
    }
    findNextAllowed_ = true;
}

// Resets nothing, so the search goes on from the state the last one left; does nothing until
// FindText has run.
void TrptPreview::FindNext()
{
    if (findNextAllowed_)
        Search();
}

void TrptPreview::Search()
{
    workspace_->SearchPages();
    // A search that finds nothing more would otherwise leave the pages as they were, as if it had not run.
    if (!SearchState().Found)
        win::MessageBox(rtl::Format(rptGetResourceById(306), {SearchState().Text}), rptGetResourceById(300),
                        win::MB_OK | win::MB_ICONINFORMATION);
}

void TrptPreview::AddEmptyPage()
{
    if (running_ || !PreviewPages())
        return;
    PreviewPages()->AddEmptyPage(pageNo_ - 1);
    // The new page must be in the layout before SetPageNo scrolls to it.
    UpdatePages();
    SetPageNo(pageNo_);
}

void TrptPreview::DeleteCurrentPage()
{
    if (running_ || !PreviewPages() || PageCount() == 0)
        return;
    PreviewPages()->DeletePage(pageNo_ - 1);
    if (pageNo_ >= PageCount())
        SetPageNo(pageNo_ - 1);
    UpdatePages();
    // The number can stay while the page behind it changes: after deleting page 2 of 5, page 2 is
    // the former page 3, and listeners must hear of it.
    FirePageChanged();
}

void TrptPreview::ClearPreview()
{
    if (running_ || !PreviewPages())
        return;
    LockPreview();
    PreviewPages()->Clear();
    // The flags are dropped directly instead of through UnlockPreview; the steps below empty and
    // redraw both workspaces themselves.
    locked_ = false;
    workspace_->Locked = false;
    thumbnails_->Locked = false;
    workspace_->ClearPages();
    thumbnails_->ClearPages();
    UpdateOutline();
    SetPageNo(1);
    workspace_->UpdateScrollRanges();
    if (thumbnails_->Visible())
        thumbnails_->UpdateScrollRanges();
    workspace_->Invalidate();
    thumbnails_->Invalidate();
}

void TrptPreview::EditPage()
{
}

void TrptPreview::EditTemplate()
{
}

// Has no running_ check, as it is meant for a preparation under way. It sets a flag on the report
// and returns without waiting for the preparation to end.
void TrptPreview::CancelPreparation()
{
    if (Report())
        Report()->SetTerminated(true);
}

void TrptPreview::CancelClick(classes::TObject*)
{
    CancelPreparation();
}

}  // namespace report
