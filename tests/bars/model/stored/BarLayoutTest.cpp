// Bar layouts kept between runs: what the main window leaves in the registry and in an INI file, that
// reading it back gives the same bars and links, what a store shared with other settings keeps, links of
// items made after the layout was stored, counts a damaged store claims, values of the wrong kind, and
// the designed layout coming back when a stored one cannot be read.

#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/toolbars/uxBarLayout.h"
#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/MainWindowBars.h"
#include "tests/bars/support/StoredLayout.h"
#include "tests/editors/StoredText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchRegistry.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Fixups.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace barstest {
namespace {

const std::string kMenuKey = "\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\";
const std::string kBase = "Form1.BarManager.";

std::vector<std::string> Names(rtl::TStrings& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) {
        names.push_back(list.Strings(i));
    }
    return names;
}

// A part of the program that keeps settings of its own with the layout.
struct LayoutHandler {
    explicit LayoutHandler(bars::TuxBarManager* owner) : manager(owner) {}

    void Write(classes::TObject* sender, const void* arguments)
    {
        EXPECT_EQ(sender, manager);
        auto& data = *static_cast<bars::TuxBarIniFileEventData*>(const_cast<void*>(arguments));
        const std::string section = data.Section("Customizing");
        data.IniFile()->WriteInteger(section, "Page", page);
        kinds.push_back(data.StoringKind());
    }
    void Read(classes::TObject*, const void* arguments)
    {
        auto& data = *static_cast<bars::TuxBarIniFileEventData*>(const_cast<void*>(arguments));
        read = data.IniFile()->ReadInteger(data.Section("Customizing"), "Page", -1);
        readDelimiter = data.Delimiter();
    }

    bars::TuxBarManager* manager;
    int page = 2;
    int read = 0;
    std::string readDelimiter;
    std::vector<bars::TuxBarStoringKind> kinds;
};

class BarLayoutTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(600, 400);
        window = std::make_unique<MainWindowBars>(form);
        manager = window->manager;
        manager->TakeDesignSnapshot();
        designed = window->Describe();
    }
    void TearDown() override
    {
        window.reset();
        BarsTest::TearDown();
    }

    // Moves links and bars about as a user would, so that reading a layout has something to undo.
    void Rearrange()
    {
        bars::TuxBarItemLinks* menu = window->SubItem("trHelp")->ItemLinks();
        menu->MoveLink(3, 0);
        menu->At(1)->SetBeginGroup(false);
        window->menubar->ItemLinks()->At(2)->SetVisible(false);
        window->menubar->SetFloatLeft(5);
        window->mainMenu->SetVisible(false);
        ASSERT_NE(window->Describe(), designed);
    }

    testsupport::ScratchRegistry registry;
    testsupport::ScratchFolder folder;
    std::unique_ptr<MainWindowBars> window;
    bars::TuxBarManager* manager = nullptr;
    std::string designed;
};

TEST_F(BarLayoutTest, TheMainWindowsRegistryLayoutKeepsWhatElseTheKeyHolds)
{
    {
        win::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kMenuKey, true));
        reg.WriteString("Foreign", "kept");
        ASSERT_TRUE(reg.OpenKey(kMenuKey + "Other", true));
        reg.WriteInteger("Setting", 7);
        ASSERT_TRUE(reg.OpenKey(kMenuKey + "Bar5\\ItemLink0", true));
        reg.WriteString("ItemName", "Stale");
    }
    manager->StoreLayoutToRegistry(manager->RegistryPath());

    win::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kMenuKey, false));
    EXPECT_EQ(reg.GetDataType("Version"), win::rdInteger);
    EXPECT_EQ(reg.ReadInteger("Version"), 35);
    for (const char* option : {"MenusShowRecentItemsFirst", "ShowFullMenusAfterDelay", "LargeIcons", "MenuAnimations",
                               "ShowHint", "ShowShortCutInHint"}) {
        EXPECT_TRUE(reg.ValueExists(option)) << option;
    }
    EXPECT_EQ(reg.ReadInteger("BarCount"), 2);
    EXPECT_EQ(reg.ReadString("Foreign"), "kept");
    rtl::TStringList keys;
    reg.GetKeyNames(keys);
    EXPECT_EQ(Names(keys), (std::vector<std::string>{"Bar0", "Bar1", "Items", "Other", "SubItem_trHelp",
                                                     "SubItem_trTools", "SubItem_uxBarSubItem1",
                                                     "SubItem_uxBarSubItem2"}));

    ASSERT_TRUE(reg.OpenKey(kMenuKey + "Items", false));
    EXPECT_EQ(reg.ReadInteger("ItemCount"), 25);
    rtl::TStringList values;
    reg.GetValueNames(values);
    EXPECT_EQ(values.Count(), 26);
    EXPECT_EQ(reg.ReadString("trHelp"), "1");

    const struct {
        const char* bar;
        const char* caption;
        std::vector<const char*> links;
    } stored[] = {
        {"Bar0", "Menubar", {"NewProject", "OpenProject", "SaveLargeButton", "ActiveLargeButton1"}},
        {"Bar1", "Rududo Dedaridod", {"uxBarSubItem1", "uxBarSubItem2", "trTools", "trHelp"}},
    };
    for (const auto& bar : stored) {
        SCOPED_TRACE(bar.bar);
        ASSERT_TRUE(reg.OpenKey(kMenuKey + bar.bar, false));
        EXPECT_EQ(reg.ReadString("Caption"), bar.caption);
        EXPECT_EQ(reg.ReadString("DockControl"), "TopDock");
        EXPECT_EQ(reg.ReadInteger("ItemLinkCount"), 4);
        for (int m = 0; m < 4; ++m) {
            ASSERT_TRUE(reg.OpenKey(kMenuKey + bar.bar + "\\ItemLink" + std::to_string(m), false));
            EXPECT_EQ(reg.ReadString("ItemName"), bar.links[std::size_t(m)]);
            EXPECT_EQ(reg.GetDataType("UserDefine"), win::rdBinary);
            EXPECT_EQ(reg.GetDataSize("UserDefine"), 1);
            for (const char* key : {"BeginGroup", "ButtonGroup", "Position", "ViewLevels", "Visible", "UseCount", "RecentIndex"}) {
                EXPECT_TRUE(reg.ValueExists(key)) << key;
            }
            EXPECT_FALSE(reg.ValueExists("MostRecentlyUsed"));
        }
    }
    // A sub-item keeps only its links, without the keys that belong to a bar.
    ASSERT_TRUE(reg.OpenKey(kMenuKey + "SubItem_uxBarSubItem1", false));
    EXPECT_EQ(reg.ReadInteger("ItemLinkCount"), 11);
    ASSERT_TRUE(reg.OpenKey(kMenuKey + "SubItem_uxBarSubItem1\\ItemLink6", false));
    EXPECT_EQ(reg.ReadString("ItemName"), "HIS1");
    EXPECT_EQ(reg.ReadString("BeginGroup"), "1");
    EXPECT_FALSE(reg.ValueExists("Position"));
    EXPECT_FALSE(reg.ValueExists("Visible"));

    Rearrange();
    manager->RestoreLayoutFromRegistry(manager->RegistryPath());
    EXPECT_EQ(window->Describe(), designed);
}

