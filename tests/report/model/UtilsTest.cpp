/*
 * Checks the report library's helpers for numbers, page lists, bracketed text, hex, checksums,
 * temporary files, rectangles and component paths. Most tests feed a table of inputs to one
 * routine and compare the result, together with what the routine leaves in its list, stream or
 * position argument. The first tests need no report objects, while those in the UtilsWithReports
 * fixture run with the report library in place. Some tests change state that outlives a call, such
 * as the locale's separator, the program folder and the component finders. The folder and the
 * finder are put back explicitly before their test ends.
 */
#include "report/model/rptUtils.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Errors.h"
#include "platform/classes/Fixups.h"
#include "platform/gui/core/DataModule.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TempFiles.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptView.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/DecimalSeparator.h"
#include "tests/support/Lines.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::LinesOf;

using testsupport::DecimalSeparator;

// Runs the same checks under both locale separators. Reading must give the same number either way,
// whereas rptFloatText follows the locale and rptFloatToFixedStr follows its own argument.
TEST(Utils, NumbersReadWithEitherSeparator)
{
    for (char separator : {'.', ','}) {
        DecimalSeparator locale(separator);
        // Blanks are dropped even between digits, so "1 2,5" reads as 12.5. A second separator, as
        // in "1.2.5", raises instead of ending the number early.
        EXPECT_DOUBLE_EQ(report::rptStrToFloat("1 2,5"), 12.5);
        EXPECT_DOUBLE_EQ(report::rptStrToFloat("12.5"), 12.5);
        EXPECT_DOUBLE_EQ(report::rptStrToFloat(" -3 "), -3);
        EXPECT_THROW(report::rptStrToFloat("1.2.5"), rtl::EConvertError);
        EXPECT_THROW(report::rptStrToFloat("abc"), rtl::EConvertError);
        // A whole number gets no decimals and no digit grouping, and a fraction gets two decimals,
        // so 2.5 becomes "2.50" or "2,50" by the locale.
        EXPECT_EQ(report::rptFloatText(3), "3");
        EXPECT_EQ(report::rptFloatText(2.5), std::string("2") + separator + "50");
        EXPECT_EQ(report::rptFloatText(-1234567), "-1234567");
        EXPECT_EQ(report::rptFloatToFixedStr(2.345, 2, '.'), "2.35");
        EXPECT_EQ(report::rptFloatToFixedStr(1234567.5, 1, '.'), "1234567.5");
        EXPECT_EQ(report::rptFloatToFixedStr(-0.125, 3, ','), "-0,125");
    }
}

// Fixed texts with a chosen separator are "%.*f" of the runtime's formatting, whatever the locale's
// separator: halves, carries, signs, zero, numbers too large for fixed notation and those that are no
// numbers.
TEST(Utils, FixedTextsAreThoseOfTheRuntimesFormat)
{
    std::vector<double> values = {0, -0.0, 0.005, 0.015, 2.675, -1.005, 0.0049999, 9.995, -9.995, 99.9999, 0.5, 0.6,
                                  -0.4, 9.5, 99.5, 999.9999, 0.994999, -0.001, 1e-5, 123456.785, 1e14 + 0.125,
                                  999999999999999.9, 1e15, 1e17, 1e20, -3.5e22, 1e-300, 5e-324,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // And values of every magnitude a page holds, of both signs.
    std::uint32_t seed = 7;
    // The generator wraps at 32 bits and starts from a fixed seed, so each run tests the same 300
    // values. The first step gives 1025555898: it is even, hence positive, its upper 24 bits are
    // 4006077 and its remainder by 11 is 4, which makes 400.6077.
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back((seed % 2 ? -1.0 : 1.0) * double(seed >> 8) / std::pow(10.0, double(seed % 11)));
    }
    // The locale's separator and the requested one vary independently, so the mixed pairs show
    // that the argument wins over the locale.
    for (char locale : {'.', ','}) {
        DecimalSeparator settings(locale);
        for (char separator : {'.', ','})
            for (int decimals : {0, 1, 2, 4, 9, 18})
                for (double value : values) {
                    SCOPED_TRACE(std::to_string(value) + " " + std::to_string(decimals) + " " + separator + locale);
                    // A copy is changed here, not the defaults, so the locale's separator stays in
                    // force while rptFloatToFixedStr runs.
                    rtl::FormatSettings expected = rtl::DefaultFormatSettings();
                    expected.DecimalSeparator = separator;
                    EXPECT_EQ(report::rptFloatToFixedStr(value, decimals, separator),
                              rtl::Format("%.*f", {decimals, value}, expected));
                }
    }
    // Two literal results anchor the comparison above, which by itself shows only that two
    // routines agree.
    EXPECT_EQ(report::rptFloatToFixedStr(1.5, 2, ','), "1,50");
    EXPECT_EQ(report::rptFloatToFixedStr(-2.675, 0, '.'), "-3");
}

