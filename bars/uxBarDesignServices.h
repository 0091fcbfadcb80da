#pragma once
// The design controller answers what the bars ask of customisation (the toolbars popup, a link's
// customizing popup) from the bars library's start to its end.

namespace bars::detail {

void InstallDesignServices();
void RemoveDesignServices();

}  // namespace bars::detail
