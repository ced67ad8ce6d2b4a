#pragma once
#include "engine/core/SceneObject.h"
#include "location/core/Factory.h"

namespace chapters {

class BreakableFXController;

// Makes the training targets: a template of its list at random, under a start position, with
// a starting difficulty.
class TrainingTargetFactory : public location::Factory<engine::SceneObject> {
public:
    // None, with an error, when the list holds no template or the template is no target.
    BreakableFXController* GetNewInstance(engine::Transform* parent, int difficulty) const;
    BreakableFXController* GetInstance(const location::FactoryTemplateData& entry, engine::Transform* parent) const;
    using location::Factory<engine::SceneObject>::GetInstance;
};

}  // namespace chapters
