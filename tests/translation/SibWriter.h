#pragma once
// Writes binary translation files for tests, as the file layout describes them: the signature, the entry
// table, and each window's translation component streamed by the class library's writer.

#include "platform/classes/Component.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/rtl/Streams.h"
#include "translation/SIBFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace translation_test {

struct SibEntry {
    std::string windowClass;
    std::string data;  // the component stream the entry's offset leads to
};

// The component as the class library stores a root component.
inline std::string ComponentStream(classes::TComponent& component)
{
    rtl::TMemoryStream stream;
    classes::TWriter(stream).WriteRootComponent(&component);
    return std::string(stream.Memory(), std::size_t(stream.Size()));
}

inline void PutUnsigned(std::string& out, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

inline std::string SibFile(const std::vector<SibEntry>& entries, const std::string& fixedLanguages = "")
{
    std::string header = std::string(translation::kSIBSignature) + '\0';
    PutUnsigned(header, std::uint32_t(entries.size()), 2);
    PutUnsigned(header, std::uint32_t(fixedLanguages.size()), 2);
    header += fixedLanguages;
    std::size_t offset = header.size();
    for (const SibEntry& entry : entries)
        offset += 2 + entry.windowClass.size() + 4;
    std::string data;
    for (const SibEntry& entry : entries) {
        PutUnsigned(header, std::uint32_t(entry.windowClass.size()), 2);
        header += entry.windowClass;
        PutUnsigned(header, std::uint32_t(offset + data.size()), 4);
        data += entry.data;
    }
    return header + data;
}

}  // namespace translation_test
