#include "update/upForms.h"

#include <utility>

namespace update {

namespace {

TupUpdaterWindows* installedWindows = nullptr;

}  // namespace

TupUpdaterWindows* UpdaterWindows()
{
    return installedWindows;
}

TupUpdaterWindows* SetUpdaterWindows(TupUpdaterWindows* windows)
{
    return std::exchange(installedWindows, windows);
}

}  // namespace update
