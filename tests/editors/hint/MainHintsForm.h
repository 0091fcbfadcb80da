#pragma once
// The window stored as the program's main window stores its hints (tests/fixtures/editors): a button
// hinted "Start a New Fan Application Estimation" and two rounded controllers, Tahoma and Arial; its
// handlers note which controller's event fired.

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/HintWindow.h"
#include "tests/editors/StoredText.h"

#include <string>
#include <vector>

namespace editorstest {

inline constexpr const char* kNewProjectHint = "Start a New Fan Application Estimation";

class TMainHintsForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TMainHintsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TMainHintsForm>(c)
                .Method<&TMainHintsForm::HintStyleController1ShowHint>("HintStyleController1ShowHint")
                .Method<&TMainHintsForm::HintStyleController2ShowHint>("HintStyleController2ShowHint");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void HintStyleController1ShowHint(classes::TObject*, std::string&, bool&, gui::THintInfo&) { fired.push_back(1); }
    void HintStyleController2ShowHint(classes::TObject*, std::string&, bool&, gui::THintInfo&) { fired.push_back(2); }

    std::vector<int> fired;
};

inline std::string ReadMainHintsText() { return ReadFixtureFile("main-window-hints.form"); }

}  // namespace editorstest
