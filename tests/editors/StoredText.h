#pragma once
// Windows read from and written to the text form of stored window data, through the binary form the
// program stores.

#include "platform/classes/Component.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/core/StoredWindowReader.h"
#include "platform/rtl/Streams.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace editorstest {

// Reads text into root; the reader's errors pass on (and it frees what it made, never root). Given damaged,
// it reads as a stored window is read: each damaged property is skipped, its message added to damaged, and
// the rest loads.
inline void ReadStoredText(classes::TComponent& root, const std::string& text,
                           std::vector<std::string>* damaged = nullptr)
{
    const std::string bytes = classes::ObjectTextToBinary(text);
    rtl::TMemoryStream in;
    in.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    in.SetPosition(0);
    if (!damaged) {
        classes::TReader(in).ReadRootComponent(&root);
        return;
    }
    gui::TStoredWindowReader reader(in);
    reader.ReadRootComponent(&root);
    damaged->insert(damaged->end(), reader.Damaged().begin(), reader.Damaged().end());
}

inline std::string WriteStoredText(classes::TComponent& root)
{
    rtl::TMemoryStream binary;
    classes::TWriter(binary).WriteRootComponent(&root);
    return classes::ObjectBinaryToText(std::string(binary.Memory(), std::size_t(binary.Size())));
}

// A file of tests/fixtures/editors.
inline std::string ReadFixtureFile(const std::string& name)
{
    std::ifstream in(RIVUVE_FIXTURES "/editors/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace editorstest
