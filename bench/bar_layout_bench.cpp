// Growth of a stored bar layout's start with the number of toolbars: N toolbars of one button each, all
// stored in one row of the top dock, read from an INI file into a fresh window (the toolbars made, docked
// and laid out), then the window freed; beside it the plain reading of the same file, every value of
// every section. Each at N = 300 and 3,000 in processor time, the medians of seven rounds; the growth is
// the time at 3,000 over the time at 300 in a round. Work that grows with N gives about 10; the square of
// N gives 100.
// Target: the layout's growth at most 15.

#include "bars/controls/uxBarDockControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bench/Timing.h"
#include "tests/fuzz/BarsFuzz.h"

#include "platform/gui/core/Form.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TempFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The layout file: every toolbar in row 0 of the dock "Dock", each with a link to the one button.
std::string LayoutText(int n)
{
    std::string text = "[Form1.BarManager.Main]\nVersion=35\nBarCount=" + std::to_string(n) +
                       "\n[Form1.BarManager.Items]\nItemCount=1\nButton=1\n";
    for (int i = 0; i < n; ++i) {
        const std::string bar = "Form1.BarManager.Bar" + std::to_string(i);
        text += "[" + bar + "]\nCaption=Toolbar " + std::to_string(i) +
                "\nDockControl=Dock\nDockingStyle=2\nDockedDockingStyle=2\nDockedLeft=" + std::to_string(i * 40) +
                "\nDockedTop=0\nRow=0\nOneOnRow=0\nVisible=1\nItemLinkCount=1\n[" + bar +
                ".ItemLink0]\nItemName=Button\nVisible=1\n";
    }
    return text;
}

void ReadLayout(const std::string& file)
{
    auto* form = new gui::TForm(nullptr);
    form->SetName("Form1");
    form->SetBounds(0, 0, 800, 600);
    auto* manager = new bars::TuxBarManager(form);
    manager->SetName("BarManager");
    auto* dock = new bars::TuxBarDockControl(form);
    dock->SetName("Dock");
    dock->SetParent(form);
    dock->SetAlign(bars::dalTop);
    manager->AddDockControl(dock);
    auto* button = new bars::TuxBarButton(form);
    button->SetName("Button");
    button->SetCaption("Button");
    manager->RestoreLayoutFromIniFile(file);
    delete form;
}

void ReadValues(const std::string& file)
{
    rtl::TMemIniFile ini(file);
    rtl::TStringList sections;
    rtl::TStringList values;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        ini.ReadSectionValues(sections.Strings(i), values);
    }
}

// Processor seconds per run of the work, run until at least `least` seconds of it have passed: a shared
// machine's load changes the wall time far more than the process's own.
double ProcessorSecondsPerRun(const std::function<void()>& work, double least)
{
    const double start = bench::ProcessorSeconds();
    int runs = 0;
    double spent = 0;
    do {
        work();
        ++runs;
        spent = bench::ProcessorSeconds() - start;
    } while (spent < least);
    return spent / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    fuzz::StartBarLibraries();
    // Other sizes may be given, for a slow build.
    const int sizes[2] = {argc > 2 ? std::atoi(argv[1]) : 300, argc > 2 ? std::atoi(argv[2]) : 3000};
    std::string files[2];
    for (int k = 0; k < 2; ++k) {
        files[k] = rtl::CreateTempFileName("bars", rtl::PrivateTempFolder());
        std::ofstream(files[k], std::ios::binary | std::ios::trunc) << LayoutText(sizes[k]);
    }
    // Each round times both sizes one after the other, so that each growth is taken under one load.
    std::vector<double> layout[2];
    std::vector<double> plain[2];
    std::vector<double> ratios[2];
    std::vector<double> growth;
    std::vector<double> plainGrowth;
    for (int round = 0; round < 7; ++round) {
        for (int k = 0; k < 2; ++k) {
            layout[k].push_back(ProcessorSecondsPerRun([&] { ReadLayout(files[k]); }, 0.2));
            plain[k].push_back(ProcessorSecondsPerRun([&] { ReadValues(files[k]); }, 0.2));
            ratios[k].push_back(layout[k].back() / plain[k].back());
        }
        growth.push_back(layout[1].back() / layout[0].back());
        plainGrowth.push_back(plain[1].back() / plain[0].back());
    }
    for (int k = 0; k < 2; ++k) {
        rtl::DeleteFile(files[k]);
        const std::string name = std::to_string(sizes[k]) + " toolbars in one dock row, layout";
        bench::Print(name.c_str(), "plain read",
                     {bench::Median(layout[k]), bench::Median(plain[k]), bench::Median(ratios[k])});
    }
    const std::string name = "growth " + std::to_string(sizes[0]) + " -> " + std::to_string(sizes[1]) + ", layout";
    std::printf("%-44s %12.1f | %-40s %12.1f | target at most 15\n", name.c_str(), bench::Median(growth),
                "plain read", bench::Median(plainGrowth));
    return 0;
}