TEST_F(BarLayoutTest, WithNothingStoredTheDesignStaysAndNoKeyIsMade)
{
    Rearrange();
    const std::string rearranged = window->Describe();
    manager->RestoreLayoutFromRegistry(manager->RegistryPath());
    EXPECT_EQ(window->Describe(), rearranged);
    EXPECT_FALSE(win::TRegistry().KeyExists("\\SOFTWARE\\PELLAWINSBRY"));
    manager->RestoreLayoutFromRegistry("");
    manager->StoreLayoutToRegistry("");
    EXPECT_FALSE(win::TRegistry().KeyExists("\\SOFTWARE\\PELLAWINSBRY"));
}

TEST_F(BarLayoutTest, AnIniLayoutLivesBesideOtherManagersSections)
{
    const std::string file = folder.Path("layout.ini");
    {
        std::ofstream out(file);
        out << "[Form1.BarManager1.Bar0]\nCaption=Other\n[Form1.BarManager.Bar7]\nCaption=Stale\n";
    }
    manager->StoreLayoutToIniFile(file);
    rtl::TMemIniFile ini(file);
    rtl::TStringList sections;
    ini.ReadSections(sections);
    const std::vector<std::string> names = Names(sections);
    EXPECT_EQ(names.front(), "Form1.BarManager1.Bar0");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Form1.BarManager.Bar7"), 0);
    for (const char* section : {"Main", "Items", "Bar0", "Bar0.ItemLink3", "Bar1", "SubItem_trHelp.ItemLink3"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), kBase + section), 1) << section;
    }
    EXPECT_EQ(ini.ReadString("Form1.BarManager.Bar1", "Caption", ""), "Rududo Dedaridod");
    EXPECT_EQ(ini.ReadString("Form1.BarManager.Bar0.ItemLink0", "UserDefine", ""), "00");

    Rearrange();
    manager->RestoreLayoutFromIniFile(file);
    EXPECT_EQ(window->Describe(), designed);
    EXPECT_EQ(rtl::TMemIniFile(file).ReadString("Form1.BarManager1.Bar0", "Caption", ""), "Other");
}

// One link section of the Menubar holds the value; the link's user settings follow what was read.
TEST_F(BarLayoutTest, UserSettingsOfAnIniLinkReadAsDigitOrHexadecimalByte)
{
    const auto caption = bars::UserDefineBit(bars::udCaption);
    const auto paintStyle = bars::UserDefineBit(bars::udPaintStyle);
    const auto width = bars::UserDefineBit(bars::udWidth);
    const struct {
        const char* stored;
        bars::TuxBarUserDefines expected;
    } cases[] = {
        {"5", bars::TuxBarUserDefines(caption | paintStyle)},
        {"0C", bars::TuxBarUserDefines(paintStyle | width)},
        {"0c", bars::TuxBarUserDefines(paintStyle | width)},
        {"09", bars::TuxBarUserDefines(caption | width)},
        // Neither one digit nor a hexadecimal byte: the link keeps what it had.
        {"", 0}, {"x", 0}, {"123", 0}, {"G1", 0}, {"-1", 0},
    };
    rtl::TMemIniFile ini("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        manager->WriteLayout(&ini, kBase, bars::skIniFile);
        const std::string link = kBase + "Bar0.ItemLink1";
        ini.WriteString(link, "UserDefine", c.stored);
        ini.WriteString(link, "UserCaption", "Open...");
        ini.WriteInteger(link, "UserPaintStyle", 3);
        ini.WriteInteger(link, "UserWidth", 80);
        manager->ReadLayout(&ini, kBase, bars::skIniFile);
        bars::TuxBarItemLink* read = window->menubar->ItemLinks()->At(1);
        EXPECT_EQ(read->Item()->Name(), "OpenProject");
        EXPECT_EQ(read->UserDefine(), c.expected);
        EXPECT_EQ(read->UserCaption(), (c.expected & caption) ? "Open..." : "");
        EXPECT_EQ(read->UserPaintStyle(), (c.expected & paintStyle) ? bars::psCaptionGlyph : bars::psStandard);
        EXPECT_EQ(read->UserWidth(), (c.expected & width) ? 80 : 0);
        // Back to the design for the next case.
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
    }
}

TEST_F(BarLayoutTest, WithoutAnItemsSectionTheLinksAreExactlyTheStoredOnes)
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    ini.EraseSection(kBase + "Items");
    // The stored Menubar lost its third link; the design still has it.
    ini.WriteString(kBase + "Bar0.ItemLink2", "ItemName", "ActiveLargeButton1");
    ini.WriteInteger(kBase + "Bar0", "ItemLinkCount", 3);
    manager->ReadLayout(&ini, kBase, bars::skIniFile);
    bars::TuxBarItemLinks* links = window->menubar->ItemLinks();
    ASSERT_EQ(links->Count(), 3);
    EXPECT_EQ(links->At(2)->Item()->Name(), "ActiveLargeButton1");
}

