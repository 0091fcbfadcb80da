#pragma once
// The keys of a protected document (the standard security handler, 128-bit RC4): the owner and user
// entries of its encryption dictionary, the file key made from the user's password, and the key each
// object's strings and streams are encrypted with.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace exporting {

using TrptPDFKey = std::array<std::uint8_t, 32>;
using TrptPDFFileKey = std::array<std::uint8_t, 16>;

struct TrptPDFKeys {
    TrptPDFKey owner{};
    TrptPDFKey user{};
    TrptPDFFileKey file{};
};

// An empty owner password is the user's; permissions is the /P value, documentId the document's first
// identifier in hexadecimal.
TrptPDFKeys rptPDFKeys(std::string_view ownerPassword, std::string_view userPassword, std::int32_t permissions,
                       std::string_view documentId);
// The key of object objectNumber (generation 0).
std::string rptPDFObjectKey(const TrptPDFFileKey& fileKey, int objectNumber);

}  // namespace exporting
