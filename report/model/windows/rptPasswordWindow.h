#pragma once
// The password window as the report sees it; the preview part builds it.

#include <string>

namespace report {

// Asks for a report's password.
class TrptPasswordWindow {
public:
    virtual ~TrptPasswordWindow() = default;
    // Shows the window modally: true when it closed with OK, with the text entered.
    virtual bool Execute(std::string& password) = 0;
};

}  // namespace report
