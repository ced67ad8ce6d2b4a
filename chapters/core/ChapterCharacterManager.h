#pragma once
#include <memory>
#include <vector>

#include "chapters/core/DemonDeathFxFactory.h"
#include "chapters/core/DemonSelfDestructFxFactory.h"
#include "chapters/core/DemonSpawnFxFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace chapters {

// What the demon and monkey soldier managers share over their spawner base: the spawn, death and
// self-destruct effects, and spawn sounds played on their audio sources in turn.
template <class Base>
class ChapterCharacterManager : public Base {
public:
    engine::Ref<DemonSpawnFxFactory> spawnFxFactory;
    engine::Ref<DemonDeathFxFactory> deathFxFactory;
    engine::Ref<DemonSelfDestructFxFactory> selfDestructFxFactory;
    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
    std::shared_ptr<engine::AudioClip> _sfxSpawn;

    // The next source in turn, starting with the first; none without sources.
    engine::AudioSource* NextAvailableAudioSource() {
        if (_audioSources.empty()) return nullptr;
        _curAudioSrc = (_curAudioSrc + 1) % static_cast<int>(_audioSources.size());
        return _audioSources[static_cast<size_t>(_curAudioSrc)].Get();
    }

    void PlaySpawnFX(engine::Vector3 position) {
        PlaceEffect(spawnFxFactory.Get(), position);
        engine::AudioSource* source = NextAvailableAudioSource();
        if (!source) return;
        source->GetTransform()->SetPosition(position);
        source->SetClip(_sfxSpawn);
        source->Play();
    }

    void PlayDeathFX(engine::Vector3 position) { PlaceEffect(deathFxFactory.Get(), position); }

protected:
    template <class F>
    void PlaceEffect(F* factory, engine::Vector3 position) {
        if (!factory) return;
        if (engine::SceneObject* effect = factory->GetNewInstance(this->GetTransform()))
            effect->GetTransform()->SetPosition(position);
    }

    int _curAudioSrc = -1;
};

}  // namespace chapters
