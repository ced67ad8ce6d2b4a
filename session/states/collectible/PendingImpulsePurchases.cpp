/*
 * Keeps impulse purchase records as one JSON list under a single preferences key. Nothing is
 * cached between calls: a read parses the whole list, and a change loads it, edits it and writes
 * it back. A record is identified by user name and purchase id together. It enters unpaid through
 * `Add`, is flagged by `MarkPaid` and leaves through `Remove`, so `Add` has to come before
 * `MarkPaid`, which creates nothing.
 */
#include "session/states/collectible/PendingImpulsePurchases.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/Prefs.h"

namespace session {

namespace {

// A missing id compares as an empty one. `Add` refuses such records, so an empty `id` matches
// nothing that was added through it.
bool Matches(const PendingImpulsePurchases::Entry& entry, const std::string& userName, const std::string& id) {
    return entry.userName == userName && entry.transaction.impulse_purchase_id.value_or("") == id;
}

}  // namespace

PendingImpulsePurchases::PendingImpulsePurchases(engine::Prefs* prefs) : _prefs(prefs) {}

engine::Prefs& PendingImpulsePurchases::GetPrefs() const {
    // The engine's store is looked up at each use, so a running engine is needed only when no
    // store was passed in.
    return _prefs ? *_prefs : engine::Engine::Current().GetPrefs();
}

std::vector<PendingImpulsePurchases::Entry> PendingImpulsePurchases::Load() const {
    std::vector<Entry> entries;
    engine::Prefs& prefs = GetPrefs();
    if (!prefs.HasKey(PrefsKey)) return entries;
    // A failed read is logged, and whatever reached `entries` is still returned.
    if (!engine::json::Read(prefs.GetString(PrefsKey), entries))
        engine::Debug::LogError("PendingImpulsePurchases - the stored records could not be read in full");
    return entries;
}

void PendingImpulsePurchases::Save(const std::vector<Entry>& entries) {
    engine::Prefs& prefs = GetPrefs();
    prefs.SetString(PrefsKey, engine::json::Write(entries));
    // Flushed at once: the payment may already be taken when the app is killed.
    prefs.Save();
}

void PendingImpulsePurchases::Add(const std::string& userName, const backend::SpendableTransaction& transaction) {
    const std::string id = transaction.impulse_purchase_id.value_or("");
    if (id.empty()) {
        engine::Debug::LogWarning("PendingImpulsePurchases - a record without an impulse purchase id is not kept");
        return;
    }
    std::vector<Entry> entries = Load();
    // Erasing first keeps one record per user and id. Adding a paid one again moves it to the end
    // of the list and makes it unpaid.
    std::erase_if(entries, [&](const Entry& e) { return Matches(e, userName, id); });
    entries.push_back(Entry{userName, transaction, false});
    Save(entries);
}

bool PendingImpulsePurchases::MarkPaid(const std::string& userName, const std::string& impulseId) {
    std::vector<Entry> entries = Load();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return Matches(e, userName, impulseId); });
    if (it == entries.end()) return false;
    it->paid = true;
    Save(entries);
    return true;
}

void PendingImpulsePurchases::Remove(const std::string& userName, const std::string& impulseId) {
    std::vector<Entry> entries = Load();
    // The store is written and flushed only if something was erased.
    if (std::erase_if(entries, [&](const Entry& e) { return Matches(e, userName, impulseId); }) > 0) Save(entries);
}

std::optional<PendingImpulsePurchases::Entry> PendingImpulsePurchases::Find(const std::string& userName,
                                                                           const std::string& impulseId) const {
    for (Entry& entry : Load())
        if (Matches(entry, userName, impulseId)) return entry;
    return std::nullopt;
}

std::vector<PendingImpulsePurchases::Entry> PendingImpulsePurchases::ForGame(const std::string& userName,
                                                                            const std::string& gameId,
                                                                            bool paid) const {
    std::vector<Entry> out;
    // `Load` returns a fresh list, so moving entries out of it leaves the stored records
    // untouched.
    for (Entry& entry : Load())
        if (entry.userName == userName && entry.paid == paid && entry.transaction.game_id.value_or("") == gameId)
            out.push_back(std::move(entry));
    return out;
}

}  // namespace session