TEST_F(BarLayoutTest, LinksOfItemsMadeAfterTheLayoutKeepTheirDesignedPlace)
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    // The stored layout has the Help menu reordered; then the program gained three items, designed at the
    // head of the Help menu, after "Visit us on the web" and after "About".
    const std::string help = kBase + "SubItem_trHelp.ItemLink";
    ini.WriteString(help + "0", "ItemName", "btnAboutUs");
    ini.WriteString(help + "3", "ItemName", "HelpLargeButton1");
    auto* first = new bars::TuxBarButton(form);
    first->SetName("btnWhatsNew");
    auto* last = new bars::TuxBarButton(form);
    last->SetName("btnLicence");
    auto* middle = new bars::TuxBarButton(form);
    middle->SetName("btnForum");
    bars::TuxBarItemLinks* links = window->SubItem("trHelp")->ItemLinks();
    links->AddItemLink(first);
    links->MoveLink(links->Count() - 1, 0);
    links->AddItemLink(last);
    links->AddItemLink(middle);
    links->MoveLink(links->Count() - 1, 3);

    manager->ReadLayout(&ini, kBase, bars::skIniFile);
    std::vector<std::string> names;
    for (int i = 0; i < links->Count(); ++i) {
        names.push_back(links->At(i)->Item()->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"btnWhatsNew", "btnAboutUs", "btnLicence", "btnHomePage", "btnForum",
                                               "uxBarButton2", "HelpLargeButton1"}));
}

TEST_F(BarLayoutTest, StoredCountsAreBoundByTheSectionsThatExist)
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    const struct {
        const char* name;
        int barCount;
        bool thirdSection;
        int linkCount;
        int bars;
        int menubarLinks;
    } cases[] = {
        {"as stored", 2, false, 4, 2, 4},
        {"a third bar", 3, true, 4, 3, 4},
        {"a third bar without its section", 3, false, 4, 2, 4},
        {"counts beyond every section", 2147483647, false, 2147483647, 2, 4},
        {"a third section beyond the count", 2, true, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::TMemIniFile damaged("");
        CopyInto(ini, damaged);
        damaged.WriteInteger(kBase + "Main", "BarCount", c.barCount);
        damaged.WriteInteger(kBase + "Bar0", "ItemLinkCount", c.linkCount);
        if (c.thirdSection) {
            damaged.WriteString(kBase + "Bar2", "Caption", "Custom 1");
            damaged.WriteBool(kBase + "Bar2", "Visible", true);
        }
        manager->ReadLayout(&damaged, kBase, bars::skIniFile);
        EXPECT_EQ(manager->Bars()->Count(), c.bars);
        EXPECT_EQ(window->menubar->ItemLinks()->Count(), c.menubarLinks);
        if (c.bars == 3) {
            EXPECT_EQ(manager->Bars()->GetBarAt(2)->Caption(), "Custom 1");
            delete manager->Bars()->GetBarAt(2);
        }
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
    }
}

