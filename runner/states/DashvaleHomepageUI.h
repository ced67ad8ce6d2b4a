#pragma once
#include <string>

#include "meta/ui/HomepageUI.h"

namespace runner {

// The runner's journal page: each of its buttons and tiles reports to the analytics first.
class DashvaleHomepageUI : public meta::HomepageUI {
public:
    static DashvaleHomepageUI* Create(engine::Transform* parent) { return CreateAs<DashvaleHomepageUI>(parent); }

protected:
    void DoCloseButtonClicked() override;
    void DoCollectibleSelected(const std::string& id, bool locked) override;
    void DoChallengeButtonSelected() override;
    void DoCoinsButtonClicked() override;

private:
    void SendTapped(const char* button, const std::string& themeId = {});
};

}  // namespace runner
