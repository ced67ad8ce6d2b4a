/*
 * Exercises the base classes that components build on: the enable flag, three kinds of singleton,
 * and the data manager with its events and JSON files. Small subclasses in coretest make the bases
 * concrete and count their calls. Each test gets its own engine from the fixture. Destruction
 * shows in two stages: an object stops existing at once, while its cleanup runs at the end of the
 * frame, so many checks are made both before and after a Step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "core/ComponentSingleton.h"
#include "core/DataManager.h"
#include "core/DataManagerJson.h"
#include "core/Singleton.h"
#include "core/SingletonSceneObject.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonField.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

using namespace engine;

namespace coretest {

// Calls the base first and then counts, so the counters show how often the subclass's part ran
// even when the base had nothing left to do.
struct Service : core::ComponentSingleton<Service> {
    int ownSetups = 0;
    int cleanups = 0;
    void Setup() override {
        ComponentSingleton::Setup();
        ++ownSetups;
    }
    void Cleanup() override {
        ComponentSingleton::Cleanup();
        ++cleanups;
    }
};

// Sets itself up when created, as the per-frame dispatcher does.
struct SelfStarting : core::ComponentSingleton<SelfStarting> {
    void WhenCreated() override { Setup(); }
};

struct Manager : core::Singleton<Manager> {};

struct Host : core::SingletonSceneObject<Host> {};

struct Settings {
    int volume = 0;
    std::string name;
    // The order and the names given here decide the written text: volume 7 and name Ann become
    // {"volume":7,"name":"Ann"}.
    static constexpr auto JsonFields() {
        return std::make_tuple(json::Field("volume", &Settings::volume),
                               json::Field("name", &Settings::name));
    }
};

// Turns the base's JSON helpers into plain calls for one concrete type. A failed load comes back
// as an empty optional.
struct Data : core::DataManager {
    std::optional<Settings> Load(const std::string& f) { return LoadJson<Settings>(f); }
    bool Save(const Settings& s, const std::string& f) { return SaveJson(s, f); }
};

}  // namespace coretest

using coretest::Service;

class Bases : public ::testing::Test {
protected:
    // The process id keeps test runs that go on at the same time apart. The path is the same on
    // each call within one process, which lets the destructor find the folder again; the folder
    // must exist before the engine is built with it.
    static EngineOptions Options() {
        EngineOptions o = test::QuietOptions();
        o.streamingAssetsPath =
            std::filesystem::temp_directory_path() / ("core_bases_" + std::to_string(::getpid()));
        std::filesystem::create_directories(o.streamingAssetsPath);
        return o;
    }
    ~Bases() override { std::filesystem::remove_all(Options().streamingAssetsPath); }
    Engine engine{Options()};
};

TEST_F(Bases, ComponentSetupFlagFollowsEnableDisableOnly) {
    auto* o = SceneObject::Create("panel");
    auto* c = o->AddComponent<core::ComponentSetup>();
    EXPECT_FALSE(c->IsEnabled());  // the object is active, the flag is not
    c->Enable();                   // no onEnable set: must not fail
    EXPECT_TRUE(c->IsEnabled());
    std::vector<std::string> calls;
    // The active state is written as 0 or 1 at the time of the call, which fixes the order of
    // switching the object and calling back.
    c->onDisable = [&] { calls.push_back("disable:" + std::to_string(o->ActiveSelf())); };
    c->onEnable = [&] { calls.push_back("enable:" + std::to_string(o->ActiveSelf())); };
    c->Disable();
    // Activating the object directly leaves the flag off. That is why the Enable below still
    // counts as a change and calls onEnable, although the object is already active.
    o->SetActive(true);  // someone else re-activates the object
    EXPECT_FALSE(c->IsEnabled());
    c->Enable();
    // Each callback sees the object already switched.
    EXPECT_EQ(calls, (std::vector<std::string>{"disable:0", "enable:1"}));
    engine::Destroy(o);
    EXPECT_EQ(c->GetSceneObject(), nullptr);
}

TEST_F(Bases, ComponentSingletonRegistersFirstSetupOnly) {
    EXPECT_EQ(Service::Instance(), nullptr);
    auto* a = SceneObject::Create("a")->AddComponent<Service>();
    auto* bObj = SceneObject::Create("b");
    auto* b = bObj->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), nullptr);  // creation alone registers nothing
    // The first Setup takes the registration; the second finds it taken and destroys its own
    // component.
    a->Setup();
    b->Setup();
    EXPECT_EQ(Service::Instance(), a);
    EXPECT_FALSE(Exists(b));  // the duplicate's component goes, its object stays
    EXPECT_TRUE(Exists(bObj));

    // A fresh component on the surviving object, never set up, stands for one that isn't
    // registered.
    b = bObj->AddComponent<Service>();
    b->Cleanup();  // not the registered one: leaves the registration alone
    EXPECT_EQ(Service::Instance(), a);

    a->Cleanup();
    EXPECT_EQ(Service::Instance(), nullptr);
    a->Setup();  // the singleton part ran already for this component; the subclass's part runs again
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(a->ownSetups, 2);
}

TEST_F(Bases, ComponentSingletonInstanceExistsFollowsItsObject) {
    auto* o = SceneObject::Create("svc");
    o->AddComponent<Service>()->Setup();
    EXPECT_TRUE(Service::InstanceExists());
    // InstanceExists must look at whether the object is alive and not just at the registration,
    // which is still there until Cleanup runs.
    engine::Destroy(o);  // Cleanup comes only at the end of the frame
    EXPECT_FALSE(Service::InstanceExists());
    engine.Step();
    EXPECT_FALSE(Service::InstanceExists());
}

TEST_F(Bases, ComponentSingletonCreateFindsThenMakes) {
    auto* existing = SceneObject::Create("placed")->AddComponent<Service>();
    // InstanceLazy looks for a component already placed in the scene before it makes one, and
    // registers what it finds without calling Setup.
    EXPECT_EQ(Service::InstanceLazy(), existing);
    EXPECT_EQ(Service::Instance(), existing);
    EXPECT_EQ(existing->ownSetups, 0);  // Create never sets up
    // Destroyed at once rather than at the end of the frame, so that the Create below finds
    // nothing and has to make a new object.
    engine::DestroyImmediate(existing->GetSceneObject());

    Service* made = Service::Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject()->Name(), "coretest.Service");
    // A second Create returns the registered component instead of making another.
    EXPECT_EQ(Service::Create(), made);

    // A subclass that sets itself up from WhenCreated is registered once Create returns.
    coretest::SelfStarting* s = coretest::SelfStarting::Create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(coretest::SelfStarting::Instance(), s);
}

TEST_F(Bases, ComponentSingletonRemoveDestroysItsObject) {
    auto* o = SceneObject::Create("svc");
    auto* s = o->AddComponent<Service>();
    s->Setup();
    s->Remove();
    EXPECT_FALSE(Exists(o));
    EXPECT_EQ(Service::Instance(), nullptr);
    engine.Step();  // WhenDestroyed runs Cleanup on the dead component without harm
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(Bases, SingletonDuplicateRemovesItsWholeObject) {
    auto* first = SceneObject::Create("first")->AddComponent<coretest::Manager>();
    EXPECT_EQ(coretest::Manager::Instance(), first);
    auto* dupObj = SceneObject::Create("dup");
    // This kind registers on creation, with no Setup call. A duplicate takes its whole object with
    // it, whereas a duplicate ComponentSingleton removes only the component.
    dupObj->AddComponent<coretest::Manager>();
    EXPECT_FALSE(Exists(dupObj));
    EXPECT_EQ(coretest::Manager::Instance(), first);
    engine.Step();  // the duplicate's WhenDestroyed must not clear the first's registration
    EXPECT_EQ(coretest::Manager::Instance(), first);
    // Once the registered one is destroyed and the frame has ended, the place is free and the next
    // component created takes it.
    engine::Destroy(first->GetSceneObject());
    engine.Step();
    auto* next = SceneObject::Create("next")->AddComponent<coretest::Manager>();
    EXPECT_EQ(coretest::Manager::Instance(), next);
}

TEST_F(Bases, SingletonSceneObjectMadeOnceKeptAndClosedForGood) {
    coretest::Host* h = coretest::Host::Instance();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetSceneObject()->Name(), "coretest.Host (Singleton)");
    // The object is made in the scene for kept objects, so it isn't tied to the scene that was
    // active when it was first asked for.
    EXPECT_EQ(h->GetSceneObject()->SceneHandle(), engine.Scenes().KeptObjectsScene().Handle());
    EXPECT_EQ(coretest::Host::Instance(), h);

    // Taken before the destruction, so that the count below would also reveal a new object made by
    // the call to Instance().
    size_t before = engine.LiveObjectCount();
    engine::Destroy(h->GetSceneObject());
    engine.Step();
    EXPECT_EQ(coretest::Host::Instance(), nullptr);
    EXPECT_EQ(engine.LiveObjectCount(), before - 1);  // no replacement object made
}

TEST_F(Bases, SingletonSceneObjectAfterQuitYieldsNothing) {
    ASSERT_NE(coretest::Host::Instance(), nullptr);
    // Instance() makes an object on demand, but after Quit it must return null, even though one
    // was handed out before.
    engine.Quit();
    EXPECT_EQ(coretest::Host::Instance(), nullptr);
}

TEST_F(Bases, SingletonSceneObjectFindsPlacedInstance) {
    // With a component already in the scene, Instance() returns that one and makes none.
    auto* placed = SceneObject::Create("placed")->AddComponent<coretest::Host>();
    EXPECT_EQ(coretest::Host::Instance(), placed);
}

TEST_F(Bases, DataManagerEventsAreMulticast) {
    auto* dm = SceneObject::Create("dm")->AddComponent<coretest::Data>();
    dm->UpdateUserData();  // no subscriber: nothing happens
    int user = 0, audio = 0;
    core::IDataManager* seen = nullptr;
    core::IDataManager::DataHandler onUser = [&](core::IDataManager& m) {
        ++user;
        seen = &m;
    };
    // Adding the same handler twice makes two subscriptions, so one update calls it twice.
    // Removing it once takes away one of them: 2 calls from the first update and 1 from the second
    // make the 3 expected below.
    dm->AddOnUpdateUserData(onUser);
    dm->AddOnUpdateUserData(onUser);
    dm->AddOnUpdateAudioData([&](core::IDataManager&) { ++audio; });
    dm->UpdateUserData();
    EXPECT_EQ(user, 2);
    EXPECT_EQ(audio, 0);
    // Compared as the interface type, because that is the type the handler receives.
    EXPECT_EQ(seen, static_cast<core::IDataManager*>(dm));
    dm->RemoveOnUpdateUserData(onUser);
    dm->UpdateUserData();
    dm->UpdateAudioData();
    EXPECT_EQ(user, 3);
    EXPECT_EQ(audio, 1);
}

TEST_F(Bases, DataManagerJsonRoundTripAndFailures) {
    auto* dm = SceneObject::Create("dm")->AddComponent<coretest::Data>();
    ASSERT_TRUE(dm->Save({7, "Ann"}, "settings.json"));
    auto text = File::ReadAllText(engine.Paths().StreamingAssetsPath() + "/settings.json");
    // The exact text is compared, so a change of field order, names or spacing in the file format
    // is noticed here.
    EXPECT_EQ(text.value_or(""), R"({"volume":7,"name":"Ann"})");
    auto loaded = dm->Load("settings.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->volume, 7);
    EXPECT_EQ(loaded->name, "Ann");

    // A missing file and malformed text both end in an empty optional, with no exception reaching
    // the caller.
    EXPECT_FALSE(dm->Load("missing.json"));
    ASSERT_TRUE(File::WriteAllText(engine.Paths().StreamingAssetsPath() + "/bad.json", "{oops"));
    EXPECT_FALSE(dm->Load("bad.json"));
    EXPECT_FALSE(test::LoggedErrors(engine).empty());
}