// Expands lists for a report of 10 pages. Order and duplicates are kept, "01" is rewritten as "1",
// an open range such as "8-" runs to page 10 and a backward range gives nothing. Only ranges are
// limited to the last page: "12-20" yields no page, but a single "15" is passed on.
TEST(Utils, PageListsExpand)
{
    struct Case {
        std::string text;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"1,3,5-7", {"1", "3", "5", "6", "7"}},
        {"8-", {"8", "9", "10"}},
        {"7-5", {}},
        {" 2 , 4 ", {"2", "4"}},
        {"01,3,1", {"1", "3", "1"}},
        {"", {}},
        {"   ", {}},
        // A range that ends beyond the last page ends at it.
        {"1-99999999", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"12-20", {}},
        {"15", {"15"}},
    };
    rtl::TStringList list;
    for (const Case& c : cases) {
        // The stale entry shows that the routine empties the list before filling it, also when the
        // text names no pages.
        list.Add("old");
        report::rptParsePageNumbers(c.text, list, 10);
        EXPECT_EQ(LinesOf(list), c.pages) << c.text;
    }
    // A bad piece raises; the pages before it stay.
    for (const std::string bad : {"1,x,3", "1,2-y", "1,99999999999", "1,,2", "1,-2"}) {
        // An empty piece between commas raises, although a wholly blank text is accepted. "2-y"
        // adds nothing, not even its valid start, and a number too large for an int raises instead
        // of wrapping.
        EXPECT_THROW(report::rptParsePageNumbers(bad, list, 10), rtl::EConvertError) << bad;
        EXPECT_EQ(LinesOf(list), std::vector<std::string>{"1"}) << bad;
    }
}

