#pragma once
// Program Setup as a user reaches it: a menu command by its keys, the window's pages found by their
// headings and its fields by the places its stored data gives them, an edit's text copied out and typed
// over, the logo chooser given a picture, and the values the settings file keeps under SETUP. A setup
// session has the report's steps too, for the setup's effects on the report.

#include "tests/app/session/ReportSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

inline constexpr const char* kSetupTitle = "Program Setup";
// The labels the setup window is found by, as its stored data draws them.
inline constexpr TextFont kSetupHeading{16, true};  // "Program Preferences:"
inline constexpr TextFont kSetupLabel{13};          // "Company Address Information"
// The logo chooser, its client and its Select button there.
inline constexpr const char* kLogoTitle = "Company Logo, Size 250 x 100 pixels";
inline constexpr int kLogoWidth = 357;
inline constexpr int kLogoHeight = 167;
inline constexpr Point kLogoSelect{12 + 44, 127 + 14};

// A 24-bit bitmap file of width x height pixels, white, with a black disc of the given diameter in the
// middle.
inline std::string DiscBitmap(int width, int height, int diameter)
{
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + std::uint32_t(row * height);
    std::string bytes(size, '\0');
    const auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + std::size_t(i)] = char(value >> (8 * i) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    put(22, std::uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0, r = diameter / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            for (int c = 0; c < 3; ++c)
                bytes[54 + std::size_t(y * row + x * 3 + c)] = inside ? '\0' : char(0xFF);
        }
    return bytes;
}

class SetupSession : public ReportSession {
protected:
    // A point of a dialog's client as a point of its window (the frame as wide at the bottom as at the
    // sides, the caption above).
    static Point InWindow(const std::string& window, int clientWidth, int clientHeight, Point at)
    {
        const Geometry outside = GeometryOf(window);
        const int border = (outside.width - clientWidth) / 2;
        return {border + at.x, outside.height - clientHeight - border + at.y};
    }

    // A menu command: the menu's key, then Down as often as the item lies below the first, then Return.
    static void Command(const std::string& main, const std::string& menu, int down)
    {
        std::vector<std::string> keys{menu};
        keys.insert(keys.end(), std::size_t(down), "Down");
        ASSERT_TRUE(KeysSeen(main, keys));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
    }

    // Whether the clipboard comes to hold expected (without carriage returns); last is what it held.
    static bool ClipboardHolds(const std::string& expected, std::string& last)
    {
        return Eventually([&] { return (last = ClipboardText()) == Lines(expected); }, std::chrono::seconds(10));
    }

    // Clicks into the edit at (x, y) of the window, selects its text and copies it: whether the edit
    // holds expected.
    static void ExpectField(const std::string& window, Point at, bool memo, const std::string& expected)
    {
        ASSERT_TRUE(Click(window, at.x, at.y));
        ASSERT_TRUE(Focus(window));
        ASSERT_TRUE(
            testsupport::TypeKeys(memo ? std::vector<std::string>{"ctrl+Home", "ctrl+shift+End", "ctrl+Insert"}
                                       : std::vector<std::string>{"Home", "shift+End", "ctrl+Insert"}));
        std::string copied;
        EXPECT_TRUE(ClipboardHolds(expected, copied)) << "the field holds \"" << copied << "\", not \"" << expected
                                                      << "\"";
    }

    // Clicks into the edit at (x, y), deletes what it holds (at most erase characters) and types text.
    static void Retype(const std::string& window, Point at, int erase, const std::string& text)
    {
        ASSERT_TRUE(Click(window, at.x, at.y));
        std::vector<std::string> keys{"End"};
        keys.insert(keys.end(), std::size_t(erase), "BackSpace");
        KeysIn(window, keys);
        ASSERT_TRUE(Type(text));
    }

    // The setting name of the registry section as the settings file holds it, or "<none>".
    std::string Setting(const std::string& section, const std::string& name) const
    {
        const std::string registry = Registry();
        const std::size_t at = registry.find("\\SETUP\\" + section + "]\n");
        if (at == std::string::npos)
            return "<none>";
        const std::size_t end = registry.find("\n[", at);
        const std::size_t value = registry.find("\n\"" + name + "\"=sz:\"", at);
        if (value == std::string::npos || value > end)
            return "<none>";
        const std::size_t from = value + name.size() + 8;
        return registry.substr(from, registry.find("\"\n", from) - from);
    }

    // Opens Program Setup: the origin of its pages, found by the heading of the page shown; none when the
    // window or the heading did not show.
    static std::optional<Point> OpenSetup(testsupport::Background& program, const std::string& main, bool firstPage,
                                          std::string& window)
    {
        Command(main, "alt+f", 5);
        window = Window(kSetupTitle, program);
        if (window.empty()) {
            ADD_FAILURE() << "no setup window";
            return std::nullopt;
        }
        std::optional<Point> heading;
        const std::string text = firstPage ? "Program Preferences:" : "Company Address Information";
        if (!Eventually([&] {
                return (heading = TextOrigin(Shot(window), text, firstPage ? kSetupHeading : kSetupLabel)).has_value();
            })) {
            ADD_FAILURE() << "no \"" << text << "\" on the setup window";
            return std::nullopt;
        }
        // Both headings stand at (16, 12) of their page.
        return Point{heading->x - 16, heading->y - 12};
    }

    // From the setup window's company page: the logo chooser, and in it the picture file chosen through
    // its Select button's file dialog; the chooser, or empty when it did not show.
    static std::string ChooseLogo(testsupport::Background& program, const std::string& setup,
                                  const std::string& file)
    {
        KeysIn(setup, {"alt+v"});
        const std::string chooser = Window(kLogoTitle, program);
        if (chooser.empty())
            return chooser;
        const Point select = InWindow(chooser, kLogoWidth, kLogoHeight, kLogoSelect);
        EXPECT_TRUE(Click(chooser, select.x, select.y));
        const std::string open = Window("Open", program);
        EXPECT_FALSE(open.empty()) << "no file dialog";
        EXPECT_TRUE(Focus(open));
        EXPECT_TRUE(Type(file));
        EXPECT_TRUE(testsupport::TypeKeys({"Return"}));
        EXPECT_TRUE(Closes("Open"));
        return chooser;
    }

    // The setup window's fields the test types into, as its stored data places them on their pages.
    struct SetupFields {
        Point custom;    // the "User defined currency" button
        Point currency;  // its edit
        Point damper90;  // the outlet damper at 90 % flow
        Point title1;    // the first custom control's title
        Point company;   // the company address
        Point euro;      // the Euro's button
        Point proxy;     // the link "Proxy Server Settings"
    };
    static SetupFields FieldsOn(Point page)
    {
        const auto at = [&](int x, int y) { return Point{page.x + x, page.y + y}; };
        return {at(248 + 8, 266 + 10), at(464 + 28, 266 + 10), at(256 + 40, 72 + 10), at(88 + 100, 32 + 10),
                at(16 + 150, 32 + 40), at(248 + 8, 192 + 10), at(16 + 20, 352 + 8)};
    }
};

}  // namespace apptest
