#pragma once
// The graphics module: the colour table, pen, brush and font kinds, fonts, pens, brushes, canvases,
// graphics, pictures, metafiles with their canvases, and bitmaps.

#include "report/script/Bindings.h"
#include "report/script/sc_iinterpreter.h"

namespace script::sc_igraphicsrtti {

class TFunctions : public bindings::TableModule {
public:
    explicit TFunctions(TscScript& script);
};

// Every identifier of the colour table as an Integer constant with its colour value, in table order.
void AddColorConsts(TscScript& script);

}  // namespace script::sc_igraphicsrtti
