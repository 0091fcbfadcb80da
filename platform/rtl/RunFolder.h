#pragma once
// A folder of one run of the program inside the private temporary folder, for the files a command writes
// there for others to read (a mail's attachment, a report's graph pictures): what is in it may hold a
// customer's data, so it goes with the run. The run holds a lock on its folder for as long as it lasts;
// the system drops the lock when the run ends however it ends, so a folder whose lock can be taken was
// left by a run that crashed, and making a run folder removes those.

#include <string>

namespace rtl {

class RunFolder {
public:
    // Removes the folders runs left behind and makes this run's; EOSError when the private temporary
    // folder cannot be used or the folder cannot be made.
    RunFolder();
    // Removes the folder with everything in it.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder's name, with a trailing separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string osPath_;
    int lock_ = -1;
};

}  // namespace rtl
