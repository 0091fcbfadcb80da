#pragma once
// Key tips: the description of one label that typing its text triggers, the data of a label while it is
// shown, and the object that shows label windows (the navigation parent of the elements supplies it).

#include "platform/rtl/Method.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <string>

namespace classes {
class TObject;
}

namespace bars {

// Where a label lies against its base point, along each axis.
enum TuxBarKeyTipAlign : std::uint8_t { ktaBefore, ktaCentered, ktaAfter };

struct TuxBarKeyTipInfo {
    std::string KeyTip;
    // In screen coordinates.
    win::POINT BasePoint{};
    TuxBarKeyTipAlign HorizontalAlign = ktaCentered;
    TuxBarKeyTipAlign VerticalAlign = ktaCentered;
    bool Visible = false;
    bool Enabled = false;
    // What typing the label does.
    rtl::Method<void()> Execute;
};

// Creates, shows and hides the label windows of one tree of elements.
class TuxBarKeyTipWindowsManager {
public:
    virtual ~TuxBarKeyTipWindowsManager() = default;
    // A window showing the text anchored at the point, in the enabled or the disabled look.
    virtual classes::TObject* AcquireWindow(const std::string& text, win::POINT basePoint,
                                            TuxBarKeyTipAlign horizontalAlign, TuxBarKeyTipAlign verticalAlign,
                                            bool enabled) = 0;
    // The window is hidden and no longer the caller's.
    virtual void ReleaseWindow(classes::TObject* window) = 0;
};

// One label: its description and its window while it shows.
class TuxBarKeyTipData {
public:
    explicit TuxBarKeyTipData(const TuxBarKeyTipInfo& info) : info_(info) {}
    ~TuxBarKeyTipData() = default;
    TuxBarKeyTipData(const TuxBarKeyTipData&) = delete;
    TuxBarKeyTipData& operator=(const TuxBarKeyTipData&) = delete;

    const TuxBarKeyTipInfo& Info() const { return info_; }
    // Typed text is matched in upper case.
    std::string NormalizedKeyTip() const;
    // Nothing while the label shows already.
    void PlaceLabelWindow(TuxBarKeyTipWindowsManager& windowsManager);
    // Nothing while it does not show.
    void RemoveLabelWindow(TuxBarKeyTipWindowsManager& windowsManager);
    classes::TObject* LabelWindow() const { return window_; }

private:
    TuxBarKeyTipInfo info_;
    classes::TObject* window_ = nullptr;
};

}  // namespace bars
