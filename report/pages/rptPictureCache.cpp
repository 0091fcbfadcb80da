/*
 * Stores the pictures of prepared pages as runs of bytes appended to shared segments and reads
 * them back by number. An entry records only its segment and offset. Its length follows from where
 * the next one begins, so StartItem must place each new entry at the segment's current end and
 * nothing may be inserted or cut later. While a graphic loads, an end limit on the segment hides
 * the entries behind its own. A short list of decoded bitmaps, fed by both storing and loading, is
 * asked before the segments are read.
 */
#include "report/pages/rptPictureCache.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/TempFiles.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptXMLItem.h"

#include <algorithm>

namespace report {

namespace {

// A segment is closed to new entries from this size on.
constexpr std::int64_t kSegmentLimit = 0x6AAAAAAA;
// The pictures kept decoded: at most this many, of at most this many pixels together (32 MB as 32 bits).
constexpr std::size_t kKeptPictures = 8;
constexpr std::int64_t kKeptPixels = 8 * 1024 * 1024;

// What a segment reads with an end limit: no further than the limit.
std::int64_t LimitedCount(std::int64_t limit, std::int64_t position, std::int64_t count)
{
    if (limit <= 0)
        return count;
    // With limit 500 and position 480, a request for 100 bytes gives 20. A position past the limit
    // makes the difference negative and gives 0. The count itself must not be negative, as clamp
    // needs its bounds in order.
    return std::clamp<std::int64_t>(limit - position, 0, count);
}

// Seeking from the end counts from the limit.
std::int64_t LimitedOffset(std::int64_t limit, std::int64_t position, std::int64_t offset, rtl::SeekOrigin& origin)
{
    if (limit <= 0 || origin != rtl::SeekOrigin::End)
        return offset;
    // The origin is changed for the caller too, as the result is a distance from the present
    // position: limit 500, position 480 and offset -10 give 10, which lands at 490.
    origin = rtl::SeekOrigin::Current;
    return limit + offset - position;
}

}  // namespace

std::int64_t TrptMemoryStream::Read(void* buffer, std::int64_t count)
{
    return rtl::TMemoryStream::Read(buffer, LimitedCount(EndLimit, Position(), count));
}

std::int64_t TrptMemoryStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    if (EndLimit > 0 && origin == rtl::SeekOrigin::End) {
        // The base class is called by name, so that asking for the position does not come back
        // into this override.
        const std::int64_t here = rtl::TMemoryStream::Seek(0, rtl::SeekOrigin::Current);
        offset = LimitedOffset(EndLimit, here, offset, origin);
    }
    return rtl::TMemoryStream::Seek(offset, origin);
}

std::int64_t TrptFileStream::Read(void* buffer, std::int64_t count)
{
    return rtl::TFileStream::Read(buffer, LimitedCount(EndLimit, Position(), count));
}

std::int64_t TrptFileStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    if (EndLimit > 0 && origin == rtl::SeekOrigin::End) {
        const std::int64_t here = rtl::TFileStream::Seek(0, rtl::SeekOrigin::Current);
        offset = LimitedOffset(EndLimit, here, offset, origin);
    }
    return rtl::TFileStream::Seek(offset, origin);
}

TrptPictureCache::TrptPictureCache() = default;

TrptPictureCache::~TrptPictureCache()
{
    Clear();
}

void TrptPictureCache::SetUseFileCache(bool value)
{
    if (segments_.empty())
        useFileCache_ = value;
}

void TrptPictureCache::SetTempDir(const std::string& folder)
{
    if (segments_.empty())
        tempDir_ = folder;
}

void TrptPictureCache::NewSegment()
{
    if (!useFileCache_) {
        segments_.push_back(std::make_unique<TrptMemoryStream>());
        return;
    }
    // Whole paths: a folder of any length holds the files.
    const std::string name = rtl::CreateTempFileName("frPic", tempDir_);
    // Recorded before the stream is opened, so that Clear still tries to delete the file if
    // opening throws.
    fileNames_.Add(name);
    segments_.push_back(std::make_unique<TrptFileStream>(name, rtl::fmOpenReadWrite | rtl::fmShareExclusive));
}

