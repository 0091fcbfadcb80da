#pragma once
// The program's command line. The program block hands its arguments over first thing; the program then
// reads them as ANSI text, as every other name it takes from the system. The arguments are kept as the
// system gave them (UTF-8) and converted when read, so one that the code page cannot hold is refused
// where it is used, naming it, rather than silently altered.

#include <string>

namespace rtl {

// Keeps argv[0 .. argc - 1]; a later call replaces what an earlier one kept. Not reset by initialize():
// the command line comes before the libraries start and stays the same for the whole run.
void SetCommandLine(int argc, const char* const* argv);

// The number of arguments after the program's name.
int ParamCount();

// Argument index in ANSI: 0 is the program as it was started, 1 .. ParamCount() the arguments; any
// other index gives "". An argument that is not valid UTF-8 or holds a character the ANSI code page
// cannot hold raises EEncodingError naming it.
std::string ParamStr(int index);

// The argument's bytes as the system gave them (possibly not valid UTF-8); "" outside 0 .. ParamCount().
std::string ParamStrUtf8(int index);

}  // namespace rtl
