#pragma once
// TGuideIt: the step guide the fan and pump commands show before an analysis. Continue, or a click on
// any of the six steps, goes on (GuideProceed 1); Go Back, Escape or the close box go back to the main
// window (GuideProceed 0), and no analysis starts.

#include "platform/gui/core/Form.h"

#include <array>
#include <cstdint>

namespace gui {
class TBitBtn;
class TImage;
class TLabel;
class TShape;
}  // namespace gui

namespace shell {

// 1 when the guide was left towards the analysis, else 0.
extern std::uint8_t GuideProceed;

class TGuideIt : public gui::TForm {
public:
    static constexpr int StepCount = 6;

    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TGuideIt(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormShow(classes::TObject* sender);
    void NextButtonClick(classes::TObject* sender);
    void GoBack_buttonClick(classes::TObject* sender);
    // Shared by the six step labels.
    void StepClick(classes::TObject* sender);

    // The square, its number and the label of step 1 .. StepCount.
    gui::TShape* StepSquare(int step) const { return squares_.at(std::size_t(step - 1)); }
    gui::TLabel* StepNumber(int step) const { return numbers_.at(std::size_t(step - 1)); }
    gui::TLabel* StepLabel(int step) const { return labels_.at(std::size_t(step - 1)); }
    gui::TImage* Image1 = nullptr;
    gui::TBitBtn* GoBack_button = nullptr;
    gui::TBitBtn* NextButton = nullptr;

protected:
    void BindComponents() override;

private:
    void Proceed();

    std::array<gui::TShape*, StepCount> squares_{};
    std::array<gui::TLabel*, StepCount> numbers_{};
    std::array<gui::TLabel*, StepCount> labels_{};
};

}  // namespace shell
