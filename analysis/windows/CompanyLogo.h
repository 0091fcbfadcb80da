#pragma once
// The company logo the energy report prints, made once from the chosen file and kept: when the logo is
// chosen, when the program starts with one in use, or by the first report after its name changed. A
// logo larger than the report prints it is scaled down on the way in (its proportions kept), so neither
// the chooser nor a report holds the file's own pixels, and no report decodes the file again.

#include <memory>
#include <string>

namespace gui {
class TPicture;
}

namespace analysis {

// The most pixels a kept logo has across and down: the logo's size of 250 by 100 pixels at four times
// a screen's resolution, which is a printer's.
inline constexpr int kLogoWidth = 1000;
inline constexpr int kLogoHeight = 400;

// Whether name is a regular file a logo may be read from; a name the system refuses names none.
bool NamesLogoFile(const std::string& name);

// The words that refuse fileName for its size, saying it is too large and naming the limit ("is too
// large: ..."); empty for a file a logo may be read from, and for a name that names no file.
std::string LogoFileSizeFault(const std::string& fileName);

// The picture of fileName as the report prints it: read once, and a PNG, JPEG, GIF or bitmap larger
// than kLogoWidth by kLogoHeight averaged down to fit them (over white, which the report's paper is);
// icons and metafiles stay as they are. Raises rtl::Exception when fileName is no regular file, is too
// large to hold a picture, or holds none the program reads.
std::unique_ptr<gui::TPicture> MakeCompanyLogo(const std::string& fileName);

// Forgets the kept logo: the analysis windows' end, before the picture classes end.
void ForgetCompanyLogo();
// Keeps logo as the logo of fileName; null keeps that the file gave none.
void KeepCompanyLogo(const std::string& fileName, std::unique_ptr<gui::TPicture> logo);
// The kept logo of fileName, made and kept first unless the one kept is fileName's; null when the file
// gave none, or is gone now.
const gui::TPicture* CompanyLogo(const std::string& fileName);

}  // namespace analysis
