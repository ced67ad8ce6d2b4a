#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/render/Texture2D.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/tests/MetaTestSupport.h"
#include "session/data/DataSpendable.h"

namespace giftboxtests {

using meta::GiftBoxUI;

std::vector<std::shared_ptr<session::DataSpendable>> Spendables(int n) {
    std::vector<std::shared_ptr<session::DataSpendable>> out;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<session::DataSpendable>();
        // Appended, not "s" + a temporary: that makes GCC 12 warn falsely (-Wstringop-overflow).
        s->Id = std::string("s").append(std::to_string(i));
        s->Texture = std::make_shared<engine::Texture2D>(8, 8);
        out.push_back(s);
    }
    return out;
}

// The gift box as the scene builds it, on frames of 1/100 s, set up and hidden; records every
// event with the game time it came at.
struct GiftBox : ::testing::Test {
    engine::Engine e{[] {
        engine::EngineOptions o = metatest::Options();
        o.frameSeconds = 0.01;
        return o;
    }()};
    GiftBoxUI* box = nullptr;
    std::vector<std::pair<std::string, double>> events;

    void SetUp() override {
        box = GiftBoxUI::Create(metatest::Canvas());
        box->Setup();
        box->Hide();
        box->OnSpendableAwarded += [this](const std::string& id) { events.push_back({id, e.GameTime()}); };
        box->OnGiftboxAnimationCompleted += [this] { events.push_back({"done", e.GameTime()}); };
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, at] : events) out.push_back(name);
        return out;
    }

    engine::RectTransform* Gift() const { return static_cast<engine::RectTransform*>(box->image_Gift->GetTransform()); }
};

TEST_F(GiftBox, WobblesUntilTappedThenLevelsAndAwardsEachIconInOrder) {
    const std::vector<engine::Vector2> targets = {{0.1f, 0.9f}, {0.3f, 0.9f}, {0.6f, 0.9f}, {0.9f, 0.9f}};
    box->Init(Spendables(4), targets);
    box->ShowTween();
    const float baseY = Gift()->LocalPosition().y;

    // Nothing flies until the tap; the box swings between the two sides with its hop.
    float lowest = 0, highest = 0, hop = 0;
    for (int i = 0; i < 300; ++i) {
        e.Step();
        lowest = std::min(lowest, box->WobbleAngle());
        highest = std::max(highest, box->WobbleAngle());
        hop = std::max(hop, Gift()->LocalPosition().y - baseY);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(lowest, -15, 0.5f);
    EXPECT_NEAR(highest, 15, 0.5f);
    EXPECT_NEAR(hop, 100, 1);

    box->button_Open->onClick();
    const double tapped = e.GameTime();
    // Upright at 90 degrees a second: within 15/90 s.
    e.StepSeconds(0.18);
    EXPECT_FLOAT_EQ(box->WobbleAngle(), 0);
    EXPECT_FLOAT_EQ(Gift()->LocalEulerAngles().z, 0);
    EXPECT_TRUE(events.empty());

    e.StepSeconds(1.5);
    ASSERT_EQ(Names(), (std::vector<std::string>{"s0", "s1", "s2", "s3", "done"}));
    // Launched about 0.1 s apart once level (each wait ends on a frame), each landing half a
    // second after its launch.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(events[static_cast<size_t>(i)].second - events[static_cast<size_t>(i) - 1].second, 0.1, 0.015);
    }
    EXPECT_GT(events[0].second, tapped + 0.5);
    EXPECT_LT(events[0].second, tapped + 15.0 / 90 + 0.5 + 0.05);
    // The box opens as the last icon leaves: the end comes with the last icons.
    EXPECT_NEAR(events[4].second, events[3].second, 0.05);
    // Each icon stopped exactly on its target.
    for (size_t i = 0; i < 4; ++i) {
        engine::RectTransform* icon = box->SpendableIcons()[i].Get();
        EXPECT_FALSE(icon->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(icon->AnchoredPosition(), engine::Vector2(750 * targets[i].x, 1334 * targets[i].y));
    }
}

TEST_F(GiftBox, ListsOfDifferentLengthsMakeNoIconsYetTheSequenceStillEnds) {
    box->Init(Spendables(2), {{0.5f, 0.5f}, {0.5f, 0.5f}});
    ASSERT_EQ(box->SpendableIcons().size(), 2u);
    const std::string message = box->text_MessageBox->GetText();
    box->text_MessageBox->SetText("");

    box->Init(Spendables(3), {{0.5f, 0.5f}, {0.5f, 0.5f}});
    EXPECT_EQ(metatest::Warnings(e),
              std::vector<std::string>{"The number of spendables textures must match the number of target positions"});
    e.Step();
    // The icons of the earlier gift are gone, and the message is not set.
    EXPECT_TRUE(box->SpendableIcons().empty());
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(box->text_MessageBox->GetText(), "");

    box->ShowTween();
    box->DoOpenButtonClicked();
    e.StepSeconds(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"done"});

    // The box stays opened: a second showing skips the wobble.
    events.clear();
    box->Hide();
    box->Init(Spendables(1), {{0.5f, 0.5f}});
    box->ShowTween();
    e.StepSeconds(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"s0", "done"}));
}

}  // namespace giftboxtests
