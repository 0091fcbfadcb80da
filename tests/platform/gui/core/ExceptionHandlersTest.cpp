// The stack of the application's exception handlers: the slot shows the handler pushed last, a handler that
// goes gives the slot back to the one it replaced wherever it lay on the stack, and a handler set outside
// the stack stays until its owner changes it.

#include "platform/gui/core/ExceptionHandlers.h"

#include "tests/platform/gui/core/ControlsFixture.h"

#include <string>
#include <vector>

namespace guitest {
namespace {

struct Handler {
    std::string name;
    std::vector<std::string>* seen;
    void AppExceptionHandler(classes::TObject*, const std::exception& error)
    {
        seen->push_back(name + ": " + error.what());
    }
};

class ExceptionHandlersTest : public ControlsTest {
protected:
    void TearDown() override
    {
        for (Handler* handler : {&first, &second, &third})
            gui::PopExceptionHandler(handler);
        gui::Application()->OnException = {};
        ControlsTest::TearDown();
    }
    // Who the slot calls now ("" when nobody).
    std::string Slot()
    {
        seen.clear();
        if (!gui::Application()->OnException)
            return "";
        gui::Application()->OnException(nullptr, std::runtime_error("error"));
        return seen.empty() ? "?" : seen.back();
    }

    std::vector<std::string> seen;
    Handler first{"first", &seen};
    Handler second{"second", &seen};
    Handler third{"third", &seen};
};

TEST_F(ExceptionHandlersTest, TheSlotShowsTheHandlerOnTopOfTheStack)
{
    gui::PushExceptionHandlerOf(&first);
    gui::PushExceptionHandlerOf(&second);
    gui::PushExceptionHandlerOf(&third);
    EXPECT_EQ(Slot(), "third: error");
    // A handler under the top goes without changing the slot.
    gui::PopExceptionHandler(&second);
    EXPECT_EQ(Slot(), "third: error");
    gui::PopExceptionHandler(&third);
    EXPECT_EQ(Slot(), "first: error");
    // Going twice, or never pushed: nothing happens.
    gui::PopExceptionHandler(&third);
    EXPECT_EQ(Slot(), "first: error");
    gui::PopExceptionHandler(&first);
    EXPECT_EQ(Slot(), "");
}

TEST_F(ExceptionHandlersTest, AHandlerSetOutsideTheStackStays)
{
    gui::PushExceptionHandlerOf(&first);
    gui::PushExceptionHandlerOf(&second);
    gui::Application()->OnException = gui::TExceptionEvent::Of<&Handler::AppExceptionHandler>(&third);
    gui::PopExceptionHandler(&second);
    EXPECT_EQ(Slot(), "third: error");
}

}  // namespace
}  // namespace guitest
