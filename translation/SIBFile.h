#pragma once
// Binary translation files: for any number of windows, a whole stored translation component per window
// class, in the class library's binary component-stream form. Only read here; the layout (integers
// little-endian):
//
//     signature        44 bytes  "SIB file: TtrLingua binary translation data" and a zero byte
//     entry count      2 bytes
//     fixed length L   2 bytes, then L bytes: language names, one a line
//     entries          per entry: name length (2 bytes), window class name, data offset (4 bytes)
//     components       at each entry's offset, counted from the start of the file
//
// Anything that does not keep to it (a short or differing signature, a table or a name running past
// the end, an offset outside the file or inside the header, a component stream that runs past the end,
// names another class or holds children) is refused with "Unrecognized stream format!" and the
// component keeps everything it had.

#include "platform/classes/Persistent.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "translation/TranslationData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classes {
class TComponent;
}

namespace translation {

class TtrCustomLang;

inline constexpr std::string_view kSIBSignature = "SIB file: TtrLingua binary translation data";

class TSIBFileManager : public classes::TPersistent {
public:
    TSIBFileManager();
    ~TSIBFileManager() override;
    TSIBFileManager(const TSIBFileManager&) = delete;
    TSIBFileManager& operator=(const TSIBFileManager&) = delete;

    // Frees the held components that have no owner and forgets the others.
    void Clear();
    // From another manager: the signature, the fixed languages and the owner names; each held component
    // written as a component stream and read back as a new one (its class registered for streaming).
    void Assign(const classes::TPersistent* source) override;

    // The component that the window class's entry holds, read from the file opened with shared access.
    void ReadFile(TtrCustomLang& component, const std::string& windowClass, const std::string& fileName);
    void ReadFromStream(TtrCustomLang& component, const std::string& windowClass, rtl::TStream& stream);
    // One type's list of the component from the file, read through a scratch instance.
    void LoadType(TStringsType type, const std::string& fileName, const std::string& windowClass,
                  TtrCustomLang& component);

    // A component to hold, owned by the manager when it has no owner, with its window's class name.
    void Hold(classes::TComponent* component, const std::string& windowClass);
    int Count() const { return int(components_.size()); }
    classes::TComponent* Components(int index) const { return components_.at(std::size_t(index)); }
    const rtl::TStringList& Owners() const { return owners_; }
    const std::string& Signature() const { return signature_; }
    // The languages the last file read named, sorted.
    const rtl::TStringList& FixedLanguages() const { return fixedLanguages_; }

private:
    std::vector<classes::TComponent*> components_;
    rtl::TStringList owners_;
    std::string signature_;
    rtl::TStringList fixedLanguages_;
};

}  // namespace translation
