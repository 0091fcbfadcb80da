#pragma once
// The dialogs module: the common dialog components with their options, and the message and input
// dialogs as global functions.

#include "report/script/Bindings.h"
#include "report/script/sc_iinterpreter.h"

namespace script::sc_idialogsrtti {

class TFunctions : public bindings::TableModule {
public:
    explicit TFunctions(TscScript& script);
};

}  // namespace script::sc_idialogsrtti
