/*
 * Joins the helper's arguments into one line and splits it again at the first blank followed by
 * "+", so that a program path with blanks may arrive in several pieces.
 */
#include "update/helper/Upgrader.h"

namespace update_helper {

std::optional<Command> ParseCommand(const std::vector<std::string>& arguments, std::string& error)
{
    std::string line;
    for (const std::string& argument : arguments)
        line += (line.empty() ? "" : " ") + argument;
    // A "+" inside a folder name has no blank before it.
    const std::size_t plus = line.find(" +");
    if (plus == std::string::npos) {
        error = "The command line names no restart text after \" +\".";
        return std::nullopt;
    }
    Command command;
    command.programPath = line.substr(0, plus);
    const std::string rest = line.substr(plus + 2);
    if (command.programPath.empty() || rest.empty()) {
        error = "The command line names no program or no restart method.";
        return std::nullopt;
    }
    // "/opt/app +-quiet1" gives the path "/opt/app", the text "-quiet" and the method '1'; "+0"
    // gives an empty text.
    command.restartText = rest.substr(0, rest.size() - 1);
    command.method = rest.back();
    return command;
}

}  // namespace update_helper
