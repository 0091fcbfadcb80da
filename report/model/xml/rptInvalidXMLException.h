#pragma once
// What reading the report library's XML raises on malformed input.

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>

namespace report {

// Malformed input: the message is "Invalid file format"; the byte offset in the stream and the reason
// say where and what.
class TrptInvalidXMLException : public rtl::Exception {
public:
    TrptInvalidXMLException(std::int64_t offset, std::string reason);
    const char* ClassName() const noexcept override { return "TrptInvalidXMLException"; }
    std::int64_t Offset() const { return offset_; }
    const std::string& Reason() const { return reason_; }

private:
    std::int64_t offset_;
    std::string reason_;
};

}  // namespace report
