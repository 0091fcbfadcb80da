
/*
 * Checks that the children of an item can be moved out of memory and brought back without changing
 * the document. An item is marked unloadable and then unloaded, which leaves its name and
 * attributes in the tree and puts its children into the document's temporary file. After a partial
 * read, the children of marked items are still in the source stream instead, and loading has to
 * fetch each item from the right place. Clearing the document ends the life of the temporary file.
 */
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/report/model/xml/XmlSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using report::TrptInvalidXMLException;
using report::TrptXMLDocument;
using report::TrptXMLItem;
using report_test::Load;
using report_test::Saved;
using report_test::Tree;

using report_test::kXmlHeader;

// Lists names without their folder and does not descend into subfolders. The order is whatever the
// file system gives, so callers should rely on the count, or on an entry only when there is just
// one.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Pages that are unloaded live in one temporary file in TempDir; loading brings them back, saving writes
// them whole, clearing deletes the file.
TEST(XmlUnload, UnloadedItemsLiveInOneTemporaryFile)
{
    testsupport::ScratchFolder folder;
    // Declared after the folder, so the document is destroyed first.
    TrptXMLDocument document;
    document.SetTempDir(folder.Folder());
    Load(document, kXmlHeader + "<r><page n=\"1\"><m a=\"x\"/><m a=\"y\"/></page><page n=\"2\"><m a=\"z\"/></page></r>");
    // Taken before any item is marked, as the reference for the last save below.
    const std::string whole = Saved(document);
    for (int i = 0; i < 2; ++i) {
        TrptXMLItem& page = document.Root().Items(i);
        page.SetUnloadable(true);
        document.UnloadItem(page);
        EXPECT_FALSE(page.Loaded());
        EXPECT_EQ(page.Count(), 0);
    }
    const std::vector<std::string> files = FilesIn(folder.Folder());
    // Must be an ASSERT, since the next lines index the first entry.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("fr"));
    EXPECT_EQ(document.TempFileName(), folder.Path(files[0]));
    EXPECT_EQ(Tree(document.Root()), "r[]{page[n=\"1\"] page[n=\"2\"]}");

    // Saving reads the pages back for the writing and leaves them unloaded.
    EXPECT_EQ(Saved(document), kXmlHeader + "<r><page n=\"1\" ld=\"0\"><m a=\"x\"/><m a=\"y\"/></page>"
                                         "<page n=\"2\" ld=\"0\"><m a=\"z\"/></page></r>");
    EXPECT_FALSE(document.Root().Items(1).Loaded());

    document.LoadItem(document.Root().Items(1));
    EXPECT_EQ(Tree(document.Root()), "r[]{page[n=\"1\"] page[n=\"2\"]{m[a=\"z\"]}}");
    EXPECT_TRUE(document.Root().Items(1).Loaded());
    document.LoadItem(document.Root().Items(0));
    // While an item is marked, saving adds ld="0" to it, so the marks have to go before the text
    // can equal the first save.
    for (int i = 0; i < 2; ++i)
        document.Root().Items(i).SetUnloadable(false);
    EXPECT_EQ(Saved(document), whole);

    document.Clear();
    EXPECT_TRUE(FilesIn(folder.Folder()).empty());
    EXPECT_EQ(document.TempFileName(), "");
}

