/*
 * Decodes PNG data into an Image and encodes an Image as PNG, in true colour or with a palette,
 * through libpng. A PngReader or PngWriter serves one call and passes itself to libpng, so that
 * the callbacks can reach its data, output and error text. Decode and Encode return false after a
 * library error, and the public methods raise it with the text kept in error_. The pointers in
 * rows_ let libpng fill or read whole pixel buffers in place.
 */
#include "platform/imaging/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

// libpng reports errors by longjmp. Only the functions that call setjmp (Decode, Encode) may be jumped
// back to, and no frame between them and libpng may own anything with a destructor: everything that
// must be freed lives in the PngReader/PngWriter object, which outlives the jump.

namespace win {

namespace {

// The most bytes deflate turns one compressed byte into.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

class PngReader {
public:
    explicit PngReader(std::string_view data) : data_(data)
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (!png_ || !info_)
            throw EInvalidGraphic("Invalid PNG file: out of memory");
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    // libpng keeps the address of this object for its callbacks, and the destructor destroys the
    // libpng structs; a copy would share both and destroy the structs twice.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    Image Read()
    {
        // png_sig_cmp only looks at the bytes: position_ stays 0, and libpng reads the signature
        // again itself in png_read_info.
        if (data_.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data_.data()), 0, 8) != 0)
            throw EInvalidGraphic("Invalid PNG file: no PNG signature");
        if (!Decode())
            throw EInvalidGraphic("Invalid PNG file: " + error_);
        return std::move(image_);
    }

private:
    // The message is copied into the reader before the jump abandons libpng's frames; control then
    // resumes at the setjmp in Decode.
    static void OnError(png_structp png, png_const_charp message)
    {
        static_cast<PngReader*>(png_get_error_ptr(png))->error_ = message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}

    static void OnRead(png_structp png, png_bytep out, png_size_t count)
    {
        auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
        // position_ never passes data_.size(), so the subtraction cannot wrap. It moves on only
        // after a full copy.
        if (count > self->data_.size() - self->position_)
            png_error(png, "the file is truncated");
        std::memcpy(out, self->data_.data() + self->position_, count);
        self->position_ += count;
    }

