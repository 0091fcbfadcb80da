// rivuve: the program. From the command line to the exit status everything is the program block's.

#include "app/HugePageStart.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    app::StartOnHugePages(argv);
    return app::RunProgram(argc, argv);
}
