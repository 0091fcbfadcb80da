#pragma once
// Keeps a flag set for the length of a block and gives it back its earlier value afterwards, also when an
// exception passes: the guard of the bars' "while doing this" flags.

namespace bars {

class FlagHold {
public:
    explicit FlagHold(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagHold() { flag_ = old_; }
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace bars
