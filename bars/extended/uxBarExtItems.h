#pragma once
// The extended bar items' unit: the items beyond the bar unit's own kinds, registered by the library's
// start after the bar unit's and forgotten by its end before them.

namespace bars::detail {

void InitializeExtItems();
void FinalizeExtItems();

}  // namespace bars::detail
