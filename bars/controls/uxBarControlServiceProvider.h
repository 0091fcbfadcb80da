#pragma once
// The bar controls' side of what the bar model asks of them (the uxBar*Services.h kinds in bars/model/services).

namespace bars {

// Installs the controls' answers of every kind; the bar unit does when it starts.
void uxBarInstallControlServices();

}  // namespace bars
