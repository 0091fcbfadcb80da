/*
 * Sets up frames and fills them from stored data. Loading is a fixed sequence: read the components
 * into the frame, resolve references, call the class's BindComponents, then report damaged
 * properties. GetChildren lists the frame's children for a given root.
 */
#include "platform/gui/core/Frame.h"

#include "platform/classes/Fixups.h"
#include "platform/classes/Resources.h"
#include "platform/gui/core/StoredWindowReader.h"

namespace gui {

TCustomFrame::TCustomFrame(classes::TComponent* owner) : TScrollingWinControl(owner)
{
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 320, 240);
}

const classes::TClassInfo& TCustomFrame::StaticClass()
{
    static const classes::TClassInfo info("TCustomFrame", &TScrollingWinControl::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TCustomFrame>{c}; });
    return info;
}

const classes::TClassInfo& TFrame::StaticClass()
{
    static const classes::TClassInfo info("TFrame", &TCustomFrame::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TFrame>{c}; });
    return info;
}

void TCustomFrame::CreateFromStoredData()
{
    classes::TResourceStream stream(ClassName(), classes::RT_RCDATA);
    TStoredWindowReader reader(stream);
    reader.ReadRootComponent(this);
    // References are resolved before BindComponents, so an override finds them in place.
    classes::GlobalFixupReferences();
    BindComponents();
    ShowDamagedProperties(this, reader.Damaged());
}

void TCustomFrame::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    TScrollingWinControl::GetChildren(proc, root);
    // Components without a parent are added only when the frame itself is the root; asked with a
    // form as root, it gives just what the base class lists.
    if (root == this) {
        for (int i = 0; i < ComponentCount(); ++i) {
            if (!Components(i)->HasParent()) {
                proc(Components(i));
            }
        }
    }
}

}  // namespace gui
