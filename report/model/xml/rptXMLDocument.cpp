/*
 * Keeps a tree of items in memory while the children of marked items may rest in a stream, either
 * the one read partially or a temporary file. An unloaded item remembers its store and offset;
 * loading parses the element found there, and unloading appends it to the temporary file. Offsets
 * are meaningful only while their stream lives, so the tree is emptied before the streams are
 * dropped.
 */
#include "report/model/xml/rptXMLDocument.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/model/xml/rptXMLReader.h"
#include "report/model/xml/rptXMLWriter.h"

namespace report {

TrptXMLDocument::TrptXMLDocument() : root_(std::make_unique<TrptXMLItem>())
{
}

TrptXMLDocument::~TrptXMLDocument()
{
    root_.reset();
    DeleteTempFile();
}

void TrptXMLDocument::Clear()
{
    root_->Clear();
    DeleteTempFile();
}

void TrptXMLDocument::LoadFromStream(rtl::TStream& stream)
{
    Clear();
    TrptXMLReader reader(stream);
    reader.ReadHeader();
    reader.ReadRootItem(*root_, true);
}

void TrptXMLDocument::LoadPartially(std::unique_ptr<rtl::TStream> stream)
{
    Clear();
    // Must follow Clear, which would otherwise release the stream just taken over.
    source_ = std::move(stream);
    TrptXMLReader reader(*source_);
    reader.ReadHeader();
    reader.ReadRootItem(*root_, false);
}

void TrptXMLDocument::SaveToStream(rtl::TStream& stream) const
{
    // The stored reader lets the writer fetch unloaded children into a scratch item, so saving
    // leaves the tree as it is.
    TrptXMLWriter writer(stream, indented_, StoredReader());
    writer.WriteHeader();
    writer.WriteItem(*root_);
    writer.Flush();
}

TrptXMLWriter::TrptStoredReader TrptXMLDocument::StoredReader() const
{
    return [this](const TrptXMLItem& item, TrptXMLItem& scratch) { ReadStored(item, scratch); };
}

void TrptXMLDocument::ReadStored(const TrptXMLItem& item, TrptXMLItem& scratch) const
{
    rtl::TStream* store = item.store_ == TrptXMLItem::Store::Source ? source_.get()
                        : item.store_ == TrptXMLItem::Store::TempFile ? tempFile_.get() : nullptr;
    // An item without a store leaves scratch empty.
    if (!store)
        return;
    store->SetPosition(item.offset_);
    TrptXMLReader reader(*store);
    reader.ReadRootItem(scratch, true);
}

void TrptXMLDocument::LoadItem(TrptXMLItem& item)
{
    if (item.loaded_ || !item.unloadable_)
        return;
    // Parsing into a separate item means that an exception leaves the real one untouched.
    TrptXMLItem stored;
    ReadStored(item, stored);
    // Taking the first child until none remain relies on AddItem removing it from its former
    // parent.
    while (stored.Count() > 0)
        item.AddItem(stored.Items(0));
    item.loaded_ = true;
}

void TrptXMLDocument::UnloadItem(TrptXMLItem& item)
{
    if (!item.loaded_ || !item.unloadable_)
        return;
    // A partial read's stream is the caller's file: unloading never writes into it.
    CreateTempFile();
    // Blocks are appended, not reused: with 500 bytes in the file, this element starts at offset
    // 500.
    const std::int64_t offset = tempFile_->Seek(0, rtl::SeekOrigin::End);
    TrptXMLWriter writer(*tempFile_, false, StoredReader());
    writer.WriteItem(item);
    writer.Flush();
    // Children are dropped only after the flush, so a failed write loses nothing.
    item.Clear();
    item.offset_ = offset;
    item.store_ = TrptXMLItem::Store::TempFile;
}

void TrptXMLDocument::CreateTempFile()
{
    if (tempFile_)
        return;
    const std::string folder = !tempDir_.empty() && rtl::DirectoryExists(tempDir_) ? tempDir_ : std::string();
    std::string name = rtl::CreateTempFileName("fr", folder);
    try {
        tempFile_ = std::make_unique<rtl::TFileStream>(name, rtl::fmOpenReadWrite);
    } catch (...) {
        // Removes the file under the new name when it cannot be opened; the member name is set
        // only on success.
        rtl::DeleteFile(name);
        throw;
    }
    tempFileName_ = std::move(name);
}

void TrptXMLDocument::DeleteTempFile()
{
    // Items still unloaded lose their children with these streams, so the tree should be cleared
    // first.
    source_.reset();
    if (!tempFile_)
        return;
    // Closed first, since an open file can block its own deletion.
    tempFile_.reset();
    rtl::DeleteFile(tempFileName_);
    tempFileName_.clear();
}

}  // namespace report
