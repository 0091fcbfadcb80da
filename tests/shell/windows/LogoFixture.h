#pragma once
// Picture files for the logo chooser: one of each format the program reads, and files that only look
// like pictures.

#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Metafile.h"
#include "tests/support/ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace logotest {

inline std::string Fixture(const std::string& name)
{
    return std::string(RIVUVE_FIXTURES) + "/pictures/" + name;
}

// A placeable 16-bit metafile of one rectangle, 100 x 50 units at 1440 units per inch.
inline std::string PlaceableMetafile()
{
    std::string bytes;
    auto word = [&](std::uint16_t w) {
        bytes += char(w & 0xFF);
        bytes += char(w >> 8);
    };
    const std::uint16_t header[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 1440, 0, 0};
    std::uint16_t checksum = 0;
    for (std::uint16_t w : header) {
        word(w);
        checksum ^= w;
    }
    word(checksum);
    // The metafile header: memory metafile, 9 words, version 3, 19 words in all, no objects, 7 words
    // the longest record.
    for (std::uint16_t w : {1, 9, 0x0300, 19, 0, 0, 7, 0, 0})
        word(std::uint16_t(w));
    for (std::uint16_t w : {7, 0, 0x041B, 40, 90, 10, 10})  // Rectangle(10, 10, 90, 40)
        word(std::uint16_t(w));
    for (std::uint16_t w : {3, 0, 0})  // the end
        word(std::uint16_t(w));
    return bytes;
}

// An enhanced metafile of one filled rectangle, recorded as the program records its graphs.
inline void WriteEnhancedMetafile(const std::string& path)
{
    gui::TMetafile metafile;
    metafile.SetWidth(120);
    metafile.SetHeight(60);
    {
        gui::TMetafileCanvas canvas(&metafile, nullptr);
        canvas.Brush()->SetColor(gui::clNavy);
        canvas.Rectangle(10, 10, 110, 50);
    }
    metafile.SaveToFile(path);
}

}  // namespace logotest
