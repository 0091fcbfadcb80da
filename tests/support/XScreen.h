#pragma once
// The test X server's screen read through one connection of the test process: where a window lies and
// what the screen shows over an area. A look at the screen is a request on the connection, not a tool
// started for it: a session test looks hundreds of times, and xwininfo and import started for each look
// took a third of its processor time. Needs libxcb.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

// A window's place on the screen (the top left corner of its inside, as xwininfo's "Absolute upper-left")
// and its size.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

class XScreen {
public:
    // The screen of the server DISPLAY names now; its connection is kept for as long as DISPLAY names
    // that server. Null when no server can be reached.
    static XScreen* Current()
    {
        static std::unique_ptr<XScreen> screen;
        const char* display = std::getenv("DISPLAY");
        if (!display) {
            screen.reset();
            return nullptr;
        }
        if (!screen || screen->name_ != display || xcb_connection_has_error(screen->connection_))
            screen.reset(new XScreen(display));
        return screen->connection_ && !xcb_connection_has_error(screen->connection_) ? screen.get() : nullptr;
    }

    ~XScreen()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    ScreenArea Root() const { return {0, 0, screen_->width_in_pixels, screen_->height_in_pixels}; }

    // The window's area; none when there is no such window (any more).
    std::optional<ScreenArea> AreaOf(std::uint32_t window) const
    {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
            xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0), nullptr),
            &std::free);
        if (!geometry || !place)
            return std::nullopt;
        return ScreenArea{place->dst_x, place->dst_y, geometry->width, geometry->height};
    }

    // What the screen shows over the area, as 8-bit RGB rows, the area cut to the screen first (area is
    // left as cut); empty when it cannot be read.
    std::string Rgb(ScreenArea& area) const
    {
        const int right = std::min(area.x + area.width, int(screen_->width_in_pixels));
        const int bottom = std::min(area.y + area.height, int(screen_->height_in_pixels));
        area.x = std::max(area.x, 0);
        area.y = std::max(area.y, 0);
        area.width = std::max(right - area.x, 0);
        area.height = std::max(bottom - area.y, 0);
        if (area.width == 0 || area.height == 0 || !TrueColour())
            return {};
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root,
                                              std::int16_t(area.x), std::int16_t(area.y),
                                              std::uint16_t(area.width), std::uint16_t(area.height), ~0u),
                                nullptr),
            &std::free);
        const std::size_t pixels = std::size_t(area.width) * std::size_t(area.height);
        if (!image || std::size_t(xcb_get_image_data_length(image.get())) < pixels * 4)
            return {};
        // 32 bits a pixel, least significant byte first: blue, green, red, unused.
        const std::uint8_t* data = xcb_get_image_data(image.get());
        std::string rgb(pixels * 3, '\0');
        for (std::size_t i = 0; i < pixels; ++i) {
            rgb[i * 3] = char(data[i * 4 + 2]);
            rgb[i * 3 + 1] = char(data[i * 4 + 1]);
            rgb[i * 3 + 2] = char(data[i * 4]);
        }
        return rgb;
    }

private:
    explicit XScreen(const std::string& name) : name_(name)
    {
        int number = 0;
        connection_ = xcb_connect(name.c_str(), &number);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (; screens.rem && number > 0; --number)
            xcb_screen_next(&screens);
        screen_ = screens.data;
    }

    // Whether the root's pixels are 24-bit true colour in 32 bits, low byte first, as the test servers'
    // (Xvfb -screen 0 WxHx24) are.
    bool TrueColour() const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        if (screen_->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return false;
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
            if (formats.data->depth == 24)
                return formats.data->bits_per_pixel == 32;
        return false;
    }

    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};

}  // namespace testsupport