// A long folder name is used whole; a folder that does not exist falls back to the program's.
TEST(XmlUnload, TempDirIsUsedWholeOrNotAtAll)
{
    testsupport::ScratchFolder folder;
    // Two folder names of 70 characters plus their separators add 142 characters to the scratch
    // path, enough to show up any shortening.
    const std::string deep = folder.Path(std::string(70, 'd') + "/" + std::string(70, 'e') + "/");
    std::filesystem::create_directories(deep);
    TrptXMLDocument document;
    document.SetTempDir(deep);
    Load(document, kXmlHeader + "<r><p><c/></p></r>");
    document.Root().Items(0).SetUnloadable(true);
    document.UnloadItem(document.Root().Items(0));
    EXPECT_EQ(FilesIn(deep).size(), 1u);
    EXPECT_TRUE(document.TempFileName().starts_with(deep));

    TrptXMLDocument elsewhere;
    // The path is only composed here; nothing creates the folder.
    elsewhere.SetTempDir(folder.Path("missing"));
    Load(elsewhere, kXmlHeader + "<r><p><c/></p></r>");
    elsewhere.Root().Items(0).SetUnloadable(true);
    elsewhere.UnloadItem(elsewhere.Root().Items(0));
    EXPECT_FALSE(elsewhere.TempFileName().starts_with(folder.Folder()));
    // Copied first, because clearing also empties the document's own file name.
    const std::string name = elsewhere.TempFileName();
    EXPECT_TRUE(std::filesystem::exists(name));
    elsewhere.Clear();
    EXPECT_FALSE(std::filesystem::exists(name));
}

// A partial read leaves the children of marked items in the stream until they are asked for; unloading
// afterwards never writes into that stream.
TEST(XmlUnload, PartialReadLoadsMarkedItemsOnDemand)
{
    const std::string text = kXmlHeader + "<r><page n=\"1\" ld=\"0\"><m a=\"x\"><i/></m></page>"
                                       "<!-- between --><page n=\"2\" ld=\"0\"><m a=\"y\"/></page><end/></r>";
    auto stream = std::make_unique<rtl::TStringStream>(text);
    // The document takes over the stream, so this pointer is only good while the document keeps
    // it; its last use comes before the document is cleared.
    const rtl::TStringStream* source = stream.get();
    TrptXMLDocument document;
    document.LoadPartially(std::move(stream));
    EXPECT_EQ(Tree(document.Root()), "r[]{page[n=\"1\"] page[n=\"2\"] end[]}");
    // The second page is loaded while the first is still unread, so loading cannot depend on
    // document order.
    document.LoadItem(document.Root().Items(1));
    EXPECT_EQ(Tree(document.Root()), "r[]{page[n=\"1\"] page[n=\"2\"]{m[a=\"y\"]} end[]}");

    document.UnloadItem(document.Root().Items(1));
    EXPECT_EQ(source->DataString(), text);
    EXPECT_FALSE(document.TempFileName().empty());
    // The two pages now come from different places: the first from the source stream, the second
    // from the temporary file it was unloaded to.
    document.LoadItem(document.Root().Items(0));
    document.LoadItem(document.Root().Items(1));
    EXPECT_EQ(Tree(document.Root()), "r[]{page[n=\"1\"]{m[a=\"x\"]{i[]}} page[n=\"2\"]{m[a=\"y\"]} end[]}");
    const std::string temp = document.TempFileName();
    document.Clear();
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// Stored data that turns out damaged when it is loaded raises and leaves the item unloaded.
TEST(XmlUnload, DamagedStoreLeavesTheItemUnloaded)
{
    const std::string text = kXmlHeader + "<r><page ld=\"0\"><m/></page></r>";
    auto stream = std::make_unique<rtl::TStringStream>(text);
    rtl::TStringStream* source = stream.get();
    TrptXMLDocument document;
    document.LoadPartially(std::move(stream));
    TrptXMLItem& page = document.Root().Items(0);
    // The damage is done after the partial read, which has already passed over these bytes.
    // Writing "<m<" over "<m/" opens a second tag before the first has ended, which the reader
    // refuses.
    source->SetPosition(std::int64_t(text.find("<m/>")));
    source->WriteString("<m<");
    EXPECT_THROW(document.LoadItem(page), TrptInvalidXMLException);
    EXPECT_FALSE(page.Loaded());
    EXPECT_EQ(page.Count(), 0);
    // Saving has to read the unloaded page back, so it raises as well instead of writing the page
    // without its children.
    EXPECT_THROW(Saved(document), TrptInvalidXMLException);
}

}  // namespace
