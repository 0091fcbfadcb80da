#pragma once
// Font files deflated at the best level, as embedded fonts are written. Packing a whole TrueType file of
// several hundred kilobytes at that level is slow, so the last few files packed are kept for the
// process: a face embedded in document after document is packed once. A file is known by all its bytes.

#include <string>

namespace exporting {

// The data deflated (zlib format) at the best level; the same bytes rptCompressStream gives.
std::string PackedFontFile(const std::string& data);

}  // namespace exporting
