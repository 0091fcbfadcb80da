#pragma once
// Start-up and shut-down of the script library. initialize() creates the language list and registers
// the four languages in the order ZododuVudizu, Z++Everav, RorozEdedod, JScript; a language already
// registered by its module is not registered again, so a grammar a host put in its place stays. It
// also sets the default script messages and starts the module registry with the system module and the
// library binding modules (classes, graphics, forms, dialogs, INI files) at their ranks.
// finalize() releases the list, empties the registry and the object table and restores the messages.

namespace script {

void initialize();
void finalize();

}  // namespace script
