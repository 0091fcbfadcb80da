/*
 * Computes the owner entry, the file key and the user entry of a protected document in that order,
 * because each result feeds the next: the owner entry is hashed into the file key, and the file
 * key encrypts the user entry. rptPDFObjectKey later needs just the file key and an object number.
 * Nothing is kept between calls.
 */
#include "report/export/rptPDFKeys.h"

#include "report/export/rptRC4.h"
#include "report/export/rptmd5.h"

#include <algorithm>

namespace exporting {

namespace {

// The padding string of the standard security handler.
constexpr std::uint8_t kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                       0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                       0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

// The result is 32 bytes for every password: 5 bytes are followed by the first 27 of kPadding, and
// an empty password gives the whole padding.
std::string Padded(std::string_view password)
{
    std::string result(password.substr(0, 32));
    result.append(reinterpret_cast<const char*>(kPadding), 32 - result.size());
    return result;
}

std::string Bytes(const TrptMD5Digest& digest)
{
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

// The key XORed with i, for the nineteen extra rounds of revision 3.
std::string KeyXor(std::string_view key, int i)
{
    std::string result(key);
    for (char& ch : result)
        ch = char(static_cast<unsigned char>(ch) ^ i);
    return result;
}

// RC4 keeps the length, so 32 bytes stay 32 and 16 stay 16.
std::string TwentyRounds(std::string_view key, std::string data)
{
    data = rptRC4Crypt(key, data);
    for (int i = 1; i <= 19; ++i)
        data = rptRC4Crypt(KeyXor(key, i), data);
    return data;
}

// "4A6F" gives the bytes 74 and 111; an odd last digit is dropped.
std::string BytesOfHex(std::string_view hex)
{
    std::string result;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        result += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return result;
}

}  // namespace

TrptPDFKeys rptPDFKeys(std::string_view ownerPassword, std::string_view userPassword, std::int32_t permissions,
                       std::string_view documentId)
{
    TrptPDFKeys keys;
    const std::string_view owner = ownerPassword.empty() ? userPassword : ownerPassword;
    const std::string paddedUser = Padded(userPassword);

    std::string key = Bytes(MD5OfText(Padded(owner)));
    for (int i = 0; i < 50; ++i)
        key = Bytes(MD5OfText(key));
    const std::string o = TwentyRounds(key, paddedUser);
    std::copy(o.begin(), o.end(), keys.owner.begin());

    const std::string id = BytesOfHex(documentId);
    // Low byte first: -4 becomes FC FF FF FF.
    std::string permissionBytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        permissionBytes[std::size_t(i)] = char(std::uint32_t(permissions) >> (8 * i));
    std::string fileKey = Bytes(MD5OfText(paddedUser + o + permissionBytes + id));
    for (int i = 0; i < 50; ++i)
        fileKey = Bytes(MD5OfText(fileKey));
    std::copy(fileKey.begin(), fileKey.end(), keys.file.begin());

    const std::string u = TwentyRounds(fileKey, Bytes(MD5OfText(Padded({}) + id)));
    // Only 16 bytes are copied; the other 16 of the entry stay zero.
    std::copy(u.begin(), u.end(), keys.user.begin());
    return keys;
}

std::string rptPDFObjectKey(const TrptPDFFileKey& fileKey, int objectNumber)
{
    std::string seed(reinterpret_cast<const char*>(fileKey.data()), fileKey.size());
    // Three bytes, low first: object 300 adds 2C 01 00, then two zero bytes for generation 0.
    for (int i = 0; i < 3; ++i)
        seed += char(std::uint32_t(objectNumber) >> (8 * i));
    seed.append(2, '\0');
    return Bytes(MD5OfText(seed));
}

}  // namespace exporting
