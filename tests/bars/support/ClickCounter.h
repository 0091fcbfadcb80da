#pragma once

namespace classes {
class TObject;
}

namespace barstest {

// Counts the clicks an item reports through its OnClick (TNotifyEvent::Of<&ClickCounter::Clicked>).
struct ClickCounter {
    int count = 0;
    void Clicked(classes::TObject*) { ++count; }
};

}  // namespace barstest
