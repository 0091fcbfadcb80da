#pragma once
// What the manager asks of the object whose hint it shows: an item control or a caption button.

#include "platform/classes/Interfaces.h"
#include "platform/wintypes/GdiTypes.h"

#include <string>

namespace bars {

class TuxBarCustomHintViewInfo;

// What item controls and caption buttons tell of their hint.
class IuxBarHintSource : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x587A00C4, 0xA7E0, 0x4032, {0x98, 0xE5, 0x4D, 0xB8, 0xF3, 0x91, 0x8A, 0xDF}};
    virtual std::string GetHintText() = 0;
    virtual std::string GetShortCutText() = 0;
    virtual bool IsHintEnabled() = 0;
    // The hint's own look (a screen tip), or null for the plain hint.
    virtual TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hintText, const std::string& shortCutText) = 0;
    // Where a hint of the given height goes for the cursor there; false leaves it at the cursor.
    virtual bool CalcHintPosition(win::POINT cursor, int height, win::POINT& position) = 0;

protected:
    ~IuxBarHintSource() = default;
};

}  // namespace bars
