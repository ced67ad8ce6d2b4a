#pragma once
#include <memory>
#include <string>

#include "chapters/core/INiraLocationGameUIs.h"
#include "location/ui/LocationGameIntroUI.h"

namespace chapters {

class TumbraDataCollectible;

// The intro panel every chapter derives its own from: after the fade-in an intro-video step,
// which passes straight on here, then the fade-out.
class NiraLocationGameIntroUI : public location::LocationGameIntroUI, public INiraLocationGameIntroUI {
public:
    // Kept when it is a chapter; otherwise none.
    void SetCollectible(std::shared_ptr<session::DataCollectible> collectible) override;
    const std::shared_ptr<TumbraDataCollectible>& Collectible() const { return _collectible; }

    bool IsWon() const { return _isWon; }
    void SetIsWon(bool value) { _isWon = value; }

    // The end of a video: an "Intro" video ends the intro-video step. Chapter panels that play one
    // bind it.
    void DoIntroVideoDone(const std::string& videoType);

protected:
    void PresentShowDone() override;
    virtual void PlayIntroVideo();
    virtual void PlayIntroVideoDone();

    std::shared_ptr<TumbraDataCollectible> _collectible;

private:
    bool _isWon = false;
};

}  // namespace chapters
