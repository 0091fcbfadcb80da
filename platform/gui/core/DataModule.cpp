/*
 * Builds a data module from the resource named after its class and keeps it listed with the screen
 * from construction to destruction. CreateFromStoredData reads the components, resolves
 * references, binds the components and then runs OnCreate. DefineProperties keeps the designer's
 * position and size in the stored data, though they are not published properties.
 */
#include "platform/gui/core/DataModule.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Fixups.h"
#include "platform/classes/Resources.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/core/StoredWindowReader.h"

namespace gui {

TDataModule::TDataModule(classes::TComponent* owner) : TComponent(owner)
{
    if (Screen()) {
        Screen()->AddDataModule(this);
    }
}

TDataModule::~TDataModule()
{
    // The handler runs while the module is still listed and its members are intact. An exception
    // must not leave a destructor, so it goes to the application, or is dropped when there is
    // none.
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            if (Application()) {
                Application()->HandleException(this);
            }
        }
    }
    if (Screen()) {
        Screen()->RemoveDataModule(this);
    }
}

const classes::TClassInfo& TDataModule::StaticClass()
{
    static const classes::TClassInfo info("TDataModule", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TDataModule>(c)
            .Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder)
            .Property("OnCreate", classes::NotifyEventType(), &TDataModule::OnCreate)
            .Property("OnDestroy", classes::NotifyEventType(), &TDataModule::OnDestroy);
    });
    return info;
}

void TDataModule::CreateFromStoredData()
{
    classes::TResourceStream stream(ClassName(), classes::RT_RCDATA);
    TStoredWindowReader reader(stream);
    reader.ReadRootComponent(this);
    // References are resolved before BindComponents, and both come before OnCreate, so the handler
    // finds the module fully read. Damaged properties are reported last.
    classes::GlobalFixupReferences();
    BindComponents();
    if (OnCreate) {
        RunHandlingExceptions(this, [this] { OnCreate(this); });
    }
    ShowDamagedProperties(this, reader.Damaged());
}

void TDataModule::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    // Passes on the components that have no parent and are owned by root; the others are skipped
    // here.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (!Components(i)->HasParent() && Components(i)->Owner() == root) {
            proc(Components(i));
        }
    }
}

void TDataModule::DefineProperties(classes::TFiler& filer)
{
    TComponent::DefineProperties(filer);
    auto integer = [&](const char* name, int& value) {
        filer.DefineProperty(
            name, [&value](classes::TReader& reader) { value = int(reader.ReadInteger()); },
            [&value](classes::TWriter& writer) { writer.WriteInteger(value); }, true);
    };
    // Older stored data names the offset Left and Top: read, written under the newer names.
    auto readOnly = [&](const char* name, int& value) {
        filer.DefineProperty(
            name, [&value](classes::TReader& reader) { value = int(reader.ReadInteger()); }, nullptr, false);
    };
    // Left and HorizontalOffset fill the same field, as do Top and VerticalOffset. With no writer
    // and false for having data, the old names are accepted on reading but not written back.
    readOnly("Left", designOffset_.x);
    readOnly("Top", designOffset_.y);
    integer("Height", designSize_.cy);
    integer("HorizontalOffset", designOffset_.x);
    integer("VerticalOffset", designOffset_.y);
    integer("Width", designSize_.cx);
}

}  // namespace gui
