#pragma once
// Reading a window's stored data so that a damaged property costs that property alone: the reader skips
// its value, the property keeps what it had, and the rest of the window loads. The window shows what was
// skipped once it is there, as one error naming each damaged property. Damage to the data's structure
// still refuses the whole window (the reader's EReadError, as the plain reader raises it).

#include "platform/classes/ComponentReader.h"

#include <string>
#include <vector>

namespace gui {

class TStoredWindowReader : public classes::TReader {
public:
    explicit TStoredWindowReader(rtl::TStream& stream);

    // "Error reading Button1.Caption: ..." for each property skipped, in the order read.
    const std::vector<std::string>& Damaged() const { return damaged_; }

private:
    bool Skip(classes::TReader& reader, const std::string& message);

    std::vector<std::string> damaged_;
};

// The damaged properties of a window just read, one line each, as an EReadError through the application's
// handling of errors (OnException, or a message box); nothing when there are none. Raised when there is no
// application to show it.
void ShowDamagedProperties(classes::TObject* sender, const std::vector<std::string>& damaged);

}  // namespace gui
