#pragma once
// Start-up and shut-down of the preview and the library's windows. initialize() registers the property
// editors, the dialog page and the classes of the preview window's stored data; reports open this part's
// preview, progress and password windows and publish its preview control; pending messages go through the
// GUI application when there is one, and the screen gets the library's cursors (crHand, crZoom, crFormat).

namespace report::preview {

void initialize();
void finalize();

}  // namespace report::preview
