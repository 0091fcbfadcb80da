// rivuve: the program. From the command line to the exit status everything is the program block's.

#include "app/HugePageStart.h"
#include "app/Program.h"

namespace {

// The start on huge pages runs before the program's static objects are made: when it starts the program
// again, everything done before is lost, and making them (with the faults of their fresh pages) was a
// tenth of the start. Only the C library has started by then.
void StartOnHugePagesFirst(int, char** argv, char** environment)
{
    app::StartOnHugePages(argv, environment);
}

[[gnu::section(".preinit_array"), gnu::used]] void (*const startOnHugePagesFirst)(int, char**,
                                                                                  char**) = StartOnHugePagesFirst;

}  // namespace

int main(int argc, char** argv)
{
    return app::RunProgram(argc, argv);
}
