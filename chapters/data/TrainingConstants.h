#pragma once

namespace chapters {

// The Training chapter's fixed values. The id is read below the chapter itself (the homepage
// shows no level on its tile).
struct TrainingConstants {
    static constexpr const char* Id = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
    // Seconds of weapon practice before each shield wave.
    static constexpr float TimeBeforeShieldTraining = 60.0f;
    static constexpr int MaxShieldBlockChancesPerWave = 5;
    static constexpr int TutorialWeaponHits = 5;
    static constexpr int TutorialShieldHits = 2;
};

}  // namespace chapters
