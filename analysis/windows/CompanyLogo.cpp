#include "analysis/windows/CompanyLogo.h"

#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/GifCodec.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringUtils.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace analysis {

namespace {

// No picture the codecs accept (at most kMaxImagePixels of four bytes) comes in a file much larger than
// its pixels; a larger file is refused before a byte of it is read into memory.
constexpr std::int64_t kLargestPictureFile = 4 * std::int64_t(win::kMaxImagePixels) + (std::int64_t(1) << 20);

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

// The decoder of a raster picture file by its extension, as the picture classes choose theirs; null for
// the other kinds (icons and metafiles, which are small or drawn as they scale).
win::Image (*RasterDecoder(const std::string& fileName))(std::string_view)
{
    const std::string extension = rtl::LowerCase(rtl::ExtractFileExt(fileName));
    if (extension == ".png")
        return &win::ReadPng;
    if (extension == ".jpg" || extension == ".jpeg")
        return &win::ReadJpeg;
    if (extension == ".gif")
        return &win::ReadGif;
    if (extension == ".bmp")
        return &win::ReadBmp;
    return nullptr;
}

// source averaged down to width by height pixels, over white (the report's paper): every source pixel
// counts once, in the one pixel that covers it.
win::Image Shrunk(const win::Image& source, int width, int height)
{
    const int sourceWidth = source.Width();
    const int sourceHeight = source.Height();
    std::vector<int> columnOf(std::size_t(sourceWidth), 0);
    std::vector<std::uint64_t> columns(std::size_t(width), 0);
    for (int x = 0; x < sourceWidth; ++x) {
        columnOf[std::size_t(x)] = int(std::int64_t(x) * width / sourceWidth);
        ++columns[std::size_t(columnOf[std::size_t(x)])];
    }
    win::Image shrunk(width, height);
    std::vector<std::uint64_t> sums(std::size_t(width) * 3, 0);
    int row = 0;
    std::uint64_t rows = 0;
    auto finishRow = [&] {
        std::uint32_t* out = shrunk.Row(row);
        for (int x = 0; x < width; ++x) {
            const std::uint64_t count = columns[std::size_t(x)] * rows;
            const std::uint64_t* sum = &sums[std::size_t(x) * 3];
            out[x] = 0xFF000000u | std::uint32_t(sum[0] / count) << 16 | std::uint32_t(sum[1] / count) << 8
                     | std::uint32_t(sum[2] / count);
        }
        std::fill(sums.begin(), sums.end(), 0);
        rows = 0;
    };
    for (int y = 0; y < sourceHeight; ++y) {
        const int target = int(std::int64_t(y) * height / sourceHeight);
        if (target != row) {
            finishRow();
            row = target;
        }
        ++rows;
        const std::uint32_t* in = source.Row(y);
        for (int x = 0; x < sourceWidth; ++x) {
            const std::uint32_t pixel = in[x];
            const std::uint32_t alpha = source.HasAlpha() ? pixel >> 24 : 255;
            std::uint64_t* sum = &sums[std::size_t(columnOf[std::size_t(x)]) * 3];
            for (int channel = 0; channel < 3; ++channel) {
                const std::uint32_t value = pixel >> (16 - 8 * channel) & 0xFF;
                sum[channel] += (value * alpha + 255 * (255 - alpha) + 127) / 255;
            }
        }
    }
    finishRow();
    return shrunk;
}

// The picture of image as a PNG picture would hold it: the report draws such a one smoothly, as it draws
// a chosen PNG, where a bitmap shrunk by the device would lose whole rows of colour.
std::unique_ptr<gui::TGraphic> PngPicture(const win::Image& image)
{
    const gui::TGraphicClass png = gui::GraphicClassOfExtension("png");
    if (!png)
        throw rtl::EReadError("no picture class reads PNG");
    rtl::TMemoryStream stream;
    const std::string bytes = win::WritePng(image);
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
    std::unique_ptr<gui::TGraphic> graphic = gui::CreateGraphic(png);
    graphic->LoadFromStream(stream);
    return graphic;
}

}  // namespace

bool NamesLogoFile(const std::string& name)
{
    try {
        return !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        return false;
    }
}

std::string LogoFileSizeFault(const std::string& fileName)
{
    if (!NamesLogoFile(fileName))
        return {};
    const std::int64_t size = rtl::FileSize(fileName);
    if (size <= kLargestPictureFile)
        return {};
    const auto megabytes = [](std::int64_t bytes) { return rtl::FormatFloat("0.0", double(bytes) / 1e6) + " MB"; };
    return "is too large: " + megabytes(size) + ", where a logo file has at most " + megabytes(kLargestPictureFile);
}

std::unique_ptr<gui::TPicture> MakeCompanyLogo(const std::string& fileName)
{
    // Only a regular file is read: a FIFO or a device would block or never end.
    if (!NamesLogoFile(fileName))
        throw rtl::EFOpenError("\"" + fileName + "\" is not a file");
    if (const std::string fault = LogoFileSizeFault(fileName); !fault.empty())
        throw rtl::EReadError("\"" + fileName + "\" " + fault);
    auto picture = std::make_unique<gui::TPicture>();
    // A raster picture is decoded here for its size and, when larger than the report prints it, only
    // its average is kept: no picture class holds that file's own pixels. A smaller one is read as it
    // always was, by its picture class.
    if (const auto decode = RasterDecoder(fileName)) {
        std::string bytes;
        const int fd = rtl::OpenForReading(rtl::OsFileName(fileName));
        if (fd < 0)
            throw rtl::EFOpenError("\"" + fileName + "\" cannot be read");
        const int error = rtl::ReadToEnd(fd, bytes, kLargestPictureFile);
        ::close(fd);
        if (error)
            throw rtl::EReadError("\"" + fileName + "\" cannot be read: " + rtl::SysErrorMessage(error));
        const win::Image image = decode(bytes);
        const int width = image.Width();
        const int height = image.Height();
        if (width > kLogoWidth || height > kLogoHeight) {
            const double scale = std::min(double(kLogoWidth) / width, double(kLogoHeight) / height);
            const std::unique_ptr<gui::TGraphic> shrunk = PngPicture(
                Shrunk(image, std::max(1, int(width * scale + 0.5)), std::max(1, int(height * scale + 0.5))));
            picture->SetGraphic(shrunk.get());
            return picture;
        }
    }
    picture->LoadFromFile(fileName);
    if (!picture->Graphic() || picture->Graphic()->Empty())
        throw rtl::EReadError("\"" + fileName + "\" holds no picture");
    return picture;
}

void ForgetCompanyLogo()
{
    Kept() = KeptLogo();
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
    if (!NamesLogoFile(fileName))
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
