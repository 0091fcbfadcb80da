/*
 * Lets the filter control edit its values in a TclTextEdit, which it names as its editor class,
 * and makes itself creatable through its class information.
 */
#include "editors/text/clFilterTextEditHelper.h"

#include "editors/text/clTextEdit.h"

#include "platform/classes/ClassRegistry.h"

namespace editors {

const classes::TClassInfo& TclFilterTextEditHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterTextEditHelper", &TclCustomFilterEditHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterTextEditHelper); };
    });
    return info;
}

const classes::TClassInfo* TclFilterTextEditHelper::FilterEditClass() { return &TclTextEdit::StaticClass(); }

void TclFilterTextEditHelper::InitializeFilterProperties(TclCustomEditProperties* target,
                                                         TclCustomEditProperties* source, bool keepButtons)
{
    TclCustomFilterEditHelper::InitializeFilterProperties(target, source, keepButtons);
    if (auto* text = dynamic_cast<TclCustomTextEditProperties*>(target)) {
        // Set after the base call, so these three override what it put there. A target that is not
        // a text editor's properties keeps the base's result.
        text->SetAutoSelect(true);
        text->SetHideSelection(true);
        text->SetViewStyle(tvsNormal);
    }
}

void TclFilterTextEditHelper::PutFilterValue(TclCustomEdit* edit, TclCustomEditProperties*, const rtl::Variant& value)
{
    // The value is passed on unchanged; the properties play no part.
    edit->SetEditValue(value);
}

}  // namespace editors
