#pragma once
// A text editor whose properties answer the editing style a drop-down family would, for the tests of the
// styles the plain text editor never takes.

#include "editors/text/clTextEdit.h"

namespace editorstest {

class TStyledTextEditProperties : public editors::TclCustomTextEditProperties {
public:
    using TclCustomTextEditProperties::TclCustomTextEditProperties;
    static editors::TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return Made(new TStyledTextEditProperties(owner));
    }
    static editors::TclCustomEditPropertiesClass Class() { return {&TclCustomTextEditProperties::StaticClass(), &Create}; }
    editors::TclTextEditingStyle EditingStyle() const override { return style; }

    editors::TclTextEditingStyle style = editors::tesEdit;
};

class TStyledTextEdit : public editors::TclCustomTextEdit {
public:
    explicit TStyledTextEdit(classes::TComponent* owner,
                             const editors::TclCustomEditPropertiesClass& properties = TStyledTextEditProperties::Class())
        : TclCustomTextEdit(owner, false, properties)
    {
    }
    TStyledTextEditProperties* Styled() const { return static_cast<TStyledTextEditProperties*>(Properties()); }
};

}  // namespace editorstest
