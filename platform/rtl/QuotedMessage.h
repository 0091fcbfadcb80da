#pragma once
// The conversion errors' message, "'text' rest", made in one piece: the text quoted may be long, and each
// copy of it costs what it holds. A long text is copied a stretch at a time, with a look between whether
// the work is to go on (WorkLook.h), as the conversion's own walk over it looks.

#include "platform/rtl/WorkLook.h"

#include <string>
#include <string_view>

namespace rtl {

inline std::string QuotedMessage(std::string_view text, std::string_view rest)
{
    std::string message;
    message.reserve(text.size() + rest.size() + 3);
    message += '\'';
    for (std::size_t at = 0; at < text.size(); at += WorkLookEvery) {
        if (at > 0)
            ScopedWorkLook::Look();
        message += text.substr(at, WorkLookEvery);
    }
    message += "' ";
    message += rest;
    return message;
}

}  // namespace rtl
