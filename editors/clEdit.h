#pragma once
// The editor base. Its exception classes: every error an editor or one of its helpers raises is an
// EclEditError, so that one handler can tell the editors' refusals from the runtime's.

#include "platform/rtl/Exceptions.h"

namespace editors {

class EclEditError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EclEditError"; }
};

// A value the editor's validation refused; its message is the text shown to the user.
class EclEditValidationError : public EclEditError {
public:
    using EclEditError::EclEditError;
    const char* ClassName() const noexcept override { return "EclEditValidationError"; }
};

}  // namespace editors
