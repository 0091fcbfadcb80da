/*
 * Brings the update library's parts up and down in a fixed order around the program's use of them.
 */
#include "update/Update.h"

#include "update/detail/RelayWindow.h"
#include "update/upHTTP.h"
#include "update/upForms.h"
#include "update/upThread.h"
#include "update/upUpdater.h"
#include "update/upUtils.h"

#include "platform/classes/ClassRegistry.h"

#include "platform/rtl/FileUtils.h"

#include "update/detail/CurlLibrary.h"

namespace update {

// Must run before stored data naming the registered classes is read. It does not touch libcurl.
void initialize()
{
    classes::RegisterClasses({&TupCustomThread::StaticClass(), &TupCustomHTTP::StaticClass(), &TupUpdater::StaticClass()});
    detail::ResetUpgraderMessages();
    detail::InitializeUpdaterForms();
    SetUpgraderProgramPath(rtl::ProgramFileName());
    detail::InitializeRelayWindow();
}

void finalize()
{
    detail::FinalizeUpdaterForms();
    // Does nothing when libcurl was never started.
    detail::EndCurl();
    detail::FinalizeRelayWindow();
    SetUpgraderProgramPath("");
}

}  // namespace update
