/*
 * The sequencer is run against a scripted renderer, so the tests decide when each element is
 * answered. A sequence is added with a trigger, RegisterEvent fires the trigger, and the sequencer
 * queues the sequence and shows it once the renderer is free. The order is read back from the
 * renderer's record of shown elements. After each event or answer the engine must be stepped
 * before the outcome is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "tutorials/PreferencesTrigger.h"
#include "tutorials/TutorialSequencer.h"
#include "tutorials/tests/ScriptedRenderer.h"

namespace tutorials {
namespace {

using test::PlainElement;
using test::ScriptedRenderer;

class TutorialSequencerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the engine already exists when the scene
    // objects are created.
    TutorialSequencerTest() {
        renderer = engine::SceneObject::Create("Overlay")->AddComponent<ScriptedRenderer>();
        sequencer = engine::SceneObject::Create("Sequencer")->AddComponent<TutorialSequencer>();
        sequencer->SetRenderer(renderer);
    }

    // The object's name identifies the element in ShownNames, so names within a test should
    // differ.
    TutorialElement* Element(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<PlainElement>();
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto& s : renderer->shown) names.push_back(s.item ? s.item->Name() : "<null>");
        return names;
    }
    // Answers the element shown, then lets the renderer and the sequencer move on.
    void Answer(bool next) {
        // A failed assertion here leaves only this helper; the calling test goes on and its own
        // checks still run.
        ASSERT_NE(renderer->Current(), nullptr);
        next ? renderer->Next() : renderer->Skip();
        e.Step(2);
    }

    engine::Engine e{engine::test::QuietOptions()};
    ScriptedRenderer* renderer = nullptr;
    TutorialSequencer* sequencer = nullptr;
};

TEST_F(TutorialSequencerTest, SequencesTriggeredTogetherShowOneAfterAnother) {
    TutorialElement* a1 = Element("a1");
    TutorialElement* a2 = Element("a2");
    TutorialElement* b1 = Element("b1");
    sequencer->AddSequence({a1, a2}, std::make_shared<PreferencesTrigger>("first"));
    sequencer->AddSequence({b1}, std::make_shared<PreferencesTrigger>("second"));

    // One event fires both triggers, as their keys differ. The first sequence starts and the
    // second waits, hence one pending.
    sequencer->RegisterEvent(GameEvent::CollectBird);
    e.Step(1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(sequencer->PendingCount(), 1u);
    Answer(true);
    // The first answer brings up a2, the second completes that sequence and lets b1 start.
    Answer(true);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_TRUE(renderer->shown[0].skippable);
    EXPECT_FALSE(renderer->shown[2].skippable);  // a one-element sequence offers no skip
    Answer(true);
    EXPECT_FALSE(sequencer->IsShowing());
    EXPECT_EQ(sequencer->PendingCount(), 0u);

    // Both keys are spent: a later event shows nothing.
    sequencer->RegisterEvent(GameEvent::CollectBird);
    e.Step(3);
    // The three elements shown so far remain the whole record, although the steps gave a new
    // sequence time to appear.
    EXPECT_EQ(renderer->shown.size(), 3u);
}

TEST_F(TutorialSequencerTest, SkipEndsOnlyItsOwnSequence) {
    sequencer->AddSequence({Element("a1"), Element("a2"), Element("a3")}, std::make_shared<PreferencesTrigger>("a"));
    sequencer->AddSequence({Element("b1")}, std::make_shared<PreferencesTrigger>("b"));
    sequencer->RegisterEvent(GameEvent::Map);
    e.Step(1);
    Answer(true);
    Answer(false);  // a2 skipped: a3 is never shown
    // Skipping a2 drops the rest of its own sequence, but the waiting b1 still comes up.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1", "a2", "b1"}));
    Answer(true);
    EXPECT_FALSE(sequencer->IsShowing());
}

TEST_F(TutorialSequencerTest, DismissedSequenceLetsTheNextOneShow) {
    sequencer->AddSequence({Element("a1"), Element("a2")}, std::make_shared<PreferencesTrigger>("a"));
    sequencer->AddSequence({Element("b1")}, std::make_shared<PreferencesTrigger>("b"));
    sequencer->RegisterEvent(GameEvent::Map);
    e.Step(1);
    renderer->Dismiss();  // a1 gets no answer, ever
    e.Step(2);
    // The missing answer must not block the queue: a2 is dropped with its sequence and b1 follows.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(TutorialSequencerTest, OnlyTheFirstOfTwoSequencesOnOneKeyFires) {
    // Both triggers see the same event. The one added first spends the shared key, so the other
    // finds it used and stays quiet.
    sequencer->AddSequence({Element("a1")}, std::make_shared<PreferencesTrigger>("same"));
    sequencer->AddSequence({Element("b1")}, std::make_shared<PreferencesTrigger>("same"));
    sequencer->RegisterEvent(GameEvent::ThrowSpendable);
    e.Step(1);
    Answer(true);
    // Extra steps after the answer give b1 a chance to appear if it had been queued after all.
    e.Step(2);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1"}));
}

TEST_F(TutorialSequencerTest, MissingRendererDropsTheSequenceWithAnError) {
    sequencer->SetRenderer(nullptr);
    sequencer->AddSequence({Element("a1")}, std::make_shared<PreferencesTrigger>("a"));
    sequencer->RegisterEvent(GameEvent::Map);
    e.Step(1);
    // Exactly one error for the one sequence, so the failure is not logged again.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
    // The sequencer must not remain in the showing state when nothing could be shown.
    EXPECT_FALSE(sequencer->IsShowing());
    EXPECT_TRUE(renderer->shown.empty());
}

}  // namespace
}  // namespace tutorials
