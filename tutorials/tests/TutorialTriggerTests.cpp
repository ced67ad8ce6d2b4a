/*
 * Triggers are fed game events and checked for two effects: the OnTriggered call and the key
 * stored in the preferences, which stops later triggers on the same key. The first test fixes the
 * format of the first-time-map key. The second runs a table over three kinds of trigger, each case
 * with and without a handler, and then repeats the events on a fresh trigger with the same key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"
#include "tutorials/FirstTimeMapTrigger.h"
#include "tutorials/PersistentPredicateTrigger.h"
#include "tutorials/PreferencesTrigger.h"

namespace tutorials {
namespace {

using E = GameEvent;

TEST(TutorialTriggerTest, FirstTimeMapKeyJoinsGameAndUserName) {
    engine::Engine e(engine::test::QuietOptions());
    struct Case {
        const char* game;
        const char* user;
        const char* key;
    };
    // Empty parts keep their separators: without a user two underscores meet, and without a game
    // the key starts with one.
    const Case cases[] = {
        {"plumora", "ann", "plumora_ann_tutorial_firstTimeMap"},
        {"plumora", "", "plumora__tutorial_firstTimeMap"},
        {"", "ann", "_ann_tutorial_firstTimeMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FirstTimeMapTrigger::Key(c.game, c.user), c.key);
        FirstTimeMapTrigger trigger(c.game, c.user);
        // The map event counts only after a playable location, so this order is needed for the
        // trigger to fire.
        trigger.RegisterEvent(E::PlayableLocation);
        trigger.RegisterEvent(E::Map);
        // The default of -1 tells a key that was not stored from the expected 1. No handler is
        // set, so storing does not depend on one.
        EXPECT_EQ(e.GetPrefs().GetInt(c.key, -1), 1);
    }
}

// Each kind of trigger, fed a run of events: how often it fires, and whether its key is spent.
TEST(TutorialTriggerTest, EachKindFiresAtMostOncePerKey) {
    // One engine serves the whole table, so stored keys carry over from case to case and each run
    // needs a key of its own.
    engine::Engine e(engine::test::QuietOptions());
    using Make = std::function<std::unique_ptr<ITutorialTrigger>(const std::string& key)>;
    const Make anyEvent = [](const std::string& key) { return std::make_unique<PreferencesTrigger>(key); };
    const Make onThrow = [](const std::string& key) {
        return std::make_unique<PersistentPredicateTrigger>(key, [](E ev) { return ev == E::ThrowSpendable; });
    };
    // The first-time-map trigger makes its key from a game and a user; the case key is the game.
    const Make firstMap = [](const std::string& key) { return std::make_unique<FirstTimeMapTrigger>(key, "u"); };
    auto firstMapKey = [](const std::string& game) { return FirstTimeMapTrigger::Key(game, "u"); };
    auto plainKey = [](const std::string& key) { return key; };

    struct Case {
        const char* name;
        Make make;
        // Maps the case key to the name under which the trigger stores it; the two differ only for
        // the first-time-map trigger.
        std::function<std::string(const std::string&)> storedKey;
        bool spentBefore;  // the key was stored by an earlier run of the app
        std::vector<E> events;
        int fires;
    };
    // The map cases depend on order: a location followed by a map fires once and ignores the
    // second map, while a map that comes first, or alone, fires nothing and leaves the key
    // unspent.
    const std::vector<Case> cases = {
        {"any event: the first one", anyEvent, plainKey, false, {E::CollectBird, E::Map, E::PlayableLocation}, 1},
        {"any event: spent key", anyEvent, plainKey, true, {E::CollectBird}, 0},
        {"predicate: only matching", onThrow, plainKey, false, {E::Map, E::ThrowSpendable, E::ThrowSpendable}, 1},
        {"predicate: none matching", onThrow, plainKey, false, {E::Map, E::CollectBird}, 0},
        {"predicate: spent key", onThrow, plainKey, true, {E::ThrowSpendable}, 0},
        {"map after a playable location", firstMap, firstMapKey, false,
         {E::PlayableLocation, E::CollectBird, E::Map, E::Map}, 1},
        {"map alone", firstMap, firstMapKey, false, {E::Map, E::Map}, 0},
        {"map before the playable location", firstMap, firstMapKey, false, {E::Map, E::PlayableLocation}, 0},
        {"map: spent key", firstMap, firstMapKey, true, {E::PlayableLocation, E::Map}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withHandler : {true, false}) {
            // The index grows on each pass, so nine cases run twice use the keys case0 to case17
            // without sharing any.
            const std::string key = "case" + std::to_string(index++);
            const std::string stored = c.storedKey(key);
            // Stored before the trigger is made, as it would be after a restart.
            if (c.spentBefore) e.GetPrefs().SetInt(stored, 1);
            std::unique_ptr<ITutorialTrigger> trigger = c.make(key);
            int fires = 0;
            // The key is already stored when the trigger fires.
            if (withHandler)
                trigger->OnTriggered = [&] {
                    EXPECT_EQ(e.GetPrefs().GetInt(stored), 1);
                    ++fires;
                };
            for (E ev : c.events) trigger->RegisterEvent(ev);
            if (withHandler) {
                EXPECT_EQ(fires, c.fires);
            }
            // The key must exist exactly when it was spent before or the trigger fired. Events
            // that do not match must not use it up, and a firing without a handler still must.
            EXPECT_EQ(e.GetPrefs().HasKey(stored), c.spentBefore || c.fires > 0) << "with handler " << withHandler;

            // A new trigger on the same key, as a later run of the app makes it, never fires.
            std::unique_ptr<ITutorialTrigger> again = c.make(key);
            int againFires = 0;
            again->OnTriggered = [&] { ++againFires; };
            for (E ev : c.events) again->RegisterEvent(ev);
            // Holds for each case: either the key is spent by now, or the same events did not
            // match the first time either.
            EXPECT_EQ(againFires, 0);
        }
    }
}

}  // namespace
}  // namespace tutorials
