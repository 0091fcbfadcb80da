/*
 * Builds the six-step guide from its stored data and reports how the user left it through one
 * global byte. Showing the window clears the byte, Continue and the step clicks share one path
 * that sets it and closes, and going back only closes. A caller therefore has to read GuideProceed
 * after the window has closed and before it is shown again.
 */
#include "shell/windows/Guide.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Shape.h"
#include "platform/gui/core/StoredComponent.h"

#include <string>

namespace shell {

std::uint8_t GuideProceed = 0;

TGuideIt::TGuideIt(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TGuideIt::StaticClass()
{
    static const classes::TClassInfo info("TGuideIt", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TGuideIt>(c)
            .Method<&TGuideIt::FormShow>("FormShow")
            .Method<&TGuideIt::NextButtonClick>("NextButtonClick")
            .Method<&TGuideIt::GoBack_buttonClick>("GoBack_buttonClick")
            .Method<&TGuideIt::StepClick>("StepClick");
    });
    return info;
}

void TGuideIt::BindComponents()
{
    using gui::Stored;
    for (int step = 1; step <= StepCount; ++step) {
        // Steps count from 1 in the names and from 0 in the arrays: step 3 puts "StepSquare3",
        // "StepNumber3" and "Step3" at index 2.
        const std::string number = std::to_string(step);
        squares_[std::size_t(step - 1)] = Stored<gui::TShape>(*this, "StepSquare" + number);
        numbers_[std::size_t(step - 1)] = Stored<gui::TLabel>(*this, "StepNumber" + number);
        labels_[std::size_t(step - 1)] = Stored<gui::TLabel>(*this, "Step" + number);
    }
    Image1 = Stored<gui::TImage>(*this, "Image1");
    GoBack_button = Stored<gui::TBitBtn>(*this, "GoBack_button");
    NextButton = Stored<gui::TBitBtn>(*this, "NextButton");
}

void TGuideIt::FormShow(classes::TObject*)
{
    // Cleared at each showing, so a 1 left by an earlier pass cannot count; a close that bypasses
    // Proceed leaves this 0 standing.
    GuideProceed = 0;
}

void TGuideIt::Proceed()
{
    GuideProceed = 1;
    Close();
}

void TGuideIt::NextButtonClick(classes::TObject*) { Proceed(); }
void TGuideIt::StepClick(classes::TObject*) { Proceed(); }

void TGuideIt::GoBack_buttonClick(classes::TObject*)
{
    Close();
}

}  // namespace shell
