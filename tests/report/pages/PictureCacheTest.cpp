// The picture cache of prepared pages: one entry per distinct picture, entries read back with their
// own bytes only, its XML form, and its temporary files.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/rptPictureCache.h"
#include "tests/report/PictureFiles.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using report::TrptPictureCache;
using report::TrptPictureView;
using report_test::BitmapFile;
using report_test::SavedPicture;



// Pictures go from a view into the cache and back, and what returns is compared with the bytes the
// view saved beforehand. AddPicture leaves the entry's number, counted from 1, in the view's
// ImageIndex; GetPicture goes by that number, so it has to be set first. Around this path the
// tests cover storing through DiffToXML, the XML form, the stream limit that bounds an entry, and
// the files of the file cache.
class PictureCacheTest : public report_test::ReportTest {
protected:
    // Returns void because ASSERT_EQ needs a void function. A failed load ends this helper, not
    // the test that called it.
    void Load(TrptPictureView& view, const std::string& file)
    {
        rtl::TStringStream stream(file);
        ASSERT_EQ(view.LoadPictureFromStream(stream, true), report::rptPictureLoaded);
    }

    TrptPictureView view{nullptr};
};

TEST_F(PictureCacheTest, AnUnchangedPictureIsStoredOnce)
{
    report_test::Fakes fakes;
    report::TrptReport report(nullptr);
    auto* printed = new TrptPictureView(&report);
    Load(*printed, BitmapFile(4, 3, gui::clRed));
    TrptPictureView original(nullptr);
    // DiffToXML stores the picture and puts its number at the very start of the text. Number 1 on
    // all ten pages means that no page added a second entry.
    for (int page = 0; page < 10; ++page)
        EXPECT_EQ(printed->DiffToXML(original).find(" ImageIndex=\"1\""), 0u);
    EXPECT_EQ(fakes.pages->pictures.Count(), 1);
    EXPECT_FALSE(printed->PictureDirty());

    // A newly loaded picture must be stored again although the view already has a number, so
    // ImageIndex moves from 1 to 2.
    Load(*printed, BitmapFile(5, 3, gui::clBlue));
    printed->DiffToXML(original);
    EXPECT_EQ(printed->ImageIndex(), 2);
}

TEST_F(PictureCacheTest, EntriesComeBackWithTheirOwnBytesThroughXml)
{
    TrptPictureCache cache;
    const std::string files[] = {BitmapFile(4, 3, gui::clRed), BitmapFile(2, 6, gui::clBlue), BitmapFile(1, 1, 0)};
    std::string saved[3];
    for (int i = 0; i < 3; ++i) {
        Load(view, files[i]);
        // Taken from the view before the cache sees it, so the expected bytes owe nothing to the
        // cache.
        saved[i] = SavedPicture(view);
        cache.AddPicture(view);
        EXPECT_EQ(view.ImageIndex(), i + 1);
    }
    report::TrptXMLItem element;
    cache.SaveToXML(element);
    ASSERT_EQ(element.Count(), 3);
    EXPECT_EQ(element.Items(0).Name(), "item");

    TrptPictureCache loaded;
    loaded.LoadFromXML(element);
    // Reading entries 3, 2, 1 shows that an entry is found by its number, not by following on from
    // the one before.
    for (int i = 2; i >= 0; --i) {
        SCOPED_TRACE(i);
        view.SetImageIndex(i + 1);
        loaded.GetPicture(view);
        EXPECT_EQ(SavedPicture(view), saved[i]);
    }
    // Valid numbers are 1 to 3. The view still holds entry 1 from the loop above, so a null
    // graphic shows that GetPicture empties it for an unknown number.
    for (const int index : {0, 4, -1}) {
        SCOPED_TRACE(index);
        view.SetImageIndex(index);
        loaded.GetPicture(view);
        EXPECT_EQ(view.Picture()->Graphic(), nullptr);
    }
}

