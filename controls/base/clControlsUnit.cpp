/*
 * Starts and ends what the controls share in the process: the settings controller and the screen's
 * custom cursors. A constant table pairs cursor ids with resource names, and start-up loads each
 * into the screen's list.
 */
#include "controls/base/clControls.h"

#include "controls/detail/clControlsUnit.h"

#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"

namespace controls {

namespace {

struct CursorResource {
    gui::TCursor id;
    const char* name;
};

constexpr CursorResource kCursors[] = {
    {crclDragCopy, "CL_DRAGCOPYCURSOR"},       {crclFullScroll, "CL_FULLSCROLLCURSOR"},
    {crclHorScroll, "CL_HORSCROLLCURSOR"},     {crclVerScroll, "CL_VERSCROLLCURSOR"},
    {crclUpScroll, "CL_UPSCROLLCURSOR"},       {crclRightScroll, "CL_RIGHTSCROLLCURSOR"},
    {crclDownScroll, "CL_DOWNSCROLLCURSOR"},   {crclLeftScroll, "CL_LEFTSCROLLCURSOR"},
    {crclRemove, "CL_REMOVECURSOR"},           {crclVertSize, "CL_VERTSIZECURSOR"},
    {crclHorzSize, "CL_HORZSIZECURSOR"},       {crclMultiDrag, "CL_MULTIDRAGCURSOR"},
    {crclNoDrop, "CL_NODROPCURSOR"},           {crclDrag, "CL_DRAGCURSOR"},
    {crclColorPicker, "CL_COLORPICKERCURSOR"},
};

}  // namespace

namespace detail {

void InitializeControls()
{
    StartSettingsController();
    if (gui::TScreen* screen = gui::Screen()) {
        for (const CursorResource& cursor : kCursors) {
            // A null module name yields the running executable's handle, so the named cursors must
            // be linked into the executable, not a DLL.
            screen->SetCursors(cursor.id, win::LoadCursor(win::GetModuleHandle(nullptr), cursor.name));
        }
        // This cursor belongs to the system, hence the null module and no row in the table.
        screen->SetCursors(crclHand, win::LoadCursor(nullptr, win::IDC_HAND));
    }
}

void FinalizeControls()
{
    EndSettingsController();
}

}  // namespace detail

}  // namespace controls
