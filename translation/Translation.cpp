/*
 * Sets up and takes down the library's process-wide state. initialize() registers each component
 * class only if its name is still free and notes that in a flag; finalize() reads the flags to
 * unregister just those classes, then clears them. The two calls must alternate: a second
 * initialize() in a row would find the library's own classes, reset the flags and leave finalize()
 * nothing to unregister.
 */
#include "translation/Translation.h"

#include "platform/classes/ClassRegistry.h"
#include "translation/BrowseForFolder.h"
#include "translation/Dispatcher.h"
#include "translation/FormStorage.h"
#include "translation/Lang.h"
#include "translation/Lingua.h"
#include "translation/ResStringRedirect.h"
#include "translation/ScreenCursor.h"
#include "translation/ScreenCursorBinding.h"
#include "translation/TestMode.h"
#include "translation/TranslationSource.h"

namespace translation {

namespace {

// True while the class registered under that name is this library's own registration.
bool registeredLingua = false;
bool registeredDispatcher = false;
bool registeredFormStorage = false;
bool registeredBrowseForFolder = false;

}  // namespace

void initialize()
{
    InstallTranslationSourceCompiler();
    TakeMessageCaptionTexts();
    BindGuiScreenCursor();
    // Another library may have registered a translation component under the same name first.
    registeredLingua = !classes::GetClass("TtrLingua");
    if (registeredLingua)
        classes::RegisterClass(TtrLingua::StaticClass());
    registeredDispatcher = !classes::GetClass("TtrLinguaDispatcher");
    if (registeredDispatcher)
        classes::RegisterClass(TtrLinguaDispatcher::StaticClass());
    registeredFormStorage = !classes::GetClass("TtrFormStorage");
    if (registeredFormStorage)
        classes::RegisterClass(TtrFormStorage::StaticClass());
    registeredBrowseForFolder = !classes::GetClass("TtrBrowseForFolder");
    if (registeredBrowseForFolder)
        classes::RegisterClass(TtrBrowseForFolder::StaticClass());
}

void finalize()
{
    RestoreResourceStringLoader();
    if (registeredLingua)
        classes::UnRegisterClass(TtrLingua::StaticClass());
    // Cleared so that a repeated finalize() does not unregister the class again.
    registeredLingua = false;
    if (registeredDispatcher)
        classes::UnRegisterClass(TtrLinguaDispatcher::StaticClass());
    registeredDispatcher = false;
    if (registeredFormStorage)
        classes::UnRegisterClass(TtrFormStorage::StaticClass());
    registeredFormStorage = false;
    if (registeredBrowseForFolder)
        classes::UnRegisterClass(TtrBrowseForFolder::StaticClass());
    registeredBrowseForFolder = false;
    SetScreenCursor(nullptr);
    // An empty function makes MeasureTestText() measure on the screen again.
    SetTestTextMeasure(nullptr);
    RemoveTranslationSourceCompiler();
}

}  // namespace translation
