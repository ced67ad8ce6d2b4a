/*
 * Picks one entry of the template list at random, makes it under the given parent and hands back
 * its breakable prop, after passing the difficulty to the moving target on the same object. The
 * random pick goes through the single-entry call, which checks what was made. An empty list or an
 * unfit template ends in null and a logged error.
 */
#include "chapters/training/TrainingTargetFactory.h"

#include "chapters/core/BreakableFXController.h"
#include "chapters/training/MovingTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/services/Random.h"

namespace chapters {

BreakableFXController* TrainingTargetFactory::GetNewInstance(engine::Transform* parent, int difficulty) const {
    if (Templates.empty()) {
        engine::Debug::LogError("TrainingTargetFactory: no target templates; no target is made.");
        return nullptr;
    }
    // The list holds at least one entry here, and the index stays inside it as long as the upper
    // bound is exclusive.
    const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(Templates.size()));
    BreakableFXController* prop = GetInstance(Templates[static_cast<size_t>(index)], parent);
    if (!prop) return nullptr;
    if (auto* target = prop->GetSceneObject()->GetComponent<MovingTarget>()) target->SetDifficulty(difficulty);
    return prop;
}

BreakableFXController* TrainingTargetFactory::GetInstance(const location::FactoryTemplateData& entry,
                                                          engine::Transform* parent) const {
    engine::SceneObject* object = entry.Template.empty() ? nullptr : engine::InstantiateTemplate(entry.Template, parent);
    auto* prop = object ? object->GetComponent<BreakableFXController>() : nullptr;
    if (!prop) {
        engine::Debug::LogError("TrainingTargetFactory: template \"" + entry.Template + "\" makes no target.");
        // An instance without the prop is of no use to the caller, who gets only null and could
        // not remove it from under the parent.
        if (object) engine::Destroy(object);
    }
    return prop;
}

}  // namespace chapters
