/*
 * Reads a text as a number and regroups its thousands, with the separators of the shared default
 * format settings. Both functions first drop the thousand separators, so the old grouping never
 * affects the outcome. Regrouping works on the text alone and converts no value, so the digits,
 * sign, decimals and exponent come out as they went in.
 */
#include "editors/text/clTextEdit.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/base/clEditorEntries.h"
#include "editors/base/clGuards.h"
#include "editors/base/clPublishedTables.h"
#include "editors/text/clTextEditPainting.h"
#include "editors/values/clVariants.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Clipboard.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// Numeric texts

namespace {

std::string WithoutSeparators(std::string_view text)
{
    const char separator = rtl::DefaultFormatSettings().ThousandSeparator;
    std::string plain;
    for (const char c : text) {
        if (c != separator) {
            plain += c;
        }
    }
    return plain;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Separators count for nothing wherever they stand: with a comma as separator, "1,2,3" is tested
// as "123".
bool clIsNumericText(const std::string& text)
{
    double value = 0;
    return rtl::TryStrToFloat(WithoutSeparators(text), value);
}

// Spaces around the number are set aside and put back; a text that is empty or all spaces comes
// back unchanged.
std::string clRegroupNumericText(const std::string& text)
{
    const rtl::FormatSettings& settings = rtl::DefaultFormatSettings();
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return text;
    }
    const std::size_t last = text.find_last_not_of(' ');
    const std::string leading = text.substr(0, first);
    const std::string trailing = text.substr(last + 1);
    std::string number = text.substr(first, last + 1 - first);
    std::string exponent;
    // The exponent is cut off first, or its digits would be grouped too: "1234e5000" becomes
    // "1,234e5000".
    if (const std::size_t e = number.find_first_of("Ee"); e != std::string::npos) {
        exponent = number.substr(e);
        number.resize(e);
    }
    number = WithoutSeparators(number);
    std::size_t end = number.find(settings.DecimalSeparator);
    if (end == std::string::npos) {
        end = number.size();
    }
    int run = 0;
    for (std::size_t i = end; i > 0; --i) {
        if (!IsDigit(number[i - 1])) {
            break;
        }
        // Walking leftwards keeps the insertions behind the loop, so the digits still to visit do
        // not shift: "1234567" turns into "1234,567" and then "1,234,567". The look at the next
        // character keeps a separator from following a sign, so "-123456" gives "-123,456".
        if (++run == 3 && i > 1 && IsDigit(number[i - 2])) {
            number.insert(i - 1, 1, settings.ThousandSeparator);
            run = 0;
        }
    }
    return leading + number + exponent + trailing;
}

}  // namespace editors
