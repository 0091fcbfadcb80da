#pragma once
// The main window's bars as tests/fixtures/bars/main-bars.form stores them: the manager with its two bars
// in the top edge dock and its 25 items, read into a form that notes every item handler it runs.
// MainBarsReader reads it while the bar libraries run (BarsTest).

#include "bars/model/items/uxBarLargeButton.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "tests/editors/StoredText.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace barstest {

// The handlers the items name, in the order of the window's items.
inline constexpr std::array<const char*, 21> kMainBarsHandlers = {
    "NewProjectClick",   "OpenfilebuttonClick", "SavefilebuttonClick",    "SaveAsLargeButton1Click",
    "CloseProjectClick", "PropertiesClick",     "HIS1Click",              "HIS2Click",
    "HIS3Click",         "HIS4Click",           "QuitClick",              "FAN_ANALYSISClick",
    "PUMP_ANALYSISClick", "ActiveLargeButton1Click", "BtnCalcClick",       "FormularClick",
    "formulas2Click",    "HelpLargeButton1Click", "btnHomePageClick",     "CheckforupdateClick",
    "About1Click"};

// The window: each item handler notes its name in clicks.
class TMainBarsForm : public gui::TForm {
public:
    using TForm::TForm;

    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TMainBarsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TMainBarsForm> builder(c);
            AddHandlers(builder, std::make_index_sequence<kMainBarsHandlers.size()>());
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::vector<std::string> clicks;

private:
    template <std::size_t N>
    void Click(classes::TObject*)
    {
        clicks.push_back(kMainBarsHandlers[N]);
    }
    template <std::size_t... N>
    static void AddHandlers(classes::ClassBuilder<TMainBarsForm>& builder, std::index_sequence<N...>)
    {
        (builder.template Method<&TMainBarsForm::Click<N>>(kMainBarsHandlers[N]), ...);
    }
};

inline std::string MainBarsText()
{
    std::ifstream in(RIVUVE_FIXTURES "/bars/main-bars.form", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the fixture into a new window; the item classes it names are known to stored data meanwhile.
class MainBarsReader {
public:
    MainBarsReader()
    {
        for (const classes::TClassInfo* cls : {&TMainBarsForm::StaticClass(), &bars::TuxBarButton::StaticClass(),
                                               &bars::TuxBarLargeButton::StaticClass(), &bars::TuxBarSubItem::StaticClass()}) {
            if (!classes::GetClass(cls->Name())) {
                classes::RegisterClass(*cls);
                registered_.push_back(cls);
            }
        }
    }
    ~MainBarsReader()
    {
        for (const classes::TClassInfo* cls : registered_) {
            classes::UnRegisterClass(*cls);
        }
    }
    MainBarsReader(const MainBarsReader&) = delete;
    MainBarsReader& operator=(const MainBarsReader&) = delete;

    std::unique_ptr<TMainBarsForm> Read(const std::string& text = MainBarsText()) const
    {
        auto form = std::make_unique<TMainBarsForm>(nullptr);
        editorstest::ReadStoredText(*form, text);
        return form;
    }

private:
    std::vector<const classes::TClassInfo*> registered_;
};

}  // namespace barstest
