// Random texts as dates of the extended bar items and as the spin edit's texts, under random prefixes,
// prefix places, value types and limits: a date text gives a date or the null date, the date combo's text
// reads back as its date within its limits, and every text the spin edit keeps reads back as a value
// inside its limits, whatever number it was given.
#include "tests/fuzz/BarsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarImageSpin.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

double AnyDouble(fuzz::ByteReader& in)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | in.Byte();
    }
    return std::bit_cast<double>(bits);
}

// Inside the spin edit's limits when it has any; a finite number always.
void CheckKept(const bars::TuxBarSpinEdit& spin)
{
    const double value = spin.ReadValue();
    fuzz::Check(std::isfinite(value));
    if (spin.HasLimits()) {
        fuzz::Check(value >= spin.MinValue() && value <= spin.MaxValue());
    }
}

// The date combo's text shows its date, inside its limits when it has any.
void CheckDate(const bars::TuxBarDateCombo& combo)
{
    const double date = combo.GetDate();
    fuzz::Check(std::isfinite(date));
    if (combo.MinDate() != 0 || combo.MaxDate() != 0) {
        fuzz::Check(date >= combo.MinDate() && date <= combo.MaxDate());
    }
    fuzz::Check(combo.Text() == combo.DateToText(date));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384) {
        return 0;
    }
    fuzz::StartBarLibraries();
    fuzz::ByteReader in(data, size);
    const std::uint8_t shape = in.Byte();
    bars::TuxBarSpinEdit spin(nullptr);
    spin.SetValueType((shape & 1) ? bars::svtFloat : bars::svtInteger);
    spin.SetPrefixPlace((shape & 2) ? bars::ppStart : bars::ppEnd);
    spin.SetPrefix(in.WindowText(8));
    if (shape & 4) {
        spin.SetMinValue(double(std::int16_t(in.Byte() << 8 | in.Byte())));
        spin.SetMaxValue(double(std::int16_t(in.Byte() << 8 | in.Byte())));
    }
    CheckKept(spin);
    bars::TuxBarDateCombo combo(nullptr);
    combo.WriteShowDayText((shape & 8) != 0);
    if (shape & 16) {
        // Around the year 2021, the maximum first as stored data sets them.
        combo.WriteMaxDate(44197.0 + std::int8_t(in.Byte()) * 4);
        combo.WriteMinDate(44197.0 + std::int8_t(in.Byte()) * 4);
    }
    CheckDate(combo);
    while (in.More()) {
        const std::uint8_t step = in.Byte();
        const std::string text = in.WindowText(64);
        const double date = bars::uxBarStrToDate(text);
        fuzz::Check(std::isfinite(date));
        fuzz::Check(std::isfinite(combo.TextToDate(text)));
        const double clamped = combo.ClampDate(date);
        fuzz::Check(combo.MinDate() == 0 && combo.MaxDate() == 0 ? clamped == date
                                                                  : clamped >= combo.MinDate() && clamped <= combo.MaxDate());
        combo.SetText(text);
        CheckDate(combo);
        switch (step % 5) {
        case 0:
            spin.SetText(text);
            break;
        case 1:
            spin.WriteValue(AnyDouble(in));
            break;
        case 2:
            spin.SetIncrement(AnyDouble(in));
            fuzz::Check(spin.Increment() > 0);
            break;
        case 3:
            spin.Spin((step & 8) ? bars::TuxBarSpinEditButton::sbUp : bars::TuxBarSpinEditButton::sbDown);
            break;
        default:
            spin.TextToValue(text);
            spin.SetValueType((step & 8) ? bars::svtFloat : bars::svtInteger);
            break;
        }
        CheckKept(spin);
        // The text of the kept value is taken back as it is.
        const std::string kept = spin.Text();
        spin.SetText(spin.ValueToText(spin.ReadValue()));
        CheckKept(spin);
        fuzz::Check(spin.ReadValue() == spin.TextToValue(kept));
    }
    return 0;
}
