// Parses an arbitrary picture mask and fits an arbitrary text into it. Input: a flags byte (1 keep
// converted, 2 ignore the save flag), the mask with its length byte, then the text. The mask has at most
// one position per character; a merged text has one character per position with every literal in place
// and every typed position blank or holding a character the position takes; the storage form has no more
// characters than positions.
#include "editors/values/clStandardMask.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void CheckPicture(const editors::TclStandardMask& mask, const std::string& text)
{
    fuzz::Check(int(text.size()) == mask.Count());
    for (int i = 0; i < mask.Count(); ++i) {
        char c = text[std::size_t(i)];
        if (const auto* literal = mask.LiteralAt(i)) {
            fuzz::Check(c == literal->Literal());
        } else if (c != mask.BlankChar()) {
            char converted = c;
            fuzz::Check(mask.Item(i)->Check(converted));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string maskText = in.Text(255);
    std::string text;
    while (in.More())
        text += char(in.Byte());

    editors::TclStandardMask mask;
    mask.SetMask(maskText);
    fuzz::Check(mask.Count() <= int(maskText.size()));

    std::string picture;
    mask.EmptyPicture(picture);
    CheckPicture(mask, picture);
    std::string emptyStorage;
    mask.EmptyStorageText(emptyStorage);
    fuzz::Check(int(emptyStorage.size()) <= mask.Count());

    std::string merged = text;
    mask.Merge(merged, (flags & 1) != 0, (flags & 2) != 0);
    fuzz::Check(int(merged.size()) == mask.Count());
    for (int i = 0; i < mask.Count(); ++i) {
        if (const auto* literal = mask.LiteralAt(i))
            fuzz::Check(merged[std::size_t(i)] == literal->Literal());
    }
    if ((flags & 1) != 0)
        CheckPicture(mask, merged);
    // A complete text stays complete when merged again.
    if (mask.IsComplete(merged)) {
        std::string again = merged;
        mask.Merge(again, true, true);
        fuzz::Check(mask.IsComplete(again));
    }
    mask.IsComplete(text);

    std::string stored = merged;
    mask.StorageText(stored);
    fuzz::Check(stored.size() <= merged.size());
    std::string storedRaw = text;
    mask.StorageText(storedRaw);
    fuzz::Check(int(storedRaw.size()) <= mask.Count());
    return 0;
}
