#pragma once
// How a memo turns values into text (TrptFormat), and the font and colour it takes when a condition holds
// (TrptHighlight).

#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/graphics/Colors.h"

#include <memory>
#include <string>

namespace gui {
class TFont;
}

namespace report {

enum TrptFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };
const classes::TTypeInfo& FormatKindType();

class TrptFormat : public classes::TPersistent {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;

    std::string DecimalSeparator;
    std::string ThousandSeparator;
    std::string FormatStr;
    TrptFormatKind Kind = fkText;
};

class TrptHighlight : public classes::TPersistent {
public:
    // An inactive highlight in red Arial 10 on no colour.
    TrptHighlight();
    ~TrptHighlight() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Copies font, colour and condition (whether it is active is the memo's business).
    void Assign(const classes::TPersistent* source) override;

    gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* font);

    bool Active = false;
    gui::TColor Color = gui::clNone;
    std::string Condition;

private:
    std::unique_ptr<gui::TFont> font_;
};

}  // namespace report
