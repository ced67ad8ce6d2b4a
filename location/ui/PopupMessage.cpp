/*
 * Animates a text in the world from its age: each frame turns the game time since `WhenStarted`
 * into t and reads position, scale and alpha from the curves at t. The setters supply the text,
 * the colour and the point from which the rise is measured. When t passes 1 the whole scene object
 * is destroyed, so holders of a pointer to it must not outlive that moment.
 */
#include "location/ui/PopupMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace location {

engine::Text* PopupMessage::FindText() {
    // Looked up on demand, so the setters also work before `WhenStarted` has run.
    if (!text) text = GetComponentInChildren<engine::Text>(true);
    return text.Get();
}

void PopupMessage::SetTextPosition(const engine::Vector3& position) {
    GetTransform()->SetPosition(position);
    startPosition = position;
}

void PopupMessage::SetTextValue(const std::string& value) {
    if (engine::Text* t = FindText()) t->SetText(value);
}

void PopupMessage::SetTextColor(const engine::Color& color) {
    if (engine::Text* t = FindText()) t->SetColor(color);
    fStartAlpha = color.a;
}

void PopupMessage::WhenStarted() {
    if (!canvas) canvas = GetComponentInChildren<engine::Canvas>(true);
    FindText();
    if (engine::Canvas* c = canvas.Get()) c->SetWorldCamera(engine::Camera::Main());
    fStartTime = static_cast<float>(engine::Engine::Current().GameTime());
    fStartAlpha = 1;
}

void PopupMessage::EachFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // At the default speed of 0.85, t reaches 1 after about 1.18 s.
    float t = (static_cast<float>(engine::Engine::Current().GameTime()) - fStartTime) * speed;
    engine::Transform* transform = GetTransform();
    // Computed from the fixed start rather than added to the last position, so the frame rate does
    // not change the path.
    transform->SetPosition(startPosition + engine::Vector3{0, translateYCurve.Evaluate(t), 0});
    // Copying the camera's rotation keeps the text parallel to the view, also near the screen's
    // edges.
    transform->SetRotation(camera->GetTransform()->Rotation());
    transform->SetLocalScale({xScaleCurve.Evaluate(t), yScaleCurve.Evaluate(t), transform->LocalScale().z});
    if (engine::Text* label = text.Get()) {
        engine::Color color = label->GetColor();
        color.a = fadeCurve.Evaluate(t) * fStartAlpha;
        label->SetColor(color);
    }
    if (t > 1) engine::Destroy(GetSceneObject());
}

}  // namespace location