rtl::TStream& TrptPictureCache::StartItem()
{
    // The size is tested before the entry is written, so an entry is never split over two segments
    // and the last one may carry its segment past the limit.
    if (segments_.empty() || segments_.back()->Size() >= kSegmentLimit)
        NewSegment();
    rtl::TStream& segment = *segments_.back();
    const std::int64_t offset = segment.Size();
    // The size is not known yet. The caller must now append the entry's bytes and nothing else,
    // since EntrySize counts whatever follows this offset.
    entries_.Add({std::int32_t(segments_.size() - 1), offset});
    segment.SetPosition(offset);
    return segment;
}

void TrptPictureCache::AddPicture(TrptPictureView& view)
{
    gui::TGraphic* graphic = view.Picture()->Graphic();
    if (!graphic || graphic->Empty()) {
        view.SetImageIndex(0);
        return;
    }
    // Taken before StartItem adds the entry: with three entries stored the view gets number 4, and
    // the new entry sits at index 3, which is the index Keep is given below.
    view.SetImageIndex(entries_.Count() + 1);
    graphic->SaveToStream(StartItem());
    Keep(entries_.Count() - 1, *graphic);
}

void TrptPictureCache::Keep(int index, gui::TGraphic& graphic)
{
    auto* bitmap = dynamic_cast<gui::TBitmap*>(&graphic);
    // Other graphics are not kept and are read from their segment each time.
    if (!bitmap || !bitmap->HoldsFile())
        return;
    auto copy = std::make_unique<gui::TBitmap>();
    copy->Assign(bitmap);
    // The bytes stored say nothing of transparency: the entry read back is an opaque bitmap.
    copy->SetTransparent(false);
    copy->SetTransparentColor(gui::clDefault);
    // An index stands in the list at most once; a second copy would also count twice towards the
    // pixels.
    std::erase_if(kept_, [index](const KeptBitmap& kept) { return kept.index == index; });
    kept_.push_back({index, std::move(copy)});
    std::int64_t pixels = 0;
    // Walks from the newest to the oldest. Three bitmaps of 2000 by 1500 make 9,000,000 pixels,
    // over the 8,388,608 allowed, so the oldest goes. A single bitmap over the limit empties the
    // list, itself included.
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
        pixels += std::int64_t(kept->bitmap->Width()) * kept->bitmap->Height();
        if (pixels > kKeptPixels || std::size_t(kept - kept_.rbegin()) >= kKeptPictures) {
            // The base of a reverse iterator points just behind its element, so this removes the
            // element that broke the limit and all older ones.
            kept_.erase(kept_.begin(), kept.base());
            break;
        }
    }
}

// The bitmap stays the list's own; a later Keep or Clear may free it, so the pointer is for
// immediate use.
gui::TBitmap* TrptPictureCache::Kept(int index)
{
    const auto found = std::find_if(kept_.begin(), kept_.end(), [index](const KeptBitmap& kept) { return kept.index == index; });
    if (found == kept_.end())
        return nullptr;
    // Moves the one found to the end without disturbing the order of the rest: with 3, 7, 9 kept,
    // asking for 7 leaves 3, 9, 7.
    std::rotate(found, found + 1, kept_.end());
    return kept_.back().bitmap.get();
}

std::int64_t TrptPictureCache::EntrySize(int index)
{
    const TrptCacheList::Entry& entry = entries_.Items(index);
    // Two entries at offsets 0 and 300 in a segment of 450 bytes have sizes 300 and 150, the
    // second taken from the segment's size.
    if (index + 1 < entries_.Count() && entries_.Items(index + 1).segment == entry.segment)
        return entries_.Items(index + 1).offset - entry.offset;
    return segments_[std::size_t(entry.segment)]->Size() - entry.offset;
}

