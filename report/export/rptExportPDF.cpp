/*
 * Runs one PDF export: collects the options, feeds prepared pages to a TrptPDFFile and writes the
 * result to a stream or a file. Calls come in a fixed order: ShowSettingsDialog may change the
 * options, BeginExport copies them into a new document, BeginPage and ExportObject fill it, and
 * EndExport writes and frees it. The steps share document_ and page_; page_ points into the
 * document, so both are cleared together. A step that finds no document or page does nothing, so a
 * refused BeginExport needs no cleaning up.
 */
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportPDFDialog.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/Shell.h"
#include "platform/win/WindowPos.h"
#include "report/export/detail/Units.h"
#include "report/export/rptExportCommon.h"
#include "report/export/rptPDFPage.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptView.h"


namespace exporting {

namespace {

// Above this many prepared pages the page content is held in a temporary file.
constexpr int kMemoryPages = 200;


// The set type is made from the element type, so element has to be constructed first; as function
// statics both are built once, on the first call. The names stand in bit order and must keep step
// with the enumerators that ShowSettingsDialog shifts by.
const classes::TTypeInfo& PDFEncBitsType()
{
    static const classes::TTypeInfo element = classes::EnumType("TrptPDFEncBit", {"ePrint", "eModify", "eCopy", "eAnnot"});
    static const classes::TTypeInfo type = classes::SetType("TrptPDFEncBits", element);
    return type;
}

std::string Resource(int id)
{
    return report::rptGetResourceById(id);
}

}  // namespace

// --- the filter ---

TrptPDFExport::TrptPDFExport(classes::TComponent* owner) : TrptCustomExportFilter(owner)
{
    // Without an application object Creator simply stays empty. This is only a starting value,
    // which the property or the dialog can replace.
    if (gui::TApplication* application = gui::Application())
        Creator = rtl::AnsiToWide(application->Name());
    FileFilter = Resource(8707);
    FileExtension = Resource(8708);
}

TrptPDFExport::~TrptPDFExport() = default;

const classes::TClassInfo& TrptPDFExport::StaticClass()
{
    using F = TrptPDFExport;
    static const classes::TClassInfo info(
        "TrptPDFExport", &TrptCustomExportFilter::StaticClass(), [](classes::TClassInfo& c) {
            // Each default repeats the member's initialiser in the class, for example 1 for
            // Compressed, which starts as true. Change both together, or a stored filter and a new
            // one may disagree. The text properties declare no default.
            classes::ClassBuilder<F>(c)
                .Property("Compressed", &F::Compressed).Default(1)
                .Property("EmbeddedFonts", &F::EmbeddedFonts).Default(0)
                .Property("OpenAfterExport", &F::OpenAfterExport).Default(0)
                .Property("PrintOptimized", &F::PrintOptimized).Default(0)
                .Property("Outline", &F::Outline).Default(0)
                .Property("Background", &F::Background).Default(0)
                .Property("HTMLTags", &F::HTMLTags).Default(1)
                .Property("Title", &F::Title)
                .Property("Author", &F::Author)
                .Property("Subject", &F::Subject)
                .Property("Keywords", &F::Keywords)
                .Property("Creator", &F::Creator)
                .Property("Producer", &F::Producer)
                .Property("UserPassword", &F::UserPassword)
                .Property("OwnerPassword", &F::OwnerPassword)
                .Property("ProtectionFlags", PDFEncBitsType(), &F::ProtectionFlags).Default(kAllPDFPermissions)
                .Property("HideToolbar", &F::HideToolbar).Default(0)
                .Property("HideMenubar", &F::HideMenubar).Default(0)
                .Property("HideWindowUI", &F::HideWindowUI).Default(0)
                .Property("FitWindow", &F::FitWindow).Default(0)
                .Property("CenterWindow", &F::CenterWindow).Default(0)
                .Property("PrintScaling", &F::PrintScaling).Default(0);
        });
    return info;
}

std::string TrptPDFExport::GetFilterDescription() const
{
    return report::rptGetResources().Get("PDFexport");
}

int TrptPDFExport::ShowSettingsDialog()
{
    // Comes before the return for a stream, so a stream export gets the report's name as its title
    // too. A title that is already set is kept.
    if (Title.empty() && Report)
        Title = rtl::AnsiToWide(Report->ReportOptions()->Name);
    // With a stream, Outline keeps the value the caller gave it; the lines below, which work it
    // out anew, are not reached.
    if (OutputStream)
        return gui::mrOk;
    // The choice is offered for a report that made outline entries; for one that made none it says so.
    // Without a report nothing tells against an outline.
    report::TrptCustomOutline* entries = Report && Report->PreviewPages() ? Report->PreviewPages()->Outline() : nullptr;
    if (entries)
        entries->LevelRoot();
    const bool hasEntries = !Report || (entries && entries->GetItemCount() > 0);
    // Overwrites whatever Outline held. A report with 3 entries and OutlineVisible off gives
    // false, one with no entries gives false whatever OutlineVisible says, and no report at all
    // gives true.
    Outline = hasEntries && (!Report || Report->PreviewOptions()->OutlineVisible);

    TrptPDFExportDialog dialog(nullptr);
    // The option is cleared as well as the box hidden: the hidden box is still filled from it
    // below and read back after OK, so it has to hold false for nothing to be opened at the end.
    if (Unattended) {
        dialog.OpenCB->SetVisible(false);
        OpenAfterExport = false;
    }
    dialog.ShowFilter(*this);

    dialog.OpenCB->SetChecked(OpenAfterExport);
    dialog.CompressedCB->SetChecked(Compressed);
    dialog.EmbeddedCB->SetChecked(EmbeddedFonts);
    dialog.PrintOptCB->SetChecked(PrintOptimized);
    dialog.OutlineCB->SetChecked(Outline);
    // With no entries Outline is already false, so the disabled box is unchecked and reads back as
    // false.
    dialog.OutlineCB->SetEnabled(hasEntries);
    if (!hasEntries)
        dialog.OutlineCB->SetCaption(Resource(8709));
    dialog.BackgrCB->SetChecked(Background);
    dialog.HideToolbarCB->SetChecked(HideToolbar);
    dialog.HideMenubarCB->SetChecked(HideMenubar);
    dialog.HideWindowUICB->SetChecked(HideWindowUI);
    dialog.FitWindowCB->SetChecked(FitWindow);
    dialog.CenterWindowCB->SetChecked(CenterWindow);
    dialog.PrintScalingCB->SetChecked(PrintScaling);
    dialog.OwnPassE->SetText(OwnerPassword);
    dialog.UserPassE->SetText(UserPassword);
    // The enumerators are bit numbers, not masks, hence the shift. Flags of (1 << ePrint) | (1 <<
    // eCopy) check PrintCB and CopyCB and leave the other two clear.
    dialog.PrintCB->SetChecked(ProtectionFlags & (1 << ePrint));
    dialog.ModCB->SetChecked(ProtectionFlags & (1 << eModify));
    dialog.CopyCB->SetChecked(ProtectionFlags & (1 << eCopy));
    dialog.AnnotCB->SetChecked(ProtectionFlags & (1 << eAnnot));
    // The edits hold ANSI text while the document properties are wide, so the six texts are
    // converted here and back again after OK.
    dialog.TitleE->SetText(rtl::WideToAnsi(Title));
    dialog.AuthorE->SetText(rtl::WideToAnsi(Author));
    dialog.SubjectE->SetText(rtl::WideToAnsi(Subject));
    dialog.KeywordsE->SetText(rtl::WideToAnsi(Keywords));
    dialog.CreatorE->SetText(rtl::WideToAnsi(Creator));
    dialog.ProducerE->SetText(rtl::WideToAnsi(Producer));

    int result = dialog.ShowModal();
    // Leaving any other way keeps the options as they were, apart from Title, Outline and
    // OpenAfterExport, which may have been set above.
    if (result != gui::mrOk)
        return result;
    OwnerPassword = dialog.OwnPassE->Text();
    UserPassword = dialog.UserPassE->Text();
    // Built up from zero, so the four boxes alone decide the value and no earlier bit is carried
    // over.
    ProtectionFlags = TrptPDFEncBits((dialog.PrintCB->Checked() ? 1 << ePrint : 0)
                                     | (dialog.ModCB->Checked() ? 1 << eModify : 0)
                                     | (dialog.CopyCB->Checked() ? 1 << eCopy : 0)
                                     | (dialog.AnnotCB->Checked() ? 1 << eAnnot : 0));
    dialog.ReadPageRange(*this);
    OpenAfterExport = dialog.OpenCB->Checked();
    Compressed = dialog.CompressedCB->Checked();
    EmbeddedFonts = dialog.EmbeddedCB->Checked();
    PrintOptimized = dialog.PrintOptCB->Checked();
    Outline = dialog.OutlineCB->Checked();
    Background = dialog.BackgrCB->Checked();
    HideToolbar = dialog.HideToolbarCB->Checked();
    HideMenubar = dialog.HideMenubarCB->Checked();
    HideWindowUI = dialog.HideWindowUICB->Checked();
    FitWindow = dialog.FitWindowCB->Checked();
    CenterWindow = dialog.CenterWindowCB->Checked();
    PrintScaling = dialog.PrintScalingCB->Checked();
    Title = rtl::AnsiToWide(dialog.TitleE->Text());
    Author = rtl::AnsiToWide(dialog.AuthorE->Text());
    Subject = rtl::AnsiToWide(dialog.SubjectE->Text());
    Keywords = rtl::AnsiToWide(dialog.KeywordsE->Text());
    Creator = rtl::AnsiToWide(dialog.CreatorE->Text());
    Producer = rtl::AnsiToWide(dialog.ProducerE->Text());
    // Asked last, when the options are already copied: cancelling here stops the export, but the
    // filter keeps the new settings.
    if (!dialog.AskFileName(*this))
        result = gui::mrCancel;
    return result;
}

bool TrptPDFExport::BeginExport()
{
    // The unattended name replaces one set earlier, and it must be in place before the test for an
    // empty name.
    if (Unattended)
        SetFileName(UnattendedFileName(Report, ".pdf"));
    if (FileName().empty() && !OutputStream)
        return false;
    PlaceInDefaultPath(*this);
    PrepareDocument();
    return true;
}

// Takes a snapshot of the options, so a property changed after BeginExport no longer reaches the
// document; Title is the exception, as WriteDocument sets it. A missing report is allowed and
// counts as 0 pages with an empty temporary directory.
void TrptPDFExport::PrepareDocument()
{
    report::TrptCustomPreviewPages* pages = Report ? Report->PreviewPages() : nullptr;
    const int pageCount = pages ? pages->GetPageCount() : 0;
    const std::string tempDir = Report ? Report->EngineOptions()->TempDir : std::string();
    // Points into the document that the next line replaces, so it is cleared first.
    page_ = nullptr;
    // Both conditions must hold: with the file cache allowed, 200 pages still stay in memory and
    // 201 go to the temporary file.
    document_ = std::make_unique<TrptPDFFile>(UseFileCache() && pageCount > kMemoryPages, tempDir);
    TrptPDFFile& document = *document_;
    document.Compressed = Compressed;
    document.EmbeddedFonts = EmbeddedFonts;
    document.PrintOptimized = PrintOptimized;
    document.Outline = Outline;
    document.Background = Background;
    document.HTMLTags = HTMLTags;
    document.Author = Author;
    document.Subject = Subject;
    document.Creator = Creator;
    document.Producer = Producer;
    document.Keywords = Keywords;
    document.HideToolbar = HideToolbar;
    document.HideMenubar = HideMenubar;
    document.HideWindowUI = HideWindowUI;
    document.FitWindow = FitWindow;
    document.CenterWindow = CenterWindow;
    document.PrintScaling = PrintScaling;
    document.PageNumbers = PageNumbers;
    // Counts all prepared pages, even when PageNumbers asks for only some of them.
    document.TotalPages = pageCount;
    if (Outline && pages)
        document.OutlineSource = pages->Outline();
    // Either password is enough to turn protection on. The permissions alone do not: with both
    // passwords empty and copying forbidden, Protection is still false.
    document.Protection = !OwnerPassword.empty() || !UserPassword.empty();
    document.OwnerPassword = OwnerPassword;
    document.UserPassword = UserPassword;
    document.SetProtectionFlags(ProtectionFlags);
    document.PrepareDocumentId();
}

// The document owns the page it returns; page_ only marks where ExportObject puts the views that
// follow, until the next page begins.
void TrptPDFExport::BeginPage(report::TrptReportPage* page, int)
{
    if (document_ && page)
        page_ = &document_->AddPage(*page);
}

void TrptPDFExport::ExportObject(report::TrptComponent* obj)
{
    // The cast gives null for a component that is not a view and for a null obj, so both drop out
    // at the test below.
    auto* view = dynamic_cast<report::TrptView*>(obj);
    if (view && page_ && (ExportNotPrintable() || view->Printable()))
        page_->AddObject(*view);
}

void TrptPDFExport::EndExport()
{
    if (!document_)
        return;
    bool written = false;
    try {
        WriteDocument();
        written = true;
    } catch (const std::exception& e) {
        // The state is cleared before the failure is reported, so the filter holds no half-used
        // document however the reporting ends.
        document_.reset();
        page_ = nullptr;
        ReportExportFailure(Report, report::rptExceptionMessage(e));
    }
    document_.reset();
    page_ = nullptr;
    // The written flag is needed because control can come here after a reported failure, when
    // FileName may still name an older file. A stream export has no file to open.
    if (written && OpenAfterExport && !OutputStream)
        win::ShellExecute(nullptr, "open", FileName().c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
}

void TrptPDFExport::WriteDocument()
{
    // Set this late, Title can still be changed while the pages are being exported.
    document_->Title = Title;
    if (OutputStream) {
        // The stream belongs to the caller and is written directly, without the all-or-nothing
        // replacement used for a file: a failure midway can leave part of the document in it.
        document_->WriteTo(*OutputStream);
        return;
    }
    // Replaces the target as every saved file is replaced: whole or not at all, through its links, with
    // the usual permissions.
    rtl::WriteFileAtomically(FileName(), [this](rtl::TStream& stream) { document_->WriteTo(stream); });
}


namespace detail {

void InitializePDFExport()
{
    // The filter and its settings window are registered as a pair, and FinalizePDFExport removes
    // the same two. A class added to one list belongs in the other as well.
    classes::RegisterClasses({&TrptPDFExport::StaticClass(), &TrptPDFExportDialog::StaticClass()});
}

void FinalizePDFExport()
{
    classes::UnRegisterClass(TrptPDFExport::StaticClass());
    classes::UnRegisterClass(TrptPDFExportDialog::StaticClass());
}

}  // namespace detail

}  // namespace exporting
