/*
 * Holds the library's one shared state and brings it up and down. initialize registers the classes
 * and fills the state, the accessors hand out references into it while it lives, and finalize
 * takes both away again. Code that may run after shut-down asks StateIfStarted, which answers null
 * where State throws.
 */
#include "components/Components.h"

#include "components/KitAttachedLabel.h"
#include "components/KitStore.h"
#include "components/HelpRouter.h"
#include "components/LibraryState.h"
#include "components/iGradient.h"
#include "components/kiturl.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"

namespace components {

namespace {

// A static inside the function is built on first use, so even a call made during another file's
// static initialisation finds a valid, empty pointer.
std::unique_ptr<LibraryState>& TheState()
{
    static std::unique_ptr<LibraryState> state;
    return state;
}

}  // namespace

LibraryState& State()
{
    if (!TheState())
        throw rtl::EInvalidOperation("The component library is not started");
    return *TheState();
}

LibraryState* StateIfStarted()
{
    return TheState().get();
}

TKitIntlSup& IntlSettings()
{
    return *State().intl;
}

TKitUserData& UserData()
{
    return *State().userData;
}

void initialize()
{
    classes::RegisterClass(TKitRegistryStore::StaticClass());
    classes::RegisterClass(TKitURL::StaticClass());

    TheState() = std::make_unique<LibraryState>();
    LibraryState& state = *TheState();
    state.dateParts = CurrentDateParts();
    state.messages = LoadMessageTable();
    state.alphabetic = MakeAlphabeticSet();
    state.intl = std::make_unique<TKitIntlSup>();
    state.userData = std::make_unique<TKitUserData>();
    // The flag records that this call did the registering, so finalize leaves alone a class of
    // that name that was there before.
    if (!classes::GetClass(TKitAttachedLabel::StaticClass().Name())) {
        classes::RegisterClass(TKitAttachedLabel::StaticClass());
        state.registeredAttachedLabel = true;
    }
    StartOPCLoader(state.opc);
    classes::RegisterClass(TinGradient::StaticClass());
    classes::RegisterClass(TinOPCItem::StaticClass());
    classes::RegisterClass(THelpRouter::StaticClass());
}

void finalize()
{
    classes::UnRegisterClass(THelpRouter::StaticClass());
    classes::UnRegisterClass(TinOPCItem::StaticClass());
    classes::UnRegisterClass(TinGradient::StaticClass());
    // UnloadHtmlHelp reaches its data through State, which throws without a state; hence this
    // test, and the reset only further down.
    if (TheState()) {
        UnloadHtmlHelp();
        StopOPCLoader(TheState()->opc);
    }
    if (TheState() && TheState()->registeredAttachedLabel)
        classes::UnRegisterClass(TKitAttachedLabel::StaticClass());
    TheState().reset();

    classes::UnRegisterClass(TKitURL::StaticClass());
    classes::UnRegisterClass(TKitRegistryStore::StaticClass());
}

}  // namespace components
