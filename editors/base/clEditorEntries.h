#pragma once
// The groups of published entries the editors share, as parts of the merged tables (clPublishedTables.h).
// Each part is written for any properties (or editor) class that has the members it names; the classes
// whose stored predicates are protected make the group a friend.

#include "editors/base/clEditProperties.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clInnerTextEdit.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/StdCtrlTypes.h"

namespace editors {

// The stored form's description of the mouse entering or leaving an editor.
const classes::TTypeInfo& MouseEnterLeaveEventType();

struct TclEditorEntries {
    // Every editor's settings: the assigned values and the value events.
    template <class T>
    static void Edit(classes::ClassBuilder<T>& table)
    {
        table.Property("AssignedValues", &T::AssignedValues, &T::SetAssignedValues)
            .Property("ClearKey", &T::ClearKey, &T::SetClearKey)
            .Default(0)
            .Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
            .Stored(&T::IsReadOnlyStored)
            .Property("OnChange", classes::NotifyEventType(), &T::OnChange)
            .Property("OnEditValueChanged", classes::NotifyEventType(), &T::OnEditValueChanged)
            .Property("OnValidate", EditValidateEventType(), &T::OnValidate);
    }

    // The settings of every editor with a text line.
    template <class T>
    static void TextEdit(classes::ClassBuilder<T>& table)
    {
        Edit(table);
        table.Property("Alignment", &T::PublishedAlignment, &T::SetAlignment)
            .Stored(&T::IsAlignmentStored)
            .Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect)
            .Default(1)
            .Property("BeepOnError", &T::BeepOnError, &T::SetBeepOnError)
            .Default(0)
            .Property("CharCase", gui::EditCharCaseType(), &T::CharCase, &T::SetCharCase)
            .Default(gui::ecNormal)
            .Property("HideSelection", &T::HideSelection, &T::SetHideSelection)
            .Default(1)
            .Property("ImeMode", gui::ImeModeType(), &T::ImeMode, &T::SetImeMode)
            .Default(gui::imDontCare)
            .Property("ImeName", &T::ImeName, &T::SetImeName)
            .Property("IncrementalSearch", &T::IncrementalSearch, &T::SetIncrementalSearch)
            .Default(1)
            .Property("MaxLength", &T::MaxLength, &T::SetMaxLength)
            .Stored(&T::IsMaxLengthStored)
            .Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert)
            .Default(0)
            .Property("UseLeftAlignmentOnEditing", &T::UseLeftAlignmentOnEditing, &T::SetUseLeftAlignmentOnEditing)
            .Stored(&T::IsUseLeftAlignmentOnEditingStored)
            .Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter)
            .Default(1);
    }

    // What a line of free text adds; the combo box publishes its items in their place.
    template <class T>
    static void FreeText(classes::ClassBuilder<T>& table)
    {
        table.Property("EchoMode", EditEchoModeType(), &T::EchoMode, &T::SetEchoMode)
            .Default(eemNormal)
            .Property("LookupItems", &T::LookupItems, &T::SetLookupItems)
            .Property("LookupItemsSorted", &T::LookupItemsSorted, &T::SetLookupItemsSorted)
            .Default(0)
            .Property("PasswordChar", &T::PasswordChar, &T::SetPasswordChar)
            .Default(0);
    }

    template <class T>
    static void Mask(classes::ClassBuilder<T>& table)
    {
        table.Property("CaseInsensitive", &T::CaseInsensitive, &T::SetCaseInsensitive)
            .Default(1)
            .Property("EditMask", &T::EditMask, &T::SetEditMask)
            .Property("IgnoreMaskBlank", &T::IgnoreMaskBlank, &T::SetIgnoreMaskBlank)
            .Default(0)
            .Property("MaskKind", EditMaskKindType(), &T::MaskKind, &T::SetMaskKind)
            .Default(emkStandard);
    }

    template <class T>
    static void DropDown(classes::ClassBuilder<T>& table)
    {
        table.Property("ButtonGlyph", &T::ButtonGlyph, &T::SetButtonGlyph)
            .Property("ImmediateDropDown", &T::ImmediateDropDown, &T::SetImmediateDropDown)
            .Default(1)
            .Property("PopupAlignment", gui::AlignmentType(), &T::PopupAlignment, &T::SetPopupAlignment)
            .Default(gui::taLeftJustify)
            .Property("OnCloseUp", classes::NotifyEventType(), &T::OnCloseUp)
            .Property("OnInitPopup", classes::NotifyEventType(), &T::OnInitPopup)
            .Property("OnPopup", classes::NotifyEventType(), &T::OnPopup);
    }

    // What every editor control publishes of the editor base: its sizing, its state styles and the
    // mouse entering and leaving it.
    template <class T>
    static void EditorControl(classes::ClassBuilder<T>& table)
    {
        table.Property("AutoSize", &T::AutoSize, &T::SetAutoSize)
            .Default(1)
            .Property("StyleDisabled", &T::StyleDisabled, &T::SetStyleDisabled)
            .Property("StyleFocused", &T::StyleFocused, &T::SetStyleFocused)
            .Property("StyleHot", &T::StyleHot, &T::SetStyleHot)
            .Property("OnMouseEnter", MouseEnterLeaveEventType(), &T::OnMouseEnter)
            .Property("OnMouseLeave", MouseEnterLeaveEventType(), &T::OnMouseLeave);
    }

    // The editor controls' own entries over their settings.
    template <class T>
    static void TextEditorControl(classes::ClassBuilder<T>& table)
    {
        EditorControl(table);
        table.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter)
            .Default(1)
            .Property("Properties", &T::Properties, &T::SetProperties)
            .Property("Style", &T::EditStyle, &T::SetEditStyle)
            .Property("Text", &T::Text, &T::SetText);
    }

};

}  // namespace editors