TEST_F(BarLayoutTest, ABarWithoutAStoredSectionKeepsItsLinksAndIsHidden)
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    // Bar0 is the Menubar, Bar1 the main menu bar with its four menus.
    const struct {
        const char* name;
        int barCount;
        std::vector<const char*> erased;
        bool menubarShown;
        bool mainMenuShown;
    } cases[] = {
        {"both sections", 2, {}, true, true},
        {"the main menu's section missing", 2, {"Bar1"}, true, false},
        {"a count below the bars", 1, {}, true, false},
        {"no bar section at all", 2, {"Bar0", "Bar1"}, false, false},
        {"a count far past the sections", 100000, {"Bar1"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::TMemIniFile stored("");
        CopyInto(ini, stored);
        stored.WriteInteger(kBase + "Main", "BarCount", c.barCount);
        for (const char* bar : c.erased) {
            for (const char* section : {"", ".ItemLink0", ".ItemLink1", ".ItemLink2", ".ItemLink3"}) {
                stored.EraseSection(kBase + bar + section);
            }
        }
        bars::TuxBarItemLink* second = window->menubar->ItemLinks()->At(1);
        const bool designedGroup = second->BeginGroup();
        second->SetBeginGroup(!designedGroup);
        manager->ReadLayout(&stored, kBase, bars::skIniFile);
        EXPECT_EQ(manager->Bars()->Count(), 2);
        EXPECT_EQ(window->mainMenu->ItemLinks()->Count(), 4);
        EXPECT_EQ(window->menubar->ItemLinks()->Count(), 4);
        EXPECT_EQ(window->menubar->Visible(), c.menubarShown);
        EXPECT_EQ(window->mainMenu->Visible(), c.mainMenuShown);
        // A bar without its section keeps what it had, a stored one what was stored.
        EXPECT_EQ(window->menubar->ItemLinks()->At(1)->BeginGroup(), c.menubarShown ? designedGroup : !designedGroup);
        // What is written back at exit keeps the main menu's four menus.
        rtl::TMemIniFile written("");
        manager->WriteLayout(&written, kBase, bars::skIniFile);
        EXPECT_EQ(written.ReadInteger(kBase + "Bar1", "ItemLinkCount", 0), 4);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        ASSERT_EQ(window->Describe(), designed);
    }
}

// The same loss through each reader the program uses: the registry (the main window's store), an INI file
// and a memory store. The main menu bar's section is gone: it keeps its four menus and is hidden, the
// Menubar loads as stored, and what is written back holds the four menus again.
TEST_F(BarLayoutTest, EveryReaderKeepsTheLinksOfABarWhoseSectionIsLost)
{
    const std::string file = folder.Path("layout.ini");
    rtl::TMemIniFile memory("");
    const struct {
        const char* name;
        std::function<void()> store;
        std::function<void()> loseMainMenu;
        std::function<void()> restore;
    } readers[] = {
        {"registry", [&] { manager->StoreLayoutToRegistry(manager->RegistryPath()); },
         [&] { ASSERT_TRUE(win::TRegistry().DeleteKey(kMenuKey + "Bar1")); },
         [&] { manager->RestoreLayoutFromRegistry(manager->RegistryPath()); }},
        {"INI file", [&] { manager->StoreLayoutToIniFile(file); },
         [&] {
             rtl::TMemIniFile ini(file);
             for (const char* section : {"", ".ItemLink0", ".ItemLink1", ".ItemLink2", ".ItemLink3"}) {
                 ini.EraseSection(kBase + "Bar1" + section);
             }
             ini.UpdateFile();
         },
         [&] { manager->RestoreLayoutFromIniFile(file); }},
        {"memory", [&] { manager->WriteLayout(&memory, kBase, bars::skIniFile); },
         [&] {
             for (const char* section : {"", ".ItemLink0", ".ItemLink1", ".ItemLink2", ".ItemLink3"}) {
                 memory.EraseSection(kBase + "Bar1" + section);
             }
         },
         [&] { manager->ReadLayout(&memory, kBase, bars::skIniFile); }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        reader.store();
        reader.loseMainMenu();
        window->menubar->SetFloatLeft(5);
        reader.restore();
        EXPECT_EQ(manager->Bars()->Count(), 2);
        EXPECT_EQ(window->mainMenu->ItemLinks()->Count(), 4);
        EXPECT_FALSE(window->mainMenu->Visible());
        EXPECT_TRUE(window->menubar->Visible());
        EXPECT_NE(window->menubar->FloatLeft(), 5) << "the Menubar's stored values are read";
        rtl::TMemIniFile written("");
        manager->WriteLayout(&written, kBase, bars::skIniFile);
        EXPECT_EQ(written.ReadInteger(kBase + "Bar1", "ItemLinkCount", 0), 4);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        ASSERT_EQ(window->Describe(), designed);
    }
}

TEST_F(BarLayoutTest, ABarMergedIntoAnotherIsNotWritten)
{
    window->mainMenu->MergeBar(window->menubar);
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    EXPECT_EQ(ini.ReadInteger(kBase + "Main", "BarCount", -1), 1);
    EXPECT_EQ(ini.ReadString(kBase + "Bar0", "Caption", ""), "Rududo Dedaridod");
    EXPECT_FALSE(ini.SectionExists(kBase + "Bar1"));
    // The links merged in are the other bar's, not this one's.
    EXPECT_EQ(ini.ReadInteger(kBase + "Bar0", "ItemLinkCount", -1), 4);
}

// Values a store holds in the wrong range or of the wrong kind.
TEST_F(BarLayoutTest, OutOfRangeValuesTakeTheFirstValueOrTheNearestLimit)
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    const std::string bar = kBase + "Bar0";
    ini.WriteInteger(kBase + "Main", "MenuAnimations", 9);
    ini.WriteInteger(bar, "DockedDockingStyle", 5);
    ini.WriteInteger(bar, "FloatLeft", -100000);
    ini.WriteInteger(bar, "FloatTop", 100000);
    ini.WriteInteger(bar, "FloatClientWidth", -4);
    ini.WriteInteger(bar, "FloatClientHeight", 2000000);
    ini.WriteString(bar, "Caption", "Rududo Dedaridod");
    ini.WriteString(bar + ".ItemLink0", "UserDefine", "4");
    ini.WriteInteger(bar + ".ItemLink0", "UserPaintStyle", 77);
    manager->SetMenuAnimations(bars::maFade);
    manager->ReadLayout(&ini, kBase, bars::skIniFile);
    EXPECT_EQ(manager->MenuAnimations(), bars::maNone);
    bars::TuxBar* menubar = window->menubar;
    EXPECT_EQ(menubar->DockedDockingStyle(), bars::dsNone);
    EXPECT_EQ(menubar->FloatLeft(), -32768);
    EXPECT_EQ(menubar->FloatTop(), 32767);
    EXPECT_EQ(menubar->FloatClientWidth(), 0);
    EXPECT_EQ(menubar->FloatClientHeight(), 32767);
    // Another bar's caption is not taken.
    EXPECT_EQ(menubar->Caption(), "Menubar");
    EXPECT_EQ(menubar->ItemLinks()->At(0)->UserPaintStyle(), bars::psStandard);
    EXPECT_TRUE(menubar->Visible());
}

// A hidden bar whose section is damaged, in its header or in its values: what reads is stored and read
// again without change; a bar whose section is lost keeps the row it stands in (the window puts it in
// row 0, below the row 1 it was designed with), and one whose row is not damaged takes the stored row.
TEST_F(BarLayoutTest, AHiddenBarWithADamagedSectionReadsTheSameAfterARoundTrip)
{
    rtl::TMemIniFile designedIni("");
    manager->WriteLayout(&designedIni, kBase, bars::skIniFile);
    const std::string header = "[" + kBase + "Bar0]";
    const struct {
        const char* name;
        const char* header;  // in place of the bar's section header
        const char* key;
        const char* value;  // null: the key is taken out
        int row;            // -1: any
    } cases[] = {
        {"as stored", nullptr, "Row", "1", 1},
        {"a header without its bracket", "[Form1.BarManager.Bar0", "Row", "1", 0},
        {"a header without its opening bracket", "Form1.BarManager.Bar0]", "Row", "1", 0},
        {"a header naming another bar", "[Form1.BarManager.BarO]", "Row", "1", 0},
        {"a header naming the next bar", "[Form1.BarManager.Bar1]", "Row", "1", 0},
        {"a floating bar's header naming the next bar", "[Form1.BarManager.Bar1]", "DockingStyle", "0", 0},
        {"a header of another manager", "[Form1.Manager.Bar0]", "Row", "1", 0},
        {"no header", "", "Row", "1", 0},
        {"no caption", nullptr, "Caption", nullptr, 1},
        {"no dock control", nullptr, "DockControl", nullptr, -1},
        {"a dock control that is not one", nullptr, "DockControl", "BarManager", -1},
        {"an unknown dock control", nullptr, "DockControl", "Nowhere", -1},
        {"no docking style", nullptr, "DockingStyle", nullptr, 1},
        {"a docking style out of range", nullptr, "DockingStyle", "9", -1},
        {"a docking style of text", nullptr, "DockingStyle", "top", -1},
        {"no row", nullptr, "Row", nullptr, -1},
        {"a row of text", nullptr, "Row", "one", -1},
        {"a negative row", nullptr, "Row", "-2147483648", 0},
        {"a row far past the rows", nullptr, "Row", "100000", -1},
        {"no visibility", nullptr, "Visible", nullptr, 1},
        {"a visibility of text", nullptr, "Visible", "perhaps", 1},
        {"no one-on-row", nullptr, "OneOnRow", nullptr, 1},
        {"a docked style out of range", nullptr, "DockedDockingStyle", "-7", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::TMemIniFile hidden("");
        CopyInto(designedIni, hidden);
        hidden.WriteBool(kBase + "Bar0", "Visible", false);
        hidden.WriteInteger(kBase + "Bar0", "Row", 1);
        if (c.value) {
            hidden.WriteString(kBase + "Bar0", c.key, c.value);
        } else {
            hidden.DeleteKey(kBase + "Bar0", c.key);
        }
        rtl::TStringList lines;
        hidden.GetStrings(lines);
        if (c.header) {
            const int at = lines.IndexOf(header);
            ASSERT_GE(at, 0);
            lines.SetStrings(at, c.header);
        }
        rtl::TMemIniFile damaged("");
        damaged.SetStrings(lines);
        // Each case reads into the window as it starts, as the program does.
        auto* fresh = new gui::TForm(nullptr);
        {
            MainWindowBars started(fresh);
            bars::TuxBarManager* reading = started.manager;
            reading->SetStoreInRegistry(false);
            reading->ReadLayout(&damaged, kBase, bars::skIniFile);
            const std::string model = started.Describe();
            const std::string stored = StoredLayoutText(reading, kBase);
            if (c.row >= 0) {
                EXPECT_EQ(started.menubar->Row(), c.row);
            }
            rtl::TMemIniFile again("");
            lines.SetText(stored);
            again.SetStrings(lines);
            reading->ReadLayout(&again, kBase, bars::skIniFile);
            EXPECT_EQ(started.Describe(), model);
            EXPECT_EQ(StoredLayoutText(reading, kBase), stored);
        }
        delete fresh;
    }
}

// A hidden bar keeps the row it was read in when a visible bar that must be alone on its row is read into
// the same row after it: reading what was stored gives the same rows again.
TEST_F(BarLayoutTest, AHiddenBarKeepsItsRowBesideANewBarAloneOnItsRow)
{
    rtl::TMemIniFile stored("");
    rtl::TStringList lines;
    lines.SetText("[" + kBase + "Main]\nBarCount=4\n[" + kBase + "Bar0]\n[" + kBase +
                  "Bar3]\nDockingStyle=2\nVisible=1\n");
    stored.SetStrings(lines);
    manager->ReadLayout(&stored, kBase, bars::skIniFile);
    const std::string model = window->Describe();
    const std::string text = StoredLayoutText(manager, kBase);
    rtl::TMemIniFile again("");
    lines.SetText(text);
    again.SetStrings(lines);
    manager->ReadLayout(&again, kBase, bars::skIniFile);
    EXPECT_EQ(window->Describe(), model);
    EXPECT_EQ(StoredLayoutText(manager, kBase), text);
}

// A layout that gives the bars what they have leaves them standing; one that changes a single value of a bar
// places the bars as it does over any others: the same as when read over rearranged bars, which are all
// hidden and shown again. Every place value a bar stores is changed once, and what the manager then stores
// is compared too, so a value the bars keep where the layout gave another shows.
TEST_F(BarLayoutTest, ALayoutChangingOneValueOfABarPlacesTheBarsAsOverAnyOthers)
{
    rtl::TMemIniFile designedIni("");
    manager->WriteLayout(&designedIni, kBase, bars::skIniFile);
    const struct {
        const char* name;
        const char* bar;
        const char* key;    // null: the bar's whole section is taken out
        const char* value;  // null: the key is taken out
    } cases[] = {
        {"as stored", "", nullptr, nullptr},
        {"the toolbar's section left out", "Bar1", nullptr, nullptr},
        {"the menu bar hidden", "Bar0", "Visible", "0"},
        {"the menu bar alone on its row", "Bar0", "OneOnRow", "1"},
        {"the toolbar on a row of its own", "Bar1", "Row", "1"},
        {"the toolbar further along", "Bar1", "DockedLeft", "40"},
        {"the toolbar lower", "Bar1", "DockedTop", "30"},
        {"the toolbar floating", "Bar1", "DockingStyle", "0"},
        {"the toolbar docked at the bottom", "Bar1", "DockedDockingStyle", "3"},
        {"the toolbar out of its dock", "Bar1", "DockControl", nullptr},
        {"the toolbar's place left out", "Bar1", "DockedLeft", nullptr},
        {"the toolbar's row left out", "Bar1", "Row", nullptr},
        {"the toolbar renamed", "Bar1", "Caption", "Renamed"},
        {"the toolbar docked at the top when docked again", "Bar1", "DockedDockControl", "TopDock"},
        {"the toolbar floating further along when it floats", "Bar1", "FloatLeft", "140"},
        {"the toolbar floating lower when it floats", "Bar1", "FloatTop", "150"},
        {"the toolbar floating wider when it floats", "Bar1", "FloatClientWidth", "260"},
        {"the toolbar floating taller when it floats", "Bar1", "FloatClientHeight", "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::TMemIniFile edited("");
        CopyInto(designedIni, edited);
        if (c.key && c.value) {
            edited.WriteString(kBase + c.bar, c.key, c.value);
        } else if (c.key) {
            edited.DeleteKey(kBase + c.bar, c.key);
        } else if (*c.bar) {
            edited.EraseSection(kBase + c.bar);
        }
        if (*c.bar) {
            ASSERT_NE(edited.Text(), designedIni.Text()) << "the case gives the bars what they have";
        }
        manager->ReadLayout(&edited, kBase, bars::skIniFile);
        const std::string over = window->Describe() + BarPlaces(manager) + StoredLayoutText(manager, kBase);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        Rearrange();
        manager->ReadLayout(&edited, kBase, bars::skIniFile);
        EXPECT_EQ(window->Describe() + BarPlaces(manager) + StoredLayoutText(manager, kBase), over);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        ASSERT_EQ(window->Describe(), designed);
    }
}

// Captions are unique: a stored caption another bar has when it is read waits for that bar to give it up, as
// when a toolbar was renamed and another then given its old name. Every caption comes back, and so do the
// designed ones after any of them; a caption two sections claim stays with the first.
TEST_F(BarLayoutTest, CaptionsThatMovedFromBarToBarReadBackWhole)
{
    rtl::TMemIniFile designedIni("");
    manager->WriteLayout(&designedIni, kBase, bars::skIniFile);
    const struct {
        const char* name;
        const char* first;   // Bar0's stored caption, the toolbar "Menubar" as designed
        const char* second;  // Bar1's, the main menu "Rududo Dedaridod" as designed
        const char* firstRead;
        const char* secondRead;
    } cases[] = {
        {"the first given the second's caption", "Rududo Dedaridod", "Menu", "Rududo Dedaridod", "Menu"},
        {"the second given the first's caption", "Tools", "Menubar", "Tools", "Menubar"},
        {"both given a third", "Same", "Same", "Same", "Rududo Dedaridod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::TMemIniFile edited("");
        CopyInto(designedIni, edited);
        edited.WriteString(kBase + "Bar0", "Caption", c.first);
        edited.WriteString(kBase + "Bar1", "Caption", c.second);
        manager->ReadLayout(&edited, kBase, bars::skIniFile);
        EXPECT_EQ(window->menubar->Caption(), c.firstRead);
        EXPECT_EQ(window->mainMenu->Caption(), c.secondRead);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        ASSERT_EQ(window->Describe(), designed);
    }
}

// A floating bar stored at the ends of the range a position can have comes back on the screen, from the
// registry and from an INI file alike.
TEST_F(BarLayoutTest, AStoredFloatingBarOffTheScreenIsBroughtOntoIt)
{
    win::RECT area{};
    ASSERT_NE(win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &area, 0), 0);
    const struct {
        int left;
        int top;
    } places[] = {{-32768, 20}, {20, -32768}, {32767, 20}, {20, 32767}, {-32768, -32768}, {32767, 32767}};
    const std::string file = folder.Path("layout.ini");
    for (const bool inRegistry : {false, true}) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::to_string(place.left) + ", " + std::to_string(place.top) +
                         (inRegistry ? " in the registry" : " in an INI file"));
            std::unique_ptr<rtl::TCustomIniFile> store;
            std::string section;
            if (inRegistry) {
                manager->StoreLayoutToRegistry(kMenuKey);
                store = std::make_unique<win::TRegistryIniFile>(kMenuKey);
                section = kMenuKey + "Bar1";
            } else {
                manager->StoreLayoutToIniFile(file);
                store = std::make_unique<rtl::TIniFile>(file);
                section = kBase + "Bar1";
            }
            store->WriteInteger(section, "DockingStyle", bars::dsNone);
            store->WriteInteger(section, "FloatLeft", place.left);
            store->WriteInteger(section, "FloatTop", place.top);
            store.reset();
            if (inRegistry) {
                manager->RestoreLayoutFromRegistry(kMenuKey);
            } else {
                manager->RestoreLayoutFromIniFile(file);
            }
            bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
            ASSERT_EQ(bar->DockingStyle(), bars::dsNone);
            EXPECT_GE(bar->FloatLeft(), area.left);
            EXPECT_GE(bar->FloatTop(), area.top);
            EXPECT_LE(bar->FloatLeft() + bar->FloatClientWidth(), area.right);
            EXPECT_LE(bar->FloatTop() + bar->FloatClientHeight(), area.bottom);
        }
    }
}

