#pragma once
// Font files deflated at the best level, as embedded fonts are written. Packing a whole TrueType file of
// several hundred kilobytes at that level is slow, so each file is packed on a thread of its own, started
// as soon as a document meets its face, while the document's pages are still being made; and the last few
// files packed are kept for the process, so a face embedded in document after document is packed once. A
// file is known by all its bytes.

#include <memory>
#include <string>
#include <vector>

namespace exporting {

// The data deflated (zlib format) at the best level; the same bytes rptCompressStream gives. Waits for a
// packing of the same data already under way; an exception of that packing passes on (and the data is
// packed afresh next time).
std::string PackedFontFile(const std::string& data);
// Starts packing the data on a thread of its own unless it is kept or under way already; it is then kept
// (as many as are kept at all), so that PackedFontFile finds it.
void StartPackingFontFile(std::shared_ptr<const std::string> data);
// Starts the files not kept yet and waits for them: a document's faces cost the time of the largest. An
// exception of any packing passes on.
void PackFontFiles(const std::vector<const std::string*>& files);

}  // namespace exporting
