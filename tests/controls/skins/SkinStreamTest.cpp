// The stored form of a skin: the exact layout, the older layouts, round trips, and damaged streams.

#include "controls/skins/uxSkinsCore.h"
#include "platform/classes/Errors.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace controls;
using skinstest::Bytes;

// Checks how a skin is written to bytes and read back. Streams are composed by hand with Bytes,
// ImageBlock and OneElementSkin, loaded through Read, and compared field by field; Written gives
// the opposite direction, and Message turns a failed read into its text. The damage tests
// overwrite single fields of a good stream at computed offsets, so a change to the field order or
// sizes in OneElementSkin has to be carried over to those offsets.
class SkinStreamTest : public skinstest::SkinsTest {
protected:
    static std::string Written(TuxSkin& skin)
    {
        rtl::TMemoryStream stream;
        skin.WriteSkinStream(stream);
        // The size is passed explicitly because the data contains zero bytes, at which a plain C
        // string would end.
        return std::string(stream.Memory(), std::size_t(stream.Size()));
    }
    static void Read(TuxSkin& skin, const std::string& bytes)
    {
        rtl::TMemoryStream stream;
        skinstest::LoadStream(stream, bytes);
        // An exception from the reader passes through to the caller, and the skin stays as the
        // reader left it, which the failure tests inspect.
        skin.ReadSkinStream(stream);
    }
    static std::string Message(const std::function<void()>& action)
    {
        // Catches only rtl::Exception; an exception of another type escapes and fails the test. An
        // action that completes gives the text "no exception", so success can be compared like a
        // message.
        try {
            action();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return "no exception";
    }
};

// An image block: margins, layout, states, stretch, [gradient], texture.
Bytes& ImageBlock(Bytes& b, double version, std::uint8_t layout, std::uint16_t states, const std::string& png)
{
    // These fields take 16 + 1 + 2 + 1 = 20 bytes: margins, layout, the state bits and the stretch
    // mode.
    b.Rect(1, 2, 3, 4).Byte(layout).Word(states).Byte(0);
    // Version 1.02 added nine bytes: the two gradient colours and the gradient kind. A reader that
    // ignored the version would be off by nine bytes at the texture length of an older stream.
    if (version >= 1.02) {
        b.Int32(0x0000FF).Int32(0xFF0000).Byte(1);
    }
    // The length comes before the picture. An empty string writes a length of 0 and nothing more,
    // which reads back as an empty texture.
    return b.Int32(std::int32_t(png.size())).Append(png);
}

// A skin of one group "G" with one element "E" in the layout of the given version.
std::string OneElementSkin(double version, const std::string& glyphPng = "", const std::string& imagePng = "",
                           std::uint8_t layout = 0, std::uint16_t states = 1)
{
    Bytes b;
    // Strings are stored as a four-byte length and their characters, so the header takes 10 + 8 +
    // 5 = 23 bytes.
    b.String("uxSkin").Double(version).String("S");
    b.Int32(1).String("TuxSkinColor").String("C").Int32(0x123456);
    // Four bytes lie between the last colour and the group count; the offsets in the damage test
    // count them too.
    b.Int32(0);
    b.Int32(1).String("G").Int32(1).String("E");
    // Colour, alpha, image count and content offset, in that order: 4 + 1 + 4 + 16 bytes before
    // the glyph's block.
    b.Int32(0x00FF00).Byte(128).Int32(2).Rect(5, 6, 7, 8);
    ImageBlock(b, version, layout, states, glyphPng);
    ImageBlock(b, version, layout, states, imagePng);
    // Each border carries its class name and its side's name, then its colour and thickness.
    // 0x1FFFFFFF is the stored form of clNone.
    for (const char* side : {"Left", "Top", "Right", "Bottom"}) {
        b.String("TuxSkinBorder").String(side).Int32(0x1FFFFFFF).Int32(1);
    }
    b.Int32(0x00ABCDEF).Int32(9).Int32(10);
    // This property and the zero after it end the stream, and the test that cuts off ten bytes
    // relies on that.
    b.Int32(1).String("TuxSkinIntegerProperty").String("FontDelta").Int32(3);
    b.Int32(0);
    return b.data;
}

// Pins the format itself. A round trip alone would still pass if writer and reader changed
// together, and skins stored earlier would no longer load.
TEST_F(SkinStreamTest, WritesTheLayoutByteForByte)
{
    TuxSkin skin("S");
    skin.AddColor("C", gui::clNone);
    // The lengths 23, 16 and 9 are needed because the literals contain zero bytes. The eight bytes
    // after uxSkin are the double 1.02, lowest byte first. "C" is a separate literal because a hex
    // escape would otherwise take it in as another digit.
    const std::string expected = Bytes()
                                     .Append(std::string("\x06\x00\x00\x00uxSkin\x52\xB8\x1E\x85\xEB\x51\xF0\x3F\x01\x00\x00\x00S", 23))
                                     .Int32(1)
                                     .Append(std::string("\x0C\x00\x00\x00TuxSkinColor", 16))
                                     .Append(std::string("\x01\x00\x00\x00" "C" "\xFF\xFF\xFF\x1F", 9))
                                     .Int32(0)
                                     .Int32(0)
                                     .data;
    EXPECT_EQ(Written(skin), expected);
}

TEST_F(SkinStreamTest, ReadsEveryFieldAndTheOlderLayout)
{
    const std::string png = skinstest::PngFile(4, 2, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    // The same fields in both layouts, the only difference being the gradient. That the texture,
    // text colour and property still match for 1.01 shows that nothing was skipped or read twice.
    for (double version : {1.02, 1.01}) {
        TuxSkin skin("before");
        Read(skin, OneElementSkin(version, "", png));
        EXPECT_EQ(skin.Name(), "S");
        EXPECT_DOUBLE_EQ(skin.Version(), version);
        EXPECT_EQ(skin.FindColor("C")->Value(), gui::TColor(0x123456));
        TuxSkinElement* element = skin.FindGroup("G")->FindElement("E");
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Color(), gui::TColor(0x00FF00));
        EXPECT_TRUE(element->HasColor());
        EXPECT_EQ(element->Alpha(), 128);
        EXPECT_EQ(element->ImageCount(), 2);
        EXPECT_TRUE(clRectEquals(element->ContentOffset().Rect(), win::RECT{5, 6, 7, 8}));
        EXPECT_TRUE(element->Glyph().Empty());
        EXPECT_EQ(element->Image().Texture().Width(), 4);
        EXPECT_TRUE(clRectEquals(element->Image().Margins().Rect(), win::RECT{1, 2, 3, 4}));
        // The states word is 1, whose lowest bit stands for esNormal.
        EXPECT_EQ(element->Image().States(), TuxSkinElementStates({esNormal}));
        EXPECT_EQ(element->TextColor(), gui::TColor(0x00ABCDEF));
        EXPECT_EQ(element->MinSize().Width(), 9);
        EXPECT_EQ(element->MinSize().Height(), 10);
        EXPECT_EQ(static_cast<TuxSkinIntegerProperty*>(element->LookupProperty("FontDelta"))->Value(), 3);
        if (version >= 1.02) {
            EXPECT_EQ(element->Image().GradientBeginColor(), gui::TColor(0x0000FF));
            EXPECT_EQ(element->Image().Gradient(), gmVertical);
        } else {
            // An older stream has no gradient, so the element must hold the defaults: no colours
            // and the horizontal kind.
            EXPECT_EQ(element->Image().GradientBeginColor(), gui::clNone);
            EXPECT_EQ(element->Image().GradientEndColor(), gui::clNone);
            EXPECT_EQ(element->Image().Gradient(), gmHorizontal);
        }
    }
}

// The reader has to go on from the stored length, not from where the picture decoder stopped. Each
// bad texture is put in the glyph; the intact image and the text colour behind it show whether the
// position is still right.
TEST_F(SkinStreamTest, TexturesThatEndEarlyOrAreDamagedLeaveTheNextFieldInPlace)
{
    const std::string png = skinstest::PngFile(3, 3, [](int, int) { return 0xFF00FF00u; });
    // Signature (8) and IHDR (25): a picture whose decoder stops after its header.
    const std::string cut = png.substr(0, 33);
    std::string corrupt = png;
    // The chunk after IHDR starts at byte 33 with a four-byte length, so byte 40 is the last
    // letter of its type.
    corrupt[40] = char(corrupt[40] ^ 0x55);
    // Nothing stored, a picture cut after its header, one with a damaged chunk, and bytes that are
    // no picture: each leaves an empty texture and raises no error.
    for (const std::string& texture : {std::string(), cut, corrupt, std::string(20, 'x')}) {
        TuxSkin skin("S");
        Read(skin, OneElementSkin(1.02, texture, png));
        TuxSkinElement* element = skin.FindGroup("G")->FindElement("E");
        EXPECT_TRUE(element->Glyph().Empty()) << texture.size();
        EXPECT_EQ(element->Image().Texture().Width(), 3) << texture.size();
        EXPECT_EQ(element->TextColor(), gui::TColor(0x00ABCDEF)) << texture.size();
    }
}

// Nearly every field gets a value of its own, so that one left out by the writer or the reader
// makes IsEqual or the byte comparison fail.
TEST_F(SkinStreamTest, WriteAndReadAgainGiveEqualElementsAndTheSameBytes)
{
    TuxSkin skin("RoundTrip");
    skin.AddColor("ContentColor", gui::TColor(0x00102030));
    skin.AddColor("SelectionColor", gui::clHighlight);
    TuxSkinControlGroup* bars = skin.AddGroup("Bars");
    static_cast<TuxSkinColor*>(bars->AddProperty("DisabledTextColor", &TuxSkinColor::StaticClass()))->SetValue(gui::clGray);
    TuxSkinElement* bar = bars->AddElement("Bar");
    bar->SetColor(gui::TColor(0x00202020));
    bar->SetAlpha(240);
    bar->SetImageCount(3);
    bar->SetTextColor(gui::clWhite);
    bar->ContentOffset().SetRect(win::RECT{2, 3, 4, 5});
    bar->MinSize().SetSize(win::SIZE{16, 18});
    bar->Borders().Left().SetColor(gui::clBlue);
    bar->Borders().Left().SetThin(2);
    bar->Image().SetStates({esNormal, esHot, esPressed});
    bar->Image().SetImageLayout(ilVertical);
    bar->Image().SetStretch(smTile);
    bar->Image().SetGradient(gmBackwardDiagonal);
    bar->Image().SetGradientBeginColor(gui::clSilver);
    bar->Image().SetGradientEndColor(gui::clGray);
    bar->Image().Margins().SetRect(win::RECT{3, 3, 3, 3});
    // Half-transparent pixels that differ by column and row. x * 40 reaches at most 200 and y * 9
    // at most 234, so each stays within its own colour byte and leaves the alpha alone.
    skinstest::SetTexture(bar->Image(), 6, 27, [](int x, int y) { return std::uint32_t(0x80000000u | (x * 40) << 16 | (y * 9)); });
    skinstest::SetFrames(bar->Glyph(), 2, 2, {win::RGB(255, 0, 0), win::RGB(0, 255, 0), win::RGB(0, 0, 255)});
    // Added after "Bar" although it sorts before it, so this list really changes order at the
    // first look-up.
    TuxSkinElement* other = bars->AddElement("Another");
    static_cast<TuxSkinBooleanProperty*>(other->AddProperty("Flag", &TuxSkinBooleanProperty::StaticClass()))->SetValue(true);
    static_cast<TuxSkinRectProperty*>(other->AddProperty("Box", &TuxSkinRectProperty::StaticClass()))->Value().SetRect(win::RECT{1, 2, 3, 4});
    static_cast<TuxSkinSizeProperty*>(other->AddProperty("Extent", &TuxSkinSizeProperty::StaticClass()))->SetValue(win::SIZE{7, 8});
    // Contains a byte above 0x7F, which must come back unchanged.
    static_cast<TuxSkinStringProperty*>(other->AddProperty("Text", &TuxSkinStringProperty::StaticClass()))->SetValue("t\xE9xt");
    // An element left at its defaults has to survive the round trip as well.
    skin.AddGroup("Common")->AddElement("Button");

    // Lists are written in their order, which the first look-up sorts: sorted, the written form is stable.
    skin.FindGroup("Bars")->FindElement("Bar");
    skin.FindGroup("Common")->FindElement("Button");
    const std::string first = Written(skin);
    TuxSkin copy("other");
    Read(copy, first);
    ASSERT_EQ(copy.GroupCount(), 2);
    for (int g = 0; g < skin.GroupCount(); ++g) {
        TuxSkinControlGroup* group = skin.Group(g);
        // Matched by name and not by index, so the comparison does not depend on the order in
        // which the copy holds its lists.
        TuxSkinControlGroup* read = copy.FindGroup(group->Name());
        ASSERT_NE(read, nullptr) << group->Name();
        ASSERT_EQ(read->ElementCount(), group->ElementCount());
        for (int e = 0; e < group->ElementCount(); ++e) {
            EXPECT_TRUE(group->Element(e)->IsEqual(read->FindElement(group->Element(e)->Name()))) << group->Element(e)->Name();
        }
    }
    EXPECT_EQ(Written(copy), first);
}

TEST_F(SkinStreamTest, VersionsAndClassNamesThatCannotBeReadSayWhy)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::string good = OneElementSkin(1.02);
    std::string unknownClass = good;
    const std::string known = Bytes().String("TuxSkinIntegerProperty").data;
    // The length prefix is replaced together with the name, 22 characters by 18. The rest of the
    // stream stays readable, so the unknown class is the only thing wrong with it.
    unknownClass.replace(unknownClass.find(known), known.size(), Bytes().String("TuxSkinFooProperty").data);
    // The messages differ by what is wrong. NaN compares false with every number, so a plain
    // "older than" test would let it through. A signature cut short counts as a wrong format,
    // while a version cut to three of its eight bytes is a read error.
    const std::vector<Case> cases{
        {"version 0.9", Bytes().String("uxSkin").Double(0.9).String("Old").data,
         "The skin data version is older than the current Tarmolin Library version.\r\nSkins cannot be loaded due to a version mismatch."},
        {"version NaN", Bytes().String("uxSkin").Double(std::numeric_limits<double>::quiet_NaN()).String("S").data, "Invalid stream format"},
        {"signature", Bytes().String("uxSkim").Double(1.02).String("S").data, "Invalid stream format"},
        {"short signature", Bytes().Int32(6).Append("uxSk").data, "Invalid stream format"},
        {"version cut", Bytes().String("uxSkin").Append("\x52\xB8\x1E").data, "Stream read error"},
        {"unknown class", unknownClass, "Class TuxSkinFooProperty not found"},
    };
    for (const Case& c : cases) {
        TuxSkin skin("Keep");
        skin.AddColor("Kept", gui::clRed);
        EXPECT_EQ(Message([&] { Read(skin, c.bytes); }), c.message) << c.what;
    }
    TuxSkin old("Keep");
    old.AddColor("Kept", gui::clRed);
    // The returned text is dropped; Message is used here only to catch the exception.
    Message([&] { Read(old, cases[0].bytes); });
    // Name and version are taken over before the version is refused, but the skin's old contents
    // are not cleared yet, so "Kept" is still found.
    EXPECT_EQ(old.Name(), "Old");
    EXPECT_DOUBLE_EQ(old.Version(), 0.9);
    EXPECT_NE(old.FindColor("Kept"), nullptr);
}