// A name naming nothing takes the bar out of its dock; one naming a component of another kind stops reading
// the bar's place, which then shows as it was.
TEST_F(BarLayoutTest, ADockControlNameIsLookedUpBelowTheOwnerOrAGlobalForm)
{
    auto* notADock = new gui::TForm(form);
    notADock->SetName("NotADock");
    gui::TForm* owner = form;
    const int finder = classes::RegisterFindGlobalComponent(
        [owner](std::string_view name) -> classes::TComponent* { return name == "Form1" ? owner : nullptr; });
    const struct {
        const char* stored;
        bool docked;
        bool visible;
    } cases[] = {
        {"TopDock", true, false},        {"Nowhere", false, false},         {"NotADock", true, true},
        {"Form1.TopDock", true, false}, {"Nowhere.TopDock", false, false}, {"Form1.NotADock", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        rtl::TMemIniFile ini("");
        manager->WriteLayout(&ini, kBase, bars::skIniFile);
        ini.WriteString(kBase + "Bar0", "DockControl", c.stored);
        ini.WriteBool(kBase + "Bar0", "Visible", false);
        manager->ReadLayout(&ini, kBase, bars::skIniFile);
        EXPECT_EQ(window->menubar->DockControl() == window->dock, c.docked);
        EXPECT_EQ(window->menubar->Visible(), c.visible);
        manager->ReadLayout(manager->DesignSnapshot(), kBase, bars::skIniFile);
        EXPECT_EQ(window->Describe(), designed);
    }
    classes::UnregisterFindGlobalComponent(finder);
}

// A value the store cannot give as asked raises while the layout is read: the designed layout comes back and
// the failure is reported; values that only read as their default do not stop the rest.
TEST_F(BarLayoutTest, AStoredLayoutThatFailsHalfWayLeavesTheDesignedLayout)
{
    const struct {
        const char* key;
        const char* value;
        bool asNumber;
        bool fails;
    } cases[] = {
        {"Bar0\\ItemLink1", "ItemName", true, true},
        {"Bar0\\ItemLink1", "UserDefine", true, true},
        {"Bar1\\ItemLink0", "ViewLevels", true, true},
        {"", "ShowHint", false, false},
        {"Bar1", "Row", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        manager->StoreLayoutToRegistry(manager->RegistryPath());
        {
            win::TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(kMenuKey + c.key, false));
            reg.DeleteValue(c.value);
            if (c.asNumber) {
                reg.WriteInteger(c.value, 12);
            } else {
                reg.WriteString(c.value, "abc");
            }
            ASSERT_TRUE(reg.OpenKey(kMenuKey + "Bar0", false));
            reg.WriteInteger("FloatLeft", 11);
        }
        Rearrange();
        if (c.fails) {
            EXPECT_THROW(manager->RestoreLayoutFromRegistry(manager->RegistryPath()), rtl::Exception);
            EXPECT_EQ(window->Describe(), designed);
        } else {
            manager->RestoreLayoutFromRegistry(manager->RegistryPath());
            EXPECT_EQ(window->menubar->FloatLeft(), 11);
            EXPECT_TRUE(manager->ShowHint());
            window->menubar->SetFloatLeft(724);
            EXPECT_EQ(window->Describe(), designed);
        }
    }
}

TEST_F(BarLayoutTest, ADamagedUserGlyphBringsTheDesignBack)
{
    gui::TBitmap glyph;
    glyph.SetWidth(16);
    glyph.SetHeight(16);
    bars::TuxBarItemLink* link = window->menubar->ItemLinks()->At(0);
    link->SetUserGlyph(&glyph);
    link->SetUserDefine(bars::UserDefineBit(bars::udGlyph));
    designed = window->Describe();
    manager->TakeDesignSnapshot();
    manager->StoreLayoutToRegistry(manager->RegistryPath());
    {
        win::TRegistryIniFile ini(kMenuKey);
        rtl::TMemoryStream stored;
        ASSERT_GT(ini.ReadBinaryStream(kMenuKey + "Bar0\\ItemLink0", "UserGlyph", stored), 0);
        glyph.SetWidth(1);
        link->SetUserGlyph(&glyph);
        manager->RestoreLayoutFromRegistry(manager->RegistryPath());
        link = window->menubar->ItemLinks()->At(0);
        ASSERT_NE(link->UserGlyph(), nullptr);
        EXPECT_EQ(link->UserGlyph()->Width(), 16);
        rtl::TMemoryStream damaged;
        damaged.WriteBuffer("BM\x01", 3);
        ini.WriteBinaryStream(kMenuKey + "Bar0\\ItemLink0", "UserGlyph", damaged);
    }
    Rearrange();
    EXPECT_ANY_THROW(manager->RestoreLayoutFromRegistry(manager->RegistryPath()));
    EXPECT_EQ(window->Describe(), designed);
}

// A designed user glyph comes back with a reset from the design snapshot; INI files still hold no pictures.
TEST_F(BarLayoutTest, ADesignedUserGlyphSurvivesAResetButStaysOutOfIniFiles)
{
    gui::TBitmap glyph;
    glyph.SetWidth(16);
    glyph.SetHeight(16);
    glyph.Canvas()->SetPixels(3, 4, gui::clRed);
    bars::TuxBarItemLink* link = window->menubar->ItemLinks()->At(0);
    link->SetUserGlyph(&glyph);
    ASSERT_EQ(link->UserDefine(), bars::UserDefineBit(bars::udGlyph));
    manager->TakeDesignSnapshot();

    link->SetUserDefine(0);
    ASSERT_EQ(link->UserGlyph(), nullptr);
    window->menubar->ResetToSaved();
    link = window->menubar->ItemLinks()->At(0);
    EXPECT_EQ(link->UserDefine(), bars::UserDefineBit(bars::udGlyph));
    ASSERT_NE(link->UserGlyph(), nullptr);
    EXPECT_EQ(link->UserGlyph()->Width(), 16);
    EXPECT_EQ(link->UserGlyph()->Canvas()->Pixels(3, 4), gui::clRed);

    const std::string file = folder.Path("glyph.ini");
    manager->StoreLayoutToIniFile(file);
    rtl::TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Form1.BarManager.Bar0.ItemLink0", "UserDefine", ""), "02");
    EXPECT_FALSE(ini.ValueExists("Form1.BarManager.Bar0.ItemLink0", "UserGlyph"));
}

TEST_F(BarLayoutTest, TheUsageResetTakesTheDesignedMarks)
{
    bars::TuxBarItemLinks* menu = window->SubItem("uxBarSubItem1")->ItemLinks();
    // Designed: Exit is not among the recently used commands.
    menu->At(10)->SetMostRecentlyUsed(false);
    manager->TakeDesignSnapshot();
    for (int i = 0; i < menu->Count(); ++i) {
        menu->At(i)->SetMostRecentlyUsed(i % 2 == 0);
        menu->At(i)->SetUseCount(i);
    }
    menu->At(10)->MarkRecentlyUsed(true);
    window->menubar->ItemLinks()->At(3)->SetMostRecentlyUsed(false);
    EXPECT_EQ(manager->FindSnapshotBarIndex("Menubar"), 0);
    EXPECT_EQ(manager->FindSnapshotBarIndex("Rududo Dedaridod"), 1);
    EXPECT_EQ(manager->FindSnapshotBarIndex("menubar"), -1);

    manager->ResetUsageData();
    for (int i = 0; i < menu->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->At(i)->MostRecentlyUsed(), i != 10);
        EXPECT_EQ(menu->At(i)->UseCount(), i != 10 ? manager->RecentUseThreshold() : 0);
    }
    EXPECT_TRUE(window->menubar->ItemLinks()->At(3)->MostRecentlyUsed());
}

