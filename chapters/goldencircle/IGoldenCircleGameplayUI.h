#pragma once

namespace chapters {

// What the GoldenCircle gameplay asks of its HUD beyond the chapter HUD.
class IGoldenCircleGameplayUI {
public:
    virtual ~IGoldenCircleGameplayUI() = default;
    virtual void SetScore(float score, float totalScore) = 0;
    virtual void SetHealth(float health, float totalHealth) = 0;
};

// The chapter's intro and outro panels name their kind only.
class IGoldenCircleIntroUI {
public:
    virtual ~IGoldenCircleIntroUI() = default;
};
class IGoldenCircleOutroUI {
public:
    virtual ~IGoldenCircleOutroUI() = default;
};

}  // namespace chapters