    bool Decode()
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_set_read_fn(png_, this, OnRead);
        png_set_user_limits(png_, kMaxImageDimension, kMaxImageDimension);
        // Bounds the memory one ancillary chunk (text, profile) may take.
        png_set_chunk_malloc_max(png_, 8u << 20);
        png_read_info(png_, info_);
        ReadHeader();
        ReadPixels();
        // Reads the chunks after the pixels, so a file cut off before its end chunk is refused
        // even when the picture is complete.
        png_read_end(png_, nullptr);
        return true;
    }

    // The order matters: the file's own layout is read first, then the conversions are requested,
    // and png_read_update_info applies them. Only after that does png_get_rowbytes tell the row
    // size ReadPixels will get.
    void ReadHeader()
    {
        const png_uint_32 width = png_get_image_width(png_, info_);
        const png_uint_32 height = png_get_image_height(png_, info_);
        CheckImageSize(width, height);
        // Deflate makes at most 1032 bytes of one: a file too short for the image's rows is refused
        // before they are allocated.
        if (std::uint64_t{height} * png_get_rowbytes(png_, info_) > kMaxDeflateRatio * data_.size())
            png_error(png_, "the file is too short for an image of that size");
        image_ = Image(static_cast<int>(width), static_cast<int>(height));

        const int colourType = png_get_color_type(png_, info_);
        const bool hasTrns = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        image_.SetHasAlpha((colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns);
        if (colourType == PNG_COLOR_TYPE_PALETTE)
            KeepPalette();

        png_uint_32 xRes = 0, yRes = 0;
        int unit = 0;
        // A pHYs chunk without a unit states only the pixels' proportions, so it is ignored, as
        // are values that would not fit an int.
        if (png_get_pHYs(png_, info_, &xRes, &yRes, &unit) && unit == PNG_RESOLUTION_METER
            && xRes <= 0x7fffffff && yRes <= 0x7fffffff)
            image_.SetResolution(static_cast<int>(xRes), static_cast<int>(yRes));

        // Palette images are read as one index a byte and looked up here, so that an index past the
        // palette is caught (libpng paints it black with a warning); everything else becomes 8-bit
        // B, G, R, A.
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            // Gives an index of 1, 2 or 4 bits a whole byte of its own.
            png_set_packing(png_);
        } else {
            // Widens grey of fewer than 8 bits and turns tRNS transparency into an alpha channel.
            // The filler below supplies 0xff only where there is still no alpha channel.
            png_set_expand(png_);
            png_set_strip_16(png_);
            png_set_gray_to_rgb(png_);
            png_set_bgr(png_);
            png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        }
        png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        const size_t pixelBytes = colourType == PNG_COLOR_TYPE_PALETTE ? 1 : 4;
        // ReadPixels sizes its buffers for exactly this layout; with longer rows libpng would
        // write past their end.
        if (png_get_rowbytes(png_, info_) != static_cast<size_t>(width) * pixelBytes)
            png_error(png_, "unexpected row layout");
    }

    // tRNS may list fewer alphas than there are colours, and the rest are opaque: with 4 colours
    // and 1 alpha, entries 1 to 3 get 0xff. The local vector is made after the last libpng call
    // here, so no jump can skip its destructor.
    void KeepPalette()
    {
        png_colorp colours = nullptr;
        int count = 0;
        if (!png_get_PLTE(png_, info_, &colours, &count))
            return;
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr);
        std::vector<std::uint32_t> palette(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::uint32_t alpha = i < alphaCount ? alphas[i] : 0xff;
            palette[static_cast<size_t>(i)] = alpha << 24 | std::uint32_t{colours[i].red} << 16
                                              | std::uint32_t{colours[i].green} << 8 | colours[i].blue;
        }
        image_.SetPalette(std::move(palette));
    }

    // Palette rows go to indexes_ and are looked up afterwards; others go straight into image_,
    // whose 0xAARRGGBB values lie in memory as the B, G, R, A bytes asked of libpng. rows_ points
    // into these buffers, so neither may be resized before png_read_image returns.
    void ReadPixels()
    {
        const bool indexed = png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE;
        if (indexed)
            indexes_.resize(static_cast<size_t>(image_.Width()) * static_cast<size_t>(image_.Height()));
        rows_.resize(static_cast<size_t>(image_.Height()));
        for (int y = 0; y < image_.Height(); ++y)
            rows_[static_cast<size_t>(y)] = indexed ? indexes_.data() + static_cast<size_t>(y) * static_cast<size_t>(image_.Width())
                                                    : reinterpret_cast<png_bytep>(image_.Row(y));
        png_read_image(png_, rows_.data());
        if (!indexed)
            return;
        const std::vector<std::uint32_t>& palette = image_.Palette();
        std::uint32_t* out = image_.Row(0);
        for (size_t i = 0; i < indexes_.size(); ++i) {
            // A 2-bit file with only 3 colours can still contain index 3, which has no entry.
            if (indexes_[i] >= palette.size())
                png_error(png_, "a pixel refers to a colour past the end of the palette");
            out[i] = palette[indexes_[i]];
        }
    }

    std::string_view data_;
    size_t position_ = 0;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string error_;
    Image image_;
    std::vector<png_bytep> rows_;
    std::vector<png_byte> indexes_;
};

class PngWriter {
public:
    explicit PngWriter(const Image& image) : image_(image)
    {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (!png_ || !info_)
            throw EInvalidGraphic("PNG write error: out of memory");
    }
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    std::string Write()
    {
        if (image_.Empty())
            throw EInvalidGraphic("PNG write error: the image is empty");
        rows_.resize(static_cast<size_t>(image_.Height()));
        // The const_cast is there because png_write_image takes non-const row pointers; it only
        // reads through them.
        for (int y = 0; y < image_.Height(); ++y)
            rows_[static_cast<size_t>(y)] = const_cast<png_bytep>(reinterpret_cast<png_const_bytep>(image_.Row(y)));
        if (!Encode())
            throw EInvalidGraphic("PNG write error: " + error_);
        return std::move(out_);
    }

