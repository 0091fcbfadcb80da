#pragma once
// Start-up and shut-down of the auxiliary components library.

namespace components {

// Registers the settings store and the hyperlink label, so stored window data can create them by name,
// then prepares the library's state in its order: the default date parts, the message table (from the
// program's string resources, which must be registered by then), the alphabetic set, the international
// settings, the masks' user data and the attached label's class (unless one of that name is
// registered), the search for the optional OPC library, then the gradient's, the OPC item's and the
// help router's classes, the router's state new.
void initialize();
// Releases it all in the reverse order, HTML Help's library among it.
void finalize();

}  // namespace components
