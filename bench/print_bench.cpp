// Printing speed and memory: pages per second and the peak memory of printing A4 pages at 600 dpi,
// a page of text (60 lines of 10 pt) and a page with a 2480 x 3508 image stretched over it, to the file
// printer (PNG page images) and to a PWG raster file (print to file). Each figure stands beside references
// measured in the same run, each the encoder alone (libpng at level 1 with the Up filter, libcups' raster
// stream) writing the same number of pages of that size, and the ratio: what drawing in bands costs on top
// of encoding the page.
// - "same page": the very page image the printer makes, captured once before the rounds (printed, then
//   read back from its file) and fed to the encoder from memory. The fair reference for a text page, whose
//   varied rows cost the encoder itself more than blank ones.
// - "blank": blank pages, the reference of earlier runs, kept so that figures stay comparable.
// Every run is a process of its own, so its peak memory is its own (a "same page" run's holds the page's
// distinct rows). The same ratio in processor time follows, of the timed work alone (the printer encodes
// on a thread of its own while it draws the next band, so on a busy machine the wall figure swings with the
// processors it finds free, the processor time much less); each is the median of rounds of the run and its
// references one right after the other. Usage: print_bench [pages per run] [rounds] (default 3 and 5).

#include "bench/Timing.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/printing/PrinterDC.h"
#include "platform/printing/Printing.h"
#include "platform/rtl/Rtl.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "platform/text/TextOut.h"

#include <cups/raster.h>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace win;

constexpr int kPageWidth = 4961;  // A4 at 600 dpi
constexpr int kPageHeight = 7016;

void TextPage(HDC dc)
{
    LOGFONT font{};
    font.lfHeight = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfFaceName = "Arial";
    HFONT face = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc, face);
    const std::string line = "Annual energy savings of the variable frequency drive at 80 % flow: 12,345 kWh";
    for (int row = 0; row < 60; ++row) {
        TextOutA(dc, 200, 200 + row * 105, line.c_str(), int(line.size()));
    }
    SelectObject(dc, old);
    DeleteObject(face);
}

void ImagePage(HDC dc, const std::vector<std::uint8_t>& bits)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 2480;
    info.bmiHeader.biHeight = -3508;
    info.bmiHeader.biBitCount = 24;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), 0, 0, 2480, 3508, bits.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

std::vector<std::uint8_t> Picture()
{
    std::vector<std::uint8_t> bits(std::size_t(2480 * 3) * 3508);
    for (std::size_t at = 0; at < bits.size(); ++at) {
        bits[at] = static_cast<std::uint8_t>((at * 7 + at / 7440 * 3) & 0xFF);
    }
    return bits;
}

// Prints pages of a kind on the file printer, to its folder or (output given) to a PWG raster file.
void PrintPages(int pages, const std::function<void(HDC)>& draw, const std::string& output)
{
    const HDC dc = CreateDCA(nullptr, "File Printer", nullptr, nullptr);
    DOCINFOA info;
    info.lpszDocName = "Bench";
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocA(dc, &info) <= 0) {
        std::fprintf(stderr, "print_bench: %s\n", PrintErrorText().c_str());
        std::exit(1);
    }
    for (int page = 0; page < pages; ++page) {
        StartPage(dc);
        draw(dc);
        if (EndPage(dc) <= 0) {
            std::fprintf(stderr, "print_bench: %s\n", PrintErrorText().c_str());
            std::exit(1);
        }
    }
    EndDoc(dc);
    DeleteDC(dc);
}

// A page image as the printer made it: each distinct row once, and for each row of the page which one it
// is. A page of text repeats few rows (its lines are alike and mostly white), so the exact page is fed to
// the encoder from a megabyte or two, and the reference's peak memory stays near the encoder's own.
class PageImage {
public:
    PageImage() = default;
    PageImage(int width, int height) : rowBytes_(std::size_t(width) * 3), height_(height) {}

    void Add(const std::uint8_t* row)
    {
        const std::string_view bytes(reinterpret_cast<const char*>(row), rowBytes_);
        const std::size_t hash = std::hash<std::string_view>{}(bytes);
        for (auto [at, end] = index_.equal_range(hash); at != end; ++at) {
            if (std::memcmp(Distinct(at->second), row, rowBytes_) == 0) {
                rows_.push_back(at->second);
                return;
            }
        }
        const auto added = std::uint32_t(distinct_.size() / rowBytes_);
        distinct_.insert(distinct_.end(), row, row + rowBytes_);
        index_.emplace(hash, added);
        rows_.push_back(added);
    }
    bool Whole() const { return height_ > 0 && int(rows_.size()) == height_; }
    const std::uint8_t* Row(int y) const { return Distinct(rows_[std::size_t(y)]); }
    std::size_t RowBytes() const { return rowBytes_; }

private:
    const std::uint8_t* Distinct(std::uint32_t index) const { return distinct_.data() + std::size_t(index) * rowBytes_; }