// The skin keeps what was read before the failure, and tells its listeners once.
TEST_F(SkinStreamTest, AFailedReadKeepsWhatWasReadAndNotifiesOnce)
{
    // Declared before the skin and therefore destroyed after it, so the pointer the skin holds
    // stays valid for as long as the skin exists.
    struct Counter : IuxSkinChangeListener {
        int calls = 0;
        void SkinChanged(TuxSkin*) override { ++calls; }
    } counter;
    std::string bytes = OneElementSkin(1.02);
    // Takes away the closing zero, the value 3 and the last two letters of "FontDelta". The name
    // announces nine characters and seven are left, so the read fails inside the element's
    // property.
    bytes.resize(bytes.size() - 10);
    TuxSkin skin("S");
    skin.AddColor("Gone", gui::clRed);
    skin.SubscribeSkinListener(&counter);
    EXPECT_EQ(Message([&] { Read(skin, bytes); }), "Stream read error");
    // The listener is told although the read threw, and once, not for every item read.
    EXPECT_EQ(counter.calls, 1);
    // The old colours are cleared before the new ones are read, so a failure does not bring them
    // back. "E" is in its group already when its property fails.
    EXPECT_EQ(skin.FindColor("Gone"), nullptr);
    EXPECT_NE(skin.FindColor("C"), nullptr);
    ASSERT_NE(skin.FindGroup("G"), nullptr);
    EXPECT_NE(skin.FindGroup("G")->FindElement("E"), nullptr);
}

