/*
 * Keeps the program's windows alive for a tool and carries project state between them and the
 * analysis globals. Construction fills the members one by one, and Free takes them down in reverse
 * order, both on destruction and when construction fails midway. NewProject and OpenProject each
 * leave the globals describing an open project; after a refused file OpenProject returns before it
 * sets them.
 */
#include "tools/common/ProgramWindows.h"

#include "analysis/Globals.h"
#include "analysis/Texts.h"
#include "platform/gui/core/Application.h"
#include "shell/windows/JoinedWindows.h"
#include "tools/common/ProjectOpening.h"
#include "translation/Lingua.h"

#include <memory>

namespace tools {

ProgramWindows::ProgramWindows()
{
    gui::TApplication* application = gui::Application();
    try {
        setup_ = new shell::TMULTIP(application);
        analysis_ = new analysis::TFANFORM(application);
        overview_ = new analysis::TCALCREP(application);
        graphStyle_ = new analysis::TGRSEL(application);
        analysis::GRSEL = graphStyle_;
        mail_ = new shell::TEMAILREPORT(application);
        translation_ = new translation::TTranslationForm(application);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the windows made so far go
        // here; the members not reached are still null.
        Free();
        throw;
    }
}

ProgramWindows::~ProgramWindows()
{
    Free();
}

void ProgramWindows::Free()
{
    delete translation_;
    delete mail_;
    // The global is cleared before the chooser it points to is deleted.
    analysis::GRSEL = nullptr;
    delete graphStyle_;
    delete overview_;
    delete analysis_;
    delete setup_;
}

void ProgramWindows::LoadOptions()
{
    setup_->Load_OPT();
}

void ProgramWindows::NewProject(int application)
{
    analysis::SetProjectApplication(application);
    analysis::ProjectOpen = true;
    analysis::ProjectFileName.clear();
    analysis_->set_default_values();
}

bool ProgramWindows::OpenProject(const std::string& fileName, int& reported)
{
    shell::JoinedWindows windows(*analysis_, *setup_);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*translation_->trLingua1());
    if (!tools::OpenProject(fileName, windows, texts, reported, [this] { setup_->Load_OPT(); }))
        return false;
    analysis::ProjectFileName = fileName;
    analysis::ProjectModified = false;
    analysis::ProjectOpen = true;
    analysis::SetProjectApplication(analysis::FileAppType);
    return true;
}

}  // namespace tools
