#pragma once
// The project file: a Windows-1252 text file with CR LF line ends holding the application type, the
// power unit, the currency choice, the parameters and the customer texts of one estimate.
//
// Messages are looked up in the hidden translation window's string table (texts) and shown through the
// dialog service; neither function raises an error to its caller. The options the live pass writes go
// to the registry (PROGRAM\PS, CS and CC under SOFTWARE\PELLAWINSBRY\ZEL\SETUP).

#include "analysis/ParamTable.h"
#include "analysis/Texts.h"
#include "shell/ProjectLines.h"
#include "shell/ProjectWindows.h"

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

// A file larger than this is refused unread ("File too large"); a project file holds a few kilobytes.
inline constexpr std::int64_t MaxProjectFileSize = 1024 * 1024;

// Writes the project from entries 1..DefinedParamCount of table, the globals and the windows' texts,
// dated today (rtl::Date). A value is written with the decimals of its scale, or with as many more as it
// needs to read back as itself. The old file stays whole until the new one is complete on disk.
// True, after "IDS_61" in an information box, when the file was written; false after the system's
// text for the error.
bool SaveProjectFile(const analysis::TParamTable& table, const std::string& fileName, const ProjectWindows& windows,
                     const analysis::TextSource& texts);

// A copy of the project kept when the program must end with changes unsaved: written as SaveProjectFile
// writes it, without a word, beside fileName (the project's file, or the one a project never saved would
// take) as "<name> (recovered).KVX", or "(recovered 2)" and on: the first name nothing on the disk has,
// so that the user's own file, and an earlier copy, stay as they are. The copy's name; raises
// rtl::Exception with the reason when it cannot be written.
std::string SaveRecoveryCopy(const analysis::TParamTable& table, const std::string& fileName,
                             const ProjectWindows& windows);

enum class LoadMode {
    // Checks the lines and the required sections; stores nothing anywhere.
    Check = 0,
    // Reads the parameters into table, keeps the settings and customer texts in the globals, fills the
    // windows and writes the options to the registry.
    Live = 1,
};

// True when the file was read to its end, had [APPLICATION], [POWER] and [CURRENCY MODE] with a valid
// value and [DATA RIVUVE SAVER], and the user cancelled none of the messages. A value that is not wholly
// a number is a line error, and so is a customer text or currency holding a NUL byte (not taken). Parameters no line of the file names, and lines of the group whose number
// is not written with three digits, are reported together in one more box with OK and Cancel after the
// lines. Values stored before a cancel or a missing section stay in the live table; after a successful
// live pass every parameter the file gave no value has its built-in one.
bool LoadProjectFile(const std::string& fileName, analysis::TParamTable& table, LoadMode mode,
                     ProjectWindows& windows, const analysis::TextSource& texts);

// The Open command: the check pass over ShadowParamTable and, when it passes, the live pass over
// ParamTable, which does not show again the line errors the user has answered in the check pass. True
// when the project was opened; reported, when given, receives the number of lines the passes reported
// (line errors, parameters out of range, beyond the table or matching none, and the report of missing
// parameters). beforeLive, when given, is asked between the passes and the live pass runs only when it
// answers true: the main window closes the project open until then, which the user may keep. The name is
// taken by value, as beforeLive may ask the user and change where the caller's name came from.
bool OpenProjectFile(std::string fileName, ProjectWindows& windows, const analysis::TextSource& texts,
                     int* reported = nullptr, const std::function<bool()>& beforeLive = {});

}  // namespace shell