void TrptPictureCache::SetEndLimit(int segment, std::int64_t limit)
{
    rtl::TStream* stream = segments_[std::size_t(segment)].get();
    // Each of the two stream classes declares its own EndLimit, so the segment's real class must
    // be found first.
    if (auto* memory = dynamic_cast<TrptMemoryStream*>(stream))
        memory->EndLimit = limit;
    else if (auto* file = dynamic_cast<TrptFileStream*>(stream))
        file->EndLimit = limit;
}

void TrptPictureCache::GetPicture(TrptPictureView& view)
{
    const int index = view.ImageIndex() - 1;
    if (index < 0 || index >= entries_.Count()) {
        view.Picture()->SetGraphic(nullptr);
        return;
    }
    if (gui::TBitmap* kept = Kept(index)) {
        view.Picture()->SetGraphic(kept);
        return;
    }
    const TrptCacheList::Entry& entry = entries_.Items(index);
    rtl::TStream& segment = *segments_[std::size_t(entry.segment)];
    const std::int64_t size = EntrySize(index);
    segment.SetPosition(entry.offset);
    // An entry of no bytes would leave the limit unset: the view reads an empty stream instead.
    if (size <= 0) {
        rtl::TMemoryStream empty;
        view.LoadPictureFromStream(empty, true);
        return;
    }
    SetEndLimit(entry.segment, entry.offset + size);
    // The segment is shared: a limit left on would cut off reads of the entries behind this one,
    // so it is lifted even when loading throws.
    const rtl::ScopeExit unlimit([this, segment = entry.segment] { SetEndLimit(segment, 0); });
    view.LoadPictureFromStream(segment, false);
    if (gui::TGraphic* graphic = view.Picture()->Graphic())
        Keep(index, *graphic);
}

void TrptPictureCache::SaveToXML(TrptXMLItem& element)
{
    element.Clear();
    for (int i = 0; i < entries_.Count(); ++i) {
        const TrptCacheList::Entry& entry = entries_.Items(i);
        rtl::TStream& segment = *segments_[std::size_t(entry.segment)];
        std::string bytes(std::size_t(EntrySize(i)), '\0');
        // No end limit is needed, as exactly the entry's size is read. Moving the position does no
        // harm: StartItem and GetPicture set their own.
        segment.SetPosition(entry.offset);
        segment.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
        rtl::TStringStream stream(bytes);
        TrptXMLItem& item = element.Add();
        item.SetName("item");
        item.SetProp("stream", rptStreamToHex(stream));
    }
}

void TrptPictureCache::LoadFromXML(TrptXMLItem& element)
{
    Clear();
    for (int i = 0; i < element.Count(); ++i) {
        const std::string text = element.Items(i).Prop("stream");
        if (text.size() % 2 != 0)
            throw rtl::EConvertError(rtl::Format("Picture cache entry %d: the hexadecimal text has an odd length", {i + 1}));
        rtl::TMemoryStream bytes;
        try {
            rptHexToStream(text, bytes);
        } catch (const rtl::EConvertError& e) {
            throw rtl::EConvertError(rtl::Format("Picture cache entry %d: %s", {i + 1, e.Message()}));
        }
        // Each item takes one entry, even one of no bytes, so the item at index i is again number
        // i + 1 and the numbers in the page views still fit.
        rtl::TStream& segment = StartItem();
        bytes.SetPosition(0);
        segment.CopyFrom(bytes, bytes.Size());
    }
}

void TrptPictureCache::Clear()
{
    // Kept bitmaps are found by index, and new entries will use the same indexes again. The
    // segments go before the files, because their streams hold the files open exclusively.
    kept_.clear();
    segments_.clear();
    for (int i = 0; i < fileNames_.Count(); ++i)
        rtl::DeleteFile(fileNames_.Strings(i));
    fileNames_.Clear();
    entries_.Clear();
}

}  // namespace report
