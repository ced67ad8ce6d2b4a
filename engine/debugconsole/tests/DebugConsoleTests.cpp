/*
 * Exercises the debug console service against small option pages that the tests build themselves.
 * A page hands over a list of members whose closures read, write or invoke something on the page;
 * the console turns them into rows, and the tests compare rows, return values and error texts with
 * what they expect. The fixture owns a fresh engine for each test and the console is reached
 * through the current engine, so no console carries over between tests. In the tables of sets,
 * steps and panel actions the cases run in order on one console, so a case starts from what the
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/debugconsole/DebugConsole.h"

namespace engine::debugconsole {
namespace {

// A page with one member of each kind; its values live in public fields so that tests can
// change them behind the console's back.
class SamplePage : public OptionContainer {
public:
    explicit SamplePage(std::string name = "SamplePage") : OptionContainer(std::move(name)) {}

    // The expectations below start from these values: a first step up takes the ratio from 0.1 to
    // 0.35 and Count from 5 to 6.
    int count = 5;
    float ratio = 0.1f;
    bool flag = false;
    std::string title = "first";
    int pressed = 0;

    // The closures capture this, so a member may be used only while its page is alive. Which
    // closures are filled in decides the kind of row: get and set make an editable property, get
    // alone a read-only one, invoke alone an operation.
    std::vector<OptionMember> Options() override {
        std::vector<OptionMember> m;
        m.push_back({.name = "Count", .category = "Numbers", .label = "Count", .sortOrder = 2, .min = 0, .max = 10,
                     .get = [this] { return OptionValue(count); },
                     .set = [this](const OptionValue& v) { count = std::get<int>(v); }});
        // Label and name differ on purpose here: rows are looked up by label, while a change
        // notification may carry either. The sort order 1 puts this member ahead of Count, which
        // is declared first but has 2.
        m.push_back({.name = "Ratio", .category = "Numbers", .label = "% of level", .sortOrder = 1, .min = 0,
                     .max = 0.9999, .increment = 0.25, .get = [this] { return OptionValue(ratio); },
                     .set = [this](const OptionValue& v) { ratio = std::get<float>(v); }});
        m.push_back({.name = "Title", .category = "Texts", .label = "Title", .get = [this] { return OptionValue(title); }});
        // With no category and no label given, the row is expected under "Default" with the
        // member's name as its label.
        m.push_back({.name = "Flag", .get = [this] { return OptionValue(flag); },
                     .set = [this](const OptionValue& v) { flag = std::get<bool>(v); }});
        m.push_back({.name = "Go", .category = "Texts", .label = ">", .invoke = [this] { ++pressed; }});
        m.push_back({.name = "Boom", .category = "Texts", .label = "Boom",
                     .invoke = [] { throw std::runtime_error("page went wrong"); }});
        return m;
    }
    // Raising the notification is kept apart from changing a field, so a test can choose whether
    // and when the console hears of a change.
    void Changed(const std::string& name) { RaisePropertyChanged(name); }
};

struct Console : ::testing::Test {
    Engine engine{test::QuietOptions()};
    // Initialise may be called again on an engine that already has a console; it keeps the
    // existing one, so calling Service repeatedly yields the same object.
    DebugConsoleService& Service() {
        DebugConsole::Initialise();
        return *DebugConsole::Instance();
    }
};

// Flattens a row to one comparable text, for example "LogQATools:Numbers/Count", so that a single
// comparison covers page, category and label.
std::vector<std::string> Labels(const std::vector<OptionRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.page + ":" + r.category + "/" + r.label);
    return out;
}

// The pointer reaches into the caller's vector, which must outlive it. With several pages the
// first matching row wins, whatever its page or category.
const OptionRow* RowOf(const std::vector<OptionRow>& rows, const std::string& label) {
    for (const auto& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

// The value the console shows for the first option with this label (an empty text for none).
OptionValue ShownValue(const DebugConsoleService& console, const std::string& label) {
    // Keeps the rows in a local because r points into them; passing the temporary straight to
    // RowOf would leave r dangling.
    auto rows = console.Rows();
    const OptionRow* r = RowOf(rows, label);
    return r && r->value ? *r->value : OptionValue(std::string());
}

TEST_F(Console, IsAbsentUntilInitialisedAndEachEngineHasItsOwn) {
    EXPECT_EQ(DebugConsole::Instance(), nullptr);
    DebugConsole::Initialise();
    DebugConsoleService* first = DebugConsole::Instance();
    ASSERT_NE(first, nullptr);
    DebugConsole::Initialise();
    EXPECT_EQ(DebugConsole::Instance(), first);
    {
        // A newly built engine becomes the current one and has no console yet. When it goes out of
        // scope the first engine is current again, with its console untouched.
        Engine other{test::QuietOptions()};
        EXPECT_EQ(DebugConsole::Instance(), nullptr);
    }
    EXPECT_EQ(DebugConsole::Instance(), first);
}

TEST_F(Console, GroupsByCategoryAndOrdersBySortOrderThenDeclaration) {
    auto& console = Service();
    auto a = std::make_shared<SamplePage>("AccountQATools");
    auto b = std::make_shared<SamplePage>("LogQATools");
    console.AddOptionContainer(a);
    console.AddOptionContainer(b);
    console.AddOptionContainer(a);  // once is enough
    auto labels = Labels(console.Rows());
    // Two pages of six members; the repeated registration of the first page must not add six more
    // rows.
    ASSERT_EQ(labels.size(), 12u);
    // Sort orders 0 (Title, Flag, >, Boom), 1 (% of level), 2 (Count); categories in the order
    // their first listed member appears.
    const std::vector<std::string> page = {"Texts/Title", "Texts/>",           "Texts/Boom",
                                           "Default/Flag", "Numbers/% of level", "Numbers/Count"};
    // Both pages show the same members, so index 0 is checked against rows 0 and 6, index 1
    // against rows 1 and 7, and so on. The pages themselves keep the order in which they were
    // added.
    for (size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(labels[i], "AccountQATools:" + page[i]);
        EXPECT_EQ(labels[i + page.size()], "LogQATools:" + page[i]);
    }
    console.RemoveOptionContainer(a.get());
    console.RemoveOptionContainer(a.get());  // absent: nothing
    ASSERT_EQ(console.OptionContainers().size(), 1u);
    EXPECT_EQ(console.OptionContainers()[0], b);
    EXPECT_EQ(console.Rows().size(), page.size());
}

TEST_F(Console, MarksReadOnlyAndOperationRows) {
    auto& console = Service();
    console.AddOptionContainer(std::make_shared<SamplePage>());
    auto rows = console.Rows();
    // An operation is expected to be neither read-only nor to carry a value, although it has no
    // setter either.
    struct Case {
        const char* label;
        bool readOnly;
        bool operation;
        bool hasValue;
    } cases[] = {{"Count", false, false, true}, {"Title", true, false, true}, {">", false, true, false}};
    for (const auto& c : cases) {
        const OptionRow* r = RowOf(rows, c.label);
        ASSERT_NE(r, nullptr) << c.label;
        EXPECT_EQ(r->readOnly, c.readOnly) << c.label;
        EXPECT_EQ(r->isOperation, c.operation) << c.label;
        EXPECT_EQ(r->value.has_value(), c.hasValue) << c.label;
    }
}

TEST_F(Console, SetsParseClampAndRefuse) {
    auto& console = Service();
    auto page = std::make_shared<SamplePage>();
    console.AddOptionContainer(page);
    struct Case {
        const char* category;
        const char* label;
        const char* text;
        bool ok;
        // The alternative held matters as well as the number: variants of different types never
        // compare equal, so 10 stands for an int and 0.3f for a float.
        OptionValue shown;
    } cases[] = {
        {"Numbers", "Count", "7", true, 7},
        {"Numbers", "Count", "1000", true, 10},
        {"Numbers", "Count", "-3", true, 0},
        {"Numbers", "Count", "2.5", false, 0},  // an integer takes no fraction
        {"Numbers", "% of level", "0.3", true, 0.3f},
        {"Numbers", "% of level", "5", true, 0.9999f},
        {"Numbers", "% of level", "abc", false, 0.9999f},
        {"Default", "Flag", "TRUE", true, true},
        {"Default", "Flag", "yes", false, true},
        {"Texts", "Title", "second", false, std::string("first")},  // read-only
        {"Texts", ">", "1", false, std::string("first")},           // an operation
        {"Texts", "Nothing", "1", false, std::string("first")},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(console.Set(c.category, c.label, c.text, &error), c.ok) << c.label << " " << c.text;
        // The error text is fresh for each case, so a message left by an earlier refusal cannot
        // satisfy this check.
        EXPECT_EQ(error.empty(), c.ok) << error;
        // For a refused case the return value and the error are what is checked; labels such as
        // "Nothing" have no value to read back.
        if (!c.ok) continue;
        EXPECT_EQ(ShownValue(console, c.label), c.shown) << c.label << " " << c.text;
    }
    EXPECT_EQ(page->title, "first");
}

TEST_F(Console, StepsByTheIncrementWithoutRoundingAndClamps) {
    auto& console = Service();
    auto page = std::make_shared<SamplePage>();
    console.AddOptionContainer(page);
    struct Case {
        const char* label;
        int direction;
        OptionValue expected;
    } cases[] = {
        {"% of level", +1, 0.1f + 0.25f},  // 0.35: the value is not snapped to the step
        {"% of level", +1, 0.1f + 0.25f + 0.25f},
        {"% of level", +1, 0.1f + 0.25f + 0.25f + 0.25f},
        {"% of level", +1, 0.9999f},
        {"% of level", -1, 0.9999f - 0.25f},
        {"Count", +1, 6},
        {"Count", -1, 5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(console.Step("Numbers", c.label, c.direction));
        OptionValue shown = ShownValue(console, c.label);
        // Floats are compared with a tolerance of a few units in the last place, since repeated
        // addition may round differently from the expected expression.
        if (auto* f = std::get_if<float>(&shown))
            EXPECT_FLOAT_EQ(*f, std::get<float>(c.expected)) << c.label;
        else
            EXPECT_EQ(shown, c.expected) << c.label;
    }
    // The field was changed without a notification, so the Set brings the console to 10 as well. A
    // step up at the maximum still succeeds and leaves the value there.
    page->count = 10;
    console.Set("Numbers", "Count", "10");
    EXPECT_TRUE(console.Step("Numbers", "Count", +1));
    EXPECT_EQ(page->count, 10);
    std::string error;
    EXPECT_FALSE(console.Step("Texts", "Title", +1, &error));
    EXPECT_FALSE(error.empty());
    // A bool has no step, so the call is refused even though the flag is writable.
    EXPECT_FALSE(console.Step("Default", "Flag", +1));
}

TEST_F(Console, RefreshesAShownValueOnThePagesNotification) {
    auto& console = Service();
    auto page = std::make_shared<SamplePage>();
    console.AddOptionContainer(page);
    // Both fields change silently; the console goes on showing the values it read earlier until it
    // is told to read again.
    page->title = "second";
    page->count = 9;
    EXPECT_EQ(ShownValue(console, "Title"), OptionValue(std::string("first")));
    page->Changed("Title");  // by label
    EXPECT_EQ(ShownValue(console, "Title"), OptionValue(std::string("second")));
    // The notification named Title, so Count still shows 5 although the field already holds 9.
    EXPECT_EQ(ShownValue(console, "Count"), OptionValue(5));
    page->ratio = 0.5f;
    page->Changed("Ratio");  // by member name
    EXPECT_EQ(ShownValue(console, "% of level"), OptionValue(0.5f));
    console.ShowPanel();  // showing reads everything again
    EXPECT_EQ(ShownValue(console, "Count"), OptionValue(9));
    console.RemoveOptionContainer(page.get());
    // The test's own shared_ptr keeps the page alive after its removal, which is what allows this
    // look at its handler.
    EXPECT_FALSE(page->PropertyChanged);  // the console let go of the page's notification
}

TEST_F(Console, CatchesAndLogsAThrowingOperation) {
    auto& console = Service();
    auto page = std::make_shared<SamplePage>();
    console.AddOptionContainer(page);
    EXPECT_TRUE(console.Press("Texts", ">"));
    EXPECT_EQ(page->pressed, 1);
    std::string error;
    EXPECT_FALSE(console.Press("Texts", "Boom", &error));
    EXPECT_NE(error.find("page went wrong"), std::string::npos);
    bool logged = false;
    // The log must hold the bare exception text under the Exception type, whereas the error
    // returned by Press only has to contain it.
    for (auto& [type, message] : engine.Log().Recent())
        logged |= type == LogType::Exception && message == "page went wrong";
    EXPECT_TRUE(logged);
    EXPECT_FALSE(console.Press("Numbers", "Count", &error));  // a property is not pressed
    EXPECT_FALSE(console.Press("Texts", "Missing", &error));
}

TEST_F(Console, AnOperationMayRemoveItsOwnPage) {
    auto& console = Service();
    struct SelfRemoving : OptionContainer {
        SelfRemoving() : OptionContainer("SelfRemoving") {}
        std::vector<OptionMember> Options() override {
            return {{.name = "Close", .invoke = [this] { DebugConsole::Instance()->RemoveOptionContainer(this); }}};
        }
    };
    // The test keeps no reference to the page, so removing it from inside its own closure can drop
    // the last one while that closure is still running. Press has to cope with the page leaving
    // the list during the call.
    console.AddOptionContainer(std::make_shared<SelfRemoving>());
    EXPECT_TRUE(console.Press("Default", "Close"));
    EXPECT_TRUE(console.Rows().empty());
}

// Showing a shown panel or hiding a hidden one is silent. Destroying raises false only if the
// panel was visible, and hiding normally keeps the panel in existence until unload-on-close is
// set.
TEST_F(Console, RaisesVisibilityOnChangesOnly) {
    auto& console = Service();
    std::vector<bool> heard;
    console.PanelVisibilityChanged += [&](bool v) { heard.push_back(v); };
    struct Case {
        const char* step;
        std::vector<bool> heard;
        bool visible;
        bool exists;
    } cases[] = {
        {"show", {true}, true, true},
        {"show", {}, true, true},
        {"hide", {false}, false, true},
        {"hide", {}, false, true},
        {"destroy", {}, false, false},
        {"show", {true}, true, true},
        {"destroy", {false}, false, false},
        {"unload", {}, false, false},
        {"show", {true}, true, true},
        {"hide", {false}, false, false},  // unloaded on close
    };
    for (const auto& c : cases) {
        // Emptied before each step, so that the comparison covers just the events this step
        // raised.
        heard.clear();
        const std::string step = c.step;
        if (step == "show") console.ShowPanel();
        if (step == "hide") console.HidePanel();
        if (step == "destroy") console.DestroyPanel();
        if (step == "unload") console.SetUnloadOnClose(true);
        EXPECT_EQ(heard, c.heard) << step;
        EXPECT_EQ(console.IsPanelVisible(), c.visible) << step;
        EXPECT_EQ(console.PanelExists(), c.exists) << step;
    }
    EXPECT_TRUE(console.UnloadOnClose());
    EXPECT_TRUE(console.TriggerEnabled());
    console.SetTriggerEnabled(false);
    EXPECT_FALSE(console.TriggerEnabled());
}

}  // namespace
}  // namespace engine::debugconsole
