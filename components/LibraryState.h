#pragma once
// Everything the library keeps for the whole process, made by initialize() and freed by finalize(), so
// a restart of the library starts from nothing.

#include "components/KitIntl.h"
#include "components/KitMessages.h"
#include "components/KitSupport.h"
#include "components/KitUserData.h"

#include <memory>
#include <vector>

namespace components {

struct LibraryState {
    TKitDateParts dateParts;
    std::vector<SrMsgNumLookupRec> messages;
    TKitCharSet alphabetic;
    std::unique_ptr<TKitIntlSup> intl;
    std::unique_ptr<TKitUserData> userData;
    // The attached label's class is registered by the library only when nobody else had registered one
    // of that name, and then unregistered by it.
    bool registeredAttachedLabel = false;
};

// Raises EInvalidOperation while the library is not started.
LibraryState& State();
// The international settings and the picture masks' user data the library made at start.
TKitIntlSup& IntlSettings();
TKitUserData& UserData();

}  // namespace components