// Overwrites one field at a time in an otherwise good stream, then tries every possible cut.
// Counts and lengths that cannot be true must end in an error, not in an endless loop or a huge
// allocation.
TEST_F(SkinStreamTest, DamagedStreamsEndInAReadErrorWithoutReadingOn)
{
    const std::string good = OneElementSkin(1.02, "", skinstest::PngFile(2, 2, [](int, int) { return 0xFF000000u; }));
    // Where the fields lie in the stream above.
    const std::size_t colourCount = 6 + 4 + 8 + 4 + 1;
    // Adds the colour count, the class name, the colour's name and value, and the four zero bytes:
    // 23 + 4 + 16 + 5 + 4 + 4 = 56.
    const std::size_t groupCount = colourCount + 4 + 16 + 5 + 4 + 4;
    const std::size_t elementCount = groupCount + 4 + 5;
    // Skips the element count, the name "E", colour, alpha, image count and content offset: 65 +
    // 34 = 99.
    const std::size_t glyphBlock = elementCount + 4 + 5 + 4 + 1 + 4 + 16;
    const std::size_t layoutAt = glyphBlock + 16;
    // Skips margins, layout, states, stretch and the nine gradient bytes, which puts the glyph's
    // texture length at 99 + 29 = 128.
    const std::size_t textureLengthAt = glyphBlock + 16 + 1 + 2 + 1 + 9;
    // The image's texture: the width and height in its PNG header, big-endian.
    const std::size_t textureSizeAt = good.find("IHDR") + 4;
    struct Case {
        const char* what;
        std::size_t at;
        std::string bytes;
        std::string message;
    };
    const auto int32 = [](std::int32_t value) { return Bytes().Int32(value).data; };
    // From layoutAt the stretch mode is 3 bytes on and the gradient kind 12. 8193 x 8192 is 8192
    // pixels more than 2^26. Read as signed numbers, 0xFFFFFFFF and 0xFFFFFF57 are -1 and -169,
    // whose product is a harmless-looking 169, so the sides have to be checked and not just their
    // product. Unlike a damaged picture, an impossible size fails the whole read.
    const std::vector<Case> cases{
        {"negative texture length", textureLengthAt, int32(-4), "Stream read error"},
        {"texture longer than the stream", textureLengthAt, int32(0x7FFFFFFF), "Stream read error"},
        {"colour count 0x7FFFFFFF", colourCount, int32(0x7FFFFFFF), "Stream read error"},
        {"negative group count", groupCount, int32(-1), "Stream read error"},
        {"element count 0x7FFFFFFF", elementCount, int32(0x7FFFFFFF), "Stream read error"},
        {"negative name length", elementCount + 4, int32(-2), "Stream read error"},
        {"layout 2", layoutAt, std::string(1, '\x02'), "Invalid stream format"},
        {"stretch 3", layoutAt + 3, std::string(1, '\x03'), "Invalid stream format"},
        {"gradient 4", layoutAt + 12, std::string(1, '\x04'), "Invalid stream format"},
        {"texture of 8193 x 8192 pixels", textureSizeAt, std::string("\0\0\x20\x01\0\0\x20\0", 8), "Invalid stream format"},
        {"texture of 0xFFFFFFFF x 0xFFFFFF57 pixels", textureSizeAt, std::string(7, '\xFF') + '\x57', "Invalid stream format"},
    };
    // Checks the offsets against the real stream: if a field is added to or dropped from the
    // builder, the test stops here and does not go on to damage the wrong bytes.
    ASSERT_EQ(good.substr(elementCount + 4, 5), std::string("\x01\x00\x00\x00" "E", 5));
    for (const Case& c : cases) {
        std::string bytes = good;
        // The new bytes replace the same number of old ones, so all later fields keep their
        // places.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        TuxSkin skin("S");
        EXPECT_EQ(Message([&] { Read(skin, bytes); }), c.message) << c.what;
    }
    // Every cut of the stream short of its end is a read error, never a crash or a success.
    for (std::size_t length = 0; length < good.size(); ++length) {
        // A new skin for each cut, so nothing read from an earlier one remains. A cut within the
        // signature gives a different message from later cuts, so the test only asks that there is
        // one.
        TuxSkin skin("S");
        EXPECT_NE(Message([&] { Read(skin, good.substr(0, length)); }), "no exception") << length;
    }
}

