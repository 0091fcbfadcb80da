#pragma once
// The graphics module: the colour table, pen, brush and font kinds, fonts, pens, brushes, canvases,
// graphics, pictures, metafiles with their canvases, and bitmaps.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script::sc_igraphicsrtti {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    rtl::Variant CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                            const std::string& name, TscMethodHelper& caller);
    rtl::Variant GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                             const std::string& name);
    void SetProperty(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                     const rtl::Variant& value);
};

// Every identifier of the colour table as an Integer constant with its colour value, in table order.
void AddColorConsts(TscScript& script);

}  // namespace script::sc_igraphicsrtti
