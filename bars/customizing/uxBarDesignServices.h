#pragma once
// The popups of customising (bars/customizing/uxBarCustomizingPopups.h) answer what the bars and the design
// controller ask of customisation from the bars library's start to its end.

namespace bars::detail {

void InstallDesignServices();
void RemoveDesignServices();

}  // namespace bars::detail
