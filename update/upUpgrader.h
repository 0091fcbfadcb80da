#pragma once
// The program's side of the restart helper: the helper written out of the program's resources, the
// queue of files it puts in place, and its start.

#include <string>

namespace update {

class TupStringList;

// The helper's place in the update temporary folder.
std::string UpgraderHelperPath();
// The queue file beside it, and the note the helper leaves there when it could not install (the helper's
// own Upgrader.h names both files too).
std::string UpgraderQueuePath();
std::string UpgraderFailureNotePath();

// Shows the helper's note of a failed installation once, whatever UpgraderMessagesOn says, and deletes it.
void ReportFailedInstallation();

// Writes the helper (resource "UPDHELPER" of type "UPDHELPER") and the queue file (the queue's local
// targets), then starts the helper with the program's path and "+" + restartText, our process id in its
// environment. False with the system's reason when any of it fails; nothing is started then.
bool RunUpgrader(const std::string& restartText, const TupStringList& queue, std::string& reason);

}  // namespace update
