/*
 * Values are written to a memory stream and compared byte for byte with literals, then read back,
 * skipped or damaged. Each value is a marker byte followed by its payload, with lengths and
 * numbers in little-endian order; lists and sets end with a zero byte. Written produces the bytes
 * and Source feeds bytes to a reader, so the two halves can be tested apart or chained. Reads must
 * follow the order of the writes, because the stream holds no index.
 */
#include "SampleComponents.h"

#include "platform/classes/BinaryReader.h"
#include "platform/classes/BinaryWriter.h"
#include "platform/classes/Classes.h"
#include "platform/classes/ComponentWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;
using classes::TBinaryReader;
using classes::TBinaryWriter;
using classes::TValueType;

// A fresh stream for each call means the result holds exactly what the callback wrote.
std::string Written(const std::function<void(TBinaryWriter&)>& write)
{
    rtl::TMemoryStream stream;
    TBinaryWriter writer(stream);
    write(writer);
    return sample::Bytes(stream);
}

// The stream is declared before the reader because members are built in that order and the reader
// is bound to the stream.
struct Source {
    // The reader already exists, on an empty stream, when this body fills it. Writing leaves the
    // position at the end, so without the reset the first read would find nothing.
    explicit Source(const std::string& bytes) { stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size())); stream.SetPosition(0); }
    rtl::TMemoryStream stream;
    TBinaryReader reader{stream};
};

// A component whose only stored data is one binary block, as translation tables are stored.
class TTable : public classes::TComponent {
public:
    using TComponent::TComponent;
    std::string block;
    // One definition serves both directions: the filer picks the first callback to load the block
    // and the second to store it.
    void DefineProperties(classes::TFiler& filer) override
    {
        filer.DefineBinaryProperty(
            "TranslationData",
            [this](rtl::TStream& s) {
                // The string must have its full size before the read, which copies straight into
                // its buffer.
                block.assign(std::size_t(s.Size()), '\0');
                s.ReadBuffer(block.data(), s.Size());
            },
            [this](rtl::TStream& s) { s.WriteBuffer(block.data(), std::int64_t(block.size())); }, true);
    }
};

TEST(BinaryValues, BinaryPropertyIsMarker10WithLittleEndianLength)
{
    TTable table(nullptr);
    table.block = "stCaptions\r\nTAPPSEL2\x01Select Application\x01\r\n";
    rtl::TMemoryStream stream;
    classes::TWriter writer(stream);
    writer.WriteDefinedProperties(&table);
    // The property name carries a length byte, 0F for its 15 letters, but no marker. The block is
    // 42 bytes long, hence 2A in the four length bytes. The s suffix keeps the zero bytes that
    // would otherwise end the literal.
    EXPECT_EQ(sample::Bytes(stream), "\x0FTranslationData"s + "\x0A\x2A\x00\x00\x00"s + table.block);
}

TEST(BinaryValues, LongStringIsMarker12WithLittleEndianLength)
{
    // A stored collection in the template form: a list of lists each holding one long string.
    std::string text(300, 'a');
    // With this byte the text is 301 long, too much for a one-byte length, and it must return
    // unchanged rather than be converted.
    text += "\xE9";
    std::string bytes = Written([&](TBinaryWriter& w) {
        w.WriteListBegin();
        w.WriteListBegin();
        // Eight characters would fit the short form; this call forces the long one, while
        // WriteString below chooses it because of the length.
        w.WriteLongString("Name=\"x\"");
        w.WriteListEnd();
        w.WriteListBegin();
        w.WriteString(text);
        w.WriteListEnd();
        w.WriteListEnd();
    });
    // 301 is 012D in hexadecimal, so its length reads 2D 01 00 00. Each 01 opens a list and each
    // 00 after a string closes one.
    EXPECT_EQ(bytes, "\x01\x01\x0C\x08\x00\x00\x00Name=\"x\"\x00"s + "\x01\x0C\x2D\x01\x00\x00"s + text + "\x00\x00"s);
    Source in(bytes);
    in.reader.ReadListBegin();
    in.reader.ReadListBegin();
    EXPECT_EQ(in.reader.ReadString(), "Name=\"x\"");
    in.reader.ReadListEnd();
    in.reader.ReadListBegin();
    EXPECT_EQ(in.reader.ReadString(), text);
    in.reader.ReadListEnd();
    in.reader.ReadListEnd();
}

