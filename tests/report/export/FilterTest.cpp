/*
 * Runs TrptPDFExport through the calls an export run makes and checks the files, settings, errors,
 * dialogs and launched programs that result. Run is the common path: BeginExport, the pages with
 * their memos, then EndExport, with an optional hook while the document is still open. One filter
 * and one report serve a whole test, so a setting made for one export stays in force for the next
 * unless the test changes it. Fakes stand in for the prepared pages, and the output goes mostly to
 * a scratch folder.
 */
#include "report/export/rptExportPDF.h"

#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"
#include "platform/services/Launcher.h"
#include "report/model/rptBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/report/export/PdfChecks.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFExport;

// A report whose prepared pages number pageCount, exported through the driver's calls: BeginExport, for
// every page BeginPage, its objects, EndPage, then EndExport.
class PdfFilterTest : public export_test::ExportTest {
protected:
    // The filter keeps a pointer to report_, which is declared before it and so is destroyed after
    // it.
    PdfFilterTest() : report_(nullptr), filter_(nullptr)
    {
        filter_.Report = &report_;
        filter_.SetShowDialog(false);
    }

    // Sets the page count the report claims, apart from the number of pages Run really passes. The
    // filter needs it in BeginExport, before it has seen any page.
    void SetPageCount(int count) { fakes_.pages->pageCount = count; }

    // The memos of each page; false when BeginExport refused.
    bool Run(const std::vector<std::vector<std::u16string>>& pages, bool printable = true,
             const std::function<void()>& beforeEnd = {})
    {
        // A refusal ends the run here: no page is passed and EndExport is not called.
        if (!filter_.BeginExport())
            return false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The page, its band and its memos are locals that vanish after EndPage, so the filter
            // must have taken what it needs from them by then.
            report::TrptReportPage page(nullptr);
            filter_.BeginPage(&page, int(i));
            report::TrptBand band(nullptr);
            filter_.ExportObject(&band);
            // Memos are 20 high and start 30 apart, at 20, 50 and so on, so they don't overlap and
            // each text comes out on its own line.
            double top = 20;
            for (const std::u16string& text : pages[i]) {
                report::TrptMemoView memo(nullptr);
                memo.SetBounds(40, top, 400, 20);
                memo.SetText(text);
                memo.SetPrintable(printable);
                filter_.ExportObject(&memo);
                top += 30;
            }
            filter_.EndPage(&page, int(i));
        }
        // The hook runs after the last page but before EndExport, the last moment at which
        // Document() can still be looked at.
        if (beforeEnd)
            beforeEnd();
        filter_.EndExport();
        // True means only that the export began. A failure while writing shows in the report's
        // errors, in a dialog or as an exception, depending on the silent mode.
        return true;
    }

    std::string Text(const std::string& path) { return export_test::ToolOutput({"pdftotext", path, "-"}); }

    report_test::Fakes fakes_;
    report::TrptReport report_;
    TrptPDFExport filter_;
    testsupport::ScratchFolder scratch_;
};

TEST_F(PdfFilterTest, DefaultsAndTexts)
{
    EXPECT_EQ(filter_.GetFilterDescription(), "PDF file");
    EXPECT_EQ(filter_.FileFilter, "Adobe PDF file (*.pdf)|*.pdf");
    EXPECT_EQ(filter_.FileExtension, ".pdf");
    EXPECT_TRUE(filter_.Compressed);
    EXPECT_TRUE(filter_.HTMLTags);
    EXPECT_FALSE(filter_.EmbeddedFonts || filter_.OpenAfterExport || filter_.PrintOptimized || filter_.Outline
                 || filter_.Background);
    EXPECT_EQ(filter_.Author, u"RoreZoveda");
    EXPECT_EQ(filter_.Subject, u"RoreZoveda PDF export");
    // All permissions are granted by default, and without a password these flags alone do not
    // encrypt the document.
    EXPECT_EQ(filter_.ProtectionFlags, exporting::kAllPDFPermissions);
}

