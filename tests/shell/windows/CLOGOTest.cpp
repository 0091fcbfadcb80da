// The company logo chooser: what it loads, what it refuses with its warning, and what each way out
// leaves in LogoFileName and LogoAccepted.

#include "analysis/Globals.h"
#include "analysis/windows/CompanyLogo.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PngCodec.h"
#include "shell/windows/CLOGO.h"
#include "tests/shell/windows/LogoFixture.h"
#include "tests/shell/windows/StartWindowFixture.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kWarning = "Invalid graphic format, company logo not loaded !";

class CLOGOTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        chooser = Make<shell::TCLG>();
    }

    // The picture file the user picks in the open dialog next.
    void Pick(const std::string& path)
    {
        // The answer is used only when the dialog opens, after Pick has returned, so the lambda
        // holds its own copy of path. Both the single name and the list are filled, as a dialog
        // with one chosen file would leave them.
        dialogs.Answer<win::FileRequest>(win::IDOK, [path](win::FileRequest& request) {
            request.fileName = path;
            request.files = {path};
        });
    }
    // copy_file throws when the target exists, so each name in as can be used once per test.
    std::string Copy(const std::string& fixture, const std::string& as) const
    {
        std::filesystem::copy_file(logotest::Fixture(fixture), scratch.Path(as));
        return scratch.Path(as);
    }
    // What LG1 shows: its picture's class, or "none".
    std::string Shown() const
    {
        // A picture may hold no graphic at all or one that is empty; both count as "none", and so
        // ClassName is not called on a null pointer.
        const gui::TGraphic* graphic = chooser->LG1->Picture()->Graphic();
        return graphic && !graphic->Empty() ? graphic->ClassName() : "none";
    }

    testsupport::ScratchFolder scratch;
    shell::TCLG* chooser = nullptr;
};

TEST_F(CLOGOTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(chooser->Position(), gui::poMainFormCenter);
    EXPECT_EQ(chooser->ClientWidth(), 357);
    EXPECT_EQ(chooser->ClientHeight(), 167);
    for (const gui::TImage* box : {chooser->LG1, chooser->LG2}) {
        SCOPED_TRACE(box->Name());
        EXPECT_EQ(box->Width(), 250);
        EXPECT_EQ(box->Height(), 100);
        EXPECT_TRUE(box->Center());
        EXPECT_TRUE(box->Stretch());
    }
    EXPECT_FALSE(chooser->LG2->Visible());
    struct Case {
        gui::TSpeedButton* button;
        const char* caption;
        const char* hint;
    };
    for (const Case& c : {Case{chooser->SpeedButton1, "&Ok", "Accept"},
                          Case{chooser->SpeedButton2, "&Cancel", "Press here to cancel"},
                          Case{chooser->SpeedButton3, "&Select File", "Select graphics file"}}) {
        EXPECT_EQ(c.button->Caption(), c.caption);
        EXPECT_EQ(c.button->Hint(), c.hint);
    }
    // The filter alternates descriptions and patterns, split by bars. The first pair joins all
    // eight extensions, and its text must list the same ones as its pattern.
    EXPECT_EQ(chooser->PD->Filter(),
              "All (*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
              "PNG graphics (*.png)|*.png|GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
              "(*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles "
              "(*.wmf)|*.wmf");
}

