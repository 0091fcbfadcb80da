#pragma once
// The classes module: file modes and seek origins, lists, string lists, streams, persistent objects,
// collections, components, and the script's own XML items and documents, with the constructors, Free
// and ClassName every script class has.

#include "report/script/Bindings.h"
#include "report/script/sc_iinterpreter.h"

namespace script::sc_iclassesrtti {

class TFunctions : public bindings::TableModule {
public:
    explicit TFunctions(TscScript& script);
};

}  // namespace script::sc_iclassesrtti