// A stored image count below 1 would divide a texture into no frames: it is read as 1.
TEST_F(SkinStreamTest, ImageCountsBelowOneAreReadAsOne)
{
    const std::string good = OneElementSkin(1.02, "", skinstest::PngFile(4, 2, [](int, int) { return 0xFF00FF00u; }));
    // The element's colour and alpha come after its name, then the image count.
    const std::size_t countAt = good.find(std::string("\x01\x00\x00\x00" "E", 5)) + 5 + 4 + 1;
    // The smallest 32-bit integer is included because it cannot be negated, so handling a negative
    // count by changing its sign would overflow.
    for (const std::int32_t stored : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        std::string bytes = good;
        bytes.replace(countAt, 4, Bytes().Int32(stored).data);
        TuxSkin skin("S");
        Read(skin, bytes);
        TuxSkinElement* element = skin.FindGroup("G")->FindElement("E");
        EXPECT_EQ(element->ImageCount(), 1) << stored;
        // With one state and one image the single frame is the whole texture, 4 pixels wide.
        EXPECT_EQ(element->GetSingleImageSize().cx, 4) << stored;
    }
}

// 0xF805 has bits 0 and 2 set, for esNormal and esPressed, and also bits 11 to 15, which belong to
// no state and are dropped without an error.
TEST_F(SkinStreamTest, StateBitsBeyondTheLastStateAreIgnored)
{
    TuxSkin skin("S");
    Read(skin, OneElementSkin(1.02, "", "", 0, 0xF805));
    EXPECT_EQ(skin.FindGroup("G")->FindElement("E")->Image().States(), TuxSkinElementStates({esNormal, esPressed}));
}