// Positions count from 1. The position argument goes in as the place to search from and comes back
// on the last character of the closing string: in "[a[b]c]" that is 7. Nested pairs are matched,
// and brackets inside single or double quotes do not count, so the "]" at 5 in the second row is
// passed over.
TEST(Utils, BracketedText)
{
    // start is where the opening string stands; 0 where none is found. after -1: the end is not checked.
    struct Case {
        const char* text;
        const char* open;
        const char* close;
        int from;
        const char* result;
        int after;
        int start;
    };
    const Case cases[] = {
            {"[a[b]c]", "[", "]", 1, "a[b]c", 7, 1},
            {"x [\"]\"] y", "[", "]", 3, "\"]\"", 7, 3},
            {"['a]'b]", "[", "]", 1, "'a]'b", 7, 1},
            {"<%<%v%>%>", "<%", "%>", 2, "", 2, 0},
            {"<%<%v%>%>!", "<%", "%>", 1, "<%v%>", 9, 1},
            {"[open", "[", "]", 1, "ope", -1, 1},
            {"[a]", "[", "]", 9, "", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int position = c.from, start = 0;
        EXPECT_EQ(report::rptBracketedText(c.text, c.open, c.close, position, start), c.result);
        if (c.after >= 0) {
            EXPECT_EQ(position, c.after);
        }
        if (c.start > 0) {
            EXPECT_EQ(start, c.start);
        }
    }

    // The wide variant counts UTF-16 units. The Cyrillic letter is one unit, so the outer closing
    // bracket stands at 6, where a count of UTF-8 bytes would give 7.
    int position = 1, start = 0;
    EXPECT_EQ(report::rptBracketedTextW(u"[\u0436[b]]", u"[", u"]", position, start), u"\u0436[b]");
    EXPECT_EQ(position, 6);
}

TEST(Utils, TextRoutines)
{
    rtl::TStringList list;
    // A separator at the very end adds no empty item, while leading and doubled ones do. Each call
    // replaces the list's contents, and without a separator argument the text is split at
    // semicolons.
    report::rptSplitText("a,", list, ',');
    EXPECT_EQ(LinesOf(list), std::vector<std::string>{"a"});
    report::rptSplitText(",a,,b", list, ',');
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"", "a", "", "b"}));
    report::rptSplitText("", list, ',');
    EXPECT_EQ(list.Count(), 0);
    report::rptSplitText("x;y", list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));

    EXPECT_EQ(report::rptColorToHtmlHex(gui::clRed), "#FF0000");
    // Colours hold red in the lowest byte, so the bytes are turned round for HTML: 0x123456 has
    // red 56, green 34 and blue 12.
    EXPECT_EQ(report::rptColorToHtmlHex(0x123456), "#563412");
    EXPECT_EQ(report::rptReplaceChar("a.b.c", '.', '-'), "a-b-c");
    EXPECT_EQ(report::rptSlashesToBackslashes("a/b\\c/"), "a\\b\\c\\");

    // Bytes above 0x7F are stored as byte 1 followed by the byte less 0x80: 0xE9 becomes 01 69 and
    // 0xFF becomes 01 7F. The text must survive the way there and back.
    const std::string text = "a\xE9z\xFF";
    const std::string encoded = report::rptFormStrEscape(text, true);
    EXPECT_EQ(encoded, std::string("a\x01\x69z\x01\x7F", 6));
    EXPECT_EQ(report::rptFormStrEscape(encoded, false), text);
    // Byte 1 of the text itself is not escaped (stored data has it so), so it reads back as the escape
    // it looks like; one at the very end stays.
    EXPECT_EQ(report::rptFormStrEscape(std::string("\x01z", 2), true), std::string("\x01z", 2));
    // The letter z is 0x7A, and 0x7A + 0x80 = 0xFA.
    EXPECT_EQ(report::rptFormStrEscape(std::string("\x01z", 2), false), "\xFA");
    EXPECT_EQ(report::rptFormStrEscape(std::string("x\x01", 2), false), std::string("x\x01", 2));
}

