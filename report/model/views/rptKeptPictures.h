#pragma once
// TrptKeptPictures: the pictures of a report's picture views, taken aside while the report is saved to be
// read back in the same process (the report saved before a run and restored after it). The saved text
// then carries no picture, and reading it back gives each view the very picture it had, a bitmap's file
// shared rather than written out as hexadecimal text and decoded again on every run.

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TPicture;
}

namespace report {

class TrptComponent;
class TrptPictureView;

class TrptKeptPictures {
public:
    // Takes the stored pictures of the named views under root (a view whose name another object of the
    // tree shares keeps its picture in the text); those views no longer store them.
    explicit TrptKeptPictures(TrptComponent& root);
    // The views store their pictures again, if StoreAgain has not done so.
    ~TrptKeptPictures();
    TrptKeptPictures(const TrptKeptPictures&) = delete;
    TrptKeptPictures& operator=(const TrptKeptPictures&) = delete;

    // After the save: the views store their pictures again.
    void StoreAgain();
    // After reading the saved text back under root: each picture view of a kept name gets its picture.
    void GiveBack(TrptComponent& root) const;

private:
    struct Kept {
        std::string name;
        std::unique_ptr<gui::TPicture> picture;
    };
    std::vector<Kept> kept_;
    std::vector<TrptPictureView*> notStoring_;
};

}  // namespace report
