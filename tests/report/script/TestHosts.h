#pragma once
// Host classes for the runtime's tests: a component with a published property of every kind, a
// descendant to construct through an ancestor's constructor, and a form class of its own.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace scripttest {

enum class TShade : std::uint8_t { Red, Green, Blue };

class THost : public classes::TComponent {
public:
    explicit THost(classes::TComponent* owner) : classes::TComponent(owner) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    rtl::TStrings* Items() const { return items.get(); }

    char initial = 'A';
    bool enabled = false;
    TShade shade = TShade::Red;
    double ratio = 0;
    std::string caption;
    std::uint8_t styles = 0;
    THost* buddy = nullptr;
    rtl::Variant data;
    std::int32_t count = 0;
    std::int64_t big = 0;
    classes::TNotifyEvent onChange;
    std::unique_ptr<rtl::TStringList> items = std::make_unique<rtl::TStringList>();
};

class TSpecialHost : public THost {
public:
    using THost::THost;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TTestForm : public gui::TForm {
public:
    using gui::TForm::TForm;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace scripttest
