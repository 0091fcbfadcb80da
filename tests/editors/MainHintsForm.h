#pragma once
// The window stored as the program's main window stores its hints (tests/fixtures/editors): a button
// hinted "Start a New Fan Application Estimation" and two rounded controllers, Tahoma and Arial; its
// handlers note which controller's event fired.

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Streams.h"

#include <fstream>
#include <sstream>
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

inline std::string ReadMainHintsText()
{
    std::ifstream in(RIVUVE_FIXTURES "/editors/main-window-hints.form", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the text form into window; the reader's errors pass on.
inline void ReadMainHints(TMainHintsForm& window, const std::string& text)
{
    const std::string bytes = classes::ObjectTextToBinary(text);
    rtl::TMemoryStream in;
    in.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    in.SetPosition(0);
    classes::TReader(in).ReadRootComponent(&window);
}

}  // namespace editorstest
