// shellpictures: draws the pictures of the start windows and stores them in their window data.
//
//   shellpictures resources/forms tests/fixtures/bars            writes the pictures
//   shellpictures --verify resources/forms tests/fixtures/bars   exit code 1 unless the files hold what
//                                                                the tool draws
//
// The splash (TLOADING, 570 x 180) and the about box (TAboutBox, 450 x 400) show the emblem and the
// program's title on a white-to-silver gradient and are stored as JPEG; the guide (TGuideIt) shows the
// emblem at 64 x 64 and the save prompt (TSaveDialogMsg) the system's question icon at 32 x 32, both
// as bitmaps on the windows' face colour; the main window (TForm1) shows the emblem at 220 x 220 on
// the colour its transparent image leaves out. Each replaces the Picture.Data of the window's Image1. The
// main window's menus get their 16 x 16 command pictures (its Images, each item's ImageIndex), its large
// buttons the same pictures at 32 x 32 for the toolbar (each one's LargeGlyph) and the help button its
// picture. The stored window of the extended bar items in the bar tests' fixtures (extended-items.form)
// gets the pictures of the drives its image combo lists, at 16 x 16 in its image list ilDrives, so that
// the combo and its list show real pictures. The rest of the files stays as it is. Run it again by hand
// when the emblem, the title or a command picture changes.

#include "analysis/Globals.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/gui/graphics/JpegImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Icon.h"
#include "shell/windows/Emblem.h"
#include "tools/common/ProgramLibraries.h"
#include "tools/common/StoredPictures.h"
#include "tools/shellpictures/CommandGlyphs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {


std::unique_ptr<gui::TBitmap> NewPicture(int width, int height)
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf24bit);
    bitmap->SetSize(width, height);
    return bitmap;
}

// White at the top to silver at the bottom, one line of colour per row.
void FillGradient(gui::TCanvas& canvas, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const int level = 255 - (255 - 0xC0) * y / std::max(1, height - 1);
        canvas.Brush()->SetColor(gui::TColor(level | level << 8 | level << 16));
        canvas.FillRect(win::RECT{0, y, width, y + 1});
    }
}

// The title in bold at the largest height up to maxHeight that fits width, centred on centreX with its
// top at top.
void DrawTitle(gui::TCanvas& canvas, int centreX, int top, int width, int maxHeight)
{
    canvas.Font()->SetName("Liberation Sans");
    canvas.Font()->SetStyle(1u << gui::fsBold);
    canvas.Font()->SetColor(0x00603010);
    for (int height = maxHeight; height > 8; --height) {
        canvas.Font()->SetHeight(-height);
        if (canvas.TextWidth(analysis::ProductTitle) <= width)
            break;
    }
    canvas.Brush()->SetStyle(gui::bsClear);
    canvas.TextOut(centreX - canvas.TextWidth(analysis::ProductTitle) / 2, top, analysis::ProductTitle);
    canvas.Brush()->SetStyle(gui::bsSolid);
}

std::unique_ptr<gui::TGraphic> AsJpeg(gui::TBitmap& bitmap)
{
    auto jpeg = std::make_unique<gui::TJPEGImage>();
    jpeg->SetCompressionQuality(92);
    jpeg->Assign(&bitmap);
    jpeg->Compress();
    return jpeg;
}

// The splash: the emblem at the left, the title beside it.
std::unique_ptr<gui::TGraphic> Splash()
{
    auto bitmap = NewPicture(570, 180);
    gui::TCanvas& canvas = *bitmap->Canvas();
    FillGradient(canvas, 570, 180);
    shell::DrawEmblem(canvas, win::RECT{24, 26, 152, 154});
    DrawTitle(canvas, 176 + 370 / 2, 76, 370, 30);
    return AsJpeg(*bitmap);
}

// The about box's picture: the emblem large in the middle, the title under it.
std::unique_ptr<gui::TGraphic> About()
{
    auto bitmap = NewPicture(450, 400);
    gui::TCanvas& canvas = *bitmap->Canvas();
    FillGradient(canvas, 450, 400);
    shell::DrawEmblem(canvas, win::RECT{105, 40, 345, 280});
    DrawTitle(canvas, 225, 310, 410, 30);
    return AsJpeg(*bitmap);
}

std::unique_ptr<gui::TGraphic> GuideEmblem()
{
    auto bitmap = NewPicture(64, 64);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clBtnFace);
    canvas.FillRect(win::RECT{0, 0, 64, 64});
    shell::DrawEmblem(canvas, win::RECT{0, 0, 64, 64});
    return bitmap;
}

std::unique_ptr<gui::TGraphic> Question()
{
    auto bitmap = NewPicture(32, 32);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clBtnFace);
    canvas.FillRect(win::RECT{0, 0, 32, 32});
    win::DrawIcon(canvas.Handle(), 0, 0, win::LoadIcon(nullptr, win::IDI_QUESTION));
    return bitmap;
}