// Covers the stream helpers, including where they leave the stream and what a failed conversion
// does to its target.
TEST(Utils, HexAndChecksumsOfStreams)
{
    rtl::TStringStream abc("abc");
    // The checksum covers the whole stream wherever it stands, and the position is given back
    // afterwards.
    abc.SetPosition(2);
    EXPECT_EQ(report::StreamCRC32(abc), 0x352441C2u);
    EXPECT_EQ(abc.Position(), 2);
    rtl::TStringStream empty;
    EXPECT_EQ(report::StreamCRC32(empty), 0u);

    rtl::TStringStream bytes(std::string("\x00\x7F\x80\xFF", 4));
    // Each byte gives two upper-case digits, zero bytes included.
    EXPECT_EQ(report::rptStreamToHex(bytes), "007F80FF");

    rtl::TStringStream target("0123456789");
    // The fifth digit has no partner and is dropped. The two bytes 41 42 overwrite the start of
    // the target, and the rest is not cut off.
    report::rptHexToStream("41424", target);
    EXPECT_EQ(target.DataString(), "AB23456789");
    rtl::TStringStream cases;
    report::rptHexToStream("7fFf0aA0", cases);
    EXPECT_EQ(cases.DataString(), std::string("\x7F\xFF\x0A\xA0", 4));
    try {
        // The error names the bad digit and its place counted from 1. The valid pairs before it
        // must not show up in the target.
        report::rptHexToStream("4142G3", target);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_NE(e.Message().find("'G'"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("position 5"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(target.DataString(), "AB23456789");
}

// Temporary names start with "fr", and the file itself is created, not just its name. An empty
// folder argument means the temporary folder.
TEST(Utils, FilesAndTheProgramFolder)
{
    testsupport::ScratchFolder folder;
    const std::string inFolder = report::rptCreateTempFileIn(folder.Folder());
    EXPECT_TRUE(inFolder.starts_with(folder.Folder() + "fr"));
    EXPECT_TRUE(rtl::FileExists(inFolder));
    const std::string inTemp = report::rptCreateTempFile();
    EXPECT_TRUE(inTemp.starts_with(report::rptGetTempPath() + "fr"));
    EXPECT_EQ(report::rptGetTempPath(), rtl::PrivateTempFolder());
    // This file lies in the program's temporary folder, not in the scratch folder, so it is
    // deleted by hand.
    rtl::DeleteFile(inTemp);
    EXPECT_EQ(report::rptCreateTempFileIn("").substr(0, report::rptGetTempPath().size()), report::rptGetTempPath());

    EXPECT_EQ(report::rptGetAppPath(), rtl::ProgramFolder());
    EXPECT_EQ(report::rptProgramFileName(), rtl::ProgramFileName());
    // A closing slash is added to the path, so callers can append a file name directly.
    report::rptSetAppPath(folder.Path("sub"));
    EXPECT_EQ(report::rptGetAppPath(), folder.Path("sub/"));
    // An empty path brings back the real program folder. Without this, later tests in the same
    // process would see the scratch path.
    report::rptSetAppPath("");
    EXPECT_EQ(report::rptGetAppPath(), rtl::ProgramFolder());
}

TEST(Utils, RectangleAreas)
{
    report::TrptRectArea a(0, 0, 10, 10);
    EXPECT_TRUE(a.OverlapsX(report::TrptRectArea(9.9, 50, 20, 60)));
    EXPECT_FALSE(a.OverlapsX(report::TrptRectArea(9.99995, 0, 20, 10)));
    EXPECT_FALSE(a.OverlapsY(report::TrptRectArea(0, 10, 10, 20)));
    EXPECT_TRUE(a.OverlapsY(report::TrptRectArea(0, -5, 10, 0.5)));
    // The shared strip runs from the larger left, 4, to the smaller right, 10. Top and bottom stay
    // 0 because only the horizontal extent is worked out.
    const auto shared = a.IntersectX(report::TrptRectArea(4, 30, 25, 40));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Left, 4);
    EXPECT_EQ(shared->Right, 10);
    EXPECT_EQ(shared->Top, 0);
    EXPECT_EQ(shared->Bottom, 0);
    EXPECT_FALSE(a.IntersectX(report::TrptRectArea(10, 0, 20, 10)));
}

// --- with the report library ---

class UtilsWithReports : public report_test::ReportTest {};

// A system colour is a reference to a palette entry, not red, green and blue bytes, so it has to
// be looked up before it can be written as hex.
TEST_F(UtilsWithReports, SystemColoursAreResolved)
{
    EXPECT_EQ(report::rptColorToHtmlHex(gui::clBtnFace), "#D4D0C8");
}

// The page's own offset is added to the view's: 10 + 5 = 15 and 20 + 6 = 26, then the width 30 and
// height 40 give 45 and 66.
TEST_F(UtilsWithReports, AreaOfAComponentIsItsPlaceOnThePage)
{
    report::TrptReport report(nullptr);
    auto* page = new report::TrptDataPage(&report);
    page->SetBounds(10, 20, 500, 500);
    struct Box : report::TrptView {
        using TrptView::TrptView;
        void Draw(gui::TCanvas*, double, double, double, double) override {}
    };
    auto* box = new Box(page);
    box->SetBounds(5, 6, 30, 40);
    const report::TrptRectArea area(*box);
    EXPECT_EQ(area.Left, 15);
    EXPECT_EQ(area.Top, 26);
    EXPECT_EQ(area.Right, 45);
    EXPECT_EQ(area.Bottom, 66);
}

// Builds owners of each kind and checks both directions: a component to its path, and a path back
// to its component.
TEST_F(UtilsWithReports, ComponentsAreNamedByTheirPaths)
{
    gui::TForm form(nullptr);
    form.SetName("Form1");
    auto* report = new report::TrptReport(&form);
    report->SetName("Report1");
    auto* onForm = new classes::TComponent(&form);
    onForm->SetName("Table1");
    gui::TDataModule module(nullptr);
    module.SetName("Data");
    auto* inModule = new classes::TComponent(&module);
    inModule->SetName("Query");
    auto* frame = new gui::TFrame(&form);
    frame->SetName("Frame1");
    auto* inFrame = new classes::TComponent(frame);
    inFrame->SetName("Edit1");
    gui::TFrame looseFrame(nullptr);
    looseFrame.SetName("Loose");
    auto* inLoose = new classes::TComponent(&looseFrame);
    inLoose->SetName("Edit2");
    classes::TComponent panel(nullptr);  // neither a form, a data module nor a frame
    auto* onPanel = new classes::TComponent(&panel);
    onPanel->SetName("Label");
    classes::TComponent free(nullptr);
    free.SetName("Free");

    EXPECT_EQ(report::rptComponentPath(report, nullptr), "");
    // A component that shares the report's owner needs only its own name. Others are prefixed with
    // their owner's, and one inside a frame gets the whole chain, even when the form is the
    // report's own.
    EXPECT_EQ(report::rptComponentPath(report, onForm), "Table1");
    EXPECT_EQ(report::rptComponentPath(&form, onForm), "Table1");
    EXPECT_EQ(report::rptComponentPath(report, &free), "Free");
    EXPECT_EQ(report::rptComponentPath(report, inModule), "Data.Query");
    EXPECT_EQ(report::rptComponentPath(report, inFrame), "Form1.Frame1.Edit1");
    EXPECT_EQ(report::rptComponentPath(report, inLoose), "Loose.Edit2");
    // An owner that is no form, data module or frame cannot be named in a path, so the result is
    // empty.
    EXPECT_EQ(report::rptComponentPath(report, onPanel), "");

    // Paths with a dot start at a global name, which this finder resolves. It must be registered
    // before the lookups below.
    const int finder = classes::RegisterFindGlobalComponent([&](std::string_view name) -> classes::TComponent* {
        if (name == "Data")
            return &module;
        if (name == "Form1")
            return &form;
        return nullptr;
    });
    EXPECT_EQ(report::FindComponentByPath(report, "Table1"), onForm);
    EXPECT_EQ(report::FindComponentByPath(&form, "Table1"), onForm);
    EXPECT_EQ(report::FindComponentByPath(report, "Nothing"), nullptr);
    EXPECT_EQ(report::FindComponentByPath(nullptr, "Table1"), nullptr);
    EXPECT_EQ(report::FindComponentByPath(report, "Data.Query"), inModule);
    EXPECT_EQ(report::FindComponentByPath(report, "Form1.Frame1.Edit1"), inFrame);
    // A missing last part gives null, but a missing part before it raises, with the full path in
    // the message.
    EXPECT_EQ(report::FindComponentByPath(report, "Data.Missing"), nullptr);
    for (const std::string missing : {"Nowhere.Query", "Form1.NoFrame.Edit1"}) {
        try {
            report::FindComponentByPath(report, missing);
            ADD_FAILURE() << missing;
        } catch (const classes::EClassNotFound& e) {
            EXPECT_EQ(e.Message(), "Missing " + missing);
        }
    }
    // The finder refers to the local form and module, so it must be gone before they are
    // destroyed.
    classes::UnregisterFindGlobalComponent(finder);
}

}  // namespace
