#pragma once
// The program's windows, made once at start-up by the program block in its order and freed by the
// application at the end. The main window reaches the others through these; each is null until it
// is made (and again after the program's windows are gone). The setup window's graph-style chooser,
// save prompt and proxy window have references of their own (GRSEL, SaveDialogMsg, ProxyForm).

namespace analysis {
class TCALCREP;
class TFANFORM;
}  // namespace analysis

namespace translation {
class TTranslationForm;
}

namespace shell {

class TAPPSEL2;
class TAboutBox;
class TCLG;
class TEMAILREPORT;
class TFM;
class TFM2;
class TForm1;
class TGuideIt;
class TLOADING;
class TMULTIP;
class TWelc;

struct ProgramForms {
    TLOADING* LOADING = nullptr;  // the splash, until the main window frees it
    TForm1* Form1 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TMULTIP* MULTIP = nullptr;
    analysis::TFANFORM* FANFORM = nullptr;
    analysis::TCALCREP* CALCREP = nullptr;
    TWelc* Welc = nullptr;
    TCLG* CLG = nullptr;
    TAPPSEL2* APPSEL2 = nullptr;
    TFM* FM = nullptr;
    TGuideIt* GuideIt = nullptr;
    TEMAILREPORT* EMAILREPORT = nullptr;
    TFM2* FM2 = nullptr;
    translation::TTranslationForm* TranslationForm = nullptr;
};

// The program's windows; emptied by the library's start and end.
ProgramForms& Forms();

}  // namespace shell
