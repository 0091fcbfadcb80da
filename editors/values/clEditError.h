#pragma once
// The error every editor raises, and the value machinery under them too: a caller catches a refused value,
// a pattern that does not compile and a value that does not convert alike.

#include "platform/rtl/Exceptions.h"

namespace editors {

class EclEditError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EclEditError"; }
};

}  // namespace editors