// Opened with no usable name, the chooser shows no picture and says nothing.
TEST_F(CLOGOTest, ShowingWithoutAFileShowsNothingAndWarnsOfNothing)
{
    const std::string bmp = Copy("rgb24.bmp", "earlier.bmp");
    // Three ways for a name to be unusable: empty, a file that does not exist, and a path that
    // exists but is a folder.
    for (const std::string& name : {std::string(), scratch.Path("missing.bmp"), scratch.Folder()}) {
        SCOPED_TRACE(name);
        // A good picture is shown first in every round. Without it "none" would prove little, as a
        // chooser that never held a picture shows the same; here the second showing has to clear
        // the first one's bitmap.
        analysis::LogoFileName = bmp;
        Then([&] { ClickOn(*chooser->SpeedButton1); });
        chooser->ShowModal();
        ASSERT_EQ(Shown(), "TBitmap");
        analysis::LogoFileName = name;
        std::string shown, caption;
        // 9 is neither of the values the tests expect of LogoLoaded, so a step that never ran
        // cannot pass for a 0 or a 1.
        std::uint8_t loaded = 9;
        // These are read while the chooser is still open, just before Ok closes it.
        Then([&] {
            shown = Shown();
            caption = chooser->Caption();
            loaded = shell::LogoLoaded;
            ClickOn(*chooser->SpeedButton1);
        });
        chooser->ShowModal();
        EXPECT_EQ(shown, "none");
        EXPECT_EQ(caption, "Company Logo, Size 250 x 100 pixels");
        EXPECT_EQ(loaded, 0);
        // Ok was the way out here too, so pressing it is not enough: without a loaded picture it
        // accepts nothing.
        EXPECT_EQ(shell::LogoAccepted, 0);
        EXPECT_TRUE(Messages().empty());
    }
}

