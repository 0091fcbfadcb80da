#pragma once
// Placeable metafiles made field by field, for tests that need a 16-bit metafile file: records as
// parameter words, the headers, checksum, sizes and the end record added by Build.

#include "platform/metafile/WmfReader.h"
#include "platform/wintypes/GdiTypes.h"
#include "tests/platform/imaging/PictureTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace metafiletest {

class WmfBuilder {
public:
    WmfBuilder(win::RECT bounds, int objects) : bounds_(bounds), objects_(objects) {}

    WmfBuilder& Record(win::WmfFunction function, const std::vector<int>& words, std::string_view tail = {})
    {
        picturetest::Bytes params;
        for (int word : words)
            params.U16(static_cast<unsigned>(word) & 0xFFFF);
        params.Raw(tail);
        if (params.Size() % 2)
            params.U8(0);
        return Raw(static_cast<std::uint32_t>(3 + params.Size() / 2), static_cast<std::uint16_t>(function), params.Data());
    }
    // A record whose size field says what it is told.
    WmfBuilder& Raw(std::uint32_t sizeWords, std::uint16_t function, std::string_view params)
    {
        records_.U32(sizeWords).U16(function).Raw(params);
        largest_ = std::max(largest_, sizeWords);
        return *this;
    }
    std::string Build(bool end = true) const
    {
        picturetest::Bytes records = records_;
        if (end)
            records.U32(3).U16(0);
        picturetest::Bytes file;
        file.U32(0x9AC6CDD7).U16(0);
        file.U16(bounds_.left).U16(bounds_.top).U16(bounds_.right).U16(bounds_.bottom).U16(1440).U32(0);
        unsigned checksum = 0;
        for (size_t at = 0; at < 20; at += 2)
            checksum ^= static_cast<unsigned char>(file.Data()[at]) | static_cast<unsigned char>(file.Data()[at + 1]) << 8;
        file.U16(checksum);
        file.U16(1).U16(9).U16(0x0300).U32(static_cast<std::uint32_t>(9 + records.Size() / 2)).U16(objects_);
        file.U32(std::max<std::uint32_t>(largest_, 3)).U16(0);
        return file.Raw(records.Data()).Data();
    }

private:
    win::RECT bounds_;
    int objects_;
    picturetest::Bytes records_;
    std::uint32_t largest_ = 3;
};

}  // namespace metafiletest
