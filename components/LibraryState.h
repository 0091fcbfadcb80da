#pragma once
// Everything the library keeps for the whole process, made by initialize() and freed by finalize(), so
// a restart of the library starts from nothing.

#include "components/KitIntl.h"
#include "components/KitMessages.h"
#include "components/KitSupport.h"
#include "components/KitUserData.h"
#include "components/iOPCLoader.h"

#include "platform/services/Modules.h"

#include <memory>
#include <string>
#include <vector>

namespace components {

class THelpRouter;

struct HelpRouterState {
    win::HMODULE htmlHelp = nullptr;
    win::FARPROC htmlHelpProc = nullptr;
    // The router that hooked the application's help event.
    THelpRouter* router = nullptr;
    // The file each routed request, jump and popup names to the help engine.
    std::string currentHelpFile;
};

struct LibraryState {
    TKitDateParts dateParts;
    std::vector<SrMsgNumLookupRec> messages;
    TKitCharSet alphabetic;
    std::unique_ptr<TKitIntlSup> intl;
    std::unique_ptr<TKitUserData> userData;
    // The attached label's class is registered by the library only when nobody else had registered one
    // of that name, and then unregistered by it.
    bool registeredAttachedLabel = false;
    OPCLoaderState opc;
    HelpRouterState helpRouter;
};

// Raises EInvalidOperation while the library is not started.
LibraryState& State();
// Null while the library is not started (a component outliving it asks this way).
LibraryState* StateIfStarted();
// The international settings and the picture masks' user data the library made at start.
TKitIntlSup& IntlSettings();
TKitUserData& UserData();

}  // namespace components
