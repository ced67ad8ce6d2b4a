/*
 * Keeps one record of tuned values per chapter template and hands them to the code that builds the
 * templates. Records arrive from the content loader or from JSON text, pass through
 * SetChapterTemplateValues and land in a table held by the engine's registry. The Template*
 * readers look a record up at the moment they are called, so a record must be kept before the
 * object it tunes is built.
 */
#include "chapters/core/ChapterTemplateValues.h"

#include <map>
#include <tuple>
#include <vector>

#include "chapters/data/TumbraAssetBundleManager.h"
#include "engine/content/JsonAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/JsonField.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/AnimatorController.h"

namespace chapters {

struct CurveKey {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    static constexpr auto JsonFields() {
        using T = CurveKey;
        return std::tuple{engine::json::Field("time", &T::time), engine::json::Field("value", &T::value),
                          engine::json::Field("inTangent", &T::inTangent),
                          engine::json::Field("outTangent", &T::outTangent)};
    }
};

class ChapterTemplateValues {
public:
    std::string Template;
    engine::json::Json Animator;
    std::map<std::string, std::vector<CurveKey>> Curves;
    std::map<std::string, float> Numbers;

    // `graph` is left out because it is derived from `Animator` and is not part of the served
    // record.
    static constexpr auto JsonFields() {
        using T = ChapterTemplateValues;
        return std::tuple{engine::json::Field("Template", &T::Template), engine::json::Field("Animator", &T::Animator),
                          engine::json::Field("Curves", &T::Curves), engine::json::Field("Numbers", &T::Numbers)};
    }

    // The graph is made once, when the record is kept.
    std::shared_ptr<const engine::AnimatorController> graph;
};

namespace {
using Table = std::map<std::string, std::shared_ptr<const ChapterTemplateValues>>;
Table& Values() { return engine::Engine::Current().GetRegistry().Get<Table>(); }

// The pointer is borrowed from the table. Keeping another record under the same key can destroy
// the old one, so callers use it at once and do not store it.
const ChapterTemplateValues* Find(const std::string& key) {
    const Table& table = Values();
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.get();
}
}  // namespace

void RegisterChapterTemplateValuesType() {
    // Makes a repeated call harmless, since the loading function below registers the type as well.
    if (!engine::content::AssetTypes().Find("ChapterTemplateValues"))
        engine::content::RegisterJsonAsset<ChapterTemplateValues>("ChapterTemplateValues");
}

void LoadChapterTemplateValuesWithContent() {
    RegisterChapterTemplateValuesType();
    TumbraAssetBundleManager::AlsoLoad<ChapterTemplateValues>(
        [](std::shared_ptr<ChapterTemplateValues> values) { SetChapterTemplateValues(std::move(values)); });
}

std::shared_ptr<const ChapterTemplateValues> ReadChapterTemplateValues(std::string_view json) {
    auto record = std::make_shared<ChapterTemplateValues>();
    if (!engine::json::Read(json, *record)) {
        engine::Debug::LogError("Chapter template values: the text is not a ChapterTemplateValues record");
        return nullptr;
    }
    return record;
}

void SetChapterTemplateValues(std::shared_ptr<const ChapterTemplateValues> values) {
    if (!values) return;
    if (values->Template.empty()) {
        engine::Debug::LogError("Chapter template values: a record names no template; it is ignored");
        return;
    }
    // The incoming record is const and may be shared, so the graph is set on a private copy.
    auto kept = std::make_shared<ChapterTemplateValues>(*values);
    if (kept->Animator.is_object()) {
        // A graph that does not read keeps the builder's own (FromJson logs why).
        if (auto graph = engine::AnimatorController::FromJson(kept->Animator.dump()))
            kept->graph = std::make_shared<const engine::AnimatorController>(std::move(*graph));
    }
    // std::move is only a cast here: the key is read from `kept` before the assignment empties it.
    Values()[kept->Template] = std::move(kept);
}

std::shared_ptr<const engine::AnimatorController> TemplateAnimator(
    const std::string& key, std::shared_ptr<const engine::AnimatorController> fallback) {
    const ChapterTemplateValues* values = Find(key);
    // A record without a usable graph counts as no record, and the result is null when the
    // fallback is null too.
    return values && values->graph ? values->graph : std::move(fallback);
}

void TemplateCurve(const std::string& key, const std::string& name, engine::AnimationCurve& curve) {
    const ChapterTemplateValues* values = Find(key);
    if (!values) return;
    auto it = values->Curves.find(name);
    if (it == values->Curves.end()) return;
    std::vector<engine::Keyframe> keys;
    for (const CurveKey& k : it->second) keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
    // The record's keys are handed over as one full list and not merged with the builder's. A
    // curve that is present but has no keys therefore passes an empty list.
    curve.SetKeys(std::move(keys));
}

void TemplateNumber(const std::string& key, const std::string& name, float& value) {
    const ChapterTemplateValues* values = Find(key);
    if (!values) return;
    auto it = values->Numbers.find(name);
    // Presence decides, not the value, so a recorded 0 replaces the builder's number.
    if (it != values->Numbers.end()) value = it->second;
}

}  // namespace chapters
