/*
 * Reports one collectible attempt, to the backend or, in offline mode, to the device's store with
 * an answer worked out locally. Online, Send hands the record to the offline store before posting
 * it, and TakeAnswer releases that kept copy once an answer with an id arrives. Offline, Send
 * saves the record and BuildOfflineAnswer runs after the delay, changing the live spendable map.
 * For the chapter game BuildChapterAnswer also adds rewards and moves the stored chapter record up
 * its ladder.
 */
#include "backend/transactions/RequestTransactionCollectible.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadGameData.h"
#include "backend/requests/RequestBodies.h"
#include "backend/transactions/SpendableCounts.h"
#include "backend/web/ClientIdHeader.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "core/IUserGameDataManager.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/crypto/Guid.h"
#include "engine/json/JsonText.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {

// Goes through unsigned because signed overflow is undefined in C++: 50000 * 50000 gives
// -1794967296 here.
int MultiplyWrapping(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A whole decimal integer; none for anything else.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both checks are needed: from_chars stops at the first character it cannot use, so "12a"
    // yields 12 with ptr short of the end. Empty text and values too large for int come back as
    // errors, while "-3" is accepted.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Stays all zeros when there is no ladder, no stored record or an unknown level; nextSize is
// filled only when the attempt gains a level that has another above it.
struct ChapterValues {
    int level = 0;
    int current = 0;
    int size = 0;
    int nextSize = 0;
};

// Advances the stored chapter record by `gained` on the game's ladder, where each level's
// requirement is the total experience at which it starts, and gives the answer's values as an
// online answer carries them before its level-up is applied. One level at most per attempt.
ChapterValues AdvanceChapter(const std::vector<PayloadChapterLevels>& levels, PayloadExperienceInfo& stored,
                             int gained) {
    ChapterValues values;
    auto cur = std::find_if(levels.begin(), levels.end(),
                            [&](const PayloadChapterLevels& l) { return l.level == stored.level; });
    if (cur == levels.end()) return values;  // a level the ladder does not know: as no record
    const int last = static_cast<int>(levels.size()) - 1;
    // With levels starting at 0, 100 and 250, a record at level 0 with 80 that gains 50 has
    // relative and absolute 130. That passes 100, so the record becomes level 1 with 30 of 150,
    // while the returned values keep level 0, 130 of 100 and a next size of 150.
    const int relative = AddWrapping(stored.currentXP, gained);
    const int absolute = AddWrapping(relative, cur->experienceRequired);
    const int up = stored.level >= last ? last : stored.level + 1;  // the next level, capped at the top
    // Indexes the ladder by level number, so the entry for level n must sit at position n. The
    // search above succeeded, so the list is not empty and the clamp bounds are valid.
    const int nextAbsolute = levels[static_cast<size_t>(std::clamp(up, 0, last))].experienceRequired;

    values.level = stored.level;
    values.current = relative;
    values.size = SubtractWrapping(nextAbsolute, cur->experienceRequired);
    if (absolute < nextAbsolute) {
        stored.currentXP = relative;
        return values;
    }
    stored.level = up;
    auto above = std::find_if(levels.begin(), levels.end(),
                              [&](const PayloadChapterLevels& l) { return l.experienceRequired > absolute; });
    if (above == levels.end()) {
        // Past the top of the ladder there is no next level to size: the level stays capped.
        stored.currentXP = relative;
        stored.nextLevelXP = 0;
        return values;
    }
    values.nextSize = SubtractWrapping(above->experienceRequired, nextAbsolute);
    stored.currentXP = SubtractWrapping(absolute, nextAbsolute);
    stored.nextLevelXP = values.nextSize;
    return values;
}

}  // namespace

