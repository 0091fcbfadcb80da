#pragma once
// The conversion errors' message, "'text' rest", made in one piece: the text quoted may be long, and each
// copy of it costs what it holds.

#include <string>
#include <string_view>

namespace rtl {

inline std::string QuotedMessage(std::string_view text, std::string_view rest)
{
    std::string message;
    message.reserve(text.size() + rest.size() + 3);
    message += '\'';
    message += text;
    message += "' ";
    message += rest;
    return message;
}

}  // namespace rtl
