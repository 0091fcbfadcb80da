/*
 * Turns what a prepared-report element holds into typed values: attribute text into numbers, an
 * element name into a registered page class. Whatever cannot be read comes back as an empty
 * optional or null, so each caller picks its own fallback.
 */
#include "report/pages/detail/PreparedValues.h"

#include "platform/rtl/Exceptions.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/xml/rptXMLItem.h"

#include <cmath>
#include <limits>

namespace report::detail {

std::optional<std::int32_t> IntProp(const TrptXMLItem& item, std::string_view name)
{
    std::int32_t value = 0;
    if (!rtl::TryStrToInt(item.Prop(name), value))
        return std::nullopt;
    return value;
}

std::optional<double> FloatProp(const TrptXMLItem& item, std::string_view name)
{
    const std::string text = item.Prop(name);
    if (text.empty())
        return std::nullopt;
    // Unreadable text ends here as an absent value, so that one bad attribute does not stop its
    // caller.
    try {
        const double value = rptStrToFloat(text);
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    } catch (const rtl::EConvertError&) {
        return std::nullopt;
    }
}

const classes::TClassInfo* WholePageClass(std::string_view name)
{
    if (!rtl::SameText(name, "TrptReportPage") && !rtl::SameText(name, "TrptDMPPage"))
        return nullptr;
    const classes::TClassInfo* cls = classes::GetClass(std::string(name));
    // A class must be able to create objects and descend from TrptReportPage, so a caller may cast
    // the created component.
    return cls && cls->createComponent && cls->InheritsFrom(TrptReportPage::StaticClass()) ? cls : nullptr;
}

}  // namespace report::detail