// A null argument becomes default parameters, so the other methods can dereference them without a
// check.
RequestTransactionCollectible::RequestTransactionCollectible(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestTransactionCollectible::UrlBuild() const {
    return engine::compat::Format(urlFormat, parameters->baseUrl());
}

void RequestTransactionCollectible::Send() {
    CollectibleTransaction& record = parameters->collectibleTransaction;
    // Done in place before the paths split, so that the saved, kept and posted records agree.
    if (record.challenge_id && record.challenge_id->empty()) record.challenge_id.reset();

    // True only when the store exists, which is why Instance() is dereferenced below without a
    // check.
    if (TransactionServices::UseOfflineMode()) {
        // Kept before the wait, so a record is never lost to an app closed meanwhile.
        if (!OfflineManager::Instance()->SaveCollectibleTransaction(record)) {
            // Not kept on the device: the caller hears it and offers its retry.
            Error(nullptr);
            return;
        }
        // The lambda takes its own copy of the record, and AnswerOffline keeps the request alive
        // for the raw this pointer.
        AnswerOffline([this, record] { return BuildOfflineAnswer(record); });
        return;
    }

    // On disk before it goes: a kill or a lost answer leaves it for the next start to send.
    std::function<bool()> running = StartAwaitingAnswer();
    // The probe holds only a weak pointer to the request, so the store does not prolong its life.
    // Without a store the record is still sent, just not kept.
    if (OfflineManager* store = OfflineManager::Instance()) store->KeepUnacknowledged(record, std::move(running));

    std::string json = engine::json::Write(record);
    host::DeveloperLog::Log("Request: " + json);
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    AddClientIdHeader(*webService, parameters->collectibleTransaction.clientId);
    webService->RawDataSet(Utf8Bytes(json));
    BindWebService(webService);
    webService->Send();
}

std::string RequestTransactionCollectible::TakeAnswer(PayloadTransactionCollectible& payload) {
    // Refused before the release below, so the kept copy is not released by an answer without an
    // id. The returned text names what is missing; an empty one means the answer was taken.
    if (payload.id.empty()) return "its transaction id";
    if (OfflineManager* store = OfflineManager::Instance())
        store->Acknowledged(parameters->collectibleTransaction.clientId);
    return {};
}

int RequestTransactionCollectible::CalculateGainedXP(const PayloadGameData* gameData) const {
    const auto& accomplishments = parameters->collectibleTransaction.accomplishments;
    if (!gameData || !accomplishments) return 0;
    // Monsters worth 10 and 25 with kill counts "3" and "2" give 30 + 50 = 80.
    int sum = 0;
    for (const auto& [monsterId, counts] : *accomplishments) {
        const std::string* killed = counts.Find("killed");
        if (!killed || killed->empty()) continue;
        auto monster = std::find_if(gameData->monsters.begin(), gameData->monsters.end(),
                                    [&id = monsterId](const MonsterDef& m) { return m.id == id; });
        if (monster == gameData->monsters.end()) continue;
        std::optional<int> count = ParseCount(*killed);
        if (!count) {
            engine::Debug::LogWarning("CalculateGainedXP: the kill count \"" + *killed + "\" of monster " +
                                      monsterId + " is not a whole number; counting 0");
            continue;
        }
        sum = AddWrapping(sum, MultiplyWrapping(monster->experienceAwarded, *count));
    }
    return sum;
}

// Runs after the delay, so it reads the manager and the live map as they are then, not as they
// were at the send.
std::shared_ptr<PayloadTransactionCollectible> RequestTransactionCollectible::BuildOfflineAnswer(
    const CollectibleTransaction& record) const {
    auto answer = std::make_shared<PayloadTransactionCollectible>();
    answer->id = engine::crypto::Guid::NewGuid().ToString();
    answer->gameId = record.game_id.value_or(std::string());
    answer->occurredAt = TransactionServices::UtcNowText();
    answer->collectiblesReceived = record.collectibles_received;
    answer->spendablesSpent = record.spendables_spent;

    session::IUserGameDataManager* manager = TransactionServices::RunningUserGameDataManager();
    IdCounts& totals = TransactionServices::LiveSpendables();
    if (manager && manager->IsChapterGameManager()) {
        // The chapter game's spent spendables were already taken by the game itself.
        BuildChapterAnswer(record, *answer);
    } else if (record.spendables_spent) {
        SubtractHeldCounts(totals, *record.spendables_spent);
    }
    if (answer->spendablesReceived) AddCounts(totals, *answer->spendablesReceived);
    answer->spendables = totals;
    return answer;
}

void RequestTransactionCollectible::BuildChapterAnswer(const CollectibleTransaction& record,
                                                       PayloadTransactionCollectible& answer) const {
    const PayloadGameData* gameData = TransactionServices::SelectedPayloadGameData();

    IdCounts& received = answer.spendablesReceived.emplace();
    if (gameData && record.collectibles_received) {
        for (const auto& [collectibleId, count] : *record.collectibles_received) {
            if (count <= 0) continue;  // a lost chapter earns nothing
            auto collectible =
                std::find_if(gameData->collectibles.begin(), gameData->collectibles.end(),
                             [&id = collectibleId](const PayloadGameCollectible& c) { return c.id == id; });
            // The count only gates the rewards: a count of 3 adds them once, as a count of 1 does.
            if (collectible != gameData->collectibles.end() && collectible->rewards)
                AddCounts(received, collectible->rewards->spendables);
        }
    }
    answer.achievements.emplace();

    const int gained = CalculateGainedXP(gameData);
    const std::string gameId = record.game_id.value_or(std::string());
    OfflineManager* store = OfflineManager::Instance();
    std::shared_ptr<PayloadUserGameData> state = store ? store->GetUserGameData(gameId) : nullptr;

    PayloadExperienceInfo& experience = answer.experience.emplace();
    if (record.collectibles_received && !record.collectibles_received->Empty()) {
        // Only the first entry gets the experience, whatever its count, so a lost chapter still
        // earns for its kills.
        const std::string& chapterId = record.collectibles_received->begin()->first;
        // Points into state, so what AdvanceChapter writes through it is part of what is saved
        // below.
        PayloadExperienceInfo* stored =
            state && state->experience ? state->experience->chapters.Find(chapterId) : nullptr;
        ChapterValues values;
        if (gameData && !gameData->chapterLevels.empty() && stored)
            values = AdvanceChapter(gameData->chapterLevels, *stored, gained);
        PayloadExperienceInfo chapter;
        chapter.level = values.level;
        chapter.currentXP = values.current;
        chapter.nextLevelXP = values.size;
        chapter.newNextLevelXP = values.nextSize;
        chapter.gained = gained;
        experience.chapters.Set(chapterId, chapter);
    }
    // Must follow AdvanceChapter, or its progress is not stored. A non-null state implies a store.
    if (state) store->SaveUserGameData(state.get(), gameId);
    answer.coins = UserData::GetData().CoinCount;
}

}  // namespace backend
