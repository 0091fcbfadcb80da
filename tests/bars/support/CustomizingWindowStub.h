// A customising window for tests: the bars offer customising only while one is installed.
#pragma once

#include "bars/model/manager/uxBarManager.h"

#include "platform/rtl/Exceptions.h"

#include <optional>
#include <string>
#include <vector>

namespace barstest {

// Notes the managers it is opened and closed for; fails to open when told to.
class CustomizingWindowStub : public bars::IuxBarCustomizingWindow {
public:
    void Show(bars::TuxBarManager* manager) const override
    {
        shown.push_back(manager);
        if (fails) {
            throw rtl::Exception("the window could not be made");
        }
    }
    void Hide(bars::TuxBarManager* manager) const override { hidden.push_back(manager); }
    bool IsOpen() const override { return open; }
    win::HWND Window() const override { return nullptr; }
    void Changed(bars::TuxBarCustomizingChange) const override {}
    void FollowOwner(const win::WINDOWPOS&) const override {}
    bool DragsCommandsFrom(win::HWND) const override { return false; }
    // Notes the name it is asked to edit and answers the one set, or cancels when none is.
    bool AskToolbarName(bars::TuxBarManager*, bars::TuxBar* bar, std::string& name) const override
    {
        asked.push_back({bar, name});
        if (!answer) {
            return false;
        }
        name = *answer;
        return true;
    }

    struct NameAsked {
        bars::TuxBar* bar;
        std::string name;
    };
    mutable std::vector<NameAsked> asked;
    std::optional<std::string> answer;

    mutable std::vector<bars::TuxBarManager*> shown;
    mutable std::vector<bars::TuxBarManager*> hidden;
    bool fails = false;
    bool open = false;
};

// Installs a customising window (null: none) for its lifetime and puts back the one installed before, the
// bars library's own window in the test programs.
class ScopedCustomizingWindow {
public:
    explicit ScopedCustomizingWindow(const bars::IuxBarCustomizingWindow* window)
        : previous_(bars::uxBarCustomizingWindow())
    {
        bars::uxBarSetCustomizingWindow(window);
    }
    ~ScopedCustomizingWindow() { bars::uxBarSetCustomizingWindow(previous_); }
    ScopedCustomizingWindow(const ScopedCustomizingWindow&) = delete;
    ScopedCustomizingWindow& operator=(const ScopedCustomizingWindow&) = delete;

private:
    const bars::IuxBarCustomizingWindow* previous_;
};

}  // namespace barstest
