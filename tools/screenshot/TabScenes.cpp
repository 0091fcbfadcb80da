/*
 * Shows a borderless form with a grid of page controls, one for each entry of kStyles. An entry's
 * position there, not its style number, picks its cell through TabSceneControlBounds: style 5 sits
 * at index 3. The scene holds the form, which is passed as owner to the page controls and sheets.
 */
#include "TabScenes.h"

#include "controls/pagecontrol/clPC.h"
#include "platform/gui/core/Form.h"

namespace screenshot {

namespace {

constexpr int kStyles[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};

class StylesScene final : public TabScene {
public:
    StylesScene() : form_(new gui::TForm(nullptr))
    {
        form_->SetBorderStyle(gui::bsNone);
        form_->SetBounds(40, 40, 640, 480);
        int index = 0;
        for (int style : kStyles) {
            auto* pages = new pagecontrol::TclPageControl(form_.get());
            pages->SetParent(form_.get());
            const win::RECT r = TabSceneControlBounds(index++);
            pages->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
            pages->SetStyle(style);
            for (const char* caption : {"Fan", "Pump", "Savings"}) {
                auto* sheet = new pagecontrol::TclTabSheet(form_.get());
                sheet->SetCaption(caption);
                sheet->SetPageControl(pages);
            }
            // Page indexes start at 0, and the sheets must be attached before they can be picked
            // by index.
            pages->SetActivePageIndex(1);
            pages->Pages(2)->SetEnabled(false);
        }
        form_->Show();
    }

    win::HWND Main() const override { return form_->Handle(); }

private:
    std::unique_ptr<gui::TForm> form_;
};

}  // namespace

win::RECT TabSceneControlBounds(int index)
{
    // Index 3 is column 1, row 1: left 328, top 99. Index 8 ends at 471, inside the form's height
    // of 480.
    const int left = 12 + (index % 2) * 316;
    const int top = 5 + (index / 2) * 94;
    return {left, top, left + 300, top + 90};
}

std::unique_ptr<TabScene> MakeTabScene(const std::string& name)
{
    if (name != "tab-styles") {
        return nullptr;
    }
    return std::make_unique<StylesScene>();
}

}  // namespace screenshot
