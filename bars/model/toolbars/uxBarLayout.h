#pragma once
// The layout of a manager's bars kept outside the program between runs: options, which items existed,
// every bar's place and links, and the links of sub-menus. One writer and one reader serve the registry,
// INI files and the in-memory snapshot of the designed layout; the stores differ only in how sections
// nest. The manager's operations that use them (store, restore, snapshot, usage reset) are in the .cpp
// too.

#include <set>
#include <string>

namespace rtl {
class TCustomIniFile;
}

namespace bars {

class TuxBar;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarManager;
class TCustomuxBarSubItem;

// INI sections (a file or the snapshot) nest by ".", registry keys below the current user by "\".
enum TuxBarStoringKind { skIniFile = 0, skRegistry = 1 };

// What a layout read or write handler is given: the store, how its sections nest and the base every
// section of the layout begins with.
class TuxBarIniFileEventData {
public:
    TuxBarIniFileEventData(rtl::TCustomIniFile* iniFile, TuxBarStoringKind storingKind, std::string base,
                           bool writing);

    rtl::TCustomIniFile* IniFile() const { return iniFile_; }
    TuxBarStoringKind StoringKind() const { return storingKind_; }
    const std::string& Base() const { return base_; }
    const std::string& Delimiter() const { return delimiter_; }
    // The full name of a handler's own section below the base. While a layout is written the section is
    // emptied the first time it is named, so what a handler wrote last time does not linger.
    std::string Section(const std::string& name);

private:
    rtl::TCustomIniFile* iniFile_;
    TuxBarStoringKind storingKind_;
    std::string base_;
    std::string delimiter_;
    bool writing_;
    std::set<std::string> named_;
};

std::string uxBarLayoutDelimiter(TuxBarStoringKind storingKind);
// A registry key path as layouts and RegistryPath keep it: with a leading and a trailing "\"; empty stays empty.
std::string uxBarNormalizedRegistryPath(std::string path);
std::string BarSectionName(const std::string& base, int index);
std::string LinkSectionName(const std::string& barSection, int index, TuxBarStoringKind storingKind);
// Sections of sub-items without a name are neither written nor read.
std::string SubItemSectionName(const std::string& base, const std::string& itemName);

void WriteBarLayout(TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base,
                    TuxBarStoringKind storingKind, int index);
// The links and the nested links of their sub-items always; with readBarValues also the bar's place and
// visibility, a failure of which leaves the bar visible with what was read so far.
void ReadBarLayout(TuxBar* bar, rtl::TCustomIniFile* iniFile, const std::string& base, bool readBarValues,
                   TuxBarStoringKind storingKind, int index);
// The link sections of the links that have an item and were not merged in, numbered from 0, then
// "ItemLinkCount".
void WriteLinksLayout(TuxBarItemLinks* links, rtl::TCustomIniFile* iniFile, const std::string& section,
                      TuxBarStoringKind storingKind);
// The "MostRecentlyUsed" flags of the links below the section's "ItemLinkCount", then every link's
// usage from its flag, the showable links first in the recent order.
void ReadMostRecentlyUsedFlags(TuxBarItemLinks* links, rtl::TCustomIniFile* iniFile, const std::string& section);

// The hooks of sub-items: their links in their own "SubItem_" section.
void uxBarWriteSubItemLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base,
                             TuxBarStoringKind storingKind);
void uxBarReadSubItemLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile, const std::string& base,
                            TuxBarStoringKind storingKind);
void uxBarReadSubItemRecentFlags(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile,
                                 const std::string& base);
// The links, their recent flags and then the nested layouts of the linked items, to any depth.
void uxBarLoadSubItemNestedLayout(TCustomuxBarSubItem* subItem, rtl::TCustomIniFile* iniFile,
                                  const std::string& base);

}  // namespace bars
