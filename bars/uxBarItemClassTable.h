#pragma once
// The bar unit's item kinds, each with the control class that shows its links and whether the user is
// offered it when adding items: registered in one table by the library's start, in the order the
// customising window offers them and lookups meet them, and forgotten by its end. The extended items'
// unit registers its kinds after these.

namespace bars::detail {

void RegisterBarUnitItemClasses();
void UnregisterBarUnitItemClasses();

}  // namespace bars::detail