TEST_F(PdfFilterTest, PagesAndPrintableViewsReachTheFile)
{
    struct Case {
        const char* name;
        bool printable;
        bool exportNotPrintable;
        const char* text;
    };
    // Memos that are not printable leave two empty pages, hence the two form feeds, unless the
    // filter is told to export them too.
    const Case cases[] = {
        {"printable", true, false, "Fan 1\nFan 2\n\n\fPump\n\n\f"},
        {"not printable", false, false, "\f\f"},
        {"not printable, all exported", false, true, "Fan 1\nFan 2\n\n\fPump\n\n\f"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch_.Path(std::string(c.name) + ".pdf");
        filter_.SetFileName(path);
        filter_.SetExportNotPrintable(c.exportNotPrintable);
        ASSERT_TRUE(Run({{u"Fan 1", u"Fan 2"}, {u"Pump"}}, c.printable)) << c.name;
        // The filter lets go of its document in EndExport, so none is left between runs.
        EXPECT_EQ(filter_.Document(), nullptr);
        export_test::ExpectQpdfClean(path);
        EXPECT_EQ(Text(path), c.text) << c.name;
    }
    // Nothing but the documents is left in the folder.
    EXPECT_EQ(scratch_.EntryCount(), 3u);
}

TEST_F(PdfFilterTest, ContentGoesToATemporaryFileAbove200Pages)
{
    // Puts the cache file in the scratch folder, where its place and its removal can be checked.
    report_.EngineOptions()->TempDir = scratch_.Folder();
    struct Case {
        int pages;
        bool cached;
    };
    // The two counts sit on either side of the limit: 200 pages stay in memory and 201 go through
    // a temporary file.
    for (const Case c : {Case{200, false}, Case{201, true}}) {
        SetPageCount(c.pages);
        filter_.SetFileName(scratch_.Path("cache.pdf"));
        std::string cacheName;
        std::vector<std::vector<std::u16string>> pages(std::size_t(c.pages), std::vector<std::u16string>{u"x"});
        // Only the last page has its own text, so finding it there shows that the content came
        // back from the cache in its place.
        pages.back() = {u"last page"};
        ASSERT_TRUE(Run(pages, true, [&] {
            // The name must be read here, since Document() is null once EndExport is done.
            cacheName = filter_.Document()->CacheFileName();
            if (!cacheName.empty()) {
                EXPECT_TRUE(rtl::FileExists(cacheName));
                EXPECT_EQ(rtl::ExtractFilePath(cacheName), scratch_.Folder());
            }
        }));
        EXPECT_EQ(!cacheName.empty(), c.cached) << c.pages;
        if (c.cached) {
            // The cache file must be gone when the export ends, though the filter itself lives on.
            EXPECT_FALSE(rtl::FileExists(cacheName));
        }
        export_test::ExpectQpdfClean(scratch_.Path("cache.pdf"));
        const std::string info = export_test::ToolOutput({"pdfinfo", scratch_.Path("cache.pdf")});
        EXPECT_EQ(export_test::InfoField(info, "Pages"), std::to_string(c.pages));
        const std::string last = export_test::ToolOutput({"pdftotext", "-f", std::to_string(c.pages), "-l",
                                                          std::to_string(c.pages), scratch_.Path("cache.pdf"), "-"});
        EXPECT_EQ(last, "last page\n\n\f");
    }
}

TEST_F(PdfFilterTest, TargetsAndTheirNames)
{
    // Without a file name or a stream nothing is exported and nothing is said.
    EXPECT_FALSE(Run({{u"x"}}));
    EXPECT_EQ(filter_.Document(), nullptr);

    // A bare name goes into the default folder.
    filter_.SetDefaultPath(scratch_.Folder());
    filter_.SetFileName("bare.pdf");
    ASSERT_TRUE(Run({{u"bare"}}));
    // The filter's own name is changed to the full path, not just the place it writes to.
    EXPECT_EQ(filter_.FileName(), scratch_.Path("bare.pdf"));
    EXPECT_EQ(Text(scratch_.Path("bare.pdf")), "bare\n\n\f");

    // An output stream takes the document; no dialog, no file, nothing opened.
    win::RecordingLauncher launcher;
    // Takes the place of the desktop's opener to the end of the test, so nothing is really
    // launched and the calls can be counted.
    win::ScopedLauncher useLauncher(launcher);
    rtl::TStringStream stream;
    filter_.OutputStream = &stream;
    filter_.SetShowDialog(true);
    filter_.OpenAfterExport = true;
    // The dialog is switched on, yet with a stream set the call answers 1 at once.
    EXPECT_EQ(filter_.ShowSettingsDialog(), 1);
    ASSERT_TRUE(Run({{u"streamed"}}));
    EXPECT_EQ(stream.DataString().compare(0, 8, "%PDF-1.5"), 0);
    export_test::ExpectConsistentXref(stream.DataString());
    EXPECT_TRUE(launcher.Calls().empty());

    // With a file the desktop's opener shows it.
    filter_.OutputStream = nullptr;
    // OpenAfterExport is still true from the stream export. Exactly one recorded call therefore
    // shows that this file was opened and that the stream before it was not.
    filter_.SetFileName(scratch_.Path("opened.pdf"));
    ASSERT_TRUE(Run({{u"opened"}}));
    ASSERT_EQ(launcher.Calls().size(), 1u);
    EXPECT_EQ(launcher.Calls()[0].argv.back(), rtl::OsFileName(scratch_.Path("opened.pdf")));
}

TEST_F(PdfFilterTest, UnattendedFilterNamesItsFileInTheTemporaryFolder)
{
    filter_.Unattended = true;
    // The folder and extension of the report's name are dropped: /somewhere/energy.fr3 becomes
    // energy.pdf in the temporary folder.
    report_.FileName = "/somewhere/energy.fr3";
    ASSERT_TRUE(Run({{u"mailed"}}));
    EXPECT_EQ(filter_.FileName(), report::rptGetTempPath() + "energy.pdf");
    EXPECT_EQ(Text(filter_.FileName()), "mailed\n\n\f");
    // The file lies outside the scratch folder, so the test deletes it itself.
    rtl::DeleteFile(filter_.FileName());

    // Without a report name there is no fixed file name to expect, so just the folder, the
    // extension and the file's existence are checked.
    report_.FileName.clear();
    ASSERT_TRUE(Run({{u"mailed"}}));
    EXPECT_EQ(rtl::ExtractFilePath(filter_.FileName()), report::rptGetTempPath());
    EXPECT_TRUE(rtl::SameFileExt(filter_.FileName(), ".pdf"));
    EXPECT_TRUE(rtl::FileExists(filter_.FileName()));
    rtl::DeleteFile(filter_.FileName());
}

TEST_F(PdfFilterTest, PasswordsDecideProtection)
{
    struct Case {
        std::string owner, user;
        exporting::TrptPDFEncBits flags;
        bool encrypted;
    };
    // Either password is enough to encrypt the document, whatever the flags; flags without a
    // password are not.
    const Case cases[] = {
        {"", "", 0, false},
        {"", "", exporting::kAllPDFPermissions, false},
        {"o", "", 0, true},
        {"", "u", exporting::kAllPDFPermissions, true},
    };
    for (const Case& c : cases) {
        filter_.OwnerPassword = c.owner;
        filter_.UserPassword = c.user;
        filter_.ProtectionFlags = c.flags;
        filter_.SetFileName(scratch_.Path("p.pdf"));
        ASSERT_TRUE(Run({{u"x"}}));
        const std::string pdf = scratch_.ReadFile("p.pdf");
        EXPECT_EQ(pdf.find("/Encrypt <<") != std::string::npos, c.encrypted) << c.owner << "/" << c.user;
    }
}

TEST_F(PdfFilterTest, FailedWriteKeepsTheOlderFileAndIsReported)
{
    // The older document shows whether a failed export touched its target before it was sure of
    // the new content.
    scratch_.WriteFile("report.pdf", "older document");
    const std::string target = scratch_.Path("report.pdf");
    struct Case {
        report::TrptSilentMode mode;
        const char* name;
    };
    // The silent mode decides where the same error goes: into the report's error list, into a
    // message box, or on to the caller as an exception.
    const Case cases[] = {{report::simSilent, "silent"}, {report::simMessageBoxes, "message box"},
                          {report::simReThrow, "raised"}};
    for (const Case& c : cases) {
        // New dialogs and a new launcher for each case start their counts at zero; the report's
        // error list is shared, so it is cleared below.
        win::ScriptedDialogs dialogs;
        win::ScopedDialogService useDialogs(dialogs);
        win::RecordingLauncher launcher;
        win::ScopedLauncher useLauncher(launcher);
        report_.Errors().Clear();
        report_.EngineOptions()->NewSilentMode = c.mode;
        filter_.SetFileName(target);
        filter_.OpenAfterExport = true;
        testsupport::ReadOnlyFolder readOnly(scratch_.Folder());
        // Where the folder stays writable the export would succeed, so there would be no failure
        // to check.
        if (!readOnly.Made())
            GTEST_SKIP() << "no read-only folder can be made here";
        std::string raised;
        // The exception is caught in every mode, so that the checks below still run, but its text
        // is compared only for simReThrow.
        try {
            Run({{u"new"}});
        } catch (const rtl::Exception& e) {
            raised = e.Message();
        }
        const std::string expected = "Cannot create file \"" + target + "\".";
        switch (c.mode) {
        case report::simSilent:
            ASSERT_EQ(report_.Errors().Count(), 1) << c.name;
            // rfind from position 0 finding a match at 0 means "starts with". The rest of the
            // message is left open, and is printed if the check fails.
            EXPECT_EQ(report_.Errors().Strings(0).rfind(expected, 0), 0u) << report_.Errors().Strings(0);
            break;
        case report::simMessageBoxes:
            ASSERT_EQ(dialogs.Asked().size(), 1u) << c.name;
            EXPECT_EQ(dialogs.Asked()[0].text.rfind(expected, 0), 0u) << dialogs.Asked()[0].text;
            break;
        case report::simReThrow: EXPECT_EQ(raised.rfind(expected, 0), 0u) << raised; break;
        }
        // OpenAfterExport is on, but a failed export must not open the older file as if it were
        // the new one.
        EXPECT_TRUE(launcher.Calls().empty()) << c.name;
        EXPECT_EQ(filter_.Document(), nullptr);
        EXPECT_EQ(scratch_.ReadFile("report.pdf"), "older document") << c.name;
        // A count of one shows that no partial or temporary file was left beside the older
        // document.
        EXPECT_EQ(scratch_.EntryCount(), 1u) << c.name;
    }
}

// The document replaces its target as every file the program saves does: a new file has the usual
// permissions, an older one keeps its own, a link is written through and stays a link, and a disk that
// fills half way leaves the older document, no partial file, and a message naming the file.
TEST_F(PdfFilterTest, TheTargetIsReplacedAsEverySavedFileIs)
{
    // The mask is fixed because the expected mode depends on it: 0666 without the bits of 022
    // gives 0644.
    const mode_t savedMask = ::umask(022);
    const auto modeOf = [](const std::string& path) {
        struct stat st {};
        // Keeps the permission bits and drops the file type; a missing file gives 0, which matches
        // none of the expected modes.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    filter_.SetFileName(scratch_.Path("new.pdf"));
    ASSERT_TRUE(Run({{u"new"}}));
    EXPECT_EQ(modeOf(scratch_.Path("new.pdf")), 0644u);

    // 0640 differs from the 0644 a new file gets, so a replacement that lost the older file's mode
    // would be noticed.
    ASSERT_EQ(::chmod(scratch_.Path("new.pdf").c_str(), 0640), 0);
    ASSERT_TRUE(Run({{u"again"}}));
    EXPECT_EQ(modeOf(scratch_.Path("new.pdf")), 0640u);
    EXPECT_EQ(Text(scratch_.Path("new.pdf")), "again\n\n\f");

    // The link's target is relative, so it is resolved in the link's own folder and leads to the
    // new.pdf written above.
    std::filesystem::create_symlink("new.pdf", scratch_.Path("link.pdf"));
    filter_.SetFileName(scratch_.Path("link.pdf"));
    ASSERT_TRUE(Run({{u"through the link"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch_.Path("link.pdf")));
    EXPECT_EQ(Text(scratch_.Path("new.pdf")), "through the link\n\n\f");

    report_.EngineOptions()->NewSilentMode = report::simSilent;
    report_.Errors().Clear();
    const std::string before = scratch_.ReadFile("new.pdf");
    {
        // The new document holds one short text like the older one, so a limit of half the older
        // size stops the write part way. The block lifts the limit before the checks.
        testsupport::FileSizeLimit limit(std::uint64_t(before.size()) / 2);
        Run({{u"too large for the disk"}});
    }
    ASSERT_EQ(report_.Errors().Count(), 1);
    // The message names link.pdf, the name the filter was given, and not the file behind the link.
    EXPECT_EQ(report_.Errors().Strings(0).rfind("Cannot create file \"" + scratch_.Path("link.pdf") + "\". ", 0), 0u)
        << report_.Errors().Strings(0);
    EXPECT_EQ(scratch_.ReadFile("new.pdf"), before);
    // The two entries are new.pdf and its link.
    EXPECT_EQ(scratch_.EntryCount(), 2u);
    ::umask(savedMask);
}

TEST_F(PdfFilterTest, UnwritableTemporaryFolderAndBadPageRanges)
{
    // A temporary folder that takes no file stops the export at its start, with the file error.
    testsupport::ScratchFolder temp;
    report_.EngineOptions()->TempDir = temp.Folder();
    // 201 pages are needed for the filter to use a temporary file at all.
    SetPageCount(201);
    filter_.SetFileName(scratch_.Path("never.pdf"));
    {
        testsupport::ReadOnlyFolder readOnly(temp.Folder());
        if (!readOnly.Made())
            GTEST_SKIP() << "no read-only folder can be made here";
        // BeginExport is called directly because the error must come from it, before any page is
        // passed.
        EXPECT_THROW(filter_.BeginExport(), rtl::Exception);
    }
    EXPECT_EQ(filter_.Document(), nullptr);
    EXPECT_EQ(temp.EntryCount(), 0u);
    EXPECT_EQ(scratch_.EntryCount(), 0u);

    // Page ranges as the report's page lists read them: past the last page runs to it, a word is an error.
    SetPageCount(3);
    // In silent mode the bad range is recorded in the error list, where it can be counted, and
    // nothing is shown or thrown.
    report_.EngineOptions()->NewSilentMode = report::simSilent;
    struct Case {
        const char* range;
        bool written;
    };
    for (const Case c : {Case{"1-99999999", true}, Case{"x", false}}) {
        report_.Errors().Clear();
        filter_.PageNumbers = c.range;
        const std::string name = scratch_.Path(std::string("range ") + c.range + ".pdf");
        filter_.SetFileName(name);
        // Run answers true for the bad range as well; the refusal shows only as one error and no
        // file.
        ASSERT_TRUE(Run({{u"one"}, {u"two"}, {u"three"}}));
        EXPECT_EQ(rtl::FileExists(name), c.written) << c.range;
        EXPECT_EQ(report_.Errors().Count(), c.written ? 0 : 1) << c.range;
    }
    // Only the document of the range "1-99999999" is there; the refused one left nothing behind.
    EXPECT_EQ(scratch_.EntryCount(), 1u);
}

}  // namespace
