/*
 * Starts the members one by one in the constructor body, because the display variable must be set
 * before the libraries start.
 */
#include "tools/common/HeadlessProgram.h"

#include "tools/common/Estimator.h"

#include <cstdlib>

namespace tools {

HeadlessProgram::HeadlessProgram()
{
    ::setenv("RIVUVE_DISPLAY", "headless", 1);
    libraries_.emplace(ProgramLibraries::Reach::Windows);
    dialogs_.emplace(console_);
    StartEstimator();
    registry_.emplace();
    windows_.emplace();
    host_.emplace(*windows_);
    seams_.emplace(*host_);
}

HeadlessProgram::~HeadlessProgram() = default;

}  // namespace tools
