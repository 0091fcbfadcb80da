/*
 * Gathers small writes in a string and passes them to the target in blocks of 65,536 bytes or
 * more. Destruction sends nothing, so the writer must end with Flush or the tail is lost.
 */
#include "report/export/rptPDFBufferedStream.h"

#include "platform/rtl/Exceptions.h"

namespace exporting {

TrptPDFBufferedStream::TrptPDFBufferedStream(rtl::TStream& target) : target_(target), base_(target.Position()) {}

std::int64_t TrptPDFBufferedStream::Read(void*, std::int64_t)
{
    throw rtl::EStreamError("The document is written only");
}

std::int64_t TrptPDFBufferedStream::Write(const void* buffer, std::int64_t count)
{
    buffer_.append(static_cast<const char*>(buffer), std::size_t(count));
    if (buffer_.size() >= kPiece)
        Flush();
    return count;
}

std::int64_t TrptPDFBufferedStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    if (offset != 0 || origin != rtl::SeekOrigin::Current)
        throw rtl::EStreamError("The document is written in one pass");
    // The bytes already handed over plus those still held, which is the position as if nothing
    // were buffered.
    return base_ + std::int64_t(buffer_.size());
}

void TrptPDFBufferedStream::Flush()
{
    target_.WriteBuffer(buffer_.data(), std::int64_t(buffer_.size()));
    base_ += std::int64_t(buffer_.size());
    buffer_.clear();
}

}  // namespace exporting
