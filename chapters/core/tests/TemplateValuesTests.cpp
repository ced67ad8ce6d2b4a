/*
 * Checks that values read from JSON records reach the objects built from templates. A text goes
 * through ReadChapterTemplateValues, the result is stored by SetChapterTemplateValues, and an
 * object instantiated afterwards shows the values in its components. One test writes its records
 * inline; the other walks the catalog in the source tree. Records have to be set before the object
 * is made, which is why each check makes a fresh one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/Demon.h"
#include "chapters/core/DemonTemplates.h"
#include "chapters/core/Nira.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/LensFXController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"
#include "engine/services/FileUtil.h"

namespace chapters::template_values_tests {

namespace fs = std::filesystem;

class TemplateValues : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};

    // Registers the builders anew in each test's engine, before any key is instantiated.
    TemplateValues() {
        RegisterChapterTemplates({});
        RegisterDemonTemplates({});
        RegisterAbilityTemplates();
    }

    template <class T>
    T* Make(const std::string& key) {
        // Gives null both when the key yields no object and when the object has no such component.
        engine::SceneObject* o = engine::InstantiateTemplate(key);
        return o ? o->GetComponentInChildren<T>(true) : nullptr;
    }
    static bool HasParameter(const engine::Animator* animator, const std::string& name) {
        // A missing animator counts as having no parameter, so it shows as a failed expectation
        // and not as a crash.
        if (!animator) return false;
        for (const auto& p : animator->Parameters())
            if (p.name == name) return true;
        return false;
    }
};

// A record overrides what it names; everything else, and every template without one, keeps the
// builder's own values.
TEST_F(TemplateValues, ARecordsValuesReachTheObjectsBuiltAfterIt) {
    EXPECT_FALSE(Make<Nira>("Nira")->animator);
    // Read before any record is set, to compare with the value after the bow's record, which names
    // only the maximum.
    const float ownMin = Make<BowFXController>("BowArrow")->MinShootStrength;

    SetChapterTemplateValues(ReadChapterTemplateValues(R"({"Template": "BowArrow", "Numbers": {"MaxShootStrength": 40}})"));
    SetChapterTemplateValues(ReadChapterTemplateValues(
        R"({"Template": "Lens", "Curves": {"FocusCurve": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]}})"));
    SetChapterTemplateValues(ReadChapterTemplateValues(R"({"Template": "Nira", "Animator":
        {"parameters": [{"name": "Walk", "type": "bool"}], "layers": [{"states": [{"name": "Idle"}]}]}})"));
    SetChapterTemplateValues(ReadChapterTemplateValues(R"({"Animator": {}})"));  // no template: refused

    auto* bow = Make<BowFXController>("BowArrow");
    EXPECT_EQ(bow->MaxShootStrength, 40);
    EXPECT_EQ(bow->MinShootStrength, ownMin);
    auto* lens = Make<LensFXController>("Lens");
    EXPECT_EQ(lens->FocusCurve.Length(), 2);
    // The keys are 1 at time 0 and 0 at time 2, so the middle, time 1, gives 0.5.
    EXPECT_FLOAT_EQ(lens->FocusCurve.Evaluate(1), 0.5f);
    EXPECT_EQ(lens->RevealAlpha, engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(HasParameter(Make<Nira>("Nira")->animator.Get(), "Walk"));
    // The single error belongs to the record without a template; the three records before it log
    // none.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

// The records the content host serves under the "Tumbra" label read, name registered templates,
// and give their characters the graphs the characters drive.
TEST_F(TemplateValues, TheServedRecordsReadAndNameRegisteredTemplates) {
    const char* source = std::getenv("GAMELAYER_SOURCE_DIR");
    // An assertion and not an expectation, because a null pointer could not be turned into the
    // path below.
    ASSERT_NE(source, nullptr);
    const fs::path root = fs::path(source) / "tools" / "content-data";
    const auto catalog = nlohmann::json::parse(*engine::File::ReadAllText(root / "catalog.json"));
    std::vector<std::string> templates;
    for (const auto& entry : catalog["entries"]) {
        // The catalog also lists entries of other types, which are passed over here.
        if (entry["type"] != "ChapterTemplateValues") continue;
        EXPECT_NE(std::find(entry["labels"].begin(), entry["labels"].end(), "Tumbra"), entry["labels"].end());
        const fs::path file = root / "bundles" / entry["bundle"].get<std::string>() / entry["file"].get<std::string>();
        auto record = ReadChapterTemplateValues(*engine::File::ReadAllText(file));
        ASSERT_TRUE(record) << file;
        SetChapterTemplateValues(record);
        // The file is parsed a second time as plain JSON to get the key from the text itself, not
        // through the reader under test.
        const std::string key = nlohmann::json::parse(*engine::File::ReadAllText(file))["Template"];
        EXPECT_TRUE(e.GetTemplates().Has(key)) << key;
        templates.push_back(key);
    }
    // Compared in catalog order, so adding, removing or moving a record of this type means
    // changing this list too.
    EXPECT_EQ(templates, (std::vector<std::string>{"Nira", "Demon", "MonkeySoldier"}));
    EXPECT_TRUE(HasParameter(Make<Nira>("Nira")->animator.Get(), "ShieldIdleBool"));
    auto* demon = Make<Demon>("Demon");
    EXPECT_TRUE(HasParameter(demon->animator.Get(), "Leap"));
    EXPECT_EQ(demon->jumpCurve.Length(), 3);
    // Checked last, so it covers reading, storing and building with every record above.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace chapters::template_values_tests
