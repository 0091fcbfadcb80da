#pragma once
// The pictures of prepared pages, each distinct one kept once: the bytes its graphic writes, appended to
// large segments in memory or in temporary files. A picture view of a prepared page carries only the
// number of its entry (ImageIndex, from 1; 0 is none) and reads its picture back from here. Written into
// the prepared report as the "picturecache" element.

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
class TGraphic;
}  // namespace gui

namespace report {

class TrptPictureView;
class TrptXMLItem;

// A segment whose end may be set nearer than its real end: while the limit is set (not 0), seeking from
// the end counts from it and reading stops at it, so a graphic that reads to the end of its stream
// reads only its own entry.
class TrptMemoryStream : public rtl::TMemoryStream {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;
    std::int64_t EndLimit = 0;
};

class TrptFileStream : public rtl::TFileStream {
public:
    using rtl::TFileStream::TFileStream;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;
    std::int64_t EndLimit = 0;
};

// Where each entry's bytes begin: the segment and the offset in it.
class TrptCacheList {
public:
    struct Entry {
        std::int32_t segment;
        std::int64_t offset;
    };
    void Add(Entry entry) { entries_.push_back(entry); }
    void Clear() { entries_.clear(); }
    int Count() const { return int(entries_.size()); }
    const Entry& Items(int index) const { return entries_.at(std::size_t(index)); }

private:
    std::vector<Entry> entries_;
};

class TrptPictureCache {
public:
    TrptPictureCache();
    // Deletes the temporary files.
    ~TrptPictureCache();
    TrptPictureCache(const TrptPictureCache&) = delete;
    TrptPictureCache& operator=(const TrptPictureCache&) = delete;

    // Both take effect only while there is no segment.
    void SetUseFileCache(bool value);
    // The folder of the temporary files; empty: the program's private temporary folder.
    void SetTempDir(const std::string& folder);

    // Stores the view's picture as a new entry and gives the view its number (0 when it has none).
    void AddPicture(TrptPictureView& view);
    // Gives the view the picture of its number; a number that is no entry clears it.
    void GetPicture(TrptPictureView& view);
    int Count() const { return entries_.Count(); }

    // One child "item" per entry, its bytes as upper-case hexadecimal in the attribute "stream".
    void SaveToXML(TrptXMLItem& element);
    // Clear, then the entries of the element. An entry whose text is no hexadecimal (an odd length or
    // another character) raises EConvertError naming it before anything of it is stored.
    void LoadFromXML(TrptXMLItem& element);
    // Frees the segments and deletes their files (a file that will not go is left).
    void Clear();

    // The temporary files of the segments, in file mode.
    const rtl::TStringList& FileNames() const { return fileNames_; }

private:
    // Opens the segment a new entry goes into and places it at the entry's offset.
    rtl::TStream& StartItem();
    void NewSegment();
    // The entry's bytes run to the next entry of its segment, or to the segment's end.
    std::int64_t EntrySize(int index);
    void SetEndLimit(int segment, std::int64_t limit);
    // Keeps a copy of the entry's graphic when it is a bitmap holding its file, as a reload of the
    // entry's bytes would give it; the oldest kept go beyond a few pictures or their size.
    void Keep(int index, gui::TGraphic& graphic);
    gui::TBitmap* Kept(int index);

    struct KeptBitmap {
        int index;
        std::unique_ptr<gui::TBitmap> bitmap;
    };

    TrptCacheList entries_;
    std::vector<KeptBitmap> kept_;  // the most recently used last
    std::vector<std::unique_ptr<rtl::TStream>> segments_;
    rtl::TStringList fileNames_;
    std::string tempDir_;
    bool useFileCache_ = false;
};

}  // namespace report
