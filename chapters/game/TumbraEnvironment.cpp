/*
 * Places the selected chapter's scenery under the 3D root and sets its sky. Both steps ask
 * CurrentEnvironmentData for the definition and stop when it is null, since the error has been
 * logged there. The definition's Template is looked up among the engine's templates, so
 * RegisterEnvironmentTemplates has to run before an environment that uses one of its keys is
 * placed.
 */
#include "chapters/game/TumbraEnvironment.h"

#include "chapters/core/ChapterLooks.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/StandInLook.h"

namespace chapters {

namespace {
constexpr const char* kNoEnvironment = "Error finding environment to apply";
// The shader a skybox key's material is made on.
constexpr const char* kSkyboxShader = "Skybox/6 Sided";
}  // namespace

std::string EnvironmentTemplateKey(TumbraDataEnvironment::Type type) {
    return "TumbraEnvironment_" + std::string(TumbraDataEnvironment::TypeName(type));
}

void RegisterEnvironmentTemplates() {
    using Type = TumbraDataEnvironment::Type;
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    for (Type type :
         {Type::Training, Type::Kingdom, Type::GoldenCircle, Type::Forest, Type::Bridge, Type::Fortune}) {
        // The type is captured by value, because the builder can run after the loop variable is
        // gone.
        templates.Register(EnvironmentTemplateKey(type), [type](engine::SceneObject& root) {
            engine::SceneObject* ground = engine::SceneObject::Create("Ground");
            ground->GetTransform()->SetParent(root.GetTransform(), false);
            // The plays reach from behind the player to 25 units ahead; the bridge's chasm lies
            // well below its deck.
            ground->GetTransform()->SetLocalPosition({0, type == Type::Bridge ? -4.0f : -0.01f, 10});
            ground->GetTransform()->SetLocalScale({6, 1, 6});
            engine::GiveStandInLook(*ground, engine::Mesh::CreatePlane(), ChapterLooks::Ground(type));
        });
    }
}

std::shared_ptr<TumbraDataEnvironment> TumbraEnvironment::CurrentEnvironmentData() const {
    // The cast also gives null when GameDataManager itself is null, so a missing manager ends in
    // the same logged branch as one of another type.
    auto* manager = dynamic_cast<TumbraDataManager*>(GameDataManager);
    if (!manager) {
        engine::Debug::LogError("TumbraEnvironment: the game data manager is not the chapter game's");
        engine::Debug::LogError(kNoEnvironment);
        return nullptr;
    }
    auto data = std::dynamic_pointer_cast<TumbraDataEnvironment>(manager->GetCurrentCollectibleEnvironmentData());
    if (!data) engine::Debug::LogError(kNoEnvironment);
    return data;
}

void TumbraEnvironment::InstantiateEnvironment() {
    session::GameEnvironment::InstantiateEnvironment();
    std::shared_ptr<TumbraDataEnvironment> data = CurrentEnvironmentData();
    // An empty Template means no scenery and is not logged, unlike a key that no template answers
    // to.
    if (!data || data->Template.empty()) return;
    engine::SceneObject* instance = engine::InstantiateTemplate(data->Template, Root3d.Get());
    if (!instance) {
        engine::Debug::LogError("TumbraEnvironment: the environment's template \"" + data->Template +
                                "\" does not exist; no environment is placed");
        return;
    }
    engine::Transform* t = instance->GetTransform();
    // The template's own position and rotation are overwritten, so the scenery sits exactly on the
    // root. Its scale is left as the template has it.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    _environmentObject = instance;
}

void TumbraEnvironment::ApplyEnvironmentSkybox() {
    std::shared_ptr<TumbraDataEnvironment> data = CurrentEnvironmentData();
    if (!data) return;
    ApplySkyboxOf(*data);
}

void TumbraEnvironment::ApplySkyboxOf(const TumbraDataEnvironment& environment) {
    // In AR the present sky is left as it is, not cleared. Without an AppDataManager the sky is
    // applied as outside AR.
    if (AppDataManager && AppDataManager->IsArAllowed()) return;
    // The key names the sky's material; no key is no sky.
    if (environment.SkyboxMaterial.empty()) {
        ClearSkybox();
        return;
    }
    auto material = std::make_shared<engine::Material>(std::string(kSkyboxShader));
    material->SetName(environment.SkyboxMaterial);
    ApplySkybox(std::move(material));
}

}  // namespace chapters