    std::size_t rowBytes_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> distinct_;
    std::vector<std::uint32_t> rows_;
    std::unordered_multimap<std::size_t, std::uint32_t> index_;
};

PageImage BlankPage()
{
    PageImage page(kPageWidth, kPageHeight);
    const std::vector<std::uint8_t> row(std::size_t(kPageWidth) * 3, 0xFF);
    for (int y = 0; y < kPageHeight; ++y) {
        page.Add(row.data());
    }
    return page;
}

// The references: pages through the encoders alone, with the settings the printer uses.
void EncodePng(int pages, const PageImage& image, const std::string& folder)
{
    for (int page = 0; page < pages; ++page) {
        FILE* file = std::fopen((folder + "/reference-" + std::to_string(page) + ".png").c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, kPageWidth, kPageHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_write_info(png, info);
        for (int y = 0; y < kPageHeight; ++y) {
            png_write_row(png, image.Row(y));
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
}

void EncodeRaster(int pages, const PageImage& image, const std::string& folder)
{
    const int fd = ::open((folder + "/reference.pwg").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_WRITE_PWG);
    for (int page = 0; page < pages; ++page) {
        cups_page_header2_t header;
        cupsRasterInitPWGHeader(&header, pwgMediaForPWG("iso_a4_210x297mm"), "srgb_8", 600, 600, "one-sided", nullptr);
        header.cupsWidth = kPageWidth;
        header.cupsHeight = kPageHeight;
        header.cupsBytesPerLine = kPageWidth * 3;
        cupsRasterWriteHeader2(raster, &header);
        for (int y = 0; y < kPageHeight; ++y) {
            // The stream takes the row as writable, though it only reads it.
            cupsRasterWritePixels(raster, const_cast<std::uint8_t*>(image.Row(y)), unsigned(image.RowBytes()));
        }
    }
    cupsRasterClose(raster);
    ::close(fd);
}

// The page images the printer wrote, read back; an empty image when the file is not an A4 RGB page.
PageImage ReadPng(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return {};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PageImage image;
    std::vector<std::uint8_t> row(std::size_t(kPageWidth) * 3);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_image_width(png, info) == kPageWidth && png_get_image_height(png, info) == kPageHeight &&
            png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
            image = PageImage(kPageWidth, kPageHeight);
            for (int y = 0; y < kPageHeight; ++y) {
                png_read_row(png, row.data(), nullptr);
                image.Add(row.data());
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return image;
}

PageImage ReadRaster(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return {};
    }
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    PageImage image;
    cups_page_header2_t header;
    if (raster && cupsRasterReadHeader2(raster, &header) && header.cupsWidth == unsigned(kPageWidth) &&
        header.cupsHeight == unsigned(kPageHeight) && header.cupsBytesPerLine == unsigned(kPageWidth * 3)) {
        image = PageImage(kPageWidth, kPageHeight);
        std::vector<std::uint8_t> row(std::size_t(kPageWidth) * 3);
        for (int y = 0;
             y < kPageHeight && cupsRasterReadPixels(raster, row.data(), unsigned(row.size())) == row.size(); ++y) {
            image.Add(row.data());
        }
    }
    cupsRasterClose(raster);
    ::close(fd);
    return image;
}

struct Figure {
    double seconds = 0;
    double processorSeconds = 0;  // of the timed work, all the process's threads
    long peakKiB = 0;
};

using bench::ProcessorSeconds;

// Runs work in a process of its own, with the libraries started and the file printer in a fresh folder,
// after what it needs made ready outside the timing (before); then, while the folder is there, look at it.
Figure Measure(const std::function<void(const std::string& folder)>& work, const std::function<void()>& before = nullptr,
               const std::function<void(const std::string& folder)>& look = nullptr)
{
    const std::string folder = (std::filesystem::temp_directory_path() / ("print-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::exit(1);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        setenv("RIVUVE_PRINTER_DIR", folder.c_str(), 1);
        rtl::initialize();
        services::initialize();
        gdi::initialize();
        text::initialize();
        printing::initialize();
        if (before) {
            before();
        }
        const double processorStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        work(folder);
        const double times[2] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                 ProcessorSeconds() - processorStart};
        if (::write(pipeEnds[1], times, sizeof(times)) != sizeof(times)) {
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    ::close(pipeEnds[1]);
    Figure figure;
    double times[2];
    if (::read(pipeEnds[0], times, sizeof(times)) != sizeof(times)) {
        std::fprintf(stderr, "print_bench: a run failed\n");
        std::exit(1);
    }
    figure.seconds = times[0];
    figure.processorSeconds = times[1];
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    figure.peakKiB = usage.ru_maxrss;
    if (look) {
        look(folder);
    }
    std::filesystem::remove_all(folder);
    return figure;
}

using Measurement = std::function<Figure()>;

struct Reference {
    const char* name;
    Measurement run;
};

// Rounds of the run and its references one right after the other, so that all meet the same load; for each
// reference a line of the medians of the rates and of the rounds' ratios, and the highest peaks.
void Report(const char* name, int pages, int rounds, const Measurement& run, const std::vector<Reference>& references)
{
    struct Figures {
        std::vector<double> rates;
        std::vector<double> ratios;
        std::vector<double> processorRatios;
        long peakKiB = 0;
    };
    std::vector<double> rates;
    long peakKiB = 0;
    std::vector<Figures> bases(references.size());
    for (int round = 0; round < rounds; ++round) {
        const Figure figure = run();
        rates.push_back(pages / figure.seconds);
        peakKiB = std::max(peakKiB, figure.peakKiB);
        for (std::size_t at = 0; at < references.size(); ++at) {
            const Figure base = references[at].run();
            Figures& figures = bases[at];
            figures.rates.push_back(pages / base.seconds);
            figures.ratios.push_back(rates.back() / figures.rates.back());
            figures.processorRatios.push_back(base.processorSeconds / figure.processorSeconds);
            figures.peakKiB = std::max(figures.peakKiB, base.peakKiB);
        }
    }
    for (std::size_t at = 0; at < references.size(); ++at) {
        const Figures& figures = bases[at];
        std::printf("%-28s %6.2f pages/s  peak %6.1f MiB   %-9s %6.2f pages/s  peak %6.1f MiB   ratio %.2f"
                    "  (processor time %.2f)\n",
                    name, bench::Median(rates), peakKiB / 1024.0, references[at].name, bench::Median(figures.rates),
                    figures.peakKiB / 1024.0, bench::Median(figures.ratios), bench::Median(figures.processorRatios));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::printf("A4 at 600 dpi (%d x %d), %d pages a run, medians of %d rounds; references, the encoder alone on: "
                "\"same page\", the page image the printer made; \"blank\", blank pages\n",
                kPageWidth, kPageHeight, pages, rounds);
    const auto printText = [&](int count, const std::string& output) {
        return [count, output](const std::string& folder) {
            PrintPages(count, TextPage, output.empty() ? output : folder + "/" + output);
        };
    };
    // The text page as each printer makes it, captured once into files that each reference run reads back
    // before its clock starts.
    const std::filesystem::path captures =
        std::filesystem::temp_directory_path() / ("print-bench-captures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(captures);
    const std::string capturedPng = (captures / "text.png").string();
    const std::string capturedRaster = (captures / "text.pwg").string();
    Measure(printText(1, ""), nullptr, [&](const std::string& folder) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                std::filesystem::copy_file(entry.path(), capturedPng);
            }
        }
    });
    Measure(printText(1, "text.pwg"), nullptr,
            [&](const std::string& folder) { std::filesystem::copy_file(folder + "/text.pwg", capturedRaster); });
    const auto encoded = [&](void (*encode)(int, const PageImage&, const std::string&),
                             std::function<PageImage()> load) -> Measurement {
        return [&, encode, load] {
            const auto image = std::make_shared<PageImage>();
            return Measure([&, encode, image](const std::string& folder) { encode(pages, *image, folder); },
                           [image, load] {
                               *image = load();
                               if (!image->Whole()) {
                                   std::fprintf(stderr, "print_bench: the captured text page cannot be read\n");
                                   std::_Exit(1);
                               }
                           });
        };
    };
    const auto textPng = [&] { return ReadPng(capturedPng); };
    const auto textRaster = [&] { return ReadRaster(capturedRaster); };
    const auto text = [&](const std::string& output) -> Measurement {
        return [&, output] { return Measure(printText(pages, output)); };
    };
    const auto image = [&](const std::string& output) -> Measurement {
        return [&, output] {
            return Measure([&, output](const std::string& folder) {
                const std::vector<std::uint8_t> bits = Picture();
                PrintPages(pages, [&](HDC dc) { ImagePage(dc, bits); }, output.empty() ? output : folder + "/" + output);
            });
        };
    };
    Report("text page, file printer", pages, rounds, text(""),
           {{"same page", encoded(EncodePng, textPng)}, {"blank", encoded(EncodePng, BlankPage)}});
    Report("image page, file printer", pages, rounds, image(""), {{"blank", encoded(EncodePng, BlankPage)}});
    Report("text page, PWG raster file", pages, rounds, text("bench.pwg"),
           {{"same page", encoded(EncodeRaster, textRaster)}, {"blank", encoded(EncodeRaster, BlankPage)}});
    Report("image page, PWG raster file", pages, rounds, image("bench.pwg"), {{"blank", encoded(EncodeRaster, BlankPage)}});
    std::filesystem::remove_all(captures);
    return 0;
}
