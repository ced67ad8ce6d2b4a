#pragma once

namespace chapters {

// What the heroine's movement loop plays.
enum class MovementAnimation { None = 0, Walk = 1, Run = 2 };
// The heroine's one-off actions (`ShieldIdleBool` is held until another action replaces it).
enum class ActionAnimation {
    None = 0,
    Attack = 1,
    TakeDamage = 2,
    Fall = 3,
    Jump = 4,
    Defend = 5,
    ShieldRun = 6,
    ShieldIdle = 7,
    ShieldIdleBool = 8,
};
// The heroine's face expressions.
enum class FaceAnimation {
    None = 0,
    Angry = 1,
    Confused = 2,
    Determined = 3,
    Disgust = 4,
    Fear = 5,
    Happy = 6,
    Sad = 7,
    Surprised = 8,
};

}  // namespace chapters