// The sections a handler names are its own: emptied before it writes, wherever the store keeps them.
TEST_F(BarLayoutTest, HandlersStoreTheirOwnSectionsBelowTheBase)
{
    LayoutHandler handler(manager);
    const auto write = controls::TclEventHandler::Of<&LayoutHandler::Write>(&handler);
    const auto read = controls::TclEventHandler::Of<&LayoutHandler::Read>(&handler);
    manager->LayoutWriteHandlers().Add(write);
    manager->LayoutReadHandlers().Add(read);
    // The window stores its layout again as it goes, after the handler.
    struct Unregister {
        bars::TuxBarManager* manager;
        controls::TclEventHandler write, read;
        ~Unregister()
        {
            manager->LayoutWriteHandlers().Remove(write);
            manager->LayoutReadHandlers().Remove(read);
        }
    } unregister{manager, write, read};
    {
        win::TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kMenuKey + "Customizing", true));
        reg.WriteString("Stale", "x");
    }
    manager->StoreLayoutToRegistry(manager->RegistryPath());
    win::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kMenuKey + "Customizing", false));
    EXPECT_FALSE(reg.ValueExists("Stale"));
    EXPECT_EQ(reg.ReadInteger("Page"), 2);
    manager->RestoreLayoutFromRegistry(manager->RegistryPath());
    EXPECT_EQ(handler.read, 2);
    EXPECT_EQ(handler.readDelimiter, "\\");
    EXPECT_EQ(handler.kinds, (std::vector<bars::TuxBarStoringKind>{bars::skRegistry}));
}

