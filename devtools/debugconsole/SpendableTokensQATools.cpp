/*
 * Edits the player's spendable counts through the backend. The first button press fills a token
 * list from the player's held spendables and the game's definitions; later presses move an index
 * through that list or change a target amount that is only local. Applying sends the gap between
 * the target and the held count, and resetting sends the negative of each held count. Both go out
 * through one request function, whose answer overwrites the counts in the player data.
 */
#include "devtools/debugconsole/SpendableTokensQATools.h"

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/transactions/SpendableCounts.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "session/data/DataSpendable.h"

namespace devtools {

namespace dc = engine::debugconsole;

SpendableTokensQATools::SpendableTokensQATools(session::IGameDataManager* gameDataManager,
                                               session::IUserGameDataManager* userGameDataManager)
    : dc::OptionContainer("SpendableTokensQATools"),
      _gameDataManager(gameDataManager),
      _userGameDataManager(userGameDataManager),
      _gameDataRef(gameDataManager),
      _userGameDataRef(userGameDataManager) {}

// A manager that is an engine object is used only while it lives; any other is used as given.
session::IGameDataManager* SpendableTokensQATools::GameData() {
    // An identity on the ref marks the manager as an engine object. Its Get() is then the only
    // answer, even when null, because falling back to the raw pointer would return a destroyed
    // object.
    return _gameDataRef.Identity() ? _gameDataRef.Get() : _gameDataManager;
}

session::IUserGameDataManager* SpendableTokensQATools::UserData() {
    return _userGameDataRef.Identity() ? _userGameDataRef.Get() : _userGameDataManager;
}

std::vector<dc::OptionMember> SpendableTokensQATools::Options() {
    auto member = [](const char* name, const char* label, int sort) {
        dc::OptionMember m;
        m.name = name;
        m.category = "Tokens";
        m.label = label;
        m.sortOrder = sort;
        return m;
    };
    // Turns a member function into a button row. The stored lambda copies f and this, since the
    // row is used after this helper's frame has gone.
    auto op = [this, &member](const char* name, const char* label, int sort, void (SpendableTokensQATools::*f)()) {
        dc::OptionMember m = member(name, label, sort);
        m.invoke = [this, f] { (this->*f)(); };
        return m;
    };
    // The two value rows get no setter, so the name and amount change only through the buttons.
    // Their getters read the page's fields when called, not when the rows are built.
    dc::OptionMember tokenName = member("CurrentTokenName", "Token type", 2);
    tokenName.get = [this] { return dc::OptionValue(CurrentTokenName()); };
    dc::OptionMember amount = member("TokensAmount", "Amount", 3);
    amount.get = [this] { return dc::OptionValue(TokensAmount()); };
    return {op("Back", "<", 0, &SpendableTokensQATools::Back),
            op("Next", ">", 1, &SpendableTokensQATools::Next),
            tokenName,
            amount,
            op("Sub5", "--", 4, &SpendableTokensQATools::Sub5),
            op("Sub", "-", 5, &SpendableTokensQATools::Sub),
            op("Add", "+", 6, &SpendableTokensQATools::Add),
            op("Add5", "++", 7, &SpendableTokensQATools::Add5),
            op("ApplyTokensCount", "Apply", 8, &SpendableTokensQATools::ApplyTokensCount),
            op("ResetSpendablesCount", "Reset Spendables", 9, &SpendableTokensQATools::ResetSpendablesCount)};
}

// Raises the row's label from Options(), not its member name, so a changed label there needs the
// same change here. With an empty list the value is stored silently.
void SpendableTokensQATools::SetCurrentTokenName(const std::string& value) {
    _currentTokenName = value;
    if (!_tokens.empty()) RaisePropertyChanged("Token type");
}

void SpendableTokensQATools::SetTokensAmount(int value) {
    _tokensAmount = value;
    if (!_tokens.empty()) RaisePropertyChanged("Amount");
}

// An empty list is rebuilt at most once per call: the second call passes false and so cannot
// recurse again. Each button handler starts here and gives up when the list is still empty.
bool SpendableTokensQATools::GetIsValid(bool tryInit) {
    if (!_tokens.empty()) return true;
    if (!tryInit) return false;
    DoUpdateUserData();
    return GetIsValid(false);
}

void SpendableTokensQATools::DoUpdateUserData() {
    _tokens.clear();
    session::IUserGameDataManager* user = UserData();
    session::IGameDataManager* game = GameData();
    if (user && !user->Spendables().Empty()) {
        // An entry is listed only when it has an id and a definition. Without a game data manager
        // no definition is found, so the list stays empty even if the player holds spendables.
        for (const auto& [id, count] : user->Spendables()) {
            if (id.empty()) continue;
            std::shared_ptr<session::DataSpendable> definition = game ? game->GetSpendable(id) : nullptr;
            if (!definition) continue;
            _tokens.push_back({id, definition->DisplayName.ToString()});
        }
    }
    // The list is empty here, so both setters store the placeholder and 0 without raising a
    // change.
    if (_tokens.empty()) {
        SetCurrentTokenName(DataNotReady);
        SetTokensAmount(0);
        return;
    }
    SelectToken(0);
}

// Looks the count up in the player data on each call instead of keeping it with the token, so a
// count updated by a backend answer is seen at once.
int SpendableTokensQATools::UserCount(int index) {
    if (index < 0 || index >= static_cast<int>(_tokens.size())) return 0;
    session::IUserGameDataManager* user = UserData();
    if (!user) return 0;
    const int* count = user->Spendables().Find(_tokens[index].Id);
    return count ? *count : 0;
}

// Requires an index inside the list, since the name is read without a check. Selecting a token
// also drops any unsent target amount and starts again from the held count.
void SpendableTokensQATools::SelectToken(int index) {
    _curSpendableIndex = index;
    SetCurrentTokenName(_tokens[index].Name);
    SetTokensAmount(UserCount(index));
}

void SpendableTokensQATools::Back() {
    if (!GetIsValid(true)) return;
    const int count = static_cast<int>(_tokens.size());
    // Wraps from the first token to the last: with 3 tokens, index 0 goes to 2 and index 2 goes to
    // 1.
    SelectToken(_curSpendableIndex <= 0 ? count - 1 : _curSpendableIndex - 1);
}

void SpendableTokensQATools::Next() {
    if (!GetIsValid(true)) return;
    // Wraps from the last token to the first: with 3 tokens, (2 + 1) % 3 is 0. If this press also
    // filled the list, the step starts from index 0 and lands on 1.
    SelectToken((_curSpendableIndex + 1) % static_cast<int>(_tokens.size()));
}

void SpendableTokensQATools::Sub5() {
    if (!GetIsValid(true)) return;
    // Stops at zero instead of going negative: 7 becomes 2, while 5 and 3 both become 0.
    SetTokensAmount(_tokensAmount > 5 ? _tokensAmount - 5 : 0);
}

void SpendableTokensQATools::Sub() {
    if (!GetIsValid(true)) return;
    SetTokensAmount(_tokensAmount > 1 ? _tokensAmount - 1 : 0);
}

void SpendableTokensQATools::Add() {
    if (!GetIsValid(true)) return;
    // No upper limit is applied to the target here, in contrast to the floor of zero when
    // subtracting.
    SetTokensAmount(backend::AddWrapping(_tokensAmount, 1));
}

void SpendableTokensQATools::Add5() {
    if (!GetIsValid(true)) return;
    SetTokensAmount(backend::AddWrapping(_tokensAmount, 5));
}

void SpendableTokensQATools::ApplyTokensCount() {
    if (!GetIsValid(true)) return;
    const DataToken& token = _tokens[_curSpendableIndex];
    // The backend is sent a change, not a total. With 10 held, a target of 15 sends 5 and a target
    // of 7 sends -3; an unchanged target still sends a request, with 0.
    const int difference = backend::SubtractWrapping(_tokensAmount, UserCount(_curSpendableIndex));
    engine::Debug::Log(engine::compat::Format("Requesting {0} x {1}", token.Name, difference));
    backend::IdCounts spendables;
    spendables[token.Id] = difference;
    RequestSpendableTransaction(spendables);
}

void SpendableTokensQATools::ResetSpendablesCount() {
    if (!GetIsValid(true)) return;
    backend::IdCounts spendables;
    // Walks the player's own counts instead of the token list, so spendables without a definition
    // are reset too. A held count of 12 is sent as -12.
    if (session::IUserGameDataManager* user = UserData())
        for (const auto& [id, count] : user->Spendables()) spendables[id] = backend::SubtractWrapping(0, count);
    engine::Debug::Log("Resetting spendables.");
    RequestSpendableTransaction(spendables);
}

// Takes changes per spendable id, positive to grant and negative to remove. Without app data the
// request still goes out, with the game id and token left at their defaults.
void SpendableTokensQATools::RequestSpendableTransaction(const backend::IdCounts& spendables) {
    if (!GetIsValid(true)) return;
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    backend::SpendableTransaction& record = parameters->spendableTransaction;
    record.spendables_received = spendables;
    record.collection_type = backend::SpendableTransactionCollectionType::debug;
    if (appData) {
        record.game_id = appData->GetGameIdSelected();
        parameters->authToken = appData->GetAuthToken();
    }
    auto request = std::make_shared<backend::RequestTransactionSpendable>(parameters);
    // The callback holds the page weakly, so a pending request does not keep it alive. An answer
    // that arrives after the page is gone is logged and then ignored.
    std::weak_ptr<SpendableTokensQATools> self = weak_from_this();
    request->onSuccess += [self](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
        engine::Debug::Log("RequestSpendableTransaction successful");
        auto page = self.lock();
        session::IUserGameDataManager* user = page ? page->UserData() : nullptr;
        if (!user || !answer || !answer->spendables) return;
        // Only counts the player already holds are updated; new ids wait for the next load.
        for (const auto& [id, count] : *answer->spendables)
            if (int* held = user->Spendables().Find(id)) *held = count;
    };
    request->onError += [](backend::IWebService*) { engine::Debug::Log("RequestSpendableTransaction failed."); };
    request->Send();
}

}  // namespace devtools
