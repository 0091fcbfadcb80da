#pragma once
// The standard papers device modes number (DMPAPER_*): a printer that reports a paper of one of their
// sizes gives it that number, and a list of papers made without a printer names them as these do.

#include "platform/wintypes/DevMode.h"

#include <vector>

namespace win {

struct StandardPaper {
    SHORT code;
    const char* name;
    int width;  // tenths of a millimetre
    int length;
};
// The standard papers, by code (1 to 68 without 48 and 49).
const std::vector<StandardPaper>& StandardPapers();

}  // namespace win
