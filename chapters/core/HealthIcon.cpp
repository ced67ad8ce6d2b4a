/*
 * Switches an icon between an idle and a damage look, using a single timed routine to bring the
 * idle look back.
 */
#include "chapters/core/HealthIcon.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace chapters {

void HealthIcon::Look(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color& ring) {
    if (engine::Image* main = _imageMain.Get()) main->SetSprite(sprite);
    if (engine::Image* image = _imageRing.Get()) image->SetColor(ring);
}

void HealthIcon::ShowIdle() { Look(_spriteIdle, _colorIdle); }

void HealthIcon::ShowDamage() {
    Look(_spriteDamage, _colorDamage);
    // The old timer goes first: damage at 0 s and again at 0.6 s returns to idle at 1.6 s, not at
    // 1.0 s.
    StopDamage();
    _damageRoutine = StartRoutine(DamageRoutine());
}

void HealthIcon::StopDamage() {
    if (_damageRoutine) StopRoutine(_damageRoutine);
    _damageRoutine = {};
}

engine::Routine HealthIcon::DamageRoutine() {
    co_await engine::WaitForSeconds{DAMAGE_DURATION};
    // Forgets the handle of the routine that is ending, so a later StopDamage does not try to stop
    // it.
    _damageRoutine = {};
    ShowIdle();
}

}  // namespace chapters
