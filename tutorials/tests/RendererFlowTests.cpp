/*
 * These tests follow a renderer through its life: an element is rendered, a copy of it is
 * presented, a button answers, and the result arrives through a task or a completion handler. They
 * also cover the ways a presentation ends without an answer, by Dismiss or by another Render. Most
 * steps are driven by hand with the engine's Step, since the dialog and the sequences advance over
 * frames. The last two tests do the same for a renderer that delegates to others and for a hint
 * that has to be dismissed from outside.
 */
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tutorials/AvatarCompositeRenderer.h"
#include "tutorials/AvatarPointedRenderer.h"
#include "tutorials/PointedRenderer.h"
#include "tutorials/TopicRenderer.h"
#include "tutorials/TutorialExternalDismissRenderer.h"
#include "tutorials/tests/OverlayTestSupport.h"

namespace tutorials::test {
namespace {

class RendererFlow : public OverlayTest {
protected:
    // This override hides the base version, which has to be called explicitly or screen would stay
    // null.
    void SetUp() override {
        OverlayTest::SetUp();
        renderer = Overlay<PointedRenderer>();
        ASSERT_NE(renderer, nullptr);
    }
    // Lets the dialog come up, then answers it.
    void Answer(bool next) {
        // Tap ignores inactive buttons, so without this step the answer could be lost.
        e.Step(1);
        Tap(next ? renderer->_buttonNext.Get() : renderer->_buttonSkip.Get());
    }
    PointedRenderer* renderer = nullptr;
};

TEST_F(RendererFlow, AwaitableReportsNextAsTrueAndSkipAsFalse) {
    // Both answers go through the same renderer, so the second pass also shows that it can be used
    // again after a completed render.
    for (bool next : {true, false}) {
        TestElement* element = Element(screen, {0, 0});
        engine::Task<bool> task = renderer->Render(element, true);
        EXPECT_TRUE(renderer->Active());
        Answer(next);
        // Stops the test here if there is no answer yet, before Result is read.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), next);
        EXPECT_FALSE(renderer->Active());
        EXPECT_EQ(renderer->CurrentElement(), nullptr);
        EXPECT_EQ(renderer->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    }
}

TEST_F(RendererFlow, SequencesReportEachConfirmedElementAndStopAtASkip) {
    struct Case {
        int count;
        bool nullInMiddle;
        std::vector<bool> answers;  // next (true) or skip, for each element presented
        int itemsRendered;
        bool result;
        bool skipShown;
    };
    // In the third case the player confirms one element and skips the second, so one item is
    // reported and the result is false. In the fourth the list is element, null, element: the null
    // needs no answer and is not counted, leaving two items. Skip is offered for the sequences of
    // several elements but not for the single one.
    const Case cases[] = {
        {3, false, {true, true, true}, 3, true, true},
        {1, false, {true}, 1, true, false},
        {3, false, {true, false}, 1, false, true},
        {2, true, {true, true}, 2, true, true},
    };
    for (const Case& c : cases) {
        std::vector<TutorialElement*> items;
        for (int i = 0; i < c.count; ++i) {
            items.push_back(Element(screen, {0, 100.0f * i}));
            if (c.nullInMiddle && i == 0) items.push_back(nullptr);
        }
        int rendered = 0;
        std::vector<bool> results;
        renderer->Render(
            items, TutorialRenderer::ItemRenderedHandler([&](TutorialElement*) { ++rendered; }),
            TutorialRenderer::CompletedHandler([&](bool r) { results.push_back(r); }));
        for (bool answer : c.answers) {
            // The dialog has to be up before the state of the skip button means anything.
            e.Step(1);
            EXPECT_EQ(renderer->_buttonSkip->GetSceneObject()->ActiveSelf(), c.skipShown);
            Tap(answer ? renderer->_buttonNext.Get() : renderer->_buttonSkip.Get());
            e.Step(1);  // the sequence notices the answer
        }
        e.Step(2);
        EXPECT_EQ(rendered, c.itemsRendered);
        // Comparing the whole vector catches a completion that is missing as well as one reported
        // twice.
        EXPECT_EQ(results, std::vector<bool>{c.result});
        EXPECT_FALSE(renderer->Active());
    }
}

TEST_F(RendererFlow, DismissDuringARenderRemovesTheCopyAndNeverAnswers) {
    int answers = 0;
    TestElement* element = Element(screen, {0, 0});
    renderer->Render(element, TutorialRenderer::CompletedHandler([&](bool) { ++answers; }), true);
    ASSERT_NE(renderer->CurrentElement(), nullptr);  // the copy is made at once
    // No step has run since Render, so this dismisses a presentation whose dialog has not come up
    // yet.
    renderer->Dismiss();
    EXPECT_FALSE(renderer->Active());
    EXPECT_EQ(renderer->CurrentElement(), nullptr);
    e.Step(2);
    EXPECT_FALSE(renderer->_rectDialog->GetSceneObject()->ActiveSelf());  // the pending render stopped
    Tap(renderer->_buttonNext.Get());
    EXPECT_EQ(answers, 0);
    // The count is shared with the copy, so this one dismissal is the copy's.
    EXPECT_EQ(element->counts->dismisses, 1);

    // A sequence stops with it.
    std::vector<bool> results;
    // The first element is dismissed while a second is still waiting. The three steps afterwards
    // give the sequence time to move on, which it must not do, and the completion handler must
    // stay silent.
    renderer->Render({Element(screen, {0, 0}), Element(screen, {0, 50})},
                     TutorialRenderer::CompletedHandler([&](bool r) { results.push_back(r); }));
    e.Step(1);
    renderer->Dismiss();
    e.Step(3);
    EXPECT_FALSE(renderer->Active());
    EXPECT_TRUE(results.empty());
}

TEST_F(RendererFlow, ARenderDuringAPresentationReplacesIt) {
    int firstAnswers = 0;
    TestElement* first = Element(screen, {0, 0});
    renderer->Render(first, TutorialRenderer::CompletedHandler([&](bool) { ++firstAnswers; }), false);
    e.Step(1);
    TutorialElement* firstCopy = renderer->CurrentElement();
    // Rendering again without answering drops the first handler; the later tap belongs to this
    // task alone.
    engine::Task<bool> second = renderer->Render(Element(screen, {0, 200}), false);
    // Checked before any step, so the old copy must be gone as soon as Render returns. The stale
    // pointer is only handed to Exists and not dereferenced.
    EXPECT_FALSE(engine::Exists(firstCopy));
    Answer(true);
    EXPECT_EQ(firstAnswers, 0);
    EXPECT_TRUE(second.Result());
}

TEST_F(RendererFlow, CompositeHandsElementsOnByRenderType) {
    auto* composite = Overlay<AvatarCompositeRenderer>();
    ASSERT_NE(composite, nullptr);
    AvatarPointedRenderer* pointed = composite->_pointedRenderer.Get();
    TopicRenderer* topic = composite->_topicRenderer.Get();
    ASSERT_TRUE(pointed && topic);
    TestElement* element = Element(screen, {0, 0});
    // Nothing is dismissed between the two passes, so the change to Topic must also deactivate the
    // pointed renderer left over from the first.
    for (RenderType type : {RenderType::Pointed, RenderType::Topic}) {
        element->SetRenderType(type);
        composite->Render(element, nullptr, false);
        EXPECT_TRUE(composite->Active());
        EXPECT_EQ(pointed->Active(), type == RenderType::Pointed);
        EXPECT_EQ(topic->Active(), type == RenderType::Topic);
    }
    composite->Dismiss();
    EXPECT_FALSE(composite->Active());
}

TEST_F(RendererFlow, ExternallyDismissedHintStaysUntilDismissed) {
    auto* hint = Overlay<TutorialExternalDismissRenderer>();
    ASSERT_NE(hint, nullptr);
    // The overlay starts hidden and is shown by Render.
    EXPECT_FALSE(hint->GetSceneObject()->ActiveSelf());
    TestElement* element = Element(screen, {0, 0});
    element->title = "Hint title";
    element->text = "Swipe up";
    hint->Render(element, nullptr, false);
    TutorialElement* firstCopy = hint->CurrentElement();
    // Many frames pass without input, so a hint that timed out by itself would fail here.
    e.Step(30);
    EXPECT_TRUE(hint->Active());
    EXPECT_EQ(hint->_text->GetText(), "Swipe up");

    hint->Render(Element(screen, {0, 200}), nullptr, false);
    EXPECT_FALSE(engine::Exists(firstCopy));
    ASSERT_NE(hint->CurrentElement(), nullptr);

    hint->Dismiss();
    // The second call finds nothing to dismiss and must be harmless; the error log is checked at
    // the end.
    hint->Dismiss();
    EXPECT_FALSE(hint->Active());
    EXPECT_FALSE(hint->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(hint->CurrentElement(), nullptr);
    e.Step(1);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace tutorials::test
