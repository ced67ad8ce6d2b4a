#include "devtools/tests/MetaPanelTestScene.h"

#include <algorithm>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "session/data/DataSpendable.h"

namespace devtools {

namespace {
constexpr int kMetaPanelTextureSize = 8;
constexpr float kMetaPanelButtonHeight = 90;
}  // namespace

void MetaPanelTestScene::Register(const std::string& name, void (*build)(engine::Scene)) {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // A repeated registration is skipped, so the first builder stays in place for that name.
    if (!scenes.HasScene(name)) scenes.RegisterScene(name, build);
}

MetaPanelTestScene MetaPanelTestScene::Begin(const std::string& name) {
    MetaPanelTestScene scene;
    engine::SceneObject* canvas = DeveloperScenePanel::Canvas(name + "Canvas");
    scene.canvas = canvas->GetTransform();
    engine::SceneObject* templates = core::PanelLayout::FullScreen(scene.canvas, "Templates");
    // Deactivated before any template is put in, so that the templates' own components don't run;
    // only the copies made from them do.
    templates->SetActive(false);
    scene.templates = templates->GetTransform();
    scene.testObject = core::PanelLayout::FullScreen(scene.canvas, name);
    scene.testObject->SetActive(false);
    return scene;
}

void MetaPanelTestScene::AddButton(const std::string& label, engine::Delegate<void()> action) {
    // The object name drops the label's blanks: "Show Sequence" gives "ButtonShowSequence", while
    // the visible label keeps them.
    std::string name = "Button" + label;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // Drawn last, over the panels, from the lower left corner up, clear of the panels' own
    // controls at the top.
    const float y = -600 + kMetaPanelButtonHeight * 1.1f * static_cast<float>(_buttons++);
    // Each button sits 1.1 heights, or 99 units, above the one before: y is -600, then -501, then
    // -402. The counter belongs to this struct, so a builder must add all its buttons through the
    // same instance.
    engine::Button* button = core::PanelLayout::AddButton(canvas, name, "", label, {-250, y}, {240, kMetaPanelButtonHeight});
    button->onClick += std::move(action);
}

void MetaPanelTestScene::Finish() const {
    if (testObject) testObject->SetActive(true);
}

std::shared_ptr<engine::Texture2D> MetaPanelTestScene::SolidTexture(engine::Color color) {
    auto texture = engine::Texture2D::Create(kMetaPanelTextureSize, kMetaPanelTextureSize);
    texture->SetPixels(std::vector<engine::Color>(kMetaPanelTextureSize * kMetaPanelTextureSize, color));
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> MetaPanelTestScene::SolidSprite(engine::Color color) {
    // The rectangle covers the whole texture and the pivot is its centre.
    return engine::Sprite::Create(SolidTexture(color), {0, 0, kMetaPanelTextureSize, kMetaPanelTextureSize}, {0.5f, 0.5f});
}

std::shared_ptr<session::DataSpendable> MetaPanelTestScene::Spendable(const std::string& id, const std::string& name,
                                                                      engine::Color color) {
    // Only the id, display name and picture are set; everything else keeps its default.
    auto spendable = std::make_shared<session::DataSpendable>();
    spendable->Id = id;
    spendable->DisplayName = host::LocKeyLookup("", name);
    spendable->Texture = SolidTexture(color);
    return spendable;
}

}  // namespace devtools
