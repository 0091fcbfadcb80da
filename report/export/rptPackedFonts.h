#pragma once
// Font files deflated at the best level, as embedded fonts are written. Packing a whole TrueType file of
// several hundred kilobytes at that level is slow, so each file is packed on a thread of its own, started
// as soon as a document meets its face, while the document's pages are still being made; and the last few
// files packed are kept for the process, so a face embedded in document after document is packed once. A
// file is known by its bytes: the text library's shared file at once, any other by comparing them all.

#include "platform/text/FontFileBytes.h"

#include <memory>
#include <string>
#include <vector>

namespace exporting {

// A whole font file, as the text library shares it: read once, never changed.
using TrptFontFile = std::shared_ptr<const win::FontFileBytes>;

// The file deflated (zlib format) at the best level; the same bytes rptCompressStream gives. Waits for a
// packing of the same file already under way; an exception of that packing passes on (and the file is
// packed afresh next time).
std::shared_ptr<const std::string> PackedFontFile(const TrptFontFile& file);
// Starts packing the file on a thread of its own unless it is kept or under way already; it is then kept
// (as many as are kept at all), so that PackedFontFile finds it.
void StartPackingFontFile(const TrptFontFile& file);
// Starts the files not kept yet and waits for them: a document's faces cost the time of the largest. An
// exception of any packing passes on.
void PackFontFiles(const std::vector<TrptFontFile>& files);

}  // namespace exporting
