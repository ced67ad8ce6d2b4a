/*
 * Wires a character's behaviours to itself and passes contacts on to them. Each contact goes to
 * the behaviours in list order, and what they report comes back through their handlers to
 * `DoBehavior`. `_isDead` blocks repeated kills until `Clear` lowers it.
 */
#include "location/core/Character.h"

#include "engine/core/Engine.h"
#include "engine/services/Random.h"

namespace location {

void Character::WhenCreatedCharacter() { SetupBehaviors(); }

void Character::SetupBehaviors() {
    _behaviors.ReportConfigurationErrors(GetSceneObjectName());
    // The assignment replaces handlers added earlier, so `AddOnBehavior` belongs after this step.
    // Binding comes before `Setup` so that a report made during setup already reaches
    // `DoBehavior`.
    for (ICharacterBehavior* b : _behaviors.Behaviors())
        b->OnBehavior() = engine::Bind(this, &Character::DoBehavior);
    _behaviors.Setup();
}

ICharacterBehavior::Handler* Character::OnBehavior() const {
    ICharacterBehavior* first = _behaviors[0];
    return first ? &first->OnBehavior() : nullptr;
}

void Character::AddOnBehavior(const ICharacterBehavior::Handler::HandlerType& handler) {
    for (ICharacterBehavior* b : _behaviors.Behaviors()) b->OnBehavior() += handler;
}

IWardrobe* Character::Wardrobe() {
    // The component reference tells whether the cached interface pointer may still be used; once
    // it reads as empty, the lookup runs again.
    if (!_wardrobe || !_iwardrobe) {
        _iwardrobe = GetSceneObject()->GetComponent<IWardrobe>();
        _wardrobe = dynamic_cast<engine::Component*>(_iwardrobe);
        if (!_wardrobe) _iwardrobe = nullptr;
    }
    return _iwardrobe;
}

void Character::DoBehavior(const std::string&, IInteractable*) {}

void Character::Clear() {
    _isDead = false;
    for (ICharacterBehavior* b : _behaviors.Behaviors()) b->ResetForReuse();
}

void Character::OnEnterCollision(IInteractable* other) {
    if (!_behaviors) return;
    // Death is not checked between behaviours: those later in the list still get the contact that
    // killed the character.
    for (ICharacterBehavior* b : _behaviors.Behaviors()) b->OnEnterCollision(this, other);
}

void Character::KillInteractable(IInteractable* other) {
    if (_isDead) return;
    _isDead = true;
    Interactable::KillInteractable(other);
}

std::shared_ptr<engine::AudioClip> Character::RandomClip(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Engine::Current().GetRandom().Range(0, static_cast<int>(clips.size())))];
}

void Character::PlaySFX(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, float volume, float pitch) {
    engine::AudioSource* source = _audioSource.Get();
    std::shared_ptr<engine::AudioClip> clip = RandomClip(clips);
    if (!source || !clip) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

}  // namespace location
