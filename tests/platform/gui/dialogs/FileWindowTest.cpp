// The open and save dialogs as windows on a scratch folder: the listing, typed names, the messages, the
// overwrite question, the current folder, and the picture preview.

#include "platform/gui/controls/ListBox.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/dialogs/detail/FileChooser.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/wintypes/ControlMessages.h"

#include "tests/platform/gui/dialogs/DialogWindowsFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UsingCodePage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace guitest {
namespace {

const std::string kFilter = "Pellawinsbry Rivuve Savings Estimator Files (*.KVX)|*.KVX";

// Execute returns only when the dialog closes, so the tests hand WhileShowing a list of steps
// together with the call, and each step acts on what the one before left on the screen. A message
// box needs a step of its own to close it. Steps mostly record what they see, and the checks
// follow once Execute has returned.
class FileWindow : public DialogWindowsTest {
protected:
    FileWindow()
    {
        for (const char* name : {"a.KVX", "b.kvx", "c.txt", ".x.KVX"})
            scratch.WriteFile(name, "x");
        scratch.WriteFile("\xD0\xB6.kvx", "x");
        std::filesystem::create_directory(scratch.Path("p"));
        scratch.WriteFile("p/inner.kvx", "x");
        saved_ = std::filesystem::current_path();
    }
    // Choosing a file can move the whole process into its folder. This body runs before the
    // members are destroyed, so the process has left the scratch folder by the time that object
    // goes, and the next test starts where this one did.
    ~FileWindow() override { std::filesystem::current_path(saved_); }

    // Reads the rows through the control object behind the window handle. With no list box, or a
    // control of another class, list is null and the result is empty rather than a crash. Folders
    // appear by their bare names here, "p" and not "p/".
    static std::vector<std::string> ListItems()
    {
        const std::vector<win::HWND> lists = Windows(Dialog(), "TListBox");
        auto* list = lists.empty() ? nullptr : dynamic_cast<gui::TListBox*>(gui::FindControl(lists[0]));
        std::vector<std::string> items;
        for (int i = 0; list && i < list->Items()->Count(); ++i)
            items.push_back(list->Items()->Strings(i));
        return items;
    }
    // Types into the file name box and presses Enter.
    void Enter(const std::string& name)
    {
        // Takes the first edit box unchecked, so the file dialog must be the one showing. Whatever
        // Return brings about, a message, another folder or the end of the dialog, is there for
        // the next step to look at.
        TypeInto(Windows(Dialog(), "TEdit")[0], name);
        Press(win::VK_RETURN);
    }

