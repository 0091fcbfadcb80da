#pragma once
// Helpers of the language-file tests: a second window class, made in code, whose translation component
// holds one caption line; file text from lines; a list's lines with the delimiter shown as "|".

#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/StringList.h"
#include "translation/Lingua.h"

#include <memory>
#include <string>
#include <vector>

namespace translation_test {

class TAppSel2 : public gui::TForm {
public:
    explicit TAppSel2(classes::TComponent* owner) : gui::TForm(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TAPPSEL2", &gui::TForm::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// The window APPSEL2 of class TAPPSEL2 with Label8 and one language.
inline std::unique_ptr<TAppSel2> MakeAppSel2()
{
    auto window = std::make_unique<TAppSel2>(nullptr);
    window->SetName("APPSEL2");
    auto* label = new gui::TLabel(window.get());
    label->SetName("Label8");
    label->SetCaption("Select from the following options:");
    auto* lingua = new translation::TtrLingua(window.get());
    lingua->SetName("trLingua1");
    lingua->Captions()->Add("Label8\x01Select from the following options:\x01");
    return window;
}

// Lines joined with CR LF, as a file holds them.
inline std::string FileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The list's lines, each delimiter byte 1 shown as "|".
inline std::vector<std::string> Shown(const rtl::TStrings& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        std::string line = list.Strings(i);
        for (char& c : line)
            if (c == '\x01')
                c = '|';
        lines.push_back(line);
    }
    return lines;
}

}  // namespace translation_test
