#pragma once
// The application's exception handler for the length of a test block: it notes the message of each
// exception the application is given to handle, and the handler before it comes back when the block is
// left, however it is left (an assertion that ends the test early included).

#include "platform/gui/core/Application.h"

#include <exception>
#include <string>
#include <vector>

namespace testsupport {

class CaughtExceptions {
public:
    CaughtExceptions() : saved_(gui::Application()->OnException)
    {
        gui::Application()->OnException = gui::TExceptionEvent::Of<&CaughtExceptions::Caught>(this);
    }
    ~CaughtExceptions() { gui::Application()->OnException = saved_; }
    CaughtExceptions(const CaughtExceptions&) = delete;
    CaughtExceptions& operator=(const CaughtExceptions&) = delete;

    // The messages, in the order the exceptions came.
    std::vector<std::string> messages;

private:
    void Caught(classes::TObject*, const std::exception& error) { messages.push_back(error.what()); }

    gui::TExceptionEvent saved_;
};

}  // namespace testsupport
