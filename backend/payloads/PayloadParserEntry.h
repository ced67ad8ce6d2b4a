/*
 * Turns a record type into a named parser that reads a JSON text, checks it and proves that its
 * written form is stable. Entry() pairs a name with Parse and ParseJson for one type; Parse turns
 * text into a JSON value and hands it to ParseJson, which does the checks and, on request, runs
 * the Exercise overload for the type. The overloads must stand above ParseJson: the records live
 * in another namespace, so an overload declared later would not be found and the empty template
 * would be taken silently.
 */
#pragma once
// What the files of PayloadParsers()' groups share: the record headers, the getters the parsers
// run and the parser templates. Heavy (the JSON reader and writer): include from those files only.
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/payloads/BatchedTransactions.h"
#include "backend/payloads/ExperienceOverride.h"
#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadAchievements.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarData.h"
#include "backend/payloads/PayloadAvatarPartsPut.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/payloads/PayloadBatchTransactions.h"
#include "backend/payloads/PayloadChallenge.h"
#include "backend/payloads/PayloadCodeRedemption.h"
#include "backend/payloads/PayloadCouponCode.h"
#include "backend/payloads/PayloadImpulsePurchaseData.h"
#include "backend/payloads/PayloadImpulsePurchaseSpendables.h"
#include "backend/payloads/PayloadLeaderboard.h"
#include "backend/payloads/PayloadLocalizationDictionary.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/payloads/PayloadMarket.h"
#include "backend/payloads/PayloadParserGroups.h"
#include "backend/payloads/PayloadRead.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/PayloadUserGameData.h"

namespace backend::detail {

// Getters run on a parsed record; records without behaviour of their own have none.
template <class T>
void Exercise(const T&) {}

// A template because current and previous challenges are separate types with the same getters. The
// results are dropped: the point is that the calls return for whatever was read.
inline void ExerciseChallenge(const auto& challenge) {
    (void)challenge.StartedAt();
    (void)challenge.EndsAt();
    (void)challenge.ShortDescription();
    (void)challenge.ShortDescription();  // the cached path
}
inline void Exercise(const ChallengeInfo& c) {
    ExerciseChallenge(c);
}
inline void Exercise(const PreviousChallengeInfo& c) {
    ExerciseChallenge(c);
}
// Each part may be absent and is then skipped. The calls pick the overloads above, which must
// therefore stay declared before this one.
inline void Exercise(const ChallengesInfo& c) {
    if (c.currentChallenge) Exercise(*c.currentChallenge);
    if (c.previousResult) Exercise(*c.previousResult);
    for (const auto& s : c.schedule) Exercise(s);
}
inline void Exercise(const PayloadExperienceInfo& e) {
    // Works on a copy because Graduate() changes the values, and ParseJson writes the record after
    // this call; the round trip must see what was read.
    PayloadExperienceInfo copy = e;
    copy.Graduate();
    copy.CopyValues(e);
}
inline void Exercise(const PayloadUserGameData& d) {
    // Runs on the clone, so the nested parts that Clone() produced are tried too, not just the
    // call itself.
    PayloadUserGameData clone = d.Clone();
    if (clone.experience) Exercise(*clone.experience);
    if (clone.challenges) Exercise(*clone.challenges);
}
inline void Exercise(const PayloadTransactionCollectible& t) {
    if (t.experience) Exercise(*t.experience);
}
inline void Exercise(const PayloadGeom& g) {
    (void)g.LatLng();
}
inline void Exercise(const PayloadTransactionSpendable& t) {
    if (t.geom) Exercise(*t.geom);
}
inline void Exercise(const LevelThresholds& l) {
    // Sorts a copy, since the order of the thresholds is part of the record's written form.
    // CompareTo must give a consistent order for any content, as std::sort requires.
    std::vector<LevelThresholds::ThresholdDef> sorted = l.thresholds;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    (void)l.SpendableType();
}
inline void Exercise(const PayloadGameData& g) {
    for (const auto& l : g.levelThresholds) Exercise(l);
}
inline void Exercise(const PayloadAppData& a) {
    for (const auto& g : a.games)
        if (g.gameData) Exercise(*g.gameData);
}
inline void Exercise(const PayloadAvatar& a) {
    // Asks about the ids the avatar itself wears. Unset slots are skipped, but a filled slot
    // without an Id or SubId still makes both calls.
    for (const auto* slot : {&a.Top, &a.Outfit, &a.Face})
        if (*slot) {
            (void)a.IsWearing((*slot)->Id.value_or(""));
            (void)a.IsWearing((*slot)->SubId.value_or(""));
        }
}

// Compares the first written form with the second, never with the input, so unknown members or
// another layout in the input do not make a record Unstable. For example, a count of 5 is read,
// written as text A, read again and written as text B; the result is Parsed only if A equals B.
// The value is taken as it comes: the nesting bound is applied in ParsePayloadJson, so a caller
// that brings its own value must have bounded it already.
template <class T>
PayloadParseResult ParseJson(const engine::json::Json& json, const PayloadParseOptions& options) {
    engine::json::ReadOptions read;
    read.logErrors = options.logErrors;
    T record{};
    if (!engine::json::FromJson(json, record, read)) return PayloadParseResult::Rejected;
    // Lists and plain structs have no Validate() to call, so the test must be made at compile
    // time.
    if constexpr (std::is_base_of_v<Payload, T>) {
        if (!record.Validate()) return PayloadParseResult::Rejected;
    }
    if (options.exercise) Exercise(record);
    // Whatever was read must survive the store's write-then-read unchanged from then on.
    std::string written = engine::json::Write(record);
    // Most texts offered to the wrong record read as its defaults, whose round trip is checked
    // once; skipping it keeps the fuzzer fast.
    static const std::string defaults = [] {
        // Computed once per record type, on the first call that gets this far. The lambda captures
        // nothing, so this read uses the default options and not the caller's logErrors.
        std::string text = engine::json::Write(T{});
        T again{};
        bool stable = ReadPayload(text, again) && engine::json::Write(again) == text;
        return stable ? text : std::string();  // unstable defaults never match: the full check runs
    }();
    if (written == defaults) return PayloadParseResult::Parsed;
    T again{};
    // The record was accepted once, so failing to read its own output counts as Unstable, not
    // Rejected.
    if (!ReadPayload(written, again, read)) return PayloadParseResult::Unstable;
    return engine::json::Write(again) == written ? PayloadParseResult::Parsed : PayloadParseResult::Unstable;
}

template <class T>
PayloadParseResult Parse(std::string_view text, const PayloadParseOptions& options) {
    engine::json::ReadOptions read;
    read.logErrors = options.logErrors;
    std::optional<engine::json::Json> json = ParsePayloadJson(text, read);
    return json ? ParseJson<T>(*json, options) : PayloadParseResult::Rejected;
}

// Being constexpr lets the tables of entries be built at compile time. The name is kept as a view,
// so pass a literal or other text that outlives the table.
template <class T>
constexpr PayloadParser Entry(std::string_view name) {
    return {name, &Parse<T>, &ParseJson<T>};
}

}  // namespace backend::detail
