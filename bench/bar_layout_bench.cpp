// Growth of a stored bar layout's start with the number of toolbars: N toolbars of one button each, all
// stored in one row of the top dock, read from an INI file into a fresh window (the toolbars made, docked
// and laid out), then the window freed; beside it the plain reading of the same file, every value of
// every section. Each at N = 1,000 and 10,000; the growth is the time at 10,000 over the time at 1,000.
// Work that grows with N gives about 10; the square of N gives 100.
// Target: the layout's growth at most 15.

#include "bars/controls/uxBarDockControl.h"
#include "bars/model/uxBarButtonItems.h"
#include "bars/model/uxBarManager.h"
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
#include <string>

namespace {

using bench::Seconds;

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

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    fuzz::StartBarLibraries();
    std::printf("%-28s %12s %12s\n", "toolbars in one dock row", "layout", "plain read");
    double layout[2] = {};
    double plain[2] = {};
    // Other sizes may be given, for a slow build.
    const int sizes[2] = {argc > 2 ? std::atoi(argv[1]) : 1000, argc > 2 ? std::atoi(argv[2]) : 10000};
    for (int k = 0; k < 2; ++k) {
        const std::string file = rtl::CreateTempFileName("bars", rtl::PrivateTempFolder());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << LayoutText(sizes[k]);
        layout[k] = Seconds([&] { ReadLayout(file); });
        plain[k] = Seconds([&] { ReadValues(file); });
        rtl::DeleteFile(file);
        std::printf("%-28d %10.3f s %10.3f s\n", sizes[k], layout[k], plain[k]);
    }
    const std::string growth = std::to_string(sizes[0]) + " -> " + std::to_string(sizes[1]);
    std::printf("growth %-21s %12.1f %12.1f\n", growth.c_str(), layout[1] / layout[0], plain[1] / plain[0]);
    return 0;
}