TEST(BinaryValues, NumbersTakeTheirMarkersAndBytes)
{
    struct Case {
        std::function<void(TBinaryWriter&)> write;
        std::string bytes;
    };
    // Integers take the narrowest form that holds them: -128 fits one byte, 128 needs two, -32769
    // four and 2^32 eight. Currency is stored times 10000, so 1.0 is 2710 in hexadecimal. A wide
    // string counts characters, not bytes. The literal before alClient is split because its first
    // letter would otherwise extend the hex escape.
    const Case cases[] = {
        {[](TBinaryWriter& w) { w.WriteInteger(-128); }, "\x02\x80"s},
        {[](TBinaryWriter& w) { w.WriteInteger(128); }, "\x03\x80\x00"s},
        {[](TBinaryWriter& w) { w.WriteInteger(-32769); }, "\x04\xFF\x7F\xFF\xFF"s},
        {[](TBinaryWriter& w) { w.WriteInteger(1LL << 32); }, "\x13\x00\x00\x00\x00\x01\x00\x00\x00"s},
        // 1.0 as an 80-bit extended: explicit integer bit, exponent bias 16383.
        {[](TBinaryWriter& w) { w.WriteExtended(1.0); }, "\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F"s},
        {[](TBinaryWriter& w) { w.WriteExtended(-2.0); }, "\x05\x00\x00\x00\x00\x00\x00\x00\x80\x00\xC0"s},
        {[](TBinaryWriter& w) { w.WriteSingle(1.0f); }, "\x0F\x00\x00\x80\x3F"s},
        {[](TBinaryWriter& w) { w.WriteDouble(1.0); }, "\x15\x00\x00\x00\x00\x00\x00\xF0\x3F"s},
        {[](TBinaryWriter& w) { w.WriteCurrency(rtl::Currency::FromScaled(10000)); },
         "\x10\x10\x27\x00\x00\x00\x00\x00\x00"s},
        {[](TBinaryWriter& w) { w.WriteDate(2.5); }, "\x11\x00\x00\x00\x00\x00\x00\x04\x40"s},
        {[](TBinaryWriter& w) { w.WriteWideString(u"A\u0416"); }, "\x12\x02\x00\x00\x00\x41\x00\x16\x04"s},
        {[](TBinaryWriter& w) { w.WriteIdent("True"); }, "\x09"s},
        {[](TBinaryWriter& w) { w.WriteIdent("nil"); }, "\x0D"s},
        {[](TBinaryWriter& w) { w.WriteIdent("alClient"); }, "\x07\x08" "alClient"s},
        {[](TBinaryWriter& w) { w.WriteSet({"a", "bc"}); }, "\x0B\x01\x61\x02\x62\x63\x00"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes);
}

// Values of many kinds follow one another without separators, so a read that takes a byte too many
// or too few upsets the ones after it.
TEST(BinaryValues, ReaderTakesEveryFormBack)
{
    Source in(Written([](TBinaryWriter& w) {
        w.WriteInteger(-5);
        w.WriteInteger(1LL << 40);
        w.WriteExtended(0.1);
        w.WriteSingle(0.5f);
        w.WriteCurrency(rtl::Currency::FromScaled(-12345));
        w.WriteString("short");
        w.WriteWideString(u"\u20AC");
        // These three bytes are the UTF-8 form of U+20AC, so both strings must read back as the
        // same wide text.
        w.WriteUtf8String("\xE2\x82\xAC");
        w.WriteIdent("False");
        w.WriteSet({"x"});
        w.WriteBinary("\0\1"s);
    }));
    TBinaryReader& r = in.reader;
    EXPECT_EQ(r.ReadInteger(), -5);
    EXPECT_EQ(r.ReadInteger(), 1LL << 40);
    // The 80-bit form holds every bit of a double, so exact equality is fair even for 0.1.
    EXPECT_EQ(r.ReadFloat(), 0.1);
    EXPECT_EQ(r.ReadFloat(), 0.5);
    EXPECT_EQ(r.ReadCurrency().scaled, -12345);
    EXPECT_EQ(r.ReadString(), "short");
    EXPECT_EQ(r.ReadWideString(), u"\u20AC");
    EXPECT_EQ(r.ReadWideString(), u"\u20AC");
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadSet(), std::vector<std::string>{"x"});
    EXPECT_EQ(r.ReadBinary(), "\0\1"s);
    // The stream must be used up by now, which shows that the reads consumed every byte.
    EXPECT_THROW(r.ReadValue(), rtl::EReadError);
}

