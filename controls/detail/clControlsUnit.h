#pragma once
// The settings controller starts and ends with the base control's unit.

namespace controls::detail {

void StartSettingsController();
// Frees the controller; a request answers null from then on.
void EndSettingsController();

}  // namespace controls::detail
