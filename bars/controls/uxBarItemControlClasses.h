#pragma once
// The control classes the library makes controls of: registered by the library's start, forgotten by its
// end.

namespace bars {
class TuxBarItemControl;
class TuxBarItemLink;
}

namespace bars::detail {

// The maker of a control class that units register with uxBarRegisterItemControlClass.
template <class T>
TuxBarItemControl* MakeControlOf(TuxBarItemLink* link)
{
    return new T(link);
}

void RegisterItemControlClasses();
void UnregisterItemControlClasses();

}  // namespace bars::detail
