#pragma once
// What the hint unit keeps from its start to its end, which its controllers, its tracker of the hinted
// control and its show-hint handler share; nothing outside the unit's files uses it.

#include "editors/hint/clHint.h"

#include "platform/classes/TypeInfo.h"
#include "platform/gui/core/Application.h"

#include <memory>
#include <vector>

namespace editors::detail {

struct HintUnit {
    std::vector<TclCustomHintStyleController*> controllers;
    std::unique_ptr<TclHintedControlController> tracker;
    // The application's handler from before the controllers hooked the event.
    gui::TShowHintEvent savedShowHint;
    // The hint window class from before the first of the living controllers installed its own.
    const classes::TClassInfo* originalHintWindowClass = nullptr;
    bool hooked = false;
};


// Null while the library is not running.
HintUnit* TheHintUnit();
// Switching the application's hints off and on again makes it drop its hint window and make one of the
// class in force.
void ReplaceHintWindowClass(const classes::TClassInfo* cls);
// The handler the controllers hook into the application's show-hint event: clHintShowHintHandler.
gui::TShowHintEvent ShowHintHandler();

}  // namespace editors::detail
