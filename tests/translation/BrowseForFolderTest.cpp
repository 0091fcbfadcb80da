// The folder chooser's settings and selected folder, its tie to a translation component, and that
// nothing it does shows a dialog.

#include "LangFixture.h"

#include "platform/services/DialogService.h"
#include "tests/support/ScratchFolder.h"
#include "translation/BrowseForFolder.h"

#include <filesystem>

namespace translation_test {
namespace {

using translation::TtrBrowseForFolder;

using BrowseForFolder = TranslationTest;

TEST_F(BrowseForFolder, PublishesItsSettingsWithTheirDefaults)
{
    // The module is declared before the browser it owns, so the browser on the stack is destroyed
    // first.
    TSampleModule module(nullptr);
    TtrBrowseForFolder browser(&module);
    // Every name is followed by a space, the last one too, which is why the expected text ends
    // with one. The comparison fixes the order of the properties as well as their names.
    std::string names;
    for (const classes::TPropInfo& prop : browser.ClassType().Properties())
        names += prop.name + " ";
    EXPECT_EQ(names, "Name Tag CanCreateSpecialFolder DialogCaption Flags RootFolder trLingua SelectedDir Title "
                     "OnShow OnSelectionChanged OnValidateFailed ");
    EXPECT_EQ(classes::GetEnumProp(browser, *browser.ClassType().FindProperty("RootFolder")), "csDesktop");
    EXPECT_EQ(classes::GetSetProp(browser, *browser.ClassType().FindProperty("Flags")),
              "ReturnFSAncestors,ReturnOnlyFSDirs");
    // With no directory set there is no folder to identify, and the result is empty.
    EXPECT_FALSE(browser.SelectedFolder());
}

// The special folders are listed by name, each with the shell's number.
TEST_F(BrowseForFolder, SpecialFoldersAreNamedAlphabeticallyWithTheirNumbers)
{
    const classes::TTypeInfo& type = translation::CSIDLType();
    ASSERT_EQ(type.names.size(), std::size_t(translation::kSpecialFolderCount));
    EXPECT_EQ(type.names.front(), "csAdminTools");
    EXPECT_EQ(type.names.back(), "csWindowsDir");
    // The comparison is that of std::string, by character code, so capitals sort before small
    // letters and an added name has to be placed by that order.
    EXPECT_TRUE(std::is_sorted(type.names.begin(), type.names.end()));
    struct Case {
        const char* name;
        int number;
    };
    // A name's place in the list is not its shell number. csAdminTools comes first in the list,
    // yet its number is 0x30, so the enum value has to go through CsidlNumber before it means
    // anything to the shell.
    for (const Case& c : {Case{"csDesktop", 0x00}, Case{"csDrives", 0x11}, Case{"csPersonal", 0x05},
                          Case{"csProgram_Files", 0x26}, Case{"csAdminTools", 0x30}, Case{"csWindowsDir", 0x24}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translation::CsidlNumber(translation::TCSIDL(classes::GetEnumValue(type, c.name))), c.number);
    }
}

TEST_F(BrowseForFolder, TheSelectedDirectoryHoldsItsFoldersIdentity)
{
    // Declared before the browser, so the folders on disk outlast the component that has selected
    // them.
    testsupport::ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path("reports"));
    std::filesystem::create_directory_symlink(scratch.Path("reports"), scratch.Path("link"));
    TSampleModule module(nullptr);
    TtrBrowseForFolder browser(&module);

    // A path that leads nowhere is still kept as text; only the identity stays empty.
    browser.SetSelectedDir(scratch.Path("missing"));
    EXPECT_EQ(browser.SelectedDir(), scratch.Path("missing"));
    EXPECT_FALSE(browser.SelectedFolder());

    browser.SetSelectedDir(scratch.Path("reports"));
    ASSERT_TRUE(browser.SelectedFolder());
    // Copied out now, because the next selection replaces the identity that the browser holds.
    const win::FolderIdentity reports = *browser.SelectedFolder();
    browser.SetSelectedDir(scratch.Path("link"));
    ASSERT_TRUE(browser.SelectedFolder());
    // The two paths differ as text but lead to one folder, so identities compare equal where the
    // paths would not.
    EXPECT_EQ(*browser.SelectedFolder(), reports);

