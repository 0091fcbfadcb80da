/*
 * Describes a component with five published properties, so that code working through reflection
 * can read and write it without knowing its C++ type. Each StaticClass lists what its own class
 * adds and links to the parent's info, and ClassType hands the same info out through a base
 * reference. The scale is a separate object owned by the instrument; the other four properties are
 * plain fields.
 */
#pragma once
// An instrument whose published properties are of every kind a property file holds: a nested object
// with a float and a text, a set, a character, a float and a text of its own.

#include "components/iWinComponent.h"

#include "platform/classes/Reflection.h"

#include <cstdint>
#include <string>

namespace components_test {

class SampleScale : public classes::TPersistent {
public:
    static const classes::TClassInfo& StaticClass()
    {
        // A local static is built on the first call, so the parent's info, fetched by a call of
        // the same kind, exists before this one refers to it.
        static const classes::TClassInfo info("TSampleScale", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<SampleScale>(c)
                .Property("Step", &SampleScale::step)
                .Property("Unit", &SampleScale::unit);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    double step = 0.5;
    std::string unit = "kW";
};

inline const classes::TTypeInfo& SampleMarksType()
{
    // Comes first because the set type is built from it.
    static const classes::TTypeInfo element = classes::EnumType("TSampleMark", {"smLow", "smHigh", "smAlarm"});
    static const classes::TTypeInfo type = classes::SetType("TSampleMarks", element);
    return type;
}

class SampleInstrument : public components::TinCustomComponent {
public:
    using TinCustomComponent::TinCustomComponent;

    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TSampleInstrument", &components::TinCustomComponent::StaticClass(),
                                              [](classes::TClassInfo& c) {
                                                  // Scale goes through accessors because it is an
                                                  // owned object; Marks names its type because a bare
                                                  // std::uint8_t does not tell which elements it
                                                  // holds.
                                                  classes::ClassBuilder<SampleInstrument>(c)
                                                      .Property("Scale", &SampleInstrument::Scale, &SampleInstrument::SetScale)
                                                      .Property("Marks", SampleMarksType(), &SampleInstrument::marks)
                                                      .Property("Marker", &SampleInstrument::marker)
                                                      .Property("Level", &SampleInstrument::level)
                                                      .Property("Title", &SampleInstrument::title);
                                              });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    SampleScale* Scale() const { return scale_.get(); }
    // Copies the values and not the pointer, so the caller keeps its object and pointers from
    // Scale() stay valid. The argument must not be null.
    void SetScale(SampleScale* value)
    {
        scale_->step = value->step;
        scale_->unit = value->unit;
    }

    std::uint8_t marks = 1;
    char marker = '*';
    double level = 1.25;
    std::string title = "Flow";

protected:
    void PaintContent(gui::TCanvas*) override {}

private:
    std::unique_ptr<SampleScale> scale_ = std::make_unique<SampleScale>();
};

}  // namespace components_test
