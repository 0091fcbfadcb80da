// Menu placement over random monitors, work areas, anchors, opener sizes, directions and menu sizes: the
// menu lies in the work area of the monitor nearest its anchor (as wide as it is, shortened to its
// height), whatever it was asked.
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "platform/gdi/SystemInfo.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Program = fuzz::BarProgram<bars::TuxBarPainter>;

// A menu whose content has the size the input asks for.
class SizedMenu : public bars::TuxBarSubMenuControl {
public:
    SizedMenu(bars::TuxBarManager* manager, win::SIZE content) : TuxBarSubMenuControl(manager), content_(content) {}
    void GetContentSize(win::SIZE& size) override { size = content_; }

private:
    win::SIZE content_;
};

int Coordinate(fuzz::ByteReader& in, int range) { return int((in.Byte() << 8 | in.Byte()) % range); }

// One to three monitors side by side or stacked, each with a work area somewhere inside it.
std::vector<win::MonitorLayout> Monitors(fuzz::ByteReader& in)
{
    std::vector<win::MonitorLayout> monitors;
    const int count = 1 + in.Byte() % 3;
    const bool stacked = in.Byte() & 1;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const int width = 200 + Coordinate(in, 2000);
        const int height = 150 + Coordinate(in, 1500);
        const win::RECT rect = stacked ? win::RECT{0, offset, width, offset + height}
                                       : win::RECT{offset, 0, offset + width, height};
        offset += stacked ? height : width;
        win::RECT work = rect;
        work.left += in.Byte() % 60;
        work.top += in.Byte() % 60;
        work.right -= in.Byte() % 60;
        work.bottom -= in.Byte() % 60;
        monitors.push_back({rect, work});
    }
    return monitors;
}

win::RECT WorkAreaNearest(win::POINT point)
{
    win::MONITORINFO info;
    win::GetMonitorInfo(win::MonitorFromPoint(point, win::MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::TheBarProgram<bars::TuxBarPainter>(100);
    fuzz::ByteReader in(data, size);
    win::SetMonitors(Monitors(in));
    for (int steps = 0; steps < 20 && in.More(); ++steps) {
        const win::SIZE content{Coordinate(in, 2500), Coordinate(in, 2500)};
        SizedMenu menu(program.manager, content);
        menu.SetPainter(&program.painter);
        const win::POINT anchor{Coordinate(in, 8000) - 2000, Coordinate(in, 6000) - 2000};
        menu.SetBounds(anchor.x, anchor.y, 0, 0);
        menu.SetOwnerSize(in.Byte() & 1 ? in.Byte() : 0, in.Byte() & 1 ? in.Byte() : 0);
        menu.SetHorizontalDirection(in.Byte() & 1);
        menu.SetVerticalDirection(in.Byte() & 1);
        bool flippedX = false;
        bool flippedY = false;
        menu.PlaceMenu({0, 0}, flippedX, flippedY);

        const win::RECT area = WorkAreaNearest(anchor);
        const win::RECT bounds = menu.BoundsRect();
        fuzz::Check(bounds.top >= area.top && bounds.bottom <= area.bottom);
        fuzz::Check(bounds.bottom >= bounds.top);
        if (menu.Width() <= area.right - area.left) {
            fuzz::Check(bounds.left >= area.left && bounds.right <= area.right);
        } else {
            fuzz::Check(bounds.left == area.left);
        }
    }
    win::SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 994}}});
    return 0;
}
