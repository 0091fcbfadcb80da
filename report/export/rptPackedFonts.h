#pragma once
// Font files deflated at the best level, as embedded fonts are written. Packing a whole TrueType file of
// several hundred kilobytes at that level is slow, so the last few files packed are kept for the
// process: a face embedded in document after document is packed once. A file is known by all its bytes.

#include <string>
#include <vector>

namespace exporting {

// The data deflated (zlib format) at the best level; the same bytes rptCompressStream gives.
std::string PackedFontFile(const std::string& data);
// Packs the files not kept yet side by side, each on a thread of its own, and keeps them (as many as are
// kept at all), so that PackedFontFile then finds them: a document's faces cost the time of the largest.
// An exception of any packing passes on.
void PackFontFiles(const std::vector<const std::string*>& files);

}  // namespace exporting
