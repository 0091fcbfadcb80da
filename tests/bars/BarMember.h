#pragma once
// The least a bar component can be: it keeps what it is told to be.

#include "bars/model/manager/uxBarComponents.h"

namespace barstest {

class Member : public bars::TuxBarComponent {
public:
    explicit Member(classes::TComponent* owner = nullptr) : TuxBarComponent(owner) {}
    bool GetEnabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetVisible(bars::TuxBarItemVisible value) override { visible = value; }

    bool enabled = true;
    bars::TuxBarItemVisible visible = bars::ivAlways;
};

}  // namespace barstest
