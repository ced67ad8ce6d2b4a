#pragma once
#include <string>

#include "core/ComponentSetup.h"

namespace avatar {

// The player's avatar standing in a game: which game state it belongs to, whose look it wears
// and whether its behaviour runs.
class InGameAvatar : public core::ComponentSetup {
public:
    const std::string& StateKey() const { return _stateKey; }
    void SetStateKey(std::string key) { _stateKey = std::move(key); }

    // The look of the signed-in player (by user name), or the default preset for guests.
    void LoadUserAvatar(const std::string& userName);
    void LoadDefaultPreset();
    bool IsDefaultPreset() const { return _defaultPreset; }
    const std::string& LoadedUserName() const { return _userName; }
    bool IsLoaded() const { return _loaded; }

    void StartAI() { _aiRunning = true; }
    bool IsAIRunning() const { return _aiRunning; }

private:
    std::string _stateKey;
    std::string _userName;
    bool _defaultPreset = false;
    bool _loaded = false;
    bool _aiRunning = false;
};

}  // namespace avatar
