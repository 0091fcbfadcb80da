#pragma once
// A tree of stand-in elements for keyboard navigation: each element has a place on screen, a key tip,
// may be selectable or hidden, and notes when its label is typed. The root offers a key-tip window
// manager that records the labels it shows. The tree lives while the object does; its elements are gone
// (detached) when it goes.

#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Classes.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace barstest {

// The label windows as a list of the shown texts.
class RecordingKeyTipWindows : public bars::TuxBarKeyTipWindowsManager {
public:
    classes::TObject* AcquireWindow(const std::string& text, win::POINT, bars::TuxBarKeyTipAlign,
                                    bars::TuxBarKeyTipAlign, bool) override
    {
        auto* window = new classes::TObject();
        shown[window] = text;
        return window;
    }
    void ReleaseWindow(classes::TObject* window) override
    {
        shown.erase(window);
        delete window;
    }
    // The texts shown now, sorted.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : shown) {
            texts.push_back(entry.second);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    std::map<classes::TObject*, std::string> shown;
};

class NavigationElement : public bars::TuxBarAccessibilityHelper {
public:
    NavigationElement(classes::TObject* owner, bars::TuxBarManager* manager, NavigationElement* parent,
                      std::string keyTip, win::RECT bounds, bool selectable)
        : TuxBarAccessibilityHelper(owner), manager_(manager), parent_(parent), keyTip_(std::move(keyTip)),
          bounds_(bounds), selectable_(selectable)
    {
        if (parent) {
            parent->children_.push_back(this);
        }
    }

    bool shown = true;
    // A label of an element that cannot act now.
    bool enabled = true;
    int executed = 0;
    // The object Alt selects in this element; its first child when unset.
    NavigationElement* defaultObject = nullptr;
    // The root only.
    RecordingKeyTipWindows* windows = nullptr;

    bars::TuxBarKeyTipWindowsManager* GetKeyTipWindowsManager() override
    {
        return windows ? windows : TuxBarAccessibilityHelper::GetKeyTipWindowsManager();
    }
    // The element goes as a bar element goes: out of its parent and away from keyboard navigation.
    void Leave()
    {
        if (parent_) {
            std::erase(parent_->children_, this);
        }
        DetachOwner();
    }
    bars::TuxBarManager* OwnerManager() override { return manager_; }
    bars::IuxBarAccessibilityHelper* DefaultObject() override
    {
        if (defaultObject) {
            return defaultObject;
        }
        return children_.empty() ? this : children_.front();
    }
    std::string GetAccessibleText() override { return keyTip_; }
    std::string GetDefaultKeyTip() override { return "D"; }
    bars::TuxBarKeyTipInfo GetKeyTipInfo() override
    {
        bars::TuxBarKeyTipInfo info = TuxBarAccessibilityHelper::GetKeyTipInfo();
        info.Enabled = enabled;
        info.BasePoint = {bounds_.left, bounds_.bottom};
        return info;
    }
    void ExecuteKeyTip() override { ++executed; }
    bars::TuxBarAccessibilityHelper* GetChildAt(int index) override
    {
        return index >= 0 && index < ChildCount() ? children_[std::size_t(index)] : nullptr;
    }
    int ChildCount() override { return int(children_.size()); }
    bars::TclAccessibilityHelper* ParentHelper() override { return parent_; }
    win::RECT ScreenBoundsOf(int) override { return bounds_; }
    bool IsSelectableElement() override { return selectable_; }
    std::uint32_t StateOf(int) override { return shown ? 0 : 0x8000; }

private:
    bars::TuxBarManager* manager_;
    NavigationElement* parent_;
    std::string keyTip_;
    win::RECT bounds_;
    bool selectable_;
    std::vector<NavigationElement*> children_;
};

class NavigationTree {
public:
    explicit NavigationTree(bars::TuxBarManager* manager = nullptr)
        : manager_(manager), root(Add(nullptr, "", {0, 0, 1000, 1000}, false))
    {
        root->windows = &windows;
    }
    ~NavigationTree()
    {
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
            bars::IuxBarAccessibilityHelper* helper = *it;
            bars::uxBarDetachAccessibilityHelper(helper);
        }
        for (classes::TObject* owner : owners_) {
            delete owner;
        }
    }
    NavigationTree(const NavigationTree&) = delete;
    NavigationTree& operator=(const NavigationTree&) = delete;

    NavigationElement* Add(NavigationElement* parent, const std::string& keyTip, win::RECT bounds, bool selectable = true)
    {
        owners_.push_back(new classes::TObject());
        auto* element = new NavigationElement(owners_.back(), manager_, parent, keyTip, bounds, selectable);
        element->AddRef();
        elements_.push_back(element);
        return element;
    }
    // Selectable elements in a row, 40 pixels wide each, with the key tips given.
    std::vector<NavigationElement*> AddRow(NavigationElement* parent, const std::vector<std::string>& keyTips, int top = 0)
    {
        std::vector<NavigationElement*> row;
        for (std::size_t i = 0; i < keyTips.size(); ++i) {
            const int left = int(i) * 40;
            row.push_back(Add(parent, keyTips[i], {left, top, left + 40, top + 20}));
        }
        return row;
    }

    RecordingKeyTipWindows windows;

private:
    bars::TuxBarManager* manager_;
    std::vector<classes::TObject*> owners_;
    std::vector<NavigationElement*> elements_;

public:
    NavigationElement* root;
};

}  // namespace barstest
