#pragma once
// Pictures and streams the skin tests build themselves: PNG files written by the picture codec (not by
// the code under test), textures of solid frames, and a little-endian byte builder for stored skins.

#include "controls/skins/uxSkinInfo.h"
#include "controls/skins/uxSkinsCore.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/Streams.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace skinstest {

// 0xAARRGGBB of an RGB colour.
inline std::uint32_t Opaque(win::COLORREF colour)
{
    return 0xFF000000u | std::uint32_t(win::GetRValue(colour)) << 16 | std::uint32_t(win::GetGValue(colour)) << 8 |
           win::GetBValue(colour);
}

inline std::string PngFile(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel)
{
    win::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, pixel(x, y));
        }
    }
    image.SetHasAlpha(true);
    return win::WritePng(image);
}

inline void LoadStream(rtl::TStream& stream, const std::string& bytes)
{
    stream.SetSize(0);
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
}

inline void LoadPicture(controls::TuxPNGImage& picture, const std::string& png)
{
    rtl::TMemoryStream stream;
    LoadStream(stream, png);
    picture.LoadFromStream(stream);
}

// A texture whose pixel (x, y) is pixel(x, y).
inline void SetTexture(controls::TuxSkinImage& image, int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel)
{
    LoadPicture(image.Texture(), PngFile(width, height, pixel));
    image.Changed();
}

// A horizontal strip of frames, each frameWidth wide and one solid colour.
inline void SetFrames(controls::TuxSkinImage& image, int frameWidth, int height, const std::vector<win::COLORREF>& colours)
{
    SetTexture(image, frameWidth * int(colours.size()), height,
               [&](int x, int) { return Opaque(colours[std::size_t(x / frameWidth)]); });
}

// A skin with every element the binding creates when missing, less the ones named; each element's image
// has the normal state only and no texture.
inline std::unique_ptr<controls::TuxSkin> FullSkin(const std::set<std::string>& without = {})
{
    auto skin = std::make_unique<controls::TuxSkin>("Full");
    for (const controls::TuxSkinBoundElement& bound : controls::uxSkinBoundElements()) {
        if (!bound.createIfMissing || without.count(bound.name)) {
            continue;
        }
        controls::TuxSkinControlGroup* group = skin->FindGroup(bound.group);
        if (!group) {
            group = skin->AddGroup(bound.group);
        }
        if (!group->FindElement(bound.name)) {
            group->AddElement(bound.name)->Image().SetStates({controls::esNormal});
        }
    }
    return skin;
}

// Little-endian fields in the stored layout.
struct Bytes {
    std::string data;

    Bytes& Int32(std::int32_t value) { return Raw(&value, 4); }
    Bytes& Byte(std::uint8_t value) { return Raw(&value, 1); }
    Bytes& Word(std::uint16_t value) { return Raw(&value, 2); }
    Bytes& Double(double value) { return Raw(&value, 8); }
    Bytes& String(std::string_view text)
    {
        Int32(std::int32_t(text.size()));
        data.append(text);
        return *this;
    }
    Bytes& Rect(int left, int top, int right, int bottom) { return Int32(left).Int32(top).Int32(right).Int32(bottom); }
    Bytes& Append(std::string_view more)
    {
        data.append(more);
        return *this;
    }
    Bytes& Raw(const void* value, std::size_t size)
    {
        data.append(static_cast<const char*>(value), size);
        return *this;
    }
};

}  // namespace skinstest
