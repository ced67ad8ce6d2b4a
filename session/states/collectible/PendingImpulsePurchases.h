#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/SpendableTransaction.h"
#include "engine/json/JsonField.h"

namespace engine {
class Prefs;
}

namespace session {

// Paid impulse offers between the player's confirmation and the backend's record of them, one per
// `impulse_purchase_id`. They are written and flushed at every change, so a payment the host took
// is still recorded after the app was killed: a record marked paid is sent again at the next
// visit until the backend has taken it or refused it.
class PendingImpulsePurchases {
public:
    static constexpr const char* PrefsKey = "PendingImpulsePurchases";

    struct Entry {
        std::string userName;
        backend::SpendableTransaction transaction;
        bool paid = false;  // the host reported the payment done

        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("userName", &Entry::userName),
                              engine::json::Field("transaction", &Entry::transaction),
                              engine::json::Field("paid", &Entry::paid)};
        }
    };

    // prefs: the store to keep the records in; null means the engine's.
    explicit PendingImpulsePurchases(engine::Prefs* prefs = nullptr);

    // Keeps the record, not yet paid, replacing one of the same user and id. A record without an
    // impulse-purchase id is refused with a warning.
    void Add(const std::string& userName, const backend::SpendableTransaction& transaction);
    // Marks it paid; false when the user holds no record of that id.
    bool MarkPaid(const std::string& userName, const std::string& impulseId);
    void Remove(const std::string& userName, const std::string& impulseId);
    std::optional<Entry> Find(const std::string& userName, const std::string& impulseId) const;
    // The user's records of the game, in the order they were added.
    std::vector<Entry> ForGame(const std::string& userName, const std::string& gameId, bool paid) const;

private:
    std::vector<Entry> Load() const;
    void Save(const std::vector<Entry>& entries);
    engine::Prefs& GetPrefs() const;

    engine::Prefs* _prefs;
};

}  // namespace session