// The entries last stored or read are given back from the bitmaps the cache keeps: as their bytes read
// back would be (opaque, whatever the stored view's bitmap was), untouched by what is drawn on the
// stored view afterwards, and alike before and after older ones make room for newer.
TEST_F(PictureCacheTest, KeptPicturesComeBackAsTheirBytesWould)
{
    TrptPictureCache cache;
    std::vector<std::string> saved;
    // Widths run from 3 to 14 and colours from 0x10 to 0xC0, so pixel (0, 0) tells which entry
    // came back.
    for (int i = 0; i < 12; ++i) {
        Load(view, BitmapFile(3 + i, 2, gui::TColor(0x000010 * (i + 1))));
        view.Picture()->Bitmap()->SetTransparent(true);
        saved.push_back(SavedPicture(view));
        cache.AddPicture(view);
        view.Picture()->Bitmap()->Canvas()->SetPixels(0, 0, gui::clBlue);
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 11; i >= 0; --i) {
            SCOPED_TRACE(std::to_string(round) + ", entry " + std::to_string(i + 1));
            TrptPictureView read(nullptr);
            read.SetImageIndex(i + 1);
            cache.GetPicture(read);
            auto* bitmap = dynamic_cast<gui::TBitmap*>(read.Picture()->Graphic());
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(SavedPicture(read), saved[std::size_t(i)]);
            EXPECT_FALSE(bitmap->Transparent());
            EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), gui::TColor(0x000010 * (i + 1)));
        }
    }
}

// An entry is read with the segment's end set at the entry's end: the next entry's bytes are not there.
TEST_F(PictureCacheTest, TheEndLimitHidesWhatFollows)
{
    report::TrptMemoryStream segment;
    segment.WriteBuffer("0123456789", 10);
    segment.EndLimit = 6;
    segment.SetPosition(2);
    EXPECT_EQ(segment.Size(), 6);
    // Seeking from the end counts from the limit: 6 - 1 = 5, not 9.
    EXPECT_EQ(segment.Seek(-1, rtl::SeekOrigin::End), 5);
    char bytes[10] = {};
    segment.SetPosition(2);
    // Ten bytes are asked for at position 2, but 6 - 2 = 4 lie before the limit.
    EXPECT_EQ(segment.Read(bytes, 10), 4);
    EXPECT_EQ(std::string(bytes, 4), "2345");
    // Zero means no limit, so the full ten bytes show again.
    segment.EndLimit = 0;
    EXPECT_EQ(segment.Size(), 10);
}

TEST_F(PictureCacheTest, BadHexadecimalNamesTheEntryBeforeStoringIt)
{
    const std::string good = "424D";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"odd length", "424"}, {"not a digit", "42GG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::TrptXMLItem element;
        // The sound first entry makes the faulty one number 2. It also lets the count of 1 below
        // show that earlier entries stay and the faulty one is not added.
        element.Add().SetProp("stream", good);
        element.Add().SetProp("stream", c.text);
        TrptPictureCache cache;
        try {
            cache.LoadFromXML(element);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EConvertError& e) {
            EXPECT_NE(e.Message().find("entry 2"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(cache.Count(), 1);
    }
}

TEST_F(PictureCacheTest, FileSegmentsLieInALongTempDirAndGoWithClear)
{
    testsupport::ScratchFolder scratch;
    std::string folder = scratch.Folder();
    // Whatever the scratch folder looks like, the path now ends in a slash, which the file name
    // check below relies on when it appends the prefix.
    while (folder.size() < 200)
        folder += "deep/";
    std::filesystem::create_directories(folder);
    ASSERT_GE(folder.size(), 200u);

    TrptPictureCache cache;
    cache.SetUseFileCache(true);
    cache.SetTempDir(folder);
    const std::string file = BitmapFile(4, 3, gui::clRed);
    Load(view, file);
    const std::string saved = SavedPicture(view);
    cache.AddPicture(view);
    cache.AddPicture(view);
    ASSERT_EQ(cache.FileNames().Count(), 1);
    // Copied out, because the name is still needed after Clear has dropped the entries.
    const std::string name = cache.FileNames().Strings(0);
    EXPECT_EQ(name.rfind(folder + "frPic", 0), 0u) << name;
    EXPECT_TRUE(std::filesystem::exists(name));

    view.SetImageIndex(1);
    cache.GetPicture(view);
    EXPECT_EQ(SavedPicture(view), saved);

    cache.Clear();
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
