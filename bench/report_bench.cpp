// Speed of report templates: a report of N objects shaped like text objects (position and size, a font
// of their own, a frame, two lines of text, a colour, three Booleans, two enumerations, a 40-character
// text and a reference: about 25 attributes each) on 50 pages, for N = 10,000 and 20,000. Printed for
// each: the file size, and the best of five wall times of loading and saving the XML document alone,
// loading the template (objects made, references set) and saving it, and of "xmllint --noout" on the
// saved file as a process, measured in the same run; then the ratios to xmllint and the growth from
// 10,000 to 20,000 objects. The targets: template load and save at most xmllint's time, the document
// load at most half of it, and each time at most 2.2 times as long for twice the objects.

#include "bench/ReportBench.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptView.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/support/RunTool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// MakeReport starts a page every objects / Pages texts, so an object count must be a multiple of
// 50: 10,000 gives 200 texts a page. A count below 50 would make that quotient zero and divide by
// it.
constexpr int Pages = 50;
// Shared by Best and by the template load's own loop in Measure, so that each figure is the least
// of equally many runs.
constexpr int ReportRuns = 5;

enum THAlign { haLeft, haRight, haCenter, haBlock };
enum TVAlign { vaTop, vaBottom, vaCenter };

// The names stand in the order of the enumerators of THAlign; a change to one list needs the same
// change in the other. The static is made on the first call and lives to the program's end, so the
// reference stays valid.
const classes::TTypeInfo& HAlignType()
{
    static const classes::TTypeInfo type = classes::EnumType("THAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
    return type;
}

const classes::TTypeInfo& VAlignType()
{
    static const classes::TTypeInfo type = classes::EnumType("TVAlign", {"vaTop", "vaBottom", "vaCenter"});
    return type;
}

// Shaped like a text object of a report.
class TrptBenchText : public report::TrptView {
public:
    using TrptView::TrptView;

    // Built once, on the first call, with the view's class as parent. The defaults declared here
    // equal the initialisers of the fields below (AutoWidth false and 0, WordWrap true and 1), and
    // the two must be changed together. Lines has no setter: its content is changed through the
    // list that the getter returns.
    static const classes::TClassInfo& StaticClass()
    {
        using T = TrptBenchText;
        static const classes::TClassInfo info("TrptBenchText", &report::TrptView::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<T>(c)
                .Property("Left", &T::Left, &T::SetLeft)
                .Property("Top", &T::Top, &T::SetTop)
                .Property("Width", &T::Width, &T::SetWidth)
                .Property("Height", &T::Height, &T::SetHeight)
                .Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored)
                .Property("ParentFont", &T::ParentFont, &T::SetParentFont).Default(1)
                .Property("Frame", &T::Frame, &T::SetFrame)
                .Property("Lines", &T::Lines)
                .Property("Color", gui::ColorType(), &T::Color)
                .Property("AutoWidth", &T::AutoWidth).Default(0)
                .Property("WordWrap", &T::WordWrap).Default(1)
                .Property("Clipped", &T::Clipped).Default(1)
                .Property("HAlign", HAlignType(), &T::HAlign).Default(haLeft)
                .Property("VAlign", VAlignType(), &T::VAlign).Default(vaTop)
                .Property("Caption", &T::Caption)
                .Property("Link", &T::Link, &T::SetLink);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Nothing is painted in this benchmark, which only loads and saves.
    void Draw(gui::TCanvas*, double, double, double, double) override {}

    report::TrptFrame* Frame() const { return frame_.get(); }
    // The text keeps its own frame object and takes over the argument's settings; the argument
    // stays the caller's.
    void SetFrame(report::TrptFrame* frame) { frame_->Assign(frame); }
    rtl::TStringList* Lines() const { return lines_.get(); }
    report::TrptComponent* Link() const { return link_; }
    void SetLink(report::TrptComponent* link) { link_ = link; }

    gui::TColor Color = gui::clNone;
    bool AutoWidth = false;
    bool WordWrap = true;
    bool Clipped = true;
    THAlign HAlign = haLeft;
    TVAlign VAlign = vaTop;
    std::string Caption;

private:
    // Made by initialisers because the inherited constructors have no body here in which to do it.
    // Neither pointer is reset later, so Frame() and Lines() do not return null.
    std::unique_ptr<report::TrptFrame> frame_ = std::make_unique<report::TrptFrame>();
    std::unique_ptr<rtl::TStringList> lines_ = std::make_unique<rtl::TStringList>();
    // Not owned: MakeReport points it at the page the text stands on.
    report::TrptComponent* link_ = nullptr;
};

// A page that declares its Width and Height as properties, beside what the report's own page class
// declares.
class TrptBenchPage : public report::TrptPage {
public:
    using TrptPage::TrptPage;

    static const classes::TClassInfo& StaticClass()
    {
        using P = TrptBenchPage;
        static const classes::TClassInfo info("TrptBenchPage", &report::TrptPage::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<P>(c)
                .Property("Width", &P::Width, &P::SetWidth)
                .Property("Height", &P::Height, &P::SetHeight);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Builds the data page, then the pages with their texts. Each object is handed its parent in the
// constructor and is not deleted here; the caller holds only the report.
std::unique_ptr<report::TrptReport> MakeReport(int objects)
{
    auto made = std::make_unique<report::TrptReport>(nullptr);
    auto* data = new report::TrptDataPage(made.get());
    data->SetName("Data");
    TrptBenchPage* page = nullptr;
    for (int i = 0; i < objects; ++i) {
        // True at i = 0, so page is set before the first text needs it. With 10,000 objects it is
        // true again at 200, 400 and so on to 9,800, which makes 50 pages.
        if (i % (objects / Pages) == 0) {
            page = new TrptBenchPage(made.get());
            page->SetName("Page" + std::to_string(i / (objects / Pages) + 1));
            page->SetBounds(0, 0, 794, 1123);
        }
        auto* text = new TrptBenchText(page);
        text->SetName("Text" + std::to_string(i + 1));
        // Seven columns and fifty rows: object 8 gets left 37.8 + 1 * 90.5 = 128.3 and top 18.9 *
        // 8 = 151.2. The last column ends at 671.3 and the last row at 945, inside the page's 794
        // by 1123.
        text->SetBounds(37.8 + i % 7 * 90.5, 18.9 * (i % 50), 90.5, 18.9);
        text->Font()->SetName("Tahoma");
        text->Font()->SetSize(9);
        text->Frame()->Typ = 15;
        text->Frame()->SetWidth(0.5);
        text->Lines()->SetText("Energy saved per year\r\n" + std::to_string(i * 37) + " kWh");
        text->Color = gui::clWhite;
        // These five values all differ from the defaults declared in StaticClass.
        text->AutoWidth = true;
        text->WordWrap = false;
        text->Clipped = false;
        text->HAlign = haRight;
        text->VAlign = vaCenter;
        // Adding 100000 keeps the number at six digits, so the captions are equally long at both
        // object counts.
        text->Caption = "Variable frequency drive, " + std::to_string(100000 + i) + " kWh saved";
        text->SetLink(page);
    }
    return made;
}

// The least time is taken, not the mean, because other work on the machine can only lengthen a
// run.
double Best(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < ReportRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The time includes starting the process. A failure ends the benchmark, since the ratios would
// have no reference.
void Xmllint(const std::string& file)
{
    if (testsupport::RunTool({"xmllint", "--noout", file}).exitCode != 0) {
        std::fprintf(stderr, "xmllint could not be run or refused %s\n", file.c_str());
        std::exit(1);
    }
}

// Times are in seconds, which main turns into milliseconds; size is in bytes.
struct ReportFigures {
    std::size_t size = 0;
    double documentLoad = 0, documentSave = 0, templateLoad = 0, templateSave = 0, xmllint = 0;
};

ReportFigures Measure(int objects, const std::string& folder)
{
    ReportFigures figures;
    std::unique_ptr<report::TrptReport> source = MakeReport(objects);
    rtl::TStringStream saved;
    source->SaveToStream(saved);
    const std::string text = saved.DataString();
    figures.size = text.size();
    const std::string file = folder + "/report-" + std::to_string(objects) + ".xml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // xmllint reads it.
    std::ofstream(file, std::ios::binary) << text;

    // Used by both measurements: the saves write what the last load left in it, so the load must
    // come first.
    report::TrptXMLDocument document;
    figures.documentLoad = Best([&] {
        rtl::TStringStream in(text);
        document.LoadFromStream(in);
    });
    figures.documentSave = Best([&] {
        rtl::TMemoryStream out;
        document.SaveToStream(out);
    });
    // The report is made and freed outside the time: only the load counts.
    std::unique_ptr<report::TrptReport> loaded;
    figures.templateLoad = 1e9;
    for (int i = 0; i < ReportRuns; ++i) {
        // Frees the previous report before the next is made; the assignment alone would have both
        // in memory for a moment.
        loaded.reset();
        loaded = std::make_unique<report::TrptReport>(nullptr);
        rtl::TStringStream in(text);
        const auto start = std::chrono::steady_clock::now();
        loaded->LoadFromStream(in);
        figures.templateLoad =
            std::min(figures.templateLoad, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Checks the report of the last run: for 10,000 objects it must hold 10,051, which are the
    // texts, 50 pages and the data page.
    if (loaded->Errors().Count() > 0 || int(loaded->AllObjects().size()) != objects + Pages + 1) {
        std::fprintf(stderr, "the template did not read back: %s\n", loaded->Errors().Text().c_str());
        std::exit(1);
    }
    // Saves the report that was read back, after the check above has found it complete.
    figures.templateSave = Best([&] {
        rtl::TMemoryStream out;
        loaded->SaveToStream(out);
    });
    figures.xmllint = Best([&] { Xmllint(file); });
    return figures;
}

}  // namespace

int main()
{
    bench::StartReportLibraries();
    // Must come before Measure, whose template loads make objects of these two classes.
    classes::RegisterClasses({&TrptBenchText::StaticClass(), &TrptBenchPage::StaticClass()});
    const std::string folder = std::filesystem::temp_directory_path().string() + "/report_bench";
    std::filesystem::create_directories(folder);

    const int counts[] = {10000, 20000};
    ReportFigures figures[2];
    for (int i = 0; i < 2; ++i) {
        figures[i] = Measure(counts[i], folder);
        const ReportFigures& f = figures[i];
        std::printf("%d objects on %d pages: file %zu bytes\n", counts[i], Pages, f.size);
        std::printf("  document load    %8.1f ms   ratio to xmllint %.2f (target 0.50 or less)\n",
                    f.documentLoad * 1000, f.documentLoad / f.xmllint);
        std::printf("  document save    %8.1f ms   ratio to xmllint %.2f\n", f.documentSave * 1000,
                    f.documentSave / f.xmllint);
        std::printf("  template load    %8.1f ms   ratio to xmllint %.2f (target 1.00 or less)\n",
                    f.templateLoad * 1000, f.templateLoad / f.xmllint);
        std::printf("  template save    %8.1f ms   ratio to xmllint %.2f (target 1.00 or less)\n",
                    f.templateSave * 1000, f.templateSave / f.xmllint);
        std::printf("  xmllint --noout  %8.1f ms   (reference)\n", f.xmllint * 1000);
    }
    std::printf("from %d to %d objects (target 2.20 or less):\n", counts[0], counts[1]);
    // Time for 20,000 objects over time for 10,000: work linear in the count gives about 2.0, so
    // the target leaves a tenth for noise.
    std::printf("  document load %.2f, document save %.2f, template load %.2f, template save %.2f, xmllint %.2f\n",
                figures[1].documentLoad / figures[0].documentLoad, figures[1].documentSave / figures[0].documentSave,
                figures[1].templateLoad / figures[0].templateLoad, figures[1].templateSave / figures[0].templateSave,
                figures[1].xmllint / figures[0].xmllint);
    std::filesystem::remove_all(folder);
    // The reports were freed when each Measure returned, so none is left when the libraries end.
    bench::EndReportLibraries();
    return 0;
}