    // With a palette, when the image is opaque and has no more colours than a palette holds.
    std::optional<std::string> WriteIndexed()
    {
        if (image_.Empty())
            throw EInvalidGraphic("PNG write error: the image is empty");
        // No value means that a palette does not suit the image, not that writing failed. A failed
        // Index leaves palette_ filled, which Encode would take for an indexed image, so this
        // object must not be used for Write afterwards.
        if (image_.HasAlpha() || !Index())
            return std::nullopt;
        rows_.resize(static_cast<size_t>(image_.Height()));
        for (size_t y = 0; y < rows_.size(); ++y)
            rows_[y] = indexes_.data() + y * static_cast<size_t>(image_.Width());
        if (!Encode())
            throw EInvalidGraphic("PNG write error: " + error_);
        return std::move(out_);
    }

private:
    // The palette and each pixel's entry in it; false past 256 colours.
    bool Index()
    {
        std::unordered_map<std::uint32_t, png_byte> entries;
        indexes_.resize(image_.Pixels().size());
        // Drawings are runs of one colour: the run's entry is looked up once.
        std::uint32_t last = 0;
        png_byte entry = 0;
        for (size_t i = 0; i < indexes_.size(); ++i) {
            // The alpha byte is masked off, so pixels that differ only there share one entry.
            const std::uint32_t rgb = image_.Pixels()[i] & 0xFFFFFFu;
            if (i == 0 || rgb != last) {
                // A new colour's entry number is the palette's size before it is added. For a
                // 257th colour the number 256 would be cut to 0, but the function returns false
                // before using it.
                const auto [at, added] = entries.try_emplace(rgb, static_cast<png_byte>(palette_.size()));
                if (added) {
                    if (palette_.size() == PNG_MAX_PALETTE_LENGTH)
                        return false;
                    palette_.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                                        static_cast<png_byte>(rgb)});
                }
                entry = at->second;
                last = rgb;
            }
            indexes_[i] = entry;
        }
        return true;
    }

    // The fewest bits an entry of the palette takes.
    int IndexBits() const
    {
        // PNG allows palette indexes of 1, 2, 4 or 8 bits, hence the doubling: for 5 colours, 2
        // and then 4 entries are too few and 16 suffice, so 4 bits are used.
        int bits = 1;
        while (palette_.size() > (size_t{1} << bits))
            bits *= 2;
        return bits;
    }

    static void OnError(png_structp png, png_const_charp message)
    {
        static_cast<PngWriter*>(png_get_error_ptr(png))->error_ = message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}

    static void OnWrite(png_structp png, png_bytep bytes, png_size_t count)
    {
        static_cast<PngWriter*>(png_get_io_ptr(png))->out_.append(reinterpret_cast<const char*>(bytes), count);
    }
    // Nothing is buffered on this side: OnWrite has already appended the bytes to out_.
    static void OnFlush(png_structp) {}

    bool Encode()
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_set_write_fn(png_, this, OnWrite, OnFlush);
        // Only Index fills palette_, so this tells a call from WriteIndexed from one made by
        // Write.
        const bool indexed = !palette_.empty();
        const bool alpha = image_.HasAlpha();
        png_set_IHDR(png_, info_, static_cast<png_uint_32>(image_.Width()), static_cast<png_uint_32>(image_.Height()),
                     indexed ? IndexBits() : 8,
                     indexed ? PNG_COLOR_TYPE_PALETTE : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (indexed)
            png_set_PLTE(png_, info_, palette_.data(), static_cast<int>(palette_.size()));
        if (image_.XPixelsPerMetre() > 0 && image_.YPixelsPerMetre() > 0)
            png_set_pHYs(png_, info_, static_cast<png_uint_32>(image_.XPixelsPerMetre()),
                         static_cast<png_uint_32>(image_.YPixelsPerMetre()), PNG_RESOLUTION_METER);
        png_write_info(png_, info_);
        if (indexed) {
            // The rows hold an entry a byte; libpng packs them to the palette's depth.
            png_set_packing(png_);
        } else {
            png_set_bgr(png_);
            // The rows hold B, G, R, A; without alpha the fourth byte is skipped.
            if (!alpha)
                png_set_filler(png_, 0, PNG_FILLER_AFTER);
        }
        png_write_image(png_, rows_.data());
        png_write_end(png_, nullptr);
        return true;
    }

    const Image& image_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string error_;
    std::string out_;
    // Points into image_ or indexes_ and owns no pixels, so those buffers must stay in place until
    // Encode returns.
    std::vector<png_bytep> rows_;
    std::vector<png_color> palette_;
    std::vector<png_byte> indexes_;
};

}  // namespace

Image ReadPng(std::string_view data)
{
    return PngReader(data).Read();
}

std::string WritePng(const Image& image)
{
    return PngWriter(image).Write();
}

std::optional<std::string> WriteIndexedPng(const Image& image)
{
    return PngWriter(image).WriteIndexed();
}

}  // namespace win
