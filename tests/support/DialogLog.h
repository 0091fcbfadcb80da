#pragma once
// What a window under test asked of the user: the texts of its message boxes and the number of its beeps.

#include "platform/services/DialogService.h"
#include "platform/services/Sound.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> MessageTexts(const win::ScriptedDialogs& dialogs)
{
    std::vector<std::string> texts;
    for (const win::MessageDialogRequest& request : dialogs.AskedMessageDialogs())
        texts.push_back(request.text);
    return texts;
}

inline int BeepCount()
{
    int beeps = 0;
    for (const win::SoundRequest& request : win::SoundLog())
        beeps += request.kind == win::SoundRequest::Beep;
    return beeps;
}

}  // namespace testsupport
