#pragma once
// What the bar fuzz targets share: the libraries up to the bars started once, the item kinds made readable
// (their controls, which register them in the program, come with the item controls), and stored window data
// read into a form, written, read again and written again.

#include "bars/Bars.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "editors/Editors.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/StoredInput.h"
#include "tools/rescomp/ProgramResources.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace fuzz {

inline void StartBarLibraries()
{
    StartControlLibraries();
    // The extended items load their glyphs from the program's resources when the bars start.
    static const bool started = (resources::initialize(), editors::initialize(), bars::initialize(),
                                 bars::painters::initialize(),
                                 bars::navigation::initialize(),
                                 classes::RegisterClasses({&bars::TuxBarItem::StaticClass(),
                                                           &bars::TuxBarButton::StaticClass(),
                                                           &bars::TuxBarLabel::StaticClass(),
                                                           &bars::TuxBarSeparator::StaticClass(),
                                                           &bars::TuxBarEdit::StaticClass(),
                                                           &bars::TuxBarCombo::StaticClass(),
                                                           &bars::TuxBarSubItem::StaticClass(),
                                                           &bars::TuxBarListItem::StaticClass(),
                                                           &bars::TuxBarContainerItem::StaticClass(),
                                                           &bars::TuxBarExtraPaneListItem::StaticClass()}),
                                 std::atexit([] {
                                     bars::navigation::finalize();
                                     bars::painters::finalize();
                                     bars::finalize();
                                     editors::finalize();
                                     resources::finalize();
                                 }),
                                 true);
    (void)started;
}

// Reads stored data (text, or binary after "RVF0") into form; the text form of what it then writes, or
// nothing when the data was refused with the library's error.
inline std::optional<std::string> ReadAndWrite(gui::TForm& form, std::string bytes)
{
    try {
        rtl::TMemoryStream in;
        fuzz::WriteStoredBinary(std::move(bytes), in);
        classes::TReader(in).ReadRootComponent(&form);
        rtl::TMemoryStream out;
        classes::TWriter(out).WriteRootComponent(&form);
        return classes::ObjectBinaryToText(std::string_view(out.Memory(), std::size_t(out.Size())));
    } catch (const rtl::Exception&) {
        return std::nullopt;
    }
}

// What loads is written alike after a second reading.
inline void CheckRoundTrip(const std::uint8_t* data, std::size_t size)
{
    auto* form = new gui::TForm(nullptr);
    const std::optional<std::string> first = ReadAndWrite(*form, std::string(reinterpret_cast<const char*>(data), size));
    delete form;
    if (!first) {
        return;
    }
    auto* again = new gui::TForm(nullptr);
    const std::optional<std::string> second = ReadAndWrite(*again, *first);
    delete again;
    if (second != first) {
        std::abort();
    }
}

}  // namespace fuzz
