/*
 * Builds the item-collected panel and runs its animation: Create wires the parts, Init puts the
 * picture on the material and starts playback, and a routine flies the item in, holds it and sends
 * it out. The picture is drawn by a mesh renderer, not a UI image, so it is changed through the
 * material's main texture.
 */
#include "chapters/scene/ItemCollectedSequenceUI_Tumbra.h"

#include "core/AppConstants.h"
#include "core/WaitForSecondsOrInput.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace chapters {

ItemCollectedSequenceUI_Tumbra* ItemCollectedSequenceUI_Tumbra::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ItemCollectedSequenceUI_Tumbra", {0, 0, 0, 0.6f});
    root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(
        {static_cast<float>(core::AppConstants::Settings::Width),
         static_cast<float>(core::AppConstants::Settings::Height)});
    engine::SceneObject* item = core::PanelLayout::Box(root->GetTransform(), "Item", {0, 0}, {800, 800});
    auto* comic = item->AddComponent<engine::MeshRenderer>();
    comic->SetMaterial(engine::Material::Create("Unlit/Texture"));
    auto* panel = root->AddComponent<ItemCollectedSequenceUI_Tumbra>();
    panel->canvasGroup_Root = root->GetComponent<engine::CanvasGroup>();
    panel->transf_Item = item->GetTransform();
    panel->renderer_ComicImage = comic;
    return panel;
}

void ItemCollectedSequenceUI_Tumbra::Init(std::shared_ptr<engine::Texture2D> itemImage, const std::vector<std::string>&) {
    // Without a renderer or a material the picture is not changed, but the animation still plays.
    if (engine::Renderer* renderer = renderer_ComicImage.Get())
        if (std::shared_ptr<engine::Material> material = renderer->GetMaterial()) material->SetMainTexture(std::move(itemImage));
    PlayAnimation();
}

void ItemCollectedSequenceUI_Tumbra::PlayAnimation() {
    if (engine::SceneObject* object = GetSceneObject()) object->SetActive(true);
    if (engine::Transform* item = transf_Item.Get()) item->SetLocalPosition(StartPosition());
    // Ends a run still in progress, so that a second Init during the hold does not leave two
    // routines moving the same item.
    StopAllRoutines();
    StartRoutine(RunComic());
}

engine::Routine ItemCollectedSequenceUI_Tumbra::RunComic() {
    co_await PlayFlyIn();
    {
        // Created after the fly-in has been awaited, so the fly-in takes nothing from the 4 s.
        core::WaitForSecondsOrInput hold(HoldSeconds, engine::KeyCode::Mouse0);
        co_await hold;
    }
    PlayFlyOut();
}

}  // namespace chapters