    testsupport::UsingCodePage codePage{1252};
    testsupport::ScratchFolder scratch;
    std::filesystem::path saved_;
};

TEST_F(FileWindow, ListsTheFilterEntersFoldersAndRefusesUnusableNames)
{
    gui::TOpenDialog dialog(nullptr);
    dialog.SetFilter(kFilter);
    dialog.SetInitialDir(scratch.Folder());
    std::vector<std::string> first, inP, texts;
    std::string caption;
    // The unusable name raises a message, which the second step closes, and the dialog goes on.
    // Entering "p" and then ".." leads back to the scratch folder, so "*.txt" finds c.txt there
    // and not the contents of p. Escape ends the dialog, which makes Execute return false.
    const bool chosen = WhileShowing({[&] {
                                          caption = win::GetWindowText(Dialog());
                                          first = ListItems();
                                          Enter("?.kvx");
                                      },
                                      [&] { Press(win::VK_RETURN); },  // the message's OK
                                      [&] { Enter("p"); },
                                      [&] {
                                          inP = ListItems();
                                          Enter("..");
                                      },
                                      [&] { Enter("*.txt"); },
                                      [&] {
                                          texts = ListItems();
                                          Press(win::VK_ESCAPE);
                                      }},
                                     [&] { return dialog.Execute(); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(caption, "Open");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], "p");
    EXPECT_NE(std::find(first.begin(), first.end(), "?.kvx"), first.end());
    EXPECT_LT(std::find(first.begin(), first.end(), "a.KVX"), std::find(first.begin(), first.end(), "b.kvx"));
    ASSERT_FALSE(windows.texts.empty());
    EXPECT_EQ(windows.texts[0], "\"?.kvx\"\nThis name holds characters that cannot be used here.");
    EXPECT_EQ(inP, (std::vector<std::string>{"inner.kvx"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"p", "c.txt"}));
}

TEST_F(FileWindow, SavingOverAFileAsksAndNoReturnsToTheDialog)
{
    gui::TSaveDialog dialog(nullptr);
    dialog.SetFilter(kFilter);
    dialog.SetInitialDir(scratch.Folder());
    dialog.SetDefaultExt("KVX");
    // The option constants are bit numbers, hence the shift. It binds tighter than '|', so the bit
    // is added to the options already set.
    dialog.SetOptions(dialog.Options() | 1u << gui::ofOverwritePrompt);
    std::string caption;
    const bool chosen = WhileShowing({[&] {
                                          caption = win::GetWindowText(Dialog());
                                          Enter("a.KVX");
                                      },
                                      [&] { Press('N'); },  // No: the dialog again
                                      [&] { Enter("a.KVX"); },
                                      [&] { Press('Y'); }},
                                     [&] { return dialog.Execute(); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(caption, "Save As");
    // The same question twice, once for each time a.KVX is entered: answering No must neither save
    // nor end Execute, and the second attempt must ask again.
    EXPECT_EQ(windows.texts, (std::vector<std::string>(2, "a.KVX already exists.\nDo you want to replace it?")));
    EXPECT_EQ(dialog.FileName(), scratch.Path("a.KVX"));
    EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(FileWindow, TheCurrentFolderFollowsTheChoiceUnlessAskedNotTo)
{
    for (bool keep : {true, false}) {
        // The pass without ofNoChangeDir leaves the process in p, so each pass starts again from
        // the saved folder and does not depend on the order of the two.
        std::filesystem::current_path(saved_);
        gui::TOpenDialog dialog(nullptr);
        dialog.SetFilter(kFilter);
        dialog.SetInitialDir(scratch.Path("p"));
        if (keep)
            dialog.SetOptions(dialog.Options() | 1u << gui::ofNoChangeDir);
        const bool chosen = WhileShowing({[&] { Enter("inner.kvx"); }}, [&] { return dialog.Execute(); });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(dialog.FileName(), scratch.Path("p/inner.kvx"));
        EXPECT_EQ(std::filesystem::current_path() == saved_, keep);
        if (!keep) {
            // The name is given without a trailing slash: "p/" would add an empty last element to
            // the path, and it would not compare equal to what current_path() returns.
            EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(scratch.Path("p")));
        }
    }
}

TEST_F(FileWindow, MissingFilesAndFoldersAreRefusedWithTheirMessages)
{
    gui::TOpenDialog dialog(nullptr);
    dialog.SetFilter(kFilter);
    dialog.SetInitialDir(scratch.Folder());
    dialog.SetDefaultExt("KVX");
    dialog.SetOptions(dialog.Options() | 1u << gui::ofFileMustExist | 1u << gui::ofPathMustExist);
    // Each refusal takes two steps, one to enter the name and one to close the message, and leaves
    // the dialog open for the next. The first message names the file as typed plus the extension,
    // the second the full path of the folder that is missing.
    WhileShowing({[&] { Enter("nothing"); },
                  [&] { Press(win::VK_RETURN); },
                  [&] { Enter("nowhere/x.kvx"); },
                  [&] { Press(win::VK_RETURN); },
                  [&] { Press(win::VK_ESCAPE); }},
                 [&] { return dialog.Execute(); });
    EXPECT_EQ(windows.texts, (std::vector<std::string>{
                                 "nothing.KVX\nFile not found.\nPlease verify the correct file name was given.",
                                 scratch.Path("nowhere") + "\nPath does not exist.\nPlease verify the correct path was given."}));
}

// The length limit is the final path's: a name that only the default extension makes too long is refused
// in both windows, and the dialog stays.
TEST_F(FileWindow, ANameTheExtensionMakesTooLongIsRefused)
{
    // Folder and name together are kMaxPath - 3 characters, which would fit; the four characters
    // of ".KVX" bring the path to kMaxPath + 1, one too many.
    const std::string tooLong(gui::detail::kMaxPath - scratch.Folder().size() - 3, 'n');
    gui::TOpenDialog open(nullptr);
    gui::TSaveDialog save(nullptr);
    // The save dialog derives from the open dialog. The cast gives both elements of the braced
    // list one type, without which the loop could not deduce it.
    for (gui::TOpenDialog* dialog : {&open, static_cast<gui::TOpenDialog*>(&save)}) {
        // Drops the message of the first pass, so that the comparison below sees exactly one for
        // each dialog.
        windows.texts.clear();
        dialog->SetFilter(kFilter);
        dialog->SetInitialDir(scratch.Folder());
        dialog->SetDefaultExt("KVX");
        const bool chosen = WhileShowing({[&] { Enter(tooLong); },
                                          [&] { Press(win::VK_RETURN); },  // the message's OK
                                          [&] { Press(win::VK_ESCAPE); }},
                                         [&] { return dialog->Execute(); });
        EXPECT_FALSE(chosen);
        EXPECT_EQ(windows.texts, std::vector<std::string>{"The path is too long."});
    }
}

TEST_F(FileWindow, PicturePreviewShowsTheSizeOrNone)
{
    scratch.WriteFile("good.png", win::WritePng(win::Image(250, 100)));
    // The extension lets this file through the filter, but its contents are no picture.
    scratch.WriteFile("bad.png", "not a picture");
    gui::TOpenPictureDialog dialog(nullptr);
    dialog.SetFilter("All (*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
                     "PNG graphics (*.png)|*.png");
    dialog.SetInitialDir(scratch.Folder());
    std::vector<std::string> sizes;
    // Selects a row as a user would: it asks the list for the row's rectangle and clicks halfway
    // down it, 30 pixels in from the left. A name that is not listed ends only this lambda, not
    // the test, because ASSERT returns from the function it stands in.
    const auto select = [&](const std::string& name) {
        const std::vector<win::HWND> lists = Windows(Dialog(), "TListBox");
        auto* list = dynamic_cast<gui::TListBox*>(gui::FindControl(lists[0]));
        const int index = list->Items()->IndexOf(name);
        ASSERT_GE(index, 0) << name;
        win::RECT rect;
        win::SendMessage(lists[0], win::LB_GETITEMRECT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(&rect));
        driver.Click(lists[0], win::TestDriver::Button::Left, rect.left + 30, (rect.top + rect.bottom) / 2);
    };
    const auto note = [&] { sizes.push_back(Texts(Dialog(), "TPanel").at(0)); };
    // The bad file comes after the good one so that a size left over from the previous selection
    // would show up as a second "250 x 100".
    WhileShowing({note, [&] { select("good.png"); }, note, [&] { select("bad.png"); }, note,
                  [&] { Press(win::VK_ESCAPE); }},
                 [&] { return dialog.Execute(); });
    EXPECT_EQ(sizes, (std::vector<std::string>{"(None)", "250 x 100", "(None)"}));
}

// The preview shows the picture as it is, whatever its file: a smooth gradient comes out as the gradient
// (within what JPEG loses), not as bands of a few colours, when it is shown at its size and when it is
// shrunk to fit the preview (where pixels are merged).
TEST_F(FileWindow, PicturePreviewShowsThePicturesColours)
{
    // The gradient's colour at a place given as fractions of its width and height.
    const auto colourAt = [](double fx, double fy) {
        return 0xFF000000u | std::uint32_t(std::lround(fx * 255)) << 16 | std::uint32_t(std::lround(fy * 255)) << 8
               | 0x80u;
    };
    struct Picture {
        std::string name;
        int side;   // in the file
        int shown;  // in the preview: 146 pixels are room for it
    };
    std::vector<Picture> pictures;
    // The first picture fits and must not be enlarged. The second has to shrink to 146 pixels, two
    // thirds of 219, so that three of its pixels share two on the screen.
    for (const auto& [side, shown] : {std::pair{100, 100}, std::pair{219, 146}}) {
        win::Image gradient(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                gradient.SetPixel(x, y, colourAt(double(x) / (side - 1), double(y) / (side - 1)));
        const std::string stem = "gradient" + std::to_string(side);
        scratch.WriteFile(stem + ".png", win::WritePng(gradient));
        scratch.WriteFile(stem + ".bmp", win::WriteBmp(gradient, 24));
        scratch.WriteFile(stem + ".jpg", win::WriteJpeg(gradient, 95));
        for (const char* extension : {".png", ".bmp", ".jpg"})
            pictures.push_back({stem + extension, side, shown});
    }
    gui::TOpenPictureDialog dialog(nullptr);
    dialog.SetFilter("All (*.png;*.jpg;*.bmp)|*.png;*.jpg;*.bmp");
    dialog.SetInitialDir(scratch.Folder());
    // Adds up the differences of the three channels, from 0 to 765. The two arguments order their
    // bytes differently, COLORREF with red lowest and the picture's pixel with blue lowest, so
    // each channel is taken out separately.
    const auto distance = [](win::COLORREF shown, std::uint32_t pixel) {
        return std::abs(int(win::GetRValue(shown)) - int(pixel >> 16 & 0xFF))
               + std::abs(int(win::GetGValue(shown)) - int(pixel >> 8 & 0xFF))
               + std::abs(int(win::GetBValue(shown)) - int(pixel & 0xFF));
    };
    // How far a square of the dialog, shown pixels a side, stands from the gradient at the place that
    // matches it best (of those whose corners are near the gradient's): the mean distance of its pixels
    // and the share of pixels that are far off (a stray line of merged pixels is a few rows in many).
    struct Match {
        // Where no place in the dialog matches, these values remain, and they fail both limits at
        // the end of the test.
        double mean = 1e9;
        double farOff = 1;
    };
    // Tries every position at which a square of this size fits in the client area and keeps the
    // one with the lowest mean, so the test need not know where the preview lies.
    const auto bestMatch = [&](int shown) {
        win::RECT client;
        win::GetClientRect(Dialog(), &client);
        const auto expected = [&](int x, int y) { return colourAt(double(x) / (shown - 1), double(y) / (shown - 1)); };
        Match best;
        for (int top = 0; top + shown <= client.bottom; ++top)
            for (int left = 0; left + shown <= client.right; ++left) {
                // Two opposite corners are compared first, because a full comparison reads 146 x
                // 146 = 21316 pixels for the larger size and would be slow at every position.
                if (distance(win::TestDriver::PixelAt(Dialog(), left, top), expected(0, 0)) > 24
                    || distance(win::TestDriver::PixelAt(Dialog(), left + shown - 1, top + shown - 1),
                                expected(shown - 1, shown - 1))
                           > 24)
                    continue;
                long total = 0;
                long far = 0;
                for (int y = 0; y < shown; ++y)
                    for (int x = 0; x < shown; ++x) {
                        const int d = distance(win::TestDriver::PixelAt(Dialog(), left + x, top + y), expected(x, y));
                        total += d;
                        far += d > 40;
                    }
                const double area = double(shown) * shown;
                if (total / area < best.mean)
                    best = {total / area, far / area};
            }
        return best;
    };
    std::vector<Match> matches;
    std::vector<std::function<void()>> steps;
    for (const Picture& picture : pictures) {
        // The lambda refers to the element of pictures and runs only later, inside WhileShowing,
        // so the vector must be complete by now and stay unchanged until then. Measuring is a
        // separate step, after the click.
        steps.push_back([&] {
            const std::vector<win::HWND> lists = Windows(Dialog(), "TListBox");
            auto* list = dynamic_cast<gui::TListBox*>(gui::FindControl(lists[0]));
            const int index = list->Items()->IndexOf(picture.name);
            ASSERT_GE(index, 0) << picture.name;
            win::RECT rect;
            win::SendMessage(lists[0], win::LB_GETITEMRECT, win::WPARAM(index), reinterpret_cast<win::LPARAM>(&rect));
            driver.Click(lists[0], win::TestDriver::Button::Left, rect.left + 30, (rect.top + rect.bottom) / 2);
        });
        steps.push_back([&] { matches.push_back(bestMatch(picture.shown)); });
    }
    steps.push_back([&] { Press(win::VK_ESCAPE); });
    WhileShowing(steps, [&] { return dialog.Execute(); });
    ASSERT_EQ(matches.size(), pictures.size());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        EXPECT_LT(matches[k].mean, 6.0) << pictures[k].name << " is not shown as it is";
        // The limit lies below a single stray row: at 146 pixels a side one row is 146 / 21316,
        // about 0.007, and at 100 a side it is 0.01.
        EXPECT_LT(matches[k].farOff, 0.005) << pictures[k].name << " is shown with stray lines";
    }
}

// The mouse wheel over the list scrolls it, three lines a notch, while the name box has the keyboard
// as when the list has it.
TEST_F(FileWindow, TheWheelOverTheListScrollsIt)
{
    for (int k = 0; k < 60; ++k)
        scratch.WriteFile("many" + std::to_string(100 + k) + ".kvx", "x");
    gui::TOpenDialog dialog(nullptr);
    dialog.SetFilter(kFilter);
    dialog.SetInitialDir(scratch.Folder());
    std::vector<int> tops;
    const auto list = [] { return dynamic_cast<gui::TListBox*>(gui::FindControl(Windows(Dialog(), "TListBox")[0])); };
    // A notch is 120, and a negative delta scrolls down. Pump lets the list handle the message
    // before its top row is read.
    const auto wheel = [&](int delta) {
        driver.Wheel(list()->Handle(), delta, 40, 20);
        driver.Pump();
        tops.push_back(list()->TopIndex());
    };
    WhileShowing({[&] {
                      tops.push_back(list()->TopIndex());
                      wheel(-120);
                      wheel(-240);
                      wheel(120);
                      win::SetFocus(list()->Handle());
                      driver.Pump();
                      wheel(-120);
                      wheel(360);
                  },
                  [&] { Press(win::VK_ESCAPE); }},
                 [&] { return dialog.Execute(); });
    // From 0, one notch down gives 3, two more give 9 and one up gives 6. With the focus moved to
    // the list, one down gives 9, and three up return to 0.
    EXPECT_EQ(tops, (std::vector<int>{0, 3, 9, 6, 9, 0}));
}

// The up-one-level button is a picture of a folder, and it and Backspace in the list open the parent.
TEST_F(FileWindow, UpButtonAndBackspaceOpenTheParentFolder)
{
    enum How { ClickTheButton, Backspace };
    const win::COLORREF folderYellow = win::RGB(255, 224, 96);
    for (const How how : {ClickTheButton, Backspace}) {
        gui::TOpenDialog dialog(nullptr);
        dialog.SetFilter(kFilter);
        dialog.SetInitialDir(scratch.Path("p"));
        std::vector<std::string> before, after;
        std::vector<std::string> captions;
        bool showsFolder = false;
        WhileShowing({[&] {
                          before = ListItems();
                          const std::vector<win::HWND> ups = Windows(Dialog(), "TBitBtn");
                          // A failure here leaves only this step; the next one still presses
                          // Escape, so the dialog closes and the checks after it report the rest.
                          ASSERT_EQ(ups.size(), 1u);
                          captions.push_back(win::GetWindowText(ups[0]));
                          win::RECT rect;
                          win::GetClientRect(ups[0], &rect);
                          for (int y = 0; y < rect.bottom; ++y)
                              for (int x = 0; x < rect.right; ++x)
                                  showsFolder = showsFolder || win::TestDriver::PixelAt(ups[0], x, y) == folderYellow;
                          if (how == ClickTheButton) {
                              ClickOn(ups[0]);
                          } else {
                              // Keys go to the window with the focus, and Backspace in the name
                              // box would edit the text instead.
                              win::SetFocus(Windows(Dialog(), "TListBox")[0]);
                              driver.Pump();
                              Press(win::VK_BACK);
                          }
                      },
                      [&] {
                          after = ListItems();
                          Press(win::VK_ESCAPE);
                      }},
                     [&] { return dialog.Execute(); });
        EXPECT_EQ(before, (std::vector<std::string>{"inner.kvx"})) << how;
        // The scratch folder's four entries, p and the three matching files, show that the parent
        // was opened and the filter kept.
        ASSERT_EQ(after.size(), 4u) << how;
        EXPECT_EQ(after[0], "p") << how;
        EXPECT_EQ(captions, (std::vector<std::string>{""})) << how;
        EXPECT_TRUE(showsFolder) << how;
    }
}

}  // namespace
}  // namespace guitest
