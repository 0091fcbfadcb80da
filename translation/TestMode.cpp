/*
 * Produces the altered texts of test mode. TestModeText() takes field 1 out of a line and hands it
 * to TestTransform(), which gets the settings from ActiveTestMode() and picks one of three
 * alterations. Only the width expansion measures text: it goes through MeasureTestText(), which
 * uses a replaced measure if one is set and the screen's device context otherwise. That
 * replacement is a single value shared by all components.
 */
#include "translation/TestMode.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/rtl/StringUtils.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Paint.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace translation {

namespace {

TTextWidthMeasure& ReplacedMeasure()
{
    static TTextWidthMeasure measure;
    return measure;
}

int ScreenTextWidth(std::string_view text)
{
    // Declared before the device context is taken, so the font outlives its selection there; the
    // old object is selected back before the release for the same reason.
    gui::TFont font;
    font.SetName("Tahoma");
    font.SetSize(8);
    win::HDC dc = win::GetDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(dc, font.Handle());
    win::SIZE extent{};
    const bool measured = win::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &extent);
    win::SelectObject(dc, old);
    win::ReleaseDC(nullptr, dc);
    // A failed measurement counts as width 0, which makes ExpandWidth() aim at 0 and insert
    // nothing.
    return measured ? extent.cx : 0;
}

}  // namespace

const classes::TTypeInfo& TestModeKindType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TTestModeKind", {"tmkExpandWidth", "tmkFlipCase", "tmkExpandChars"});
    return type;
}

const classes::TClassInfo& TTestModeInfo::StaticClass()
{
    using I = TTestModeInfo;
    static const classes::TClassInfo info("TTestModeInfo", &classes::TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        // Each default equals the field's initialiser in the class, so change the two together.
        classes::ClassBuilder<I>(c)
            .Property("Active", &I::Active).Default(0)
            .Property("Kind", TestModeKindType(), &I::Kind).Default(tmkExpandWidth)
            .Property("ExpandWidthPercent", &I::ExpandWidthPercent).Default(100)
            .Property("ExpandCharsPercent", &I::ExpandCharsPercent).Default(100)
            .Property("PaddingChar", &I::PaddingChar).Default('*');
    });
    return info;
}

void TTestModeInfo::Assign(const classes::TPersistent* source)
{
    const auto* info = dynamic_cast<const TTestModeInfo*>(source);
    // A null source, or one of another class, is left to the base class.
    if (!info)
        return classes::TPersistent::Assign(source);
    Active = info->Active;
    Kind = info->Kind;
    ExpandWidthPercent = info->ExpandWidthPercent;
    ExpandCharsPercent = info->ExpandCharsPercent;
    PaddingChar = info->PaddingChar;
}

const TTestModeInfo* ActiveTestMode(const TtrCustomLang& language)
{
    const TLanguageDispatcher* dispatcher = language.LangDispatcher();
    const TTestModeInfo* info = dispatcher ? dispatcher->TestModeInfo() : nullptr;
    return info && info->Active ? info : nullptr;
}

int MeasureTestText(std::string_view text)
{
    const TTextWidthMeasure& measure = ReplacedMeasure();
    return measure ? measure(text) : ScreenTextWidth(text);
}

void SetTestTextMeasure(TTextWidthMeasure measure)
{
    ReplacedMeasure() = std::move(measure);
}

std::string ExpandWidth(std::string_view text, int percent, char padding, const TTextWidthMeasure& measure)
{
    std::string result = rtl::AnsiUpperCase(text);
    if (result.empty())
        return result;
    const std::int64_t width = measure(text);
    // With a width of 50 and 100 percent the target is 100, and at most 51 paddings may go in.
    const std::int64_t target = width + width * percent / 100;
    // Each insertion that helps adds a pixel at least, so more than this many cannot be needed.
    const std::int64_t most = target - width + 1;
    // A 1-based position that the padding goes in front of. "ABCD" becomes "ABC*D" (p = 4), then
    // "A*BC*D" (p = 2); p then falls to 0 and restarts at 5, one short of the new length.
    std::int64_t p = std::int64_t(result.size());
    std::int64_t inserted = 0;
    // Measuring the whole text after every insertion would cost its length squared: as many paddings as
    // the padding's own width says are inserted at once, then the text is measured again.
    const std::int64_t step = measure(std::string(1, padding));
    std::int64_t current = measure(result);
    while (current < target && inserted < most) {
        // Rounded up: with 90 pixels to go and a padding 8 wide, 12 are inserted before the next
        // measurement. A padding that measures 0 goes in singly.
        std::int64_t count = step > 0 ? (target - current + step - 1) / step : 1;
        for (count = std::min(count, most - inserted); count > 0; --count, ++inserted) {
            result.insert(std::size_t(p - 1), 1, padding);
            p -= 2;
            // After an insertion the text has two characters or more, so the restart gives at
            // least 1 and the index p - 1 never turns negative.
            if (p <= 1)
                p = std::int64_t(result.size()) - 1;
        }
        const std::int64_t wider = measure(result);
        if (wider == current)
            break;
        current = wider;
    }
    return result;
}

std::string TestTransform(const TtrCustomLang& language, std::string_view text)
{
    const TTestModeInfo* info = ActiveTestMode(language);
    if (!info)
        return std::string(text);
    switch (info->Kind) {
    case tmkFlipCase:
        return FlipCase(text);
    case tmkExpandChars:
        return ExpandChars(text, info->PaddingChar, info->ExpandCharsPercent);
    case tmkExpandWidth:
        return ExpandWidth(text, info->ExpandWidthPercent, info->PaddingChar, MeasureTestText);
    }
    // Reached only when Kind holds a value outside the three enumerators.
    return std::string(text);
}

std::string TestModeText(const TtrCustomLang& language, std::string_view line)
{
    const std::string first = GetDelimitedField(line, char(language.LangDelim()), 1);
    return first.empty() ? first : TestTransform(language, first);
}

}  // namespace translation
