/*
 * Runs the badge sequence in a small scene built in code and checks what it shows, queues and
 * logs. Each test makes its own engine, so no scene objects or log lines carry over, and advances
 * time only by stepping frames of fixed length. The fixture builds the layout first and adds the
 * sequence last; tests then hand it badges, step, and read its texts, active flags and overlay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/PreviousChallengeInfo.h"
#include "core/ui/legacy/MessageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "legacymap/BadgesSequence.h"

namespace legacymap::test {
namespace {

engine::SceneObject* Child(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    return o;
}

// Each object gets a material of its own, so a colour change on one does not show on another.
void Painted(engine::SceneObject* o) {
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
}

void Labelled(engine::SceneObject* o) {
    o->AddComponent<engine::Text>();
}

// The sequence with its layout: the badge (with the challenge face) and its text over the overlay.
struct Badges {
    // Declared first, so the engine exists before the constructor body creates scene objects.
    // Options is static because it runs while this member is still being initialised.
    engine::Engine e{Options()};
    BadgesSequence* sequence = nullptr;

    static engine::EngineOptions Options() {
        engine::EngineOptions o = engine::test::QuietOptions();
        // Fixed frames turn frame counts into time: 10 frames are 0.5 s and 200 frames are 10 s.
        o.frameSeconds = 0.05;
        return o;
    }
    explicit Badges(bool withLayout = true) {
        engine::SceneObject* root = engine::SceneObject::Create("BadgesSequence");
        if (withLayout) {
            engine::Transform* r = root->GetTransform();
            engine::SceneObject* badge = Child(r, "Badge");
            badge->GetTransform()->SetLocalPosition({0, 50, 0});
            Painted(badge);
            // The names Badge and Message occur both here and directly under the root, so only
            // their place in the hierarchy tells the two pairs apart.
            engine::SceneObject* face = Child(badge->GetTransform(), "ChallengeMode");
            Painted(Child(face->GetTransform(), "Badge"));
            Labelled(Child(face->GetTransform(), "Message"));
            Painted(Child(r, "BlackOverlay"));
            Labelled(Child(r, "Message"));
        }
        // Added after the children, so the layout is complete whenever the component looks for it.
        // The step then gives it one frame before a test uses it.
        sequence = root->AddComponent<BadgesSequence>();
        e.Step(1);
    }
    static std::shared_ptr<backend::AchievementBadge> Badge(const std::string& text) {
        auto badge = std::make_shared<backend::AchievementBadge>();
        badge->SetRewardRichText(text);
        return badge;
    }
    float Overlay() const { return sequence->material_BG()->GetColor().a; }
};

TEST(LegacyBadgesSequence, TimeLeftInWords) {
    Badges b;
    // The cases sit on the edges: 60 still reads as seconds and 61 is the first to split into
    // minutes. 3660 is 61 minutes, shown as hours and minutes with the seconds dropped, and 100
    // hours prints ## in place of the number. Units stay plural even for 1.
    const std::pair<long long, const char*> cases[] = {
        {-5, "-5 Seconds"},          {60, "60 Seconds"},          {61, "1 Minutes 1 Seconds"},
        {90, "1 Minutes 30 Seconds"}, {3660, "1 Hours 1 Minutes"}, {100 * 3600, "## Hours 0 Minutes"},
    };
    for (const auto& [seconds, words] : cases) EXPECT_EQ(b.sequence->FormatTimeLeftInWords(seconds), words) << seconds;
}

TEST(LegacyBadgesSequence, TwoBadgesQueuedInOneFramePlayInTurnOverOneOverlay) {
    Badges b;
    b.sequence->ShowBadge(Badges::Badge("first"));
    b.sequence->ShowBadge(Badges::Badge("second"));
    EXPECT_TRUE(b.sequence->IsActive());
    EXPECT_TRUE(b.sequence->go_BG()->ActiveSelf());
    // No frame has run since the calls, so the first badge must appear at once and the second must
    // not replace it.
    EXPECT_EQ(b.sequence->text_Message()->GetText(), "first");
    bool secondShown = false;
    // The frame limit makes a sequence that never finishes fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 200 && b.sequence->IsActive(); ++frame) {
        b.e.Step(1);
        // The flag limits the overlay check to the first frame that shows the second text, the
        // moment where a fade between badges would be visible.
        if (!secondShown && b.sequence->text_Message()->GetText() == "second") {
            secondShown = true;
            EXPECT_FLOAT_EQ(b.Overlay(), 0.7f) << "the overlay stays up between two badges";
        }
    }
    EXPECT_TRUE(secondShown);
    EXPECT_FALSE(b.sequence->IsActive());
    EXPECT_FALSE(b.sequence->go_Badge()->ActiveSelf());
    EXPECT_FALSE(b.sequence->go_BG()->ActiveSelf());
    EXPECT_EQ(b.sequence->QueuedCount(), 0u);
}

TEST(LegacyBadgesSequence, DisablingItMidPlayEndsTheSequenceAndALaterBadgePlaysAgain) {
    Badges b;
    b.sequence->ShowBadge(Badges::Badge("first"));
    b.sequence->ShowBadge(Badges::Badge("second"));
    // Three frames are 0.15 s, which leaves the first badge still playing. The assertion after it
    // stops the test if the sequence has already ended, as disabling would then prove nothing.
    b.e.Step(3);
    ASSERT_TRUE(b.sequence->IsActive());
    b.sequence->SetEnabled(false);
    EXPECT_FALSE(b.sequence->IsActive());
    // The second badge was still waiting; disabling drops it too, which is why the text expected
    // at the end is "again" and not "second".
    EXPECT_EQ(b.sequence->QueuedCount(), 0u);
    EXPECT_FALSE(b.sequence->go_Badge()->ActiveSelf());
    EXPECT_FALSE(b.sequence->go_BG()->ActiveSelf());
    EXPECT_FALSE(b.sequence->text_ChallengeMessage()->Enabled());
    b.sequence->SetEnabled(true);
    b.sequence->ShowBadge(Badges::Badge("again"));
    EXPECT_TRUE(b.sequence->IsActive());
    EXPECT_EQ(b.sequence->text_Message()->GetText(), "again");
}

// The player is shown nothing about the backend's missing records; the log says what was skipped.
TEST(LegacyBadgesSequence, AChallengeWithoutItsRecordsIsSkippedWithoutAMessageToThePlayer) {
    Badges b;
    // Created so that a message raised by the sequence would have somewhere to appear; without it
    // the check for NONE would show little.
    auto* messages = engine::SceneObject::Create("MessageManager")->AddComponent<core::MessageManager>();
    backend::ChallengeInfo current;
    current.displayName = "river";
    b.sequence->ShowChallengePlacement(Badges::Badge("challenge"), nullptr, &current);
    for (int frame = 0; frame < 10 && b.sequence->IsActive(); ++frame) b.e.Step(1);
    EXPECT_FALSE(b.sequence->IsActive());
    EXPECT_EQ(messages->ActiveMessage(), core::MessageTypes::NONE);
    // One matching line is enough, but it must be an error and hold the phrase, so other log
    // output neither passes nor breaks the test.
    bool logged = false;
    for (const auto& [type, line] : b.e.Log().Recent())
        logged |= type == engine::LogType::Error && line.find("previous challenge record is skipped") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(LegacyBadgesSequence, APlacedChallengeShowsTheRankAndTheCurrentChallenge) {
    Badges b;
    backend::PreviousChallengeInfo previous;
    // The rank counts from zero: 2 is shown as #3. The capital in "Forest" checks that the name is
    // lowered in the text.
    previous.rank = 2;
    previous.displayName = "Forest";
    backend::ChallengeInfo current;
    current.displayName = "river";
    b.sequence->ShowChallengePlacement(Badges::Badge("challenge"), &previous, &current);
    const std::string text = b.sequence->text_ChallengeMessage()->GetText();
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text begins; the next check accepts its phrase anywhere.
    EXPECT_EQ(text.rfind("you ranked #3 in\nforest challenge", 0), 0u) << text;
    EXPECT_NE(text.find("play the river\nchallenge now!"), std::string::npos) << text;
    // A placement speaks through the challenge face alone, so the ordinary badge text has to stay
    // empty.
    EXPECT_EQ(b.sequence->text_Message()->GetText(), "");
}

TEST(LegacyBadgesSequence, WithoutItsLayoutNothingShows) {
    // Only the bare root object exists here, so the badge call must leave the sequence inactive
    // and log an error.
    Badges b(false);
    b.sequence->ShowBadge(Badges::Badge("first"));
    EXPECT_FALSE(b.sequence->IsActive());
    EXPECT_FALSE(engine::test::LoggedErrors(b.e).empty());
}

}  // namespace
}  // namespace legacymap::test
