#pragma once
#include <memory>

#include "chapters/core/INiraLocationGameUIs.h"
#include "engine/core/Ref.h"
#include "location/ui/LocationGameOutroUI.h"

namespace backend {
struct PayloadTransactionCollectible;
}
namespace meta {
class ExperienceUI;
}

namespace chapters {

class TumbraDataCollectible;

// The outro panel every chapter derives its own from. For a signed-in player, between the fades:
// the spendables received (only when the answer lists some), the badges, the experience this
// chapter earned on the experience panel (noting a level-up), and the outro video; a guest goes
// straight to the video. The steps other than the experience pass straight on here.
class NiraLocationGameOutroUI : public location::LocationGameOutroUI, public INiraLocationGameOutroUI {
public:
    engine::Ref<meta::ExperienceUI> uiExperience;

    void Setup() override;
    void Cleanup() override;
    void SetupExperienceUI();
    void CleanupExperienceUI();

    // The outro data as the collectible transaction's answer; none when it is of another type.
    std::shared_ptr<backend::PayloadTransactionCollectible> OutroTransaction() const override;
    // Kept when it is a chapter (otherwise none); the experience panel gets it as it came.
    void SetCollectible(std::shared_ptr<session::DataCollectible> collectible) override;
    const std::shared_ptr<TumbraDataCollectible>& Collectible() const { return _collectible; }

    bool LeveledUp() const override { return _leveledUp; }
    bool IsWon() const { return _isWon; }
    void SetIsWon(bool value) override { _isWon = value; }

protected:
    void ShowDataSummary() override;
    void ShowDataSummaryDone() override;
    virtual void ShowSpendablesReceived();
    virtual void ShowBadges();
    virtual void ShowBadgesDone();
    virtual void ShowExperience();
    virtual void ShowExperienceDone(bool leveledUp);
    virtual void PlayOutroVideo();
    virtual void PlayOutroVideoDone();

    std::shared_ptr<TumbraDataCollectible> _collectible;

private:
    bool _leveledUp = false;
    bool _isWon = false;
};

}  // namespace chapters
