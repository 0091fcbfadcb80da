#pragma once
// An XML document of the report library: a tree of items whose marked children may live outside memory.

#include "platform/rtl/Streams.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/model/xml/rptXMLWriter.h"

#include <memory>
#include <string>

namespace report {

class TrptXMLDocument {
public:
    TrptXMLDocument();
    ~TrptXMLDocument();
    TrptXMLDocument(const TrptXMLDocument&) = delete;
    TrptXMLDocument& operator=(const TrptXMLDocument&) = delete;

    TrptXMLItem& Root() { return *root_; }
    const TrptXMLItem& Root() const { return *root_; }
    bool Indented() const { return indented_; }
    void SetIndented(bool indented) { indented_ = indented; }
    // The folder of the temporary file; empty or missing: the program's temporary folder.
    const std::string& TempDir() const { return tempDir_; }
    void SetTempDir(std::string folder) { tempDir_ = std::move(folder); }
    // The temporary file's name once it exists.
    const std::string& TempFileName() const { return tempFileName_; }

    // Deletes the children of the root and lets go of the temporary file and of a partial read's stream.
    void Clear();
    // Reads the whole document from the stream's position.
    void LoadFromStream(rtl::TStream& stream);
    // Reads the document leaving the children of marked items in the stream, which the document keeps
    // (and frees when it is cleared or deleted) to load them on demand.
    void LoadPartially(std::unique_ptr<rtl::TStream> stream);
    // The header and the root with every child, unloaded ones included.
    void SaveToStream(rtl::TStream& stream) const;

    // Brings the children of an unloaded item back; its Text stays as it is. Malformed stored data
    // raises TrptInvalidXMLException and leaves the item unloaded.
    void LoadItem(TrptXMLItem& item);
    // Moves the children of a loaded, unloadable item to the end of the temporary file.
    void UnloadItem(TrptXMLItem& item);
    // Once per document: a new file "fr..." in TempDir, or in the temporary folder.
    void CreateTempFile();
    // Closes and deletes the temporary file, and lets go of a partial read's stream.
    void DeleteTempFile();

private:
    // The element of an unloaded item, read whole from its store into scratch.
    void ReadStored(const TrptXMLItem& item, TrptXMLItem& scratch) const;
    // ReadStored for the writer.
    TrptXMLWriter::TrptStoredReader StoredReader() const;

    std::unique_ptr<TrptXMLItem> root_;
    bool indented_ = false;
    std::string tempDir_;
    std::string tempFileName_;
    std::unique_ptr<rtl::TStream> tempFile_;
    std::unique_ptr<rtl::TStream> source_;  // the stream of a partial read
};

}  // namespace report
