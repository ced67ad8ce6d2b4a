#include "meta/ui/ChallengesTabSubpanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace meta {

ChallengesTabSubpanelUI* ChallengesTabSubpanelUI::Create(engine::Transform* parent,
                                                         const ChallengeParameters& parameters) {
    engine::SceneObject* o = core::PanelLayout::Box(parent, "Challenge", {0, 0}, {680, 200});
    auto* panel = o->AddComponent<ChallengesTabSubpanelUI>();
    panel->_parameters = parameters;
    panel->_name = core::PanelLayout::Label(o->GetTransform(), "Name", "", "", 36, {0, 50}, {640, 60});
    panel->_name.Get()->SetText(parameters.DisplayName);
    return panel;
}

}  // namespace meta
