#pragma once
// PNG files: every colour type and depth, palettes with tRNS transparency, 16-bit samples and interlace
// are read; images are written as 8-bit RGB, or RGBA when the image has alpha, or as palette entries of
// the fewest bits that hold the image's colours.

#include "platform/imaging/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace win {

// Raises EInvalidGraphic ("Invalid PNG file: ...") for anything that is not a whole, valid PNG.
Image ReadPng(std::string_view data);

std::string WritePng(const Image& image);

// An opaque image of at most 256 colours (a flat drawing) with a palette of them, in far fewer bytes than
// WritePng takes; nothing for an image with alpha or more colours.
std::optional<std::string> WriteIndexedPng(const Image& image);

}  // namespace win
