#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace chapters {

// The heart beside the health bar: an idle look, and a damage look that returns to idle after
// `DAMAGE_DURATION` from the last damage. Nothing in the chapters calls it yet.
class HealthIcon : public engine::Component {
public:
    static constexpr float DAMAGE_DURATION = 1.0f;

    engine::Ref<engine::Image> _imageMain;
    engine::Ref<engine::Image> _imageRing;
    std::shared_ptr<engine::Sprite> _spriteIdle;
    std::shared_ptr<engine::Sprite> _spriteDamage;
    engine::Color _colorIdle = engine::Color::White();
    engine::Color _colorDamage{1, 0, 0, 1};

    void Setup() { ShowIdle(); }
    void ShowIdle();
    void ShowDamage();
    // Keeps the current look.
    void StopDamage();

private:
    void Look(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color& ring);
    engine::Routine DamageRoutine();

    engine::RoutineHandle _damageRoutine;
};

}  // namespace chapters
