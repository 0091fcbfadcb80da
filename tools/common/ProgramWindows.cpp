#include "tools/common/ProgramWindows.h"

#include "analysis/Globals.h"
#include "analysis/Texts.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Application.h"
#include "shell/ProjectWindows.h"
#include "tools/common/ProjectOpening.h"
#include "translation/Lingua.h"

#include <memory>

namespace tools {
namespace {

const char* const kCustomerEditNames[shell::CustomerEditCount] = {
    "PREPFOR", "Titlefor", "Companyfor", "AddressFor", "ZipFor",
    "CountryFor", "Telfor", "Faxfor", "EmailFor", "PROJECTNAME",
};

}  // namespace

JoinedWindows::JoinedWindows(analysis::TFANFORM& analysis, shell::TMULTIP& setup) : analysis_(analysis), setup_(setup)
{
}

std::string JoinedWindows::CustomerText(shell::CustomerEdit edit) const
{
    return Edit(edit).Text();
}

void JoinedWindows::SetCustomerText(shell::CustomerEdit edit, const std::string& text)
{
    Edit(edit).SetText(text);
}

std::string JoinedWindows::CustomTitleText(int number) const
{
    return setup_.CustomTitleText(number);
}

void JoinedWindows::CheckCurrencyButton(shell::CurrencyButton button)
{
    setup_.CheckCurrencyButton(button);
}

void JoinedWindows::SetCustomCurrencyText(const std::string& text)
{
    setup_.SetCustomCurrencyText(text);
}

void JoinedWindows::CheckPowerButton(shell::PowerButton button)
{
    setup_.CheckPowerButton(button);
}

gui::TEdit& JoinedWindows::Edit(shell::CustomerEdit edit) const
{
    return *static_cast<gui::TEdit*>(analysis_.FindComponent(kCustomerEditNames[int(edit) - 1]));
}

ProgramWindows::ProgramWindows()
{
    gui::TApplication* application = gui::Application();
    try {
        setup_ = new shell::TMULTIP(application);
        analysis_ = new analysis::TFANFORM(application);
        overview_ = new analysis::TCALCREP(application);
        graphStyle_ = new analysis::TGRSEL(application);
        analysis::GRSEL = graphStyle_;
        translation_ = new translation::TTranslationForm(application);
    } catch (...) {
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
    analysis::AppType = application;
    analysis::AppTypeText = application == 1 ? "FAN" : "PUMP";
    analysis::ProjectOpen = true;
    analysis::ProjectFileName.clear();
    analysis_->set_default_values();
}

bool ProgramWindows::OpenProject(const std::string& fileName, int& reported)
{
    JoinedWindows windows(*analysis_, *setup_);
    const analysis::LinguaTexts<translation::TtrCustomLang> texts(*translation_->trLingua1());
    if (!tools::OpenProject(fileName, windows, texts, reported, [this] { setup_->Load_OPT(); }))
        return false;
    analysis::ProjectFileName = fileName;
    analysis::ProjectModified = false;
    analysis::ProjectOpen = true;
    if (analysis::FileAppType == 1 || analysis::FileAppType == 2) {
        analysis::AppType = analysis::FileAppType;
        analysis::AppTypeText = analysis::AppType == 1 ? "FAN" : "PUMP";
    }
    return true;
}

}  // namespace tools