TEST_F(BarLayoutTest, TheSectionBaseNamesTheManagerAndItsOwnersUpToTheForm)
{
    EXPECT_EQ(manager->LayoutSectionBase(), kBase);
    form->SetName("");
    EXPECT_EQ(manager->LayoutSectionBase(), "BarManager.");
}


// A dock on another form is named with its form, and found again through the form's global name.
TEST_F(BarLayoutTest, ADockOnAnotherFormIsStoredWithItsFormsName)
{
    auto* other = new gui::TForm(nullptr);
    other->SetName("Form2");
    auto* side = new TestDock(other, manager, bars::dsLeft);
    side->SetName("SideDock");
    manager->AddDockControl(side);
    const int finder = classes::RegisterFindGlobalComponent(
        [other](std::string_view name) -> classes::TComponent* { return name == "Form2" ? other : nullptr; });
    window->menubar->SetDockControl(side);
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, kBase, bars::skIniFile);
    EXPECT_EQ(ini.ReadString(kBase + "Bar0", "DockControl", ""), "Form2.SideDock");
    EXPECT_EQ(ini.ReadString(kBase + "Bar1", "DockControl", ""), "TopDock");
    window->menubar->SetDockControl(window->dock);
    manager->ReadLayout(&ini, kBase, bars::skIniFile);
    EXPECT_EQ(window->menubar->DockControl(), side);
    window->menubar->SetDockControl(window->dock);
    window->menubar->LeaveDockRow();
    classes::UnregisterFindGlobalComponent(finder);
    delete other;
}

