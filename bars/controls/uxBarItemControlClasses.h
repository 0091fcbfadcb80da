#pragma once
// The bar unit's item kinds with their control classes, and the control classes the library makes
// controls of: registered by the library's start, forgotten by its end.

namespace bars::detail {

void RegisterItemControlClasses();
void UnregisterItemControlClasses();

}  // namespace bars::detail
