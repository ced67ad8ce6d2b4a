/*
 * Gives tests a monster that satisfies both the enemy class and the monster interface while it
 * ignores movement and animation requests. Its queries report no target, no sprite and no monster
 * data, so code under test can only tell one instance from another.
 */
#pragma once
#include <memory>
#include <string>

#include "location/core/Character.h"
#include "location/core/IMonster.h"

namespace location::test {

// A monster whose movement does nothing: only its identity matters here.
class NullMonster : public Enemy, public IMonster {
public:
    // Forwards to the enemy's own Clear, the one request here that still has an effect.
    void Clear() override { Enemy::Clear(); }
    void SetPosition(engine::Vector3) override {}
    void SetLookAt(engine::Vector3) override {}
    void SetSpeed(float, engine::Ease) override {}
    void SetTarget(engine::Vector3, bool, engine::Vector3, float) override {}
    // The Finished callback is dropped without being called, so a test must not wait for the
    // movement to end.
    void SetTarget(engine::Transform*, bool, engine::Vector3, float, Finished) override {}
    void StartCircling(engine::Transform*, engine::Vector3, float) override {}
    void StopCircling() override {}
    void StartMove() override {}
    void StopMove() override {}
    void PlayMovementAnimation(const std::string&) override {}
    void StopMovementAnimation(const std::string&, bool) override {}
    void PlayActionAnimation(const std::string&) override {}
    std::shared_ptr<chapters::Monster> GetMonster() const override { return nullptr; }
    IInteractable* GetTargetInteractable() const override { return nullptr; }
    std::shared_ptr<engine::Sprite> GetSpriteIndicator() const override { return nullptr; }
    bool IsCircling() const override { return false; }
    bool IsNewlySpawned() const override { return false; }
    bool IsTargetLocked() const override { return false; }
    bool IsTargetless() override { return true; }
};

}  // namespace location::test
