/*
 * Builds the scene objects of the avatar rigs in code and registers the builders as engine
 * templates. One builder serves the three in-game variants, which differ only in the avatar
 * component placed on the root. It makes the children at the paths AvatarPartSlot names, so the
 * slot lookups by path find them on the finished rig.
 */
#include "avatar/parts/AvatarRig.h"

#include <string>

#include "avatar/parts/AvatarPartSlot.h"
#include "avatar/parts/InGameAvatar.h"
#include "avatar/parts/PartStandInMesh.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"

namespace avatar {

namespace {

// Returns the child of that name if there is one and creates it only otherwise, so asking twice
// gives the same object.
engine::Transform* Child(engine::Transform* parent, const std::string& name) {
    if (engine::Transform* found = parent->Find(name)) return found;
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    return o->GetTransform();
}

// The child at a path, made level by level.
engine::Transform* PathChild(engine::Transform* root, const std::string& path) {
    engine::Transform* at = root;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // For "Clothes/Top" the first pass makes or finds "Clothes", the second "Top" below it.
        // All paths starting with "Clothes/" therefore share one parent. A path without a slash
        // ends after one pass.
        at = Child(at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return at;
        start = slash + 1;
    }
}

template <class Avatar>
void BuildRig(engine::SceneObject& root) {
    auto* avatar = root.AddComponent<Avatar>();
    engine::Transform* rig = Child(root.GetTransform(), "Rig");
    auto* animator = rig->GetSceneObject()->AddComponent<engine::Animator>();
    // If the JSON does not parse, the animator stays without a controller, but the avatar still
    // receives the animator below.
    if (auto controller = engine::AnimatorController::FromJson(AvatarRigTemplates::ControllerJson))
        animator->SetController(std::move(*controller));
    avatar->SetAnimator(animator);
    for (const char* path : {AvatarPartSlot::PathTop, AvatarPartSlot::PathBottom, AvatarPartSlot::PathHair,
                             AvatarPartSlot::PathShoes, AvatarPartSlot::PathAccessories, AvatarPartSlot::PathEyewear,
                             AvatarPartSlot::PathFacialHair}) {
        engine::SceneObject* o = PathChild(rig, path)->GetSceneObject();
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
    }
    // The bare body under the clothes, in no slot: the parts dress it and never hide it.
    engine::SceneObject* body = Child(rig, "Body")->GetSceneObject();
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(BodyStandInMesh());
    body->AddComponent<engine::MeshRenderer>();
    // Body and face shapes are blend shapes of the skinned head and brows.
    for (const char* path : {AvatarPartSlot::PathHead, AvatarPartSlot::PathEyebrows}) {
        // These two paths get a skinned renderer instead of the filter and renderer pair above,
        // since blend shapes need one.
        auto* skinned = PathChild(rig, path)->GetSceneObject()->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetBlendShapeNames({"Thin", "Wide", "Round", "Soft"});
        skinned->SetSharedMesh(engine::Mesh::CreateQuad());
    }
    engine::Transform* bubble = Child(root.GetTransform(), "Bubble");
    Child(bubble, "Text")->GetSceneObject()->AddComponent<engine::Text>();
    bubble->GetSceneObject()->SetActive(false);
    // The head child already exists from the loop above, so PathChild finds it here and adds
    // nothing; the bubble is tied to that transform.
    avatar->SetBubble(bubble->GetSceneObject(), PathChild(rig, AvatarPartSlot::PathHead));
}

}  // namespace

void RegisterAvatarRigTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    templates.Register(AvatarRigTemplates::InGame, BuildRig<InGameAvatar>);
    templates.Register(AvatarRigTemplates::InGameDashvale, BuildRig<AvatarInGameDashvale>);
    templates.Register(AvatarRigTemplates::InGameTumbra, BuildRig<AvatarInGameTumbra>);
    // The sticker quad has no avatar, animator or slot children, so it bypasses BuildRig.
    templates.Register(AvatarRigTemplates::StickerQuad, [](engine::SceneObject& root) {
        root.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateQuad());
        root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Sprites/Default"));
    });
}

}  // namespace avatar
