#pragma once
#include <string>

#include "chapters/goldencircle/GoldenCircleGameplay.h"

namespace chapters {

// The Kingdom play: the GoldenCircle rules; the heroine keeps her hand fireball ready and throws
// it at the demon she faces, from the base spawn place.
class KingdomGameplay : public GoldenCircleGameplay {
public:
    static constexpr float MIN_SPEECH_INTERVAL = 30.0f;
    static constexpr const char* AccomplishmentKey = "0318b6a8-a6e2-448e-890a-bcfecca51688";

    std::string AccomplishmentId() const override { return AccomplishmentKey; }
    float _niraSpawnOffsetX() const override { return NiraLocationGameplay::_niraSpawnOffsetX(); }
    float _niraSpawnOffsetZ() const override { return NiraLocationGameplay::_niraSpawnOffsetZ(); }
    std::string MessageKeyPrefix() const override { return "NIRA_MESSAGE_KINGDOM_"; }
    float SpeechInterval() const override { return MIN_SPEECH_INTERVAL; }

protected:
    void PrepareNiraForFight(Nira& heroine) override;
    void StrikeDemon() override;
};

}  // namespace chapters