// The main window's background emblem, large, on the colour its transparent image leaves out.
std::unique_ptr<gui::TGraphic> MainEmblem()
{
    auto bitmap = NewPicture(220, 220);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clFuchsia);
    canvas.FillRect(win::RECT{0, 0, 220, 220});
    shell::DrawEmblem(canvas, win::RECT{0, 0, 220, 220});
    return bitmap;
}

std::string FormFile(const std::string& folder, const std::string& window)
{
    return rtl::IncludeTrailingPathDelimiter(folder) + window + ".form";
}

// The window's text with its Image1 showing picture.
std::vector<std::string> WithPicture(std::vector<std::string> form, gui::TGraphic& picture)
{
    tools::StorePicture(form, "Image1", tools::PictureDataLines(picture));
    return form;
}

// Whether the window's item name is a large button: the toolbar shows those at the large size, where a
// button draws only a large picture of its own.
bool IsLargeButton(const std::vector<std::string>& form, const std::string& name)
{
    const std::string declaration = "object " + name + ": TuxBarLargeButton";
    return std::any_of(form.begin(), form.end(), [&](const std::string& line) {
        const std::size_t text = line.find_first_not_of(' ');
        return text != std::string::npos && line.compare(text, std::string::npos, declaration) == 0;
    });
}

// The main window's text with its command pictures, each item pointing at its own, each large button
// holding its picture at the large size, and the help button's picture.
std::vector<std::string> WithCommandPictures(std::vector<std::string> form)
{
    gui::TImageList images(nullptr);
    const std::vector<shellpictures::CommandGlyph>& glyphs = shellpictures::CommandGlyphs();
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        images.AddMasked(shellpictures::DrawGlyph(glyphs[index].draw).get(), gui::clFuchsia);
        for (const std::string& item : glyphs[index].items) {
            tools::StoreProperty(form, item, {"    ImageIndex = " + std::to_string(index)}, {"OnClick"});
            if (IsLargeButton(form, item)) {
                const auto large = shellpictures::DrawGlyph(glyphs[index].draw, shellpictures::kLargeGlyphSide);
                tools::StoreProperty(form, item, tools::BitmapDataLines("LargeGlyph", *large), {"OnClick"});
            }
        }
    }
    tools::StoreProperty(form, "Images", tools::ImageListDataLines(images));
    // The manager writes its help button's picture before its image options.
    tools::StoreProperty(form, "BarManager",
                         tools::BitmapDataLines("HelpButtonGlyph",
                                                *shellpictures::DrawGlyph(shellpictures::DrawHelpButton)),
                         {"HelpContext", "HideFloatingBarsWhenInactive", "ImageOptions.Images"});
    return form;
}

// The extended bar items' window with the drives' pictures in the list its image combo draws from.
std::vector<std::string> WithDrivePictures(std::vector<std::string> form)
{
    gui::TImageList images(nullptr);
    for (shellpictures::Drawing draw : shellpictures::DriveGlyphs()) {
        images.AddMasked(shellpictures::DrawGlyph(draw).get(), gui::clFuchsia);
    }
    tools::StoreProperty(form, "ilDrives", tools::ImageListDataLines(images));
    return form;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool verify = argc == 4 && std::string_view(argv[1]) == "--verify";
    if (argc != 3 && !verify) {
        std::fprintf(stderr, "usage: shellpictures [--verify] <resources/forms> <tests/fixtures/bars>\n");
        return 2;
    }
    const std::string folder = argv[argc - 2];
    const std::string fixtures = argv[argc - 1];
    try {
        tools::ProgramLibraries libraries(tools::ProgramLibraries::Reach::Windows);
        const auto read = [&](const std::string& file) { return tools::ReadFormLines(file); };
        const std::string extendedItems = FormFile(fixtures, "extended-items");
        const std::pair<std::string, std::vector<std::string>> drawn[] = {
            {FormFile(folder, "TLOADING"), WithPicture(read(FormFile(folder, "TLOADING")), *Splash())},
            {FormFile(folder, "TAboutBox"), WithPicture(read(FormFile(folder, "TAboutBox")), *About())},
            {FormFile(folder, "TGuideIt"), WithPicture(read(FormFile(folder, "TGuideIt")), *GuideEmblem())},
            {FormFile(folder, "TSaveDialogMsg"), WithPicture(read(FormFile(folder, "TSaveDialogMsg")), *Question())},
            {FormFile(folder, "TForm1"),
             WithCommandPictures(WithPicture(read(FormFile(folder, "TForm1")), *MainEmblem()))},
            {extendedItems, WithDrivePictures(read(extendedItems))},
        };
        int differing = 0;
        for (const auto& [file, form] : drawn) {
            if (!verify) {
                tools::WriteFormLines(file, form);
            } else if (read(file) != form) {
                std::fprintf(stderr, "shellpictures: %s does not hold the pictures the tool draws\n", file.c_str());
                ++differing;
            }
        }
        return differing == 0 ? 0 : 1;
    } catch (const rtl::Exception& e) {
        std::fprintf(stderr, "shellpictures: %s\n", e.what());
        return 1;
    }
}
