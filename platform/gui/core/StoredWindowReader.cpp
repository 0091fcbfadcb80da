/*
 * Collects the messages of read errors while a stored window is loaded, and reports a list of them
 * as one EReadError, a line each.
 */
#include "platform/gui/core/StoredWindowReader.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"

namespace gui {

TStoredWindowReader::TStoredWindowReader(rtl::TStream& stream) : TReader(stream)
{
    OnError = rtl::MethodOf<&TStoredWindowReader::Skip>(this);
}

bool TStoredWindowReader::Skip(classes::TReader&, const std::string& message)
{
    damaged_.push_back(message);
    return true;
}

void ShowDamagedProperties(classes::TObject* sender, const std::vector<std::string>& damaged)
{
    if (damaged.empty()) {
        return;
    }
    std::string text;
    for (const std::string& line : damaged) {
        text += (text.empty() ? "" : "\r\n") + line;
    }
    // Thrown and caught on the spot so that HandleException runs with a current exception; without
    // an Application the same exception goes on to the caller.
    try {
        throw rtl::EReadError(text);
    } catch (const rtl::EReadError&) {
        if (!Application()) {
            throw;
        }
        Application()->HandleException(sender);
    }
}

}  // namespace gui
