#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/gui/ImmediateGui.h"

namespace engine::gui {
namespace {

// Draws a label and two buttons every frame, the second from the late hook, and counts the
// presses each button reports.
class Panel : public Component {
public:
    std::string title = "Title";
    int logins = 0;
    int quits = 0;
    void EachFrame() override {
        Label(title);
        if (Button("Log in")) ++logins;
    }
    void EachLateFrame() override {
        if (Button("Quit game")) ++quits;
    }
};

std::vector<std::string> Texts(const std::vector<DrawnItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back((i.isButton ? "button:" : "label:") + i.text);
    return out;
}

struct Gui : ::testing::Test {
    Engine engine{test::QuietOptions()};
    Panel* panel = nullptr;
    void SetUp() override {
        auto* o = SceneObject::Create("Panel");
        panel = o->AddComponent<Panel>();
    }
};

TEST_F(Gui, KeepsTheLastCompletedFramesDrawing) {
    EXPECT_TRUE(LastFrame().empty());
    engine.Step();
    const std::vector<std::string> first = {"label:Title", "button:Log in", "button:Quit game"};
    EXPECT_EQ(Texts(LastFrame()), first);
    panel->title = "Other";
    engine.Step();
    EXPECT_EQ(Texts(LastFrame())[0], "label:Other");
    EXPECT_EQ(LastFrame().size(), 3u);  // one frame's drawing, not an accumulation
    panel->GetSceneObject()->SetActive(false);
    engine.Step();
    EXPECT_TRUE(LastFrame().empty());
}

TEST_F(Gui, APressIsReportedOnceOnTheNextFrame) {
    std::string error;
    EXPECT_FALSE(Press("Log in", &error));  // nothing drawn yet
    EXPECT_FALSE(error.empty());
    engine.Step();
    struct Case {
        const char* text;
        bool accepted;
        int logins;
        int quits;
    } cases[] = {
        {"Log in", true, 1, 0},
        {"Quit game", true, 1, 1},
        {"Title", false, 1, 1},  // a label is not a button
        {"Log", false, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Press(c.text), c.accepted) << c.text;
        engine.Step();
        EXPECT_EQ(panel->logins, c.logins) << c.text;
        EXPECT_EQ(panel->quits, c.quits) << c.text;
    }
    engine.Step(3);
    EXPECT_EQ(panel->logins, 1);
    ASSERT_TRUE(Press("Log in"));
    ASSERT_TRUE(Press("Log in"));  // two presses, two frames
    engine.Step();
    EXPECT_EQ(panel->logins, 2);
    engine.Step();
    EXPECT_EQ(panel->logins, 3);
}

TEST_F(Gui, APressQueuedDuringAFrameWaitsForTheNext) {
    engine.Step();
    struct Presser : Component {
        void EachFrame() override {
            if (!done) done = Press("Quit game");
        }
        bool done = false;
    };
    auto* p = SceneObject::Create("Presser")->AddComponent<Presser>();
    engine.Step();  // the press is queued before the late hook draws "Quit game" in this frame
    ASSERT_TRUE(p->done);
    EXPECT_EQ(panel->quits, 0);
    engine.Step();
    EXPECT_EQ(panel->quits, 1);
}

}  // namespace
}  // namespace engine::gui