// One skip has to swallow a whole nested value. The first passes a list within a list, the second
// a collection with one item.
TEST(BinaryValues, SkipValueStepsOverNestedValues)
{
    Source in(Written([](TBinaryWriter& w) {
        w.WriteListBegin();
        w.WriteString("a");
        w.WriteListBegin();
        w.WriteExtended(1);
        w.WriteListEnd();
        w.WriteListEnd();
        w.WriteValue(TValueType::Collection);
        w.WriteListBegin();
        // Within an item the property name stands without a marker, so skipping must step over a
        // bare name before each value.
        w.WriteStr("Caption");
        w.WriteWideString(u"x");
        w.WriteListEnd();
        w.WriteListEnd();
        w.WriteInteger(77);
    }));
    in.reader.SkipValue();
    in.reader.SkipValue();
    // 77 comes out only if both skips stopped exactly at the end of their value.
    EXPECT_EQ(in.reader.ReadInteger(), 77);
}

TEST(BinaryValues, DamagedValuesRaiseReadErrors)
{
    struct Case {
        std::string bytes;
        std::function<void(TBinaryReader&)> read;
        const char* message;
    };
    // Lengths larger than the data, including 80000000, which is negative as a signed 32-bit
    // number, must end as read errors. The 100000 nested lists must be refused for their depth:
    // merely running out of data would give the other message.
    const Case cases[] = {
        {"", [](TBinaryReader& r) { r.ReadValue(); }, "Stream read error"},
        {"\x04\x01\x02"s, [](TBinaryReader& r) { r.ReadInteger(); }, "Stream read error"},
        {"\x16"s, [](TBinaryReader& r) { r.ReadValue(); }, "Invalid property value"},
        {"\x06\x01x"s, [](TBinaryReader& r) { r.ReadInteger(); }, "Invalid property value"},
        {"\x0C\xFF\xFF\xFF\x7F"s, [](TBinaryReader& r) { r.ReadString(); }, "Stream read error"},
        {"\x0C\x00\x00\x00\x80"s, [](TBinaryReader& r) { r.ReadString(); }, "Stream read error"},
        {"\x12\xFF\xFF\xFF\x3F"s, [](TBinaryReader& r) { r.ReadWideString(); }, "Stream read error"},
        {"\x0A\x05\x00\x00\x00\x01"s, [](TBinaryReader& r) { r.ReadBinary(); }, "Stream read error"},
        {"\x0B\x01x"s, [](TBinaryReader& r) { r.ReadSet(); }, "Stream read error"},
        {"\x01\x02\x01"s, [](TBinaryReader& r) { r.SkipValue(); }, "Stream read error"},
        {"\x0A\x05\x00\x00\x00\x01"s, [](TBinaryReader& r) { r.SkipValue(); }, "Stream read error"},
        {std::string(100000, '\x01'), [](TBinaryReader& r) { r.SkipValue(); }, "Invalid property value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Source in(c.bytes);
        try {
            c.read(in.reader);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
