/*
 * Copies each eligible picture under its view's name and turns off the view's storePicture_ until
 * StoreAgain or the destructor; GiveBack looks views up by name, so it also works on newly created
 * ones.
 */
#include "report/model/views/rptKeptPictures.h"

#include "platform/gui/graphics/Picture.h"
#include "report/model/views/rptPictureView.h"

namespace report {

TrptKeptPictures::TrptKeptPictures(TrptComponent& root)
{
    for (TrptComponent* object : root.AllObjects()) {
        auto* view = dynamic_cast<TrptPictureView*>(object);
        // The name must lead back to this very view, because GiveBack has nothing else to find it
        // by.
        if (!view || !view->storePicture_ || !view->Picture()->Graphic() || view->Name().empty()
            || root.FindObject(view->Name()) != view)
            continue;
        auto picture = std::make_unique<gui::TPicture>();
        picture->Assign(view->Picture());
        kept_.push_back({view->Name(), std::move(picture)});
        view->storePicture_ = false;
        notStoring_.push_back(view);
    }
}

TrptKeptPictures::~TrptKeptPictures()
{
    StoreAgain();
}

void TrptKeptPictures::StoreAgain()
{
    // These are plain pointers, so the views must still exist here; clearing the list makes a
    // second call harmless.
    for (TrptPictureView* view : notStoring_)
        view->storePicture_ = true;
    notStoring_.clear();
}

void TrptKeptPictures::GiveBack(TrptComponent& root) const
{
    for (const Kept& kept : kept_)
        if (auto* view = dynamic_cast<TrptPictureView*>(root.FindObject(kept.name)))
            view->SetPicture(kept.picture.get());
}

}  // namespace report
