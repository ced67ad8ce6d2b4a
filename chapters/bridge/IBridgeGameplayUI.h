#pragma once

namespace location {
class ILocationGameData;
}

namespace chapters {

// What the Bridge gameplay asks of its HUD: the health bar and the rock count follow the data.
class IBridgeGameplayUI {
public:
    virtual ~IBridgeGameplayUI() = default;
    virtual void DoDataUpdate(location::ILocationGameData* data) = 0;
    virtual void SetHealth(float health, float totalHealth) = 0;
};

}  // namespace chapters
