#pragma once
// The item control classes the library makes controls of: registered by the library's start, forgotten
// by its end.

namespace bars::detail {

void RegisterItemControlClasses();
void UnregisterItemControlClasses();

}  // namespace bars::detail
