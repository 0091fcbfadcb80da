/*
 * Makes the splash window and turns the command line into the start-up project's name, left in two
 * globals for later code.
 */
#include "shell/windows/Loadscr.h"

#include "analysis/Globals.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <cstdio>
#include <string>

namespace shell {

TLOADING::TLOADING(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TLOADING::StaticClass()
{
    static const classes::TClassInfo info("TLOADING", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TLOADING>(c).Method<&TLOADING::FormCreate>("FormCreate");
    });
    return info;
}

void TLOADING::BindComponents()
{
    Image1 = gui::Stored<gui::TImage>(*this, "Image1");
}

void TLOADING::FormCreate(classes::TObject*)
{
    // Both globals are reset first, so the early return below leaves no file and no half-joined
    // name.
    analysis::CmdLineFileExists = false;
    analysis::CmdLineFileName.clear();
    std::string name;
    for (int i = 1; i <= rtl::ParamCount(); ++i) {
        try {
            // The arguments C:\My, Fan and Job.prj give "C:\My Fan Job.prj"; only arguments after
            // the first get a blank before them.
            name += (i > 1 ? " " : "") + rtl::ParamStr(i);
        } catch (const rtl::EEncodingError&) {
            // A name the program cannot hold cannot be opened by it either; the user learns which one.
            const std::string shown = rtl::WideToUtf8(rtl::Utf8ToWide(rtl::ParamStrUtf8(i)));
            // One argument that cannot be converted gives up the whole name, since the rest alone
            // would name another file.
            std::fprintf(stderr, "The argument \"%s\" cannot be used as a project file name.\n", shown.c_str());
            return;
        }
    }
    analysis::CmdLineFileName = name;
    try {
        // With no arguments the disk is not asked. A name without a file stays in CmdLineFileName
        // while the flag is false.
        analysis::CmdLineFileExists = !name.empty() && rtl::FileExists(name);
    } catch (const rtl::Exception&) {
        // A name the system refuses (too long, an invalid character) names no file.
        analysis::CmdLineFileExists = false;
    }
}

}  // namespace shell
