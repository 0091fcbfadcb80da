#pragma once
// Test mode: while a dispatcher's test mode is on, a text missing for a language above 1 is shown as an
// altered copy of its language-1 text, so that the places nobody translated stand out on screen.

#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace translation {

class TtrCustomLang;

enum TTestModeKind : std::uint8_t { tmkExpandWidth, tmkFlipCase, tmkExpandChars };
const classes::TTypeInfo& TestModeKindType();

// The dispatcher's test-mode settings; nothing of them is stored by the texts they alter.
class TTestModeInfo : public classes::TPersistent {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;

    bool Active = false;
    TTestModeKind Kind = tmkExpandWidth;
    std::int32_t ExpandWidthPercent = 100;
    std::int32_t ExpandCharsPercent = 100;
    char PaddingChar = '*';
};

// The settings of the component's dispatcher while its test mode is on; null otherwise.
const TTestModeInfo* ActiveTestMode(const TtrCustomLang& language);

// The width a text takes on the screen in the font the expansion measures with ("Tahoma", 8 points).
using TTextWidthMeasure = std::function<int(std::string_view text)>;
int MeasureTestText(std::string_view text);
// Tests replace the measurement; an empty function restores the screen's. initialize() restores it too.
void SetTestTextMeasure(TTextWidthMeasure measure);

// The text upper-cased and padded, from its end towards its start two places apart, until it is
// percent wider than the text itself. Padding that adds no width ends the padding, as does the
// (target - width) + 1-th insertion: a character that cannot be measured never makes it loop.
std::string ExpandWidth(std::string_view text, int percent, char padding, const TTextWidthMeasure& measure);

// The test-mode rendering of a text by the dispatcher's settings; the text itself without test mode.
std::string TestTransform(const TtrCustomLang& language, std::string_view text);
// TestTransform of the line's language-1 text; empty when that text is.
std::string TestModeText(const TtrCustomLang& language, std::string_view line);

}  // namespace translation