// Every format the filter offers and the program reads loads, and Ok accepts it.
TEST_F(CLOGOTest, EachPictureFormatLoadsAndOkAcceptsIt)
{
    logotest::WriteEnhancedMetafile(scratch.Path("logo.emf"));
    testsupport::WriteBytes(scratch.Path("logo.wmf"), logotest::PlaceableMetafile());
    struct Case {
        std::string file;
        const char* graphic;
    };
    // The JPEG is copied twice, once as .jpg and once as .JPEG, to show that the case of the
    // extension does not matter. Copy runs while the table is built, so all the files exist before
    // the first round.
    const Case cases[] = {
        {Copy("rgb24.bmp", "logo.bmp"), "TBitmap"},     {Copy("wide.gif", "logo.gif"), "TGIFImage"},
        {Copy("colour.jpg", "logo.jpg"), "TJPEGImage"}, {Copy("colour.jpg", "logo.JPEG"), "TJPEGImage"},
        {Copy("two-sizes.ico", "logo.ico"), "TIcon"},   {scratch.Path("logo.emf"), "TMetafile"},
        {scratch.Path("logo.wmf"), "TMetafile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With no name to start from, the chooser opens without a picture, and what is shown later
        // can only come from the file picked.
        analysis::LogoFileName.clear();
        Pick(c.file);
        std::string shown;
        std::uint8_t loaded = 9;
        // Two steps are queued: the first picks the file, the second looks at the result and
        // leaves. Their order matters, since Ok ends the modal loop.
        Then([&] { ClickOn(*chooser->SpeedButton3); });
        Then([&] {
            shown = Shown();
            loaded = shell::LogoLoaded;
            ClickOn(*chooser->SpeedButton1);
        });
        chooser->ShowModal();
        EXPECT_EQ(shown, c.graphic);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(shell::LogoAccepted, 1);
        EXPECT_EQ(analysis::LogoFileName, c.file);
        EXPECT_TRUE(Messages().empty());
    }
    // One request per case: the open dialog appeared once for each click on Select File and not at
    // any other time.
    EXPECT_EQ(dialogs.Asked<win::FileRequest>().size(), std::size(cases));
    EXPECT_EQ(dialogs.Asked<win::FileRequest>()[0].filter, chooser->PD->Filter());
}

// A file that is no picture the program can read is refused with the warning (one too large with its
// own), in bounded time, and the earlier picture stays; the name is kept, but Ok does not accept it.
TEST_F(CLOGOTest, AFileThatIsNoPictureIsRefusedAndTheEarlierOneStays)
{
    const std::string good = Copy("rgb24.bmp", "good.bmp");
    testsupport::WriteBytes(scratch.Path("logo.bmp"), "This is a text file, not a bitmap.\n");
    testsupport::WriteBytes(scratch.Path("empty.bmp"), "");
    const std::string whole = testsupport::ReadBytes(good);
    // Half of a real bitmap keeps a correct header but lacks pixels, so it gets past a look at the
    // first bytes and fails only when the pixels are read.
    testsupport::WriteBytes(scratch.Path("truncated.bmp"), whole.substr(0, whole.size() / 2));
    // Content and extension have to agree: this is a sound JPEG under a .gif name, and the next a
    // sound bitmap under a name the filter does not offer. Both are refused.
    Copy("colour.jpg", "jpeg.gif");
    Copy("rgb24.bmp", "logo.txt");
    {
        const int fd = ::open(scratch.Path("huge.bmp").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);  // 1 GB of holes: no disk is used
        ::close(fd);
    }
    // A pipe with no writer: an ordinary open for reading would wait for one forever, which the
    // time check below would notice.
    ASSERT_EQ(::mkfifo(scratch.Path("fifo.bmp").c_str(), 0600), 0);
    // A bitmap header claiming 30000 x 30000 pixels of 24 bits, with no pixels after it.
    std::string giant = whole.substr(0, 54);
    // Width and height are stored at these offsets of a bitmap as four bytes each, lowest first.
    // 30000 is 0x7530, so the bytes become 30 75 00 00 in hex. At three bytes a pixel the header
    // promises 2.7 billion bytes that are not there.
    for (int offset : {18, 22}) {
        giant[std::size_t(offset)] = char(30000 & 0xFF);
        giant[std::size_t(offset + 1)] = char(30000 >> 8);
        giant[std::size_t(offset + 2)] = giant[std::size_t(offset + 3)] = 0;
    }
    testsupport::WriteBytes(scratch.Path("giant.bmp"), giant);
    std::vector<std::string> refused;
    for (const char* name : {"logo.bmp", "empty.bmp", "truncated.bmp", "jpeg.gif", "logo.txt", "huge.bmp",
                             "fifo.bmp", "giant.bmp"})
        refused.push_back(scratch.Path(name));
    refused.push_back("/dev/zero");  // a device, endless
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // This answers the warning box; Pick below queues the separate answer for the open dialog.
        dialogs.Answer(win::IDOK);
        // Set anew in each round, because the round before left the refused name here, and the
        // chooser must open with a good picture for "the earlier one stays" to mean anything.
        analysis::LogoFileName = good;
        Pick(name);
        std::string shownBefore, shownAfter;
        std::uint8_t loaded = 9;
        // Messages pile up over the rounds, so the count from before is kept and exactly one more
        // is expected.
        std::size_t warnings = Messages().size();
        std::chrono::steady_clock::duration took{};
        Then([&] {
            shownBefore = Shown();
            const auto start = std::chrono::steady_clock::now();
            ClickOn(*chooser->SpeedButton3);
            took = std::chrono::steady_clock::now() - start;
        });
        Then([&] {
            shownAfter = Shown();
            loaded = shell::LogoLoaded;
            ClickOn(*chooser->SpeedButton1);
        });
        chooser->ShowModal();
        EXPECT_EQ(shownBefore, "TBitmap");
        EXPECT_EQ(shownAfter, "TBitmap");
        // The flag speaks of the last file picked, not of what is on the screen: it is 0 although
        // the good bitmap is still shown. That is why Ok does not accept.
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(shell::LogoAccepted, 0);
        EXPECT_EQ(analysis::LogoFileName, name);
        ASSERT_EQ(Messages().size(), warnings + 1);
        // The file of holes is there, only too large: the limit is 2^26 pixels of four bytes, and 1 MB more.
        EXPECT_EQ(Messages().back(), name == scratch.Path("huge.bmp") ? "The company logo \"" + name
                                                                         + "\" is too large: 1073.7 MB, where a logo "
                                                                           "file has at most 269.5 MB."
                                                                   : std::string(kWarning));
        EXPECT_EQ(dialogs.AskedMessageDialogs().back().icon, unsigned(win::MB_ICONWARNING));
        EXPECT_LT(took, std::chrono::seconds(10));
    }
}

