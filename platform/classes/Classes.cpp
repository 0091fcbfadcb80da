/*
 * Registers six built-in classes at start-up; shut-down empties the whole class table, including
 * what other libraries registered, then clears the fixups and sets an empty GUID random source.
 */
#include "platform/classes/Classes.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Fixups.h"
#include "platform/classes/Guids.h"
#include "platform/classes/Reflection.h"

namespace classes {

void initialize()
{
    RegisterClasses({&TObject::StaticClass(), &TPersistent::StaticClass(), &TComponent::StaticClass(),
                     &TCollection::StaticClass(), &TCollectionItem::StaticClass(), &StringsClass()});
}

void finalize()
{
    UnRegisterAllClasses();
    ClearFixups();
    SetGUIDRandomSource({});
}

}  // namespace classes
