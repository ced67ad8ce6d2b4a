#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTypes.h"
#include "engine/core/Ref.h"
#include "engine/debugconsole/DebugConsole.h"

namespace session {
class IGameDataManager;
class IUserGameDataManager;
}  // namespace session

namespace devtools {

// A per-game page that edits the player's spendable counts: step through the spendables held,
// choose a target count and send the difference to the backend, or zero them all. The token list
// is filled on the first operation that finds it empty. Make with std::make_shared.
class SpendableTokensQATools : public engine::debugconsole::OptionContainer,
                               public std::enable_shared_from_this<SpendableTokensQATools> {
public:
    struct DataToken {
        std::string Id;
        std::string Name;
    };

    static constexpr const char* DataNotReady = "DATA NOT READY";

    // The game's content and player data managers; either may be none. When they are scene
    // components the page stops using them once they are destroyed.
    SpendableTokensQATools(session::IGameDataManager* gameDataManager,
                           session::IUserGameDataManager* userGameDataManager);

    const std::string& CurrentTokenName() const { return _currentTokenName; }
    int TokensAmount() const { return _tokensAmount; }
    const std::vector<DataToken>& Tokens() const { return _tokens; }

    std::vector<engine::debugconsole::OptionMember> Options() override;

    // True when the token list has entries; with `tryInit`, an empty list is rebuilt first.
    bool GetIsValid(bool tryInit);

    void Back();
    void Next();
    void Sub5();
    void Sub();
    void Add();
    void Add5();
    void ApplyTokensCount();
    void ResetSpendablesCount();

private:
    void DoUpdateUserData();
    void SelectToken(int index);
    void SetCurrentTokenName(const std::string& value);
    void SetTokensAmount(int value);
    // The player's count of the token at `index`; 0 when absent.
    int UserCount(int index);
    void RequestSpendableTransaction(const backend::IdCounts& spendables);

    session::IGameDataManager* GameData();
    session::IUserGameDataManager* UserData();

    session::IGameDataManager* _gameDataManager = nullptr;
    session::IUserGameDataManager* _userGameDataManager = nullptr;
    // Liveness of the managers when they are engine objects (scene components).
    engine::Ref<session::IGameDataManager> _gameDataRef;
    engine::Ref<session::IUserGameDataManager> _userGameDataRef;

    std::vector<DataToken> _tokens;
    int _curSpendableIndex = 0;
    std::string _currentTokenName = DataNotReady;
    int _tokensAmount = 0;
};

}  // namespace devtools
