#pragma once
// What a document writes, collected and handed to its target in large pieces. The position it answers
// counts what it holds, so the cross-reference offsets stay right; it only writes, in one pass.

#include "platform/rtl/Streams.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace exporting {

class TrptPDFBufferedStream final : public rtl::TStream {
public:
    explicit TrptPDFBufferedStream(rtl::TStream& target);

    std::int64_t Read(void*, std::int64_t) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Answers the position; any move raises EStreamError.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;
    // Hands what it holds to the target.
    void Flush();

private:
    static constexpr std::size_t kPiece = 1 << 16;
    rtl::TStream& target_;
    std::int64_t base_;
    std::string buffer_;
};

}  // namespace exporting
