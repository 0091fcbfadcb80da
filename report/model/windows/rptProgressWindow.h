#pragma once
// The progress box as the report sees it; the preview part builds it.

#include <string>

namespace report {

// The box that shows what the report is doing, with a Cancel button.
class TrptProgressWindow {
public:
    virtual ~TrptProgressWindow() = default;
    virtual void StartProgress(int maxValue, const std::string& message, bool showCancel, bool showBar) = 0;
    virtual void SetMessageText(const std::string& text) = 0;
    // The bar one step on, unless it stands at its end.
    virtual void StepIt() = 0;
    virtual bool Cancelled() const = 0;
};

}  // namespace report
