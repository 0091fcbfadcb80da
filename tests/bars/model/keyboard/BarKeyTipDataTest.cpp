// One key-tip label: its window asked for once with the upper-cased text at its place and look, handed
// back once, and the text typed keys are matched against.

#include "bars/model/keyboard/uxBarKeyTips.h"

#include "platform/classes/Persistent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Hands out label windows and records what it was asked.
class RecordingWindowsManager : public bars::TuxBarKeyTipWindowsManager {
public:
    struct Request {
        std::string text;
        win::POINT point;
        bars::TuxBarKeyTipAlign horizontal, vertical;
        bool enabled;
    };

    // The window stays in the manager's own list, held by pointer so that the address handed out
    // remains valid as the list grows. ReleaseWindow only notes the pointer and destroys nothing,
    // which lets the test compare addresses after the label was handed back.
    classes::TObject* AcquireWindow(const std::string& text, win::POINT basePoint,
                                    bars::TuxBarKeyTipAlign horizontalAlign, bars::TuxBarKeyTipAlign verticalAlign,
                                    bool enabled) override
    {
        requests.push_back({text, basePoint, horizontalAlign, verticalAlign, enabled});
        windows.push_back(std::make_unique<classes::TObject>());
        return windows.back().get();
    }
    void ReleaseWindow(classes::TObject* window) override { released.push_back(window); }

    std::vector<Request> requests;
    std::vector<std::unique_ptr<classes::TObject>> windows;
    std::vector<classes::TObject*> released;
};

// The two alignments differ on purpose, as do the coordinates: a label that swapped horizontal and
// vertical would be noticed in the recorded request.
bars::TuxBarKeyTipInfo Info(const std::string& keyTip, bool enabled)
{
    bars::TuxBarKeyTipInfo info;
    info.KeyTip = keyTip;
    info.BasePoint = {120, 45};
    info.HorizontalAlign = bars::ktaBefore;
    info.VerticalAlign = bars::ktaAfter;
    info.Visible = true;
    info.Enabled = enabled;
    return info;
}

TEST(KeyTipDataTest, TheWindowIsAskedForOnceAndHandedBackOnce)
{
    RecordingWindowsManager manager;
    bars::TuxBarKeyTipData data(Info("fq", false));
    EXPECT_EQ(data.LabelWindow(), nullptr);
    data.RemoveLabelWindow(manager);
    EXPECT_TRUE(manager.released.empty()) << "nothing shows, nothing to hand back";

    // The second call finds the label already holding a window and must not ask for another, or
    // the first would never be handed back.
    data.PlaceLabelWindow(manager);
    data.PlaceLabelWindow(manager);
    ASSERT_EQ(manager.requests.size(), 1u);
    const RecordingWindowsManager::Request& request = manager.requests[0];
    EXPECT_EQ(request.text, "FQ");
    EXPECT_EQ(request.point, (win::POINT{120, 45}));
    EXPECT_EQ(request.horizontal, bars::ktaBefore);
    EXPECT_EQ(request.vertical, bars::ktaAfter);
    EXPECT_FALSE(request.enabled);
    EXPECT_EQ(data.LabelWindow(), manager.windows[0].get());

    // Removing forgets the window as well as releasing it, so the second call has nothing to
    // release and a later PlaceLabelWindow asks for a new one.
    data.RemoveLabelWindow(manager);
    data.RemoveLabelWindow(manager);
    ASSERT_EQ(manager.released.size(), 1u);
    EXPECT_EQ(manager.released[0], manager.windows[0].get());
    EXPECT_EQ(data.LabelWindow(), nullptr);

    data.PlaceLabelWindow(manager);
    EXPECT_EQ(manager.requests.size(), 2u) << "shown again after it was hidden";
}

TEST(KeyTipDataTest, NormalizedKeyTipIsTheTextInUpperCase)
{
    // Digits pass through unchanged and an empty text stays empty. Typed keys are compared with
    // this form, so "Zs" is matched as "ZS".
    const std::pair<std::string, std::string> cases[] = {{"f", "F"}, {"Zs", "ZS"}, {"1a", "1A"}, {"", ""}};
    for (const auto& [keyTip, normalized] : cases) {
        EXPECT_EQ(bars::TuxBarKeyTipData(Info(keyTip, true)).NormalizedKeyTip(), normalized) << keyTip;
    }
}

}  // namespace
}  // namespace barstest
