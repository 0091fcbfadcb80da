#pragma once
// Keyboard navigation as the helpers see it, recording what they ask: the selection they set, the keys
// they hand on, the key tips they show and the stops. Installed once the bar libraries run (their start
// registers the process's own navigation), it stands in for that until it is removed again.

#include "bars/model/keyboard/uxBarAccessibility.h"

#include <string>
#include <vector>

namespace barstest {

class RecordingNavigation : public bars::IuxBarKeyboardNavigation {
public:
    RecordingNavigation() = default;
    ~RecordingNavigation() { Remove(); }
    RecordingNavigation(const RecordingNavigation&) = delete;
    RecordingNavigation& operator=(const RecordingNavigation&) = delete;

    void Install()
    {
        previous_ = bars::uxBarKeyboardNavigation();
        installed_ = true;
        bars::uxBarSetKeyboardNavigation(this);
    }
    // Puts the navigation it stood in for back; nothing while not installed.
    void Remove()
    {
        if (installed_ && bars::uxBarKeyboardNavigation() == this) {
            bars::uxBarSetKeyboardNavigation(previous_);
        }
        installed_ = false;
    }

    bars::IuxBarAccessibilityHelper* SelectedObject() const override { return selected; }
    void SetSelection(bars::IuxBarAccessibilityHelper* object, bars::IuxBarAccessibilityHelper* parent) override
    {
        selected = object;
        selectedParent = parent;
    }
    void ForgetHelper(bars::IuxBarAccessibilityHelper* helper) override
    {
        forgotten.push_back(helper);
        if (selected == helper) {
            selected = nullptr;
        }
        if (selectedParent == helper) {
            selected = selectedParent = nullptr;
        }
    }
    void StopNavigation() override { ++stops; }
    void ShowKeyTips(bars::IuxBarAccessibilityHelper* container, const std::string& typed) override
    {
        shown.push_back({container, typed});
    }
    void HandleKey(win::WORD key, bars::IuxBarAccessibilityHelper* object,
                   bars::IuxBarAccessibilityHelper* selectedObject) override
    {
        keys.push_back({key, object, selectedObject});
    }

    struct Key {
        win::WORD key;
        bars::IuxBarAccessibilityHelper* object;
        bars::IuxBarAccessibilityHelper* selected;
    };
    struct Shown {
        bars::IuxBarAccessibilityHelper* container;
        std::string typed;
    };
    bars::IuxBarAccessibilityHelper* selected = nullptr;
    bars::IuxBarAccessibilityHelper* selectedParent = nullptr;
    std::vector<bars::IuxBarAccessibilityHelper*> forgotten;
    std::vector<Key> keys;
    std::vector<Shown> shown;
    int stops = 0;

private:
    bars::IuxBarKeyboardNavigation* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace barstest
