// A customising window for tests: the bars offer customising only while one is installed.
#pragma once

#include "bars/model/uxBarManager.h"

#include "platform/rtl/Exceptions.h"

#include <vector>

namespace barstest {

// Notes the managers it is opened for; fails to open when told to.
class CustomizingWindowStub : public bars::IuxBarCustomizingWindow {
public:
    void Show(bars::TuxBarManager* manager) const override
    {
        shown.push_back(manager);
        if (fails) {
            throw rtl::Exception("the window could not be made");
        }
    }
    bool IsOpen() const override { return open; }

    mutable std::vector<bars::TuxBarManager*> shown;
    bool fails = false;
    bool open = false;
};

}  // namespace barstest
