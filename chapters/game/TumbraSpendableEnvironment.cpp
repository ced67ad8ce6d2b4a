/*
 * Places the selected spendable's environment much as TumbraEnvironment places a chapter's, but
 * with its own data look-up and position. CurrentEnvironmentData is virtual, so the skybox step
 * inherited from TumbraEnvironment also uses the spendable's definition found here.
 */
#include "chapters/game/TumbraSpendableEnvironment.h"

#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace chapters {

std::shared_ptr<TumbraDataEnvironment> TumbraSpendableEnvironment::CurrentEnvironmentData() const {
    auto* manager = dynamic_cast<TumbraDataManager*>(GameDataManager);
    if (!manager) {
        engine::Debug::LogError("TumbraSpendableEnvironment: the game data manager is not the chapter game's");
        engine::Debug::LogError("Error finding environment to apply");
        return nullptr;
    }
    auto data = std::dynamic_pointer_cast<TumbraDataEnvironment>(manager->GetCurrentSpendableEnvironmentData());
    if (!data) engine::Debug::LogError("Error finding environment to apply");
    return data;
}

void TumbraSpendableEnvironment::InstantiateEnvironment() {
    session::GameEnvironment::InstantiateEnvironment();
    std::shared_ptr<TumbraDataEnvironment> data = CurrentEnvironmentData();
    if (!data || data->Template.empty()) return;
    engine::Transform* root = Root3d.Get();
    engine::SceneObject* instance = engine::InstantiateTemplate(data->Template, root);
    if (!instance) {
        engine::Debug::LogError("TumbraSpendableEnvironment: the environment's template \"" + data->Template +
                                "\" does not exist; no environment is placed");
        return;
    }
    engine::Transform* t = instance->GetTransform();
    // The template's rotation is read before the move and written back after it, where
    // TumbraEnvironment resets it to identity.
    const engine::Quaternion ownRotation = t->LocalRotation();
    // These are world coordinates: with the root at height 1.5 the environment stands at 1.49.
    // Without a root it stays where it was instantiated.
    if (root) t->SetPosition(root->Position() - engine::Vector3(0, GroundOffset, 0));
    t->SetLocalRotation(ownRotation);
    _environmentObject = instance;
}

}  // namespace chapters
