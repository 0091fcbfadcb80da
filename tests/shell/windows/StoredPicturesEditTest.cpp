// The picture tools' edits of a window's stored text: a property lands in the component it names, among
// that component's own properties, at the component's depth, replacing its earlier value whole.

#include "platform/rtl/Exceptions.h"
#include "tools/common/StoredPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks StoreProperty against one small window text held as a vector of lines. Each case copies
// kWindow, stores a property in a named component and compares the whole text with the one
// Replaced builds, so an edit that strays into another component fails as well. Replaced addresses
// lines by index from 0, so adding or removing a line here shifts the numbers used in the cases.
const std::vector<std::string> kWindow = {
    "object Form1: TForm1",
    "  object Manager: TManager",
    "    Font.Name = 'Arial'",
    "    Glyph.Data = {",
    "      0102",
    "      0304}",
    "    ImageOptions.Images = Images",
    "    object Open: TButton",
    "      Caption = 'Open'",
    "      OnClick = OpenClick",
    "    end",
    "  end",
    "  object Panel1: TPanel",
    "    object Close: TButton",
    "      Caption = 'Close'",
    "      Strings = (",
    "        'ImageIndex = 9')",
    "      OnClick = CloseClick",
    "    end",
    "  end",
    "end",
};

// kWindow with the lines from first up to (not including) last replaced by lines.
std::vector<std::string> Replaced(std::size_t first, std::size_t last, const std::vector<std::string>& lines)
{
    // The range is dropped and the new lines take its place, so equal bounds only insert:
    // Replaced(9, 9, ...) puts a line before Open's OnClick, while Replaced(3, 6, ...) takes out
    // all three lines of Glyph.Data.
    std::vector<std::string> form(kWindow.begin(), kWindow.begin() + std::ptrdiff_t(first));
    form.insert(form.end(), lines.begin(), lines.end());
    form.insert(form.end(), kWindow.begin() + std::ptrdiff_t(last), kWindow.end());
    return form;
}

TEST(StoredPicturesEditTest, APropertyLandsInItsComponentAtItsPlace)
{
    struct Case {
        const char* what;
        const char* component;
        std::vector<std::string> lines;
        // Properties that a newly added one has to stand before. With none given, the Bitmap case
        // expects it after Manager's last property and before its first child, Open.
        std::vector<std::string> following;
        std::vector<std::string> expected;
    };
    // The lines are given with four spaces. Open and Close keep their properties at six, so their
    // expected lines are two spaces deeper.
    const Case cases[] = {
        {"a new line before the event it precedes", "Open", {"    ImageIndex = 3"}, {"OnClick"},
         Replaced(9, 9, {"      ImageIndex = 3"})},
        {"on a panel, indented to the component's depth, not taken for a line of a list", "Close",
         {"    ImageIndex = 4"}, {"OnClick"}, Replaced(17, 17, {"      ImageIndex = 4"})},
        {"a binary value replaced whole", "Manager", {"    Glyph.Data = {", "      AA}"}, {},
         Replaced(3, 6, {"    Glyph.Data = {", "      AA}"})},
        {"a new value before the component's own components", "Manager", {"    Bitmap = {", "      BB}"}, {},
         Replaced(7, 7, {"    Bitmap = {", "      BB}"})},
        {"a new value before the property it precedes", "Manager", {"    HelpGlyph.Data = {", "      CC}"},
         {"ImageOptions.Images"}, Replaced(6, 6, {"    HelpGlyph.Data = {", "      CC}"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> form = kWindow;
        tools::StoreProperty(form, c.component, c.lines, c.following);
        EXPECT_EQ(form, c.expected);
        // Storing the same again changes nothing.
        tools::StoreProperty(form, c.component, c.lines, c.following);
        EXPECT_EQ(form, c.expected);
    }
}

TEST(StoredPicturesEditTest, AComponentTheWindowLacksIsRefusedAndNothingChanges)
{
    std::vector<std::string> form = kWindow;
    // Images occurs in kWindow only as a property's value, and Ope is only the start of Open, so
    // neither names a component.
    EXPECT_THROW(tools::StoreProperty(form, "Images", {"    Bitmap = {", "      00}"}), rtl::EReadError);
    EXPECT_THROW(tools::StoreProperty(form, "Ope", {"    ImageIndex = 1"}), rtl::EReadError);
    EXPECT_EQ(form, kWindow);
}

}  // namespace
