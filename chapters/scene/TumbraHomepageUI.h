#pragma once
#include <string>

#include "meta/ui/HomepageUI.h"

namespace engine {
class Transform;
}

namespace chapters {

// The chapter game's journal page: each of its buttons is reported as a "homepage" analytics
// event before the page does its own work (a locked chapter's tile too, which then opens nothing).
class TumbraHomepageUI : public meta::HomepageUI {
public:
    static TumbraHomepageUI* Create(engine::Transform* parent) { return CreateAs<TumbraHomepageUI>(parent); }

protected:
    void DoCloseButtonClicked() override;
    void DoCollectibleSelected(const std::string& id, bool locked) override;
    void DoChallengeButtonSelected() override;
    void DoCoinsButtonClicked() override;
};

}  // namespace chapters
