/*
 * Sums up one visit to the manual record panel: the ids it belongs to, the undo and record counts,
 * the total record time and a result text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "tappedButtonInJournalVideo": the manual record panel was left.
struct TappedButtonInJournalVideoPayload : EventPayload {
    struct Values {
        struct Button {
            static constexpr const char* Back = "back";
            static constexpr const char* Next = "next";
        };
    };

    std::optional<std::string> gameId;
    std::optional<std::string> gameSessionId;
    std::optional<std::string> collectibleId;
    // Nothing in this record adds the counts up: the caller keeps the tally and stores the final
    // numbers. A count left alone reads as 0, the same as a real zero.
    int32_t numOfUndo = 0;
    int32_t numOfRecord = 0;
    // Kept as a float, so fractions survive, while the two counts before it are whole numbers.
    float totalRecordTime = 0;
    // The record has no button member; this is its one text field that is not an id.
    std::optional<std::string> result;

    std::optional<std::string> eventName() const override { return "tappedButtonInJournalVideo"; }

    static constexpr auto JsonFields() {
        using T = TappedButtonInJournalVideoPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &T::gameId),
                                                  engine::json::Field("gameSessionId", &T::gameSessionId),
                                                  engine::json::Field("collectibleId", &T::collectibleId),
                                                  engine::json::Field("numOfUndo", &T::numOfUndo),
                                                  engine::json::Field("numOfRecord", &T::numOfRecord),
                                                  engine::json::Field("totalRecordTime", &T::totalRecordTime),
                                                  engine::json::Field("result", &T::result));
    }
};

}  // namespace host