    // The same text again is no new selection: the folder it named is still held after it went.
    std::filesystem::remove(scratch.Path("link"));
    // The setter compares texts first and does not look at the disk again for an equal one, so the
    // identity found earlier remains.
    browser.SetSelectedDir(scratch.Path("link"));
    EXPECT_TRUE(browser.SelectedFolder());
    // Going to another path and back makes "link" a new text again. The disk is now consulted, and
    // as the link has been removed the identity becomes empty.
    browser.SetSelectedDir(scratch.Path("reports"));
    browser.SetSelectedDir(scratch.Path("link"));
    EXPECT_FALSE(browser.SelectedFolder());
}

TEST_F(BrowseForFolder, TyingATranslationComponentGivesItEveryDialogText)
{
    TSampleModule module(nullptr);
    auto* lang = new translation::TtrLingua(&module);
    // The browser and the translation component have different owners, so the tie has to work and
    // to end across two modules.
    TSampleModule other(nullptr);
    TtrBrowseForFolder browser(&other);
    EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);
    // The tie switches NeedAllDlgs on, and the list of dialog texts grows from 15 lines to 83.
    browser.SettrLingua(lang);
    EXPECT_TRUE(lang->NeedAllDlgs());
    EXPECT_EQ(lang->DlgsCaptions()->Count(), 83);
    browser.SettrLingua(nullptr);
    EXPECT_TRUE(lang->NeedAllDlgs()) << "untying leaves it";
    // Tied again so that the deletion below meets a live reference.
    browser.SettrLingua(lang);
    delete lang;
    // The browser drops its pointer when the component goes; otherwise it would be left pointing
    // at freed memory.
    EXPECT_EQ(browser.trLingua(), nullptr);
}

// A stored window may hold one: it is read with its settings and its tie to the window's translation
// component.
TEST_F(BrowseForFolder, AStoredWindowHoldingOneIsRead)
{
    TSampleModule module(nullptr);
    // The tie is stored by name, and trLingua1 stands before Browser in the text. The checks below
    // expect the name to have become a pointer to the module's own component.
    ReadModuleText("object SampleModule: TSampleModule\n  object trLingua1: TtrLingua\n  end\n"
                   "  object Browser: TtrBrowseForFolder\n    RootFolder = csPersonal\n    Title = 'Reports'\n"
                   "    trLingua = trLingua1\n  end\nend\n",
                   Block({"stCaptions"}), module);
    // The cast gives null both for a missing component and for one of another class, so the
    // assertion covers both before the pointer is used.
    auto* browser = dynamic_cast<TtrBrowseForFolder*>(module.FindComponent("Browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->RootFolder(), translation::csPersonal);
    EXPECT_EQ(browser->Title(), "Reports");
    EXPECT_EQ(browser->trLingua(), module.Lingua());
    // A tie that is read has the same effect on the component as one made by calling SettrLingua.
    EXPECT_TRUE(module.Lingua()->NeedAllDlgs());
}

TEST_F(BrowseForFolder, NothingItDoesShowsADialog)
{
    // The scripted service takes the place of the real one while the scope lasts. It is declared
    // first because the scope refers to it and must end before it.
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scope(dialogs);
    testsupport::ScratchFolder scratch;
    TSampleModule module(nullptr);
    auto* lang = new translation::TtrLingua(&module);
    {
        // The inner block ends the browser before the checks, so a dialog shown by its destructor
        // would be noticed too.
        TtrBrowseForFolder browser(&module);
        browser.SettrLingua(lang);
        browser.SetDialogCaption("Choose a folder");
        browser.SetTitle("Reports");
        browser.SetRootFolder(translation::csPersonal);
        browser.SetFlags(1u << translation::EditBox);
        browser.SetSelectedDir(scratch.Folder());
    }
    // Nothing was scripted as an answer; the three queries together cover the general requests,
    // the file requests and the message dialogs.
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.Asked<win::FileRequest>().empty());
    EXPECT_TRUE(dialogs.AskedMessageDialogs().empty());
}

}  // namespace
}  // namespace translation_test
