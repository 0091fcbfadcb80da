#pragma once

namespace win::detail {

// Registered by the window library's start-up, like every class the system itself provides.
void RegisterMDIClientClass();

}  // namespace win::detail