// A window that keeps its layout in the registry, with one bar over a menu and a button.
const char* const kStoringWindow = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object BarManager: TuxBarManager
    RegistryPath = '\SOFTWARE\PELLAWINSBRY\ZEL\MENU\'
    StoreInRegistry = True
    object BarManagerBar1: TuxBar
      Caption = 'Menubar'
      DockedDockingStyle = dsTop
      FloatLeft = 724
      FloatTop = 429
      FloatClientWidth = 24
      FloatClientHeight = 24
      ItemLinks = <
        item
          ItemName = 'NewProject'
          Visible = True
        end>
      OldName = 'Menubar'
      Row = 0
      Visible = False
    end
    object uxBarSubItem1: TuxBarSubItem
      Caption = '&File'
      Category = 0
    end
    object NewProject: TuxBarButton
      Caption = 'New Project'
      Category = 0
    end
  end
end
)";

class StoredWindowLayoutTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        classes::RegisterClasses({&bars::TuxBarButton::StaticClass(), &bars::TuxBarSubItem::StaticClass()});
    }
    void TearDown() override
    {
        delete stored;
        classes::UnRegisterClass(bars::TuxBarButton::StaticClass());
        classes::UnRegisterClass(bars::TuxBarSubItem::StaticClass());
        BarsTest::TearDown();
    }

    testsupport::ScratchRegistry registry;
    gui::TForm* stored = nullptr;
};

// The stored layout moved the bar and put the button into the menu; a value of the wrong kind stops it.
TEST_F(StoredWindowLayoutTest, TheStoredLayoutIsReadOnceTheWindowLoadsUnlessItIsDamaged)
{
    const struct {
        const char* name;
        const char* key;
        const char* value;
        bool asNumber;
        bool storedApplies;
    } cases[] = {
        {"as stored", "", "", false, true},
        {"a text where a number is read", "", "ShowHint", false, true},
        {"a number where a name is read", "Bar0\\ItemLink0", "ItemName", true, false},
        {"a number where a set is read", "SubItem_uxBarSubItem1\\ItemLink0", "UserDefine", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            win::TRegistry reg;
            reg.DeleteKey(kMenuKey);
            win::TRegistryIniFile ini(kMenuKey);
            ini.WriteInteger(kMenuKey, "BarCount", 1);
            ini.WriteInteger(kMenuKey + "Bar0", "FloatLeft", 11);
            ini.WriteString(kMenuKey + "Bar0\\ItemLink0", "ItemName", "NewProject");
            ini.WriteInteger(kMenuKey + "Bar0", "ItemLinkCount", 1);
            ini.WriteString(kMenuKey + "SubItem_uxBarSubItem1\\ItemLink0", "ItemName", "NewProject");
            ini.WriteInteger(kMenuKey + "SubItem_uxBarSubItem1", "ItemLinkCount", 1);
            if (*c.value) {
                ASSERT_TRUE(reg.OpenKey(kMenuKey + c.key, true));
                reg.DeleteValue(c.value);
                if (c.asNumber) {
                    reg.WriteInteger(c.value, 12);
                } else {
                    reg.WriteString(c.value, "abc");
                }
            }
        }
        delete stored;
        stored = new gui::TForm(nullptr);
        ASSERT_NO_THROW(editorstest::ReadStoredText(*stored, kStoringWindow));
        bars::TuxBarManager* manager = bars::uxBarManagerOwnedBy(stored);
        ASSERT_NE(manager, nullptr);
        bars::TuxBar* bar = manager->Bars()->GetBarAt(0);
        EXPECT_EQ(bar->FloatLeft(), c.storedApplies ? 11 : 724);
        EXPECT_TRUE(manager->ShowHint());
        ASSERT_EQ(bar->ItemLinks()->Count(), 1);
        EXPECT_EQ(bar->ItemLinks()->At(0)->Item()->Name(), "NewProject");
        auto* menu = dynamic_cast<bars::TuxBarSubItem*>(stored->FindComponent("uxBarSubItem1"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ItemLinks()->Count(), c.storedApplies ? 1 : 0);
        // What the design was is kept for resets either way.
        EXPECT_EQ(manager->FindSnapshotBarIndex("Menubar"), 0);
    }
}

}  // namespace
}  // namespace barstest
