// previewbuttons: packs the preview's button strip (resources/BITMAP/PreviewButtons.bmp) into the gzip
// container the report library unpacks for its "PreviewButtons" resource (resources/RCDATA).
//
//   previewbuttons <strip.bmp> <container>            writes the container
//   previewbuttons --verify <strip.bmp> <container>   exit 1 unless the container unpacks to the strip
//
// The container keeps the Adler-32 checksum of the data in the header's modification-time field, which
// is what the library checks the unpacked data against.

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Rtl.h"
#include "report/model/xml/rptGZip.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using namespace std::string_literals;

std::string FileBytes(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + fileName);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void AppendLittleEndian(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

std::string Container(const std::string& data, const std::string& storedName)
{
    rtl::TStringStream source(data);
    rtl::TStringStream packed;
    report::rptCompressStream(source, packed, report::TZCompressionLevel::zcMax);
    // A zlib stream: two header bytes, the deflate data, the Adler-32 checksum (big-endian).
    const std::string& zlib = packed.DataString();
    std::string out = "\x1F\x8B\x08\x08";
    out += zlib.substr(zlib.size() - 4);
    out += "\x00\x03"s;
    out += storedName;
    out += '\0';
    out.append(zlib, 2, zlib.size() - 6);
    AppendLittleEndian(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()))));
    AppendLittleEndian(out, std::uint32_t(data.size()));
    return out;
}

std::string Unpacked(const std::string& container)
{
    rtl::TStringStream source(container);
    rtl::TStringStream target;
    report::rptGZipDecompress(source, target);
    return target.DataString();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool verify = argc == 4 && argv[1] == "--verify"s;
    if (argc != 3 && !verify) {
        std::fprintf(stderr, "usage: previewbuttons [--verify] <strip.bmp> <container>\n");
        return 2;
    }
    rtl::initialize();
    int result = 0;
    try {
        const std::string strip = FileBytes(argv[verify ? 2 : 1]);
        const std::string container = argv[verify ? 3 : 2];
        if (verify) {
            if (Unpacked(FileBytes(container)) != strip) {
                std::fprintf(stderr, "previewbuttons: %s is not the container of the strip\n", container.c_str());
                result = 1;
            }
        } else {
            rtl::WriteFileAtomically(container, Container(strip, "PreviewButtons.bmp"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "previewbuttons: %s\n", e.what());
        result = 1;
    }
    rtl::finalize();
    return result;
}
