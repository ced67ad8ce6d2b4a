#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "location/core/BehaviorsList.h"
#include "location/core/IWardrobe.h"
#include "location/core/Interactable.h"

namespace location {

// A character of a location game: what a contact does to it is decided by its behaviours, which
// report actions back to `DoBehavior`; it is alive until its first kill.
class Character : public Interactable {
public:

    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> _sfxFootstep;
    BehaviorsList _behaviors;

    template <class T>
    T* GetBehavior() const {
        return _behaviors.GetBehavior<T>();
    }
    template <class T>
    bool TryGetBehavior(T*& result) const {
        return _behaviors.TryGetBehavior(result);
    }
    // The first behaviour's handlers; adding one adds it to every behaviour.
    ICharacterBehavior::Handler* OnBehavior() const;
    void AddOnBehavior(const ICharacterBehavior::Handler::HandlerType& handler);
    // The wardrobe component on the character's object, looked up once.
    IWardrobe* Wardrobe();

    virtual void DoBehavior(const std::string& action, IInteractable* other);
    // Alive again, and every behaviour back at the start of a life (a pool hands it out again).
    virtual void Clear();
    void OnEnterCollision(IInteractable* other) override;
    // Only the first kill counts; the flag is set before `OnKilled` so a kill from a handler does
    // nothing.
    void KillInteractable(IInteractable* other) override;

    bool IsDead() const { return _isDead; }
    std::shared_ptr<engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const;
    void PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, float volume, float pitch);

protected:
    // The character's creation step (in place of the interactable's): the behaviours are wired.
    virtual void WhenCreatedCharacter();
    void WhenCreated() override { WhenCreatedCharacter(); }
    void SetupBehaviors();

    bool _isDead = false;

private:
    engine::Ref<engine::Component> _wardrobe;
    IWardrobe* _iwardrobe = nullptr;
};

// The sides of a character.
class Enemy : public Character {};
class Friend : public Character {};
class Neutral : public Character {};
// A static world object.
class Environment : public Interactable {};

}  // namespace location
