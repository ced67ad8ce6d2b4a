/*
 * Checks scene loading, unloading and object searches against scenes built by two small functions
 * registered under names. Marker components and the scene manager's events write to one global
 * log, so a test can compare the exact order of unloading, creation and loading. Searches are then
 * checked for order and for what they skip: scenes come in load order, with objects kept across
 * loads last. Pointers to objects in a scene go stale once it is unloaded, so the tests fetch them
 * again by name or watch them through a Ref.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

namespace {
// Global because a Marker reports its own destruction, when a log inside the component would be
// lost with it.
std::vector<std::string> g_log;
struct Marker : Component {
    void WhenCreated() override {
        // The whole scene exists before any component is created.
        g_log.push_back("created " + Name() + " sees " + std::to_string(GetScene().RootCount()) + " roots");
    }
    void WhenDestroyed() override { g_log.push_back("destroyed " + Name()); }
    Scene GetScene() const { return GetSceneObject()->GetScene(); }
};
// The Scene argument goes unused: Create itself puts the objects into the scene being loaded.
void BuildMenu(Scene) {
    SceneObject::Create("A")->AddComponent<Marker>();
    SceneObject::Create("B")->AddComponent<Marker>();
}
void BuildLevel(Scene) {
    SceneObject::Create("L")->AddComponent<Marker>();
}
}  // namespace

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives each fixture, so entries from an earlier test have to go first.
        g_log.clear();
        engine.Scenes().RegisterScene("Menu", BuildMenu);
        engine.Scenes().RegisterScene("Level", BuildLevel);
        engine.Scenes().sceneLoaded += [](Scene s, LoadSceneMode) { g_log.push_back("loaded " + s.Name()); };
        engine.Scenes().sceneUnloaded += [](Scene s) { g_log.push_back("unloaded " + s.Name()); };
    }
    Engine engine{test::QuietOptions()};
};

TEST_F(Scenes, SingleLoadReplacesAndAdditiveAdds) {
    auto& sm = engine.Scenes();
    auto* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(kept);
    sm.LoadScene("Menu");
    // The old scene goes first, then A and B are both built before either WhenCreated runs, which
    // is why A already sees 2 roots. Kept is not among them.
    EXPECT_EQ(g_log, (std::vector<std::string>{"unloaded Untitled", "created A sees 2 roots",
                                               "created B sees 2 roots", "loaded Menu"}));
    sm.LoadScene("Level", LoadSceneMode::Additive);
    EXPECT_EQ(sm.SceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(sm.GetActiveScene().Name(), "Menu");
    g_log.clear();
    sm.LoadScene("Level");
    // Both loaded scenes are replaced, even though one is itself a Level; Menu, loaded first, is
    // torn down first.
    EXPECT_EQ(g_log.front(), "destroyed A");
    EXPECT_EQ(sm.SceneCount(), 1);
    EXPECT_EQ(SceneObject::Find("Kept"), kept);  // kept across loads
    EXPECT_FALSE(sm.LoadScene("Missing").IsValid());
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = engine.Scenes().LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before stepping, since a step may finish the load once activation is allowed.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->completed += [&](AsyncOperation&) { completed = true; };
    engine.Step(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // While held, the scene cannot be found by name either.
    EXPECT_FALSE(engine.Scenes().GetSceneByName("Menu").IsValid());
    op->SetAllowSceneActivation(true);
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(op->GetScene().Name(), "Menu");

    auto unload = engine.Scenes().UnloadSceneAsync("Menu");
    engine.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(engine.Scenes().GetSceneByName("Menu").IsValid());
    // An unknown name gives a null operation here, whereas LoadScene returns an invalid Scene.
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Missing"), nullptr);
}

TEST_F(Scenes, FindObjectsOfTypeWalksLoadedScenesInOrder) {
    engine.Scenes().LoadScene("Menu");
    engine.Scenes().LoadScene("Level", LoadSceneMode::Additive);
    auto* kept = SceneObject::Create("Kept");
    kept->AddComponent<Marker>();
    DontDestroyOnLoad(kept);
    SceneObject::Find("B")->SetActive(false);
    std::vector<std::string> names;
    for (Marker* m : FindObjectsOfType<Marker>()) names.push_back(m->Name());
    // B is inactive and skipped. Kept was created while Menu was active, but DontDestroyOnLoad
    // moved it behind the loaded scenes.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "L", "Kept"}));
    // Passing true counts inactive objects too: A, B, L and Kept.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 4u);
    EXPECT_EQ(FindObjectOfType<Marker>()->Name(), "A");
}

TEST_F(Scenes, FindWithTagFollowsTagsActivityDestructionAndSceneOrder) {
    auto& sm = engine.Scenes();
    sm.LoadScene("Menu");
    sm.LoadScene("Level", LoadSceneMode::Additive);
    SceneObject* a = SceneObject::Find("A");
    SceneObject* l = SceneObject::Find("L");
    SceneObject* child = SceneObject::Create("Child");
    // Puts Child under A, in Menu, so it ranks ahead of L in Level.
    child->GetTransform()->SetParent(a->GetTransform(), false);

    EXPECT_EQ(SceneObject::FindWithTag("Boss"), nullptr);
    l->SetTag("Boss");
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), l);
    child->SetTag("Boss");  // tagged later, but its scene was loaded first
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), child);
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Boss"), (std::vector<SceneObject*>{child, l}));

    a->SetActive(false);  // an inactive parent hides it
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), l);
    a->SetActive(true);
    child->SetTag("Minion");
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), l);
    EXPECT_EQ(SceneObject::FindWithTag("Minion"), child);

    Destroy(child);  // gone from searches in the same frame
    EXPECT_EQ(SceneObject::FindWithTag("Minion"), nullptr);
    engine.Step();
    // l dangles after this call; the later searches must not return it.
    EXPECT_TRUE(sm.UnloadScene(l->GetScene()));
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), nullptr);
    EXPECT_TRUE(SceneObject::FindGameObjectsWithTag("Boss").empty());

    SceneObject* kept = SceneObject::Create("Kept");
    kept->SetTag("Boss");
    DontDestroyOnLoad(kept);
    SceneObject* copy = Instantiate(*kept);  // a copy keeps the tag
    // The copy lands in the ordinary scene instead of following its original, so it is found
    // before kept and goes with the next single load.
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Boss"), (std::vector<SceneObject*>{copy, kept}));
    // Unlike the raw pointer, a Ref can be tested after the object is gone.
    Ref<SceneObject> copied(copy);
    sm.LoadScene("Level");
    EXPECT_EQ(SceneObject::FindWithTag("Boss"), kept);
    EXPECT_FALSE(copied) << "unloaded with its scene";
    // The default tag is everyone's: the first active object of the first scene.
    EXPECT_EQ(SceneObject::FindWithTag("Untagged"), SceneObject::Find("L"));
}
