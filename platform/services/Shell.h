#pragma once
// The shell's open verb. The program asks the shell to open web addresses (links, mail addresses),
// documents and folders, and the calculator; the desktop's opener shows them. Nothing else is started:
// a program file, a launcher entry or a link of any other scheme is refused, because these targets can
// come from files the user was sent.

#include "platform/wintypes/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// ShellExecute's answers: above 32 success, else the reason.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_NOASSOC = 31;

// verb null, empty or "open"; file a URL (http, https, ftp, mailto), "calc.exe", or an existing file or
// folder (either separator, relative to dir when dir is given). parameters and show are taken and not
// used: nothing that would use them is started. Answers 42 when the target opened, SE_ERR_FNF for a
// missing file or no calculator, SE_ERR_NOASSOC for anything refused or failed. A calculator that is
// not installed, or not startable, is also said in a message box (the dialog service) naming the
// programs looked for.
HINSTANCE ShellExecute(HWND window, const char* verb, const char* file, const char* parameters, const char* dir,
                       int show);

// What the shell's folder parsing gives for a folder: the folder itself (its device and inode, so that a
// link to it names the same folder) and its canonical path. Held by value, it is released with its holder.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The canonical path as an ANSI name.
    std::string path;

    friend bool operator==(const FolderIdentity& a, const FolderIdentity& b)
    {
        return a.device == b.device && a.inode == b.inode;
    }
};

// The identity of an existing folder (either separator; relative to the current folder); none for a
// missing path, a file, an empty text or a name the ANSI code page cannot carry back.
std::optional<FolderIdentity> ParseFolderPath(std::string_view path);

}  // namespace win
