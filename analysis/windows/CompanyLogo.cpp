#include "analysis/windows/CompanyLogo.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/Image.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace analysis {

namespace {

// No picture the codecs accept (at most kMaxImagePixels of four bytes) comes in a file much larger than
// its pixels; a larger file is refused before a byte of it is read into memory.
constexpr std::int64_t kLargestPictureFile = 4 * std::int64_t(win::kMaxImagePixels) + (std::int64_t(1) << 20);
// The pixels of one band of the source drawn at a time while it is averaged down: 8 MB.
constexpr std::int64_t kBandPixels = std::int64_t(2) << 20;

struct KeptLogo {
    std::string fileName;
    bool made = false;
    std::unique_ptr<gui::TPicture> logo;
};

KeptLogo& Kept()
{
    static KeptLogo kept;
    return kept;
}

// Whether name is a regular file; a name the system refuses names none.
bool NamesFile(const std::string& name)
{
    try {
        return !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        return false;
    }
}

// graphic averaged down to width by height pixels: every source pixel counts once, in the one pixel
// that covers it. The source is drawn over white a band of rows at a time, so no copy of it is made whole.
std::unique_ptr<gui::TBitmap> Shrunk(gui::TGraphic& graphic, int width, int height)
{
    const int sourceWidth = graphic.Width();
    const int sourceHeight = graphic.Height();
    std::vector<int> columnOf(std::size_t(sourceWidth), 0);
    std::vector<std::int64_t> columns(std::size_t(width), 0);
    for (int x = 0; x < sourceWidth; ++x) {
        columnOf[std::size_t(x)] = int(std::int64_t(x) * width / sourceWidth);
        ++columns[std::size_t(columnOf[std::size_t(x)])];
    }
    auto shrunk = std::make_unique<gui::TBitmap>();
    shrunk->SetPixelFormat(gui::pf32bit);
    shrunk->SetSize(width, height);
    const int bandRows = int(std::clamp<std::int64_t>(kBandPixels / sourceWidth, 1, sourceHeight));
    gui::TBitmap band;
    band.SetPixelFormat(gui::pf32bit);
    band.SetSize(sourceWidth, bandRows);
    std::vector<std::uint64_t> sums(std::size_t(width) * 3, 0);
    int row = 0;
    std::int64_t rows = 0;
    auto finishRow = [&] {
        auto* out = static_cast<std::uint32_t*>(shrunk->ScanLine(row));
        for (int x = 0; x < width; ++x) {
            const std::uint64_t count = std::uint64_t(columns[std::size_t(x)] * rows);
            const std::uint64_t* sum = &sums[std::size_t(x) * 3];
            out[x] = count == 0 ? 0xFFFFFFFFu
                                : 0xFF000000u | std::uint32_t(sum[0] / count) << 16 | std::uint32_t(sum[1] / count) << 8
                                      | std::uint32_t(sum[2] / count);
        }
        std::fill(sums.begin(), sums.end(), 0);
        rows = 0;
    };
    for (int top = 0; top < sourceHeight; top += bandRows) {
        gui::TCanvas& canvas = *band.Canvas();
        canvas.Brush()->SetColor(gui::clWhite);
        canvas.FillRect(win::RECT{0, 0, sourceWidth, bandRows});
        canvas.StretchDraw(win::RECT{0, -top, sourceWidth, sourceHeight - top}, &graphic);
        for (int y = top; y < std::min(sourceHeight, top + bandRows); ++y) {
            const int target = int(std::int64_t(y) * height / sourceHeight);
            if (target != row) {
                finishRow();
                row = target;
            }
            ++rows;
            const auto* in = static_cast<const std::uint32_t*>(band.ScanLine(y - top));
            for (int x = 0; x < sourceWidth; ++x) {
                std::uint64_t* sum = &sums[std::size_t(columnOf[std::size_t(x)]) * 3];
                sum[0] += in[x] >> 16 & 0xFF;
                sum[1] += in[x] >> 8 & 0xFF;
                sum[2] += in[x] & 0xFF;
            }
        }
    }
    finishRow();
    return shrunk;
}

}  // namespace

std::unique_ptr<gui::TPicture> MakeCompanyLogo(const std::string& fileName)
{
    // Only a regular file is read: a FIFO or a device would block or never end.
    if (!NamesFile(fileName))
        throw rtl::EFOpenError("\"" + fileName + "\" is not a file");
    if (rtl::FileSize(fileName) > kLargestPictureFile)
        throw rtl::EReadError("\"" + fileName + "\" is too large for a picture");
    auto picture = std::make_unique<gui::TPicture>();
    picture->LoadFromFile(fileName);
    gui::TGraphic* graphic = picture->Graphic();
    if (!graphic || graphic->Empty())
        throw rtl::EReadError("\"" + fileName + "\" holds no picture");
    const int width = graphic->Width();
    const int height = graphic->Height();
    if ((width <= kLogoWidth && height <= kLogoHeight) || dynamic_cast<gui::TMetafile*>(graphic))
        return picture;
    const double scale = std::min(double(kLogoWidth) / width, double(kLogoHeight) / height);
    const std::unique_ptr<gui::TBitmap> shrunk =
        Shrunk(*graphic, std::max(1, int(width * scale + 0.5)), std::max(1, int(height * scale + 0.5)));
    // The file's own pixels go here, before the logo is kept.
    picture->SetGraphic(shrunk.get());
    return picture;
}

void KeepCompanyLogo(const std::string& fileName, std::unique_ptr<gui::TPicture> logo)
{
    KeptLogo& kept = Kept();
    kept.fileName = fileName;
    kept.made = true;
    kept.logo = std::move(logo);
}

const gui::TPicture* CompanyLogo(const std::string& fileName)
{
    if (!NamesFile(fileName))
        return nullptr;
    KeptLogo& kept = Kept();
    if (!kept.made || kept.fileName != fileName) {
        std::unique_ptr<gui::TPicture> logo;
        try {
            logo = MakeCompanyLogo(fileName);
        } catch (const std::exception&) {
            // No logo is kept: the report prints without one.
        }
        KeepCompanyLogo(fileName, std::move(logo));
    }
    return kept.logo.get();
}

}  // namespace analysis