// The window covers bytes 2 to 5 of the source, "2345". Positions are counted from the start of
// the window and held between 0 and its size.
TEST_F(SkinStreamTest, PartStreamIsAWindowOverItsSource)
{
    rtl::TMemoryStream source;
    skinstest::LoadStream(source, "0123456789");
    TuxSkinPartStream part;
    // The second number is the end position, not a length: 6 - 2 gives the size of 4.
    part.Attach(&source, 2, 6);
    EXPECT_EQ(part.Size(), 4);
    EXPECT_EQ(part.Seek(1, rtl::SeekOrigin::Beginning), 1);
    char buffer[8] = {};
    // Eight bytes are asked for, but only three lie between position 1 and the window's end; the
    // source's "6789" must not be reached.
    EXPECT_EQ(part.Read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "345");
    // Ten back from position 4 would be -6, so the window stops at 0, which is position 2 of the
    // source: seeking in the part moves the source itself.
    EXPECT_EQ(part.Seek(-10, rtl::SeekOrigin::Current), 0);
    EXPECT_EQ(source.Position(), 2);
    // Offsets from the end are added to the size: 4 + 5 is held at 4, and 4 - 1 gives 3.
    EXPECT_EQ(part.Seek(5, rtl::SeekOrigin::End), 4);
    EXPECT_EQ(part.Seek(-1, rtl::SeekOrigin::End), 3);
}

}  // namespace
