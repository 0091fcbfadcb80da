#pragma once
// The forms module: modal results, cursors, border styles, virtual keys, alignment, shift states and the
// kinds of controls; controls, forms, data modules and the application object, with their events.

#include "report/script/Bindings.h"
#include "report/script/sc_iinterpreter.h"

namespace script::sc_iformsrtti {

class TFunctions : public bindings::TableModule {
public:
    explicit TFunctions(TscScript& script);
};

}  // namespace script::sc_iformsrtti
