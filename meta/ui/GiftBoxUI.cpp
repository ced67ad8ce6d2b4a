#include "meta/ui/GiftBoxUI.h"

#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "session/data/DataSpendable.h"

namespace meta {

GiftBoxUI* GiftBoxUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "GiftBoxUI", {0, 0, 0, 0.6f});
    core::PanelLayout::AddImage(core::PanelLayout::Box(root->GetTransform(), "Box", {0, 0}, {360, 360}),
                                {0.9f, 0.5f, 0.2f, 1}, false);
    return root->AddComponent<GiftBoxUI>();
}

void GiftBoxUI::Setup() {
    core::TweenFadeUI::Setup();
}

void GiftBoxUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    StopOpening();
}

void GiftBoxUI::ClearImages() {
    for (auto& ref : _images)
        if (engine::Image* image = ref.Get()) engine::Destroy(image->GetSceneObject());
    _images.clear();
}

void GiftBoxUI::Init(std::vector<std::shared_ptr<session::DataSpendable>> spendables,
                     std::vector<engine::Vector2> targetViewportPositions) {
    StopOpening();
    ClearImages();
    _spendables = std::move(spendables);
    _targets = std::move(targetViewportPositions);
    if (_spendables.size() != _targets.size()) {
        engine::Debug::LogWarning("The number of spendables textures must match the number of target positions");
        return;
    }
    for (size_t i = 0; i < _spendables.size(); ++i) {
        engine::SceneObject* o = core::PanelLayout::Box(GetTransform(), "Spendable" + std::to_string(i), {0, 0}, {120, 120});
        engine::Image* image = core::PanelLayout::AddImage(o, engine::Color::White(), false);
        if (_spendables[i] && _spendables[i]->Texture) {
            auto texture = _spendables[i]->Texture;
            image->SetSprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->Width()),
                                                              static_cast<float>(texture->Height())},
                                                    {0.5f, 0.5f}, 100));
        }
        o->SetActive(false);
        _images.emplace_back(image);
    }
}

std::vector<engine::Image*> GiftBoxUI::FlyingImages() const {
    std::vector<engine::Image*> out;
    for (const auto& ref : _images)
        if (engine::Image* image = ref.Get()) out.push_back(image);
    return out;
}

void GiftBoxUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    StartOpening();
}

void GiftBoxUI::Hide() {
    if (!IsAlive()) return;
    StopOpening();
    core::TweenFadeUI::Hide();
}

void GiftBoxUI::StartOpening() {
    StopOpening();
    auto sequence = engine::Sequence::Create();
    sequence->SetUpdate(true);
    sequence->AppendInterval(OpenDelay);
    engine::Ref<GiftBoxUI> self(this);
    const float w = static_cast<float>(core::AppConstants::Settings::Width);
    const float h = static_cast<float>(core::AppConstants::Settings::Height);
    for (size_t i = 0; i < _images.size(); ++i) {
        int index = static_cast<int>(i);
        sequence->AppendCallback([self, index] {
            if (GiftBoxUI* box = self.Get()) box->DoAwarded(index);
        });
        engine::Image* image = _images[i].Get();
        auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
        engine::Vector2 target{(_targets[i].x - 0.5f) * w, (_targets[i].y - 0.5f) * h};
        if (rect)
            sequence->Append(engine::UiTweens::AnchoredMove(*rect, target, FlyDuration));
        else
            sequence->AppendInterval(FlyDuration);
    }
    sequence->OnComplete([self] {
        if (GiftBoxUI* box = self.Get()) box->DoOpeningDone();
    });
    _opening.sequence = sequence;
}

void GiftBoxUI::StopOpening() {
    if (!_opening.sequence) return;
    auto running = std::move(_opening.sequence);
    _opening.sequence = nullptr;
    running->Kill(false);
}

void GiftBoxUI::DoAwarded(int index) {
    if (index < 0 || index >= static_cast<int>(_images.size())) return;
    if (engine::Image* image = _images[static_cast<size_t>(index)].Get()) image->GetSceneObject()->SetActive(true);
    const auto& spendable = _spendables[static_cast<size_t>(index)];
    std::string id = spendable ? spendable->Id : std::string();
    if (OnSpendableAwarded) OnSpendableAwarded(id);
}

void GiftBoxUI::DoOpeningDone() {
    _opening.sequence = nullptr;
    if (OnGiftboxAnimationCompleted) OnGiftboxAnimationCompleted();
}

}  // namespace meta
