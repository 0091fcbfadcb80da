// The binding of the parameters to their controls: one table of (window class, control name) by Id.

#include "analysis/windows/Fan.h"

#include "analysis/windows/Notice.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramEnd.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace analysis {

namespace {

// The two windows that carry parameters.
enum class BoundWindow { Analysis, Setup };
constexpr const char* kWindowClass[] = {"TFANFORM", "TMULTIP"};

struct BoundControl {
    BoundWindow window;
    std::string control;
};

constexpr int kLastId = 73;

// The ten flow points of a curve's edits: prefix100, prefix90 .. prefix10.
std::string CurveEdit(const char* prefix, int flowPoint)
{
    return prefix + std::to_string(10 * (11 - flowPoint));
}

std::optional<BoundControl> MakeControlOfId(int id)
{
    if (id >= 1 && id <= 19)
        return BoundControl{BoundWindow::Analysis, "A" + std::to_string(100 + id)};
    if (id == 73)
        return BoundControl{BoundWindow::Analysis, "A173"};
    if (id == 20)
        return BoundControl{BoundWindow::Setup, "VFDE100"};
    static const char* const curves[] = {"DE", "IVE", "VAE", "C1E", "C2E"};
    if (id >= 21 && id <= 70)
        return BoundControl{BoundWindow::Setup, CurveEdit(curves[(id - 21) / 10], (id - 21) % 10 + 1)};
    if (id == 71 || id == 72)
        return BoundControl{BoundWindow::Setup, id == 71 ? "CST01" : "CST02"};
    return std::nullopt;
}

// The control of an Id, or null for an Id that has none. The names are made once: the analysis window
// binds every parameter each time it is activated.
const BoundControl* ControlOfId(int id)
{
    static const std::array<std::optional<BoundControl>, kLastId + 1> controls = [] {
        std::array<std::optional<BoundControl>, kLastId + 1> made;
        for (int i = 1; i <= kLastId; ++i)
            made[std::size_t(i)] = MakeControlOfId(i);
        return made;
    }();
    if (id < 1 || id > kLastId)
        return nullptr;
    const std::optional<BoundControl>& control = controls[std::size_t(id)];
    return control ? &*control : nullptr;
}

[[noreturn]] void TagNotFound()
{
    const TFANFORM* window = FANFORM();
    ShowNotice(window ? window->Text("IDS_239") : "TAG NUMBER A1 NOT FOUND!", gui::mtError);
    rtl::EndProgram(1);
}

// The control of id in window (null while that window is not made) gets the tag. An Id without a control,
// or a made window without it, ends the program.
void Bind(std::uint16_t id, const std::array<gui::TCustomForm*, 2>& windows, std::int32_t tag)
{
    const BoundControl* bound = ControlOfId(id);
    if (!bound)
        TagNotFound();
    gui::TCustomForm* window = windows[std::size_t(bound->window)];
    if (!window)
        return;
    classes::TComponent* control = window->FindComponent(bound->control);
    if (!control)
        TagNotFound();
    control->SetTag(tag);
}

// The windows by BoundWindow, null where none is made.
std::array<gui::TCustomForm*, 2> MadeWindows()
{
    return {gui::MadeWindow(kWindowClass[0]), gui::MadeWindow(kWindowClass[1])};
}

}  // namespace

TParamRecord& BoundParamOf(const classes::TComponent& control, std::string_view zeroTagText)
{
    const std::int32_t tag = control.Tag();
    if (tag == 0) {
        gui::MessageDlg(std::string(zeroTagText), gui::mtWarning, 1u << gui::mbYes, 0);
        rtl::EndProgram(1);
    }
    TParamRecord* param = tag >= 1 && tag <= DefinedParamCount ? ParamTable[tag] : nullptr;
    if (!param)
        throw rtl::EInvalidOperation("The control " + control.Name() + " is bound to parameter " +
                                     std::to_string(tag) + ", which is not defined");
    return *param;
}

void AssignParamTag(char group, char groupDigit, std::uint16_t id, std::uint8_t, std::int32_t tag)
{
    if (group != 'A' || groupDigit != '1')
        return;
    Bind(id, MadeWindows(), tag);
}

void AssignAllParamTags()
{
    // The windows are found once for the whole table.
    const std::array<gui::TCustomForm*, 2> windows = MadeWindows();
    for (int i = 1; i <= DefinedParamCount; ++i) {
        const TParamRecord& param = *ParamTable[i];
        if (param.Group == 'A' && param.GroupDigit == '1')
            Bind(param.Id, windows, i);
    }
}

}  // namespace analysis