TEST_F(CLOGOTest, CancelRestoresTheNameAndTheCloseBoxKeepsTheLastChosen)
{
    const std::string first = Copy("rgb24.bmp", "first.bmp");
    const std::string second = Copy("wide.gif", "second.gif");
    struct Case {
        const char* way;
        std::function<void()> close;
        std::string name;
    };
    const Case cases[] = {
        {"Cancel", [&] { ClickOn(*chooser->SpeedButton2); }, first},
        {"Alt+C", [&] { PressAlt('C'); }, first},
        {"Escape", [&] { Press(win::VK_ESCAPE); }, first},
        {"the close box", [&] { CloseBox(*chooser); }, second},
    };
    // Each round opens with first and picks second, so the name left at the end tells whether the
    // way out put the old one back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        analysis::LogoFileName = first;
        Pick(second);
        Then([&] { ClickOn(*chooser->SpeedButton3); });
        Then(c.close);
        chooser->ShowModal();
        EXPECT_FALSE(chooser->Visible());
        EXPECT_EQ(analysis::LogoFileName, c.name);
        // The name from the opening stays in SavedLogoFileName even after second was picked; it is
        // what the cancelling ways restore.
        EXPECT_EQ(shell::SavedLogoFileName, first);
        // After the close box LogoFileName already names second, yet nothing was accepted. Code
        // that uses the name has to look at this flag as well.
        EXPECT_EQ(shell::LogoAccepted, 0);
    }
}

// A picture larger than the report prints a logo is scaled down as it is chosen: the chooser shows, and
// keeps for the reports, a picture of at most the report's size; the file is not read again.
TEST_F(CLOGOTest, ALargePictureIsScaledDownAsItIsChosenAndKeptForTheReports)
{
    const std::string large = scratch.Path("large.png");
    // Twice as wide as high, and three times the size expected below: 2400 x 1200 becomes 800 x
    // 400, so the proportions are checked together with the limit.
    win::Image image(2400, 1200);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, x < 1200 ? 0xFF000080u : 0xFFFFFFFFu);
    testsupport::WriteBytes(large, win::WritePng(image));
    Pick(large);
    int width = 0, height = 0;
    Then([&] { ClickOn(*chooser->SpeedButton3); });
    Then([&] {
        width = chooser->LG1->Picture()->Graphic()->Width();
        height = chooser->LG1->Picture()->Graphic()->Height();
        ClickOn(*chooser->SpeedButton1);
    });
    chooser->ShowModal();
    EXPECT_EQ(shell::LogoAccepted, 1);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 400);
    // The file is spoiled before the reports' picture is asked for. Had CompanyLogo read it again,
    // it could not have come back with a picture 800 wide.
    testsupport::WriteBytes(large, "no longer a picture");
    const gui::TPicture* kept = analysis::CompanyLogo(large);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Graphic()->Width(), 800);
    EXPECT_TRUE(Messages().empty());
}

// The dialog left without a file changes nothing.
TEST_F(CLOGOTest, SelectFileCancelledKeepsThePicture)
{
    analysis::LogoFileName = Copy("rgb24.bmp", "kept.bmp");
    // Answered with cancel and no file name, so the handler of the button must look at the result
    // before it touches the name or the picture.
    dialogs.Answer<win::FileRequest>(win::IDCANCEL);
    std::string shown;
    Then([&] { ClickOn(*chooser->SpeedButton3); });
    Then([&] {
        shown = Shown();
        ClickOn(*chooser->SpeedButton1);
    });
    chooser->ShowModal();
    EXPECT_EQ(shown, "TBitmap");
    EXPECT_EQ(analysis::LogoFileName, scratch.Path("kept.bmp"));
    // The picture loaded at the opening counts as loaded, so Ok accepts it although no file was
    // picked in this showing.
    EXPECT_EQ(shell::LogoAccepted, 1);
}

}  // namespace
