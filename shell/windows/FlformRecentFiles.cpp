// The main window's recent files: the list kept in the settings and its four items in the File menu.

#include "shell/windows/Flform.h"

#include "analysis/Globals.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "components/KitStore.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "shell/windows/ExistingFiles.h"
#include "shell/windows/StoreAccess.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace shell {
namespace {

// A recent-file entry worth offering: an absolute name of a regular file. An entry starting with '*'
// is a placeholder, and a relative one would depend on the folder the program was started in.
bool ShowableRecentFile(const std::string& entry)
{
    return !entry.empty() && entry[0] != '*' && rtl::IsPathDelimiter(entry[0]) && ExistingFile(entry);
}

// A file name as a menu item's caption shows it as it is: each '&' doubled, as a single one would mark the
// next character as the item's key ("Oil & Gas" would read "Oil _Gas").
std::string ItemCaptionOf(const std::string& fileName)
{
    std::string caption;
    for (const char c : fileName) {
        caption += c;
        if (c == '&')
            caption += '&';
    }
    return caption;
}

}  // namespace

// A file already in the list moves to the front and the others keep their order; listed twice, it
// would crowd the others out when the duplicates are cleared.
void TForm1::AddRecentFile(const std::string& fileName)
{
    auto& recent = analysis::RecentFiles;
    // The entries a duplicate left empty close up, rather than push the last real one out.
    std::vector<std::string> others;
    for (int i = 1; i <= 4; ++i)
        if (!recent[i].empty() && recent[i] != fileName && std::ranges::find(others, recent[i]) == others.end())
            others.push_back(recent[i]);
    bool changed = recent[1] != fileName;
    recent[1] = fileName;
    for (int i = 2; i <= 4; ++i) {
        std::string entry = std::size_t(i - 2) < others.size() ? others[std::size_t(i - 2)] : "";
        changed = changed || recent[i] != entry;
        recent[i] = std::move(entry);
    }
    // Opening or saving the first file again changes no entry: the settings file is not written again.
    if (changed)
        WithStoreOpen(*REGIST, [this] {
            for (int i = 1; i <= 4; ++i)
                REGIST->WriteString("FHIS", "H" + std::to_string(i), analysis::RecentFiles[i]);
        });
    RefreshRecentFiles();
}

// Every command that opens or saves a project comes here: an item changes only where the list did, and
// the bars, which each change of an item's visibility would lay out and repaint, are laid out once.
void TForm1::RefreshRecentFiles()
{
    auto& recent = analysis::RecentFiles;
    for (int i = 2; i <= 4; ++i) {
        for (int j = 1; j < i; ++j) {
            if (recent[i] == recent[j])
                recent[i].clear();
        }
    }
    bars::TuxBarButton* const items[] = {HIS1, HIS2, HIS3, HIS4};
    std::array<bool, 5> showable{};
    bool stale = false;
    for (int i = 1; i <= 4; ++i) {
        const bars::TuxBarButton& item = *items[i - 1];
        showable[i] = ShowableRecentFile(recent[i]);
        stale = stale || item.Visible() != bars::uxBarVisibleToItemVisible(showable[i])
                || (showable[i] && (item.Caption() != ItemCaptionOf(recent[i]) || item.Description() != recent[i]));
    }
    // A list that did not change needs no lock: unlocking still walks every bar and dock.
    if (!stale)
        return;
    BarManager->LockUpdate();
    rtl::ScopeExit unlock([this] { BarManager->UnlockUpdate(true); });
    for (int i = 1; i <= 4; ++i) {
        bars::TuxBarButton& item = *items[i - 1];
        if (showable[i]) {
            item.SetCaption(ItemCaptionOf(recent[i]));
            // The customising window shows the description beside the commands, whose list cuts the path.
            item.SetDescription(recent[i]);
        }
        item.SetVisible(bars::uxBarVisibleToItemVisible(showable[i]));
    }
}

// The status bar follows here, as after Open: the open project may have been closed or replaced.
void TForm1::OpenRecentFile(int index)
{
    OpenProjectFile(analysis::RecentFiles[index]);
    UpdateStatusBar();
}

void TForm1::HIS1Click(classes::TObject*) { OpenRecentFile(1); }
void TForm1::HIS2Click(classes::TObject*) { OpenRecentFile(2); }
void TForm1::HIS3Click(classes::TObject*) { OpenRecentFile(3); }
void TForm1::HIS4Click(classes::TObject*) { OpenRecentFile(4); }

}  // namespace shell
