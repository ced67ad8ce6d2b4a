#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AnimationCurve;
class AnimatorController;
}  // namespace engine

namespace chapters {

// The tunable values of one chapter template, served as a record ("ChapterTemplateValues") under
// the "Tumbra" label: the template's key, its animator graph in the graph's JSON form, and named
// curves and numbers. The template's builder keeps its own values for whatever a record leaves
// out, and for every template without a record.
class ChapterTemplateValues;

// Registers the record type with the content system.
void RegisterChapterTemplateValuesType();
// Loads the label's records with the rest of the chapter game's content and keeps each (below):
// the chapter objects, built after the content is in, take their values.
void LoadChapterTemplateValuesWithContent();
// Reads a record from its JSON text; none (logged) for a text that is not one.
std::shared_ptr<const ChapterTemplateValues> ReadChapterTemplateValues(std::string_view json);
// Keeps a loaded record for the templates built from now on; a later record for the same template
// replaces it. A record without a template key is refused (logged).
void SetChapterTemplateValues(std::shared_ptr<const ChapterTemplateValues> values);

// What the builders read: the record's value for `key` when it has one, else the builder's own.
std::shared_ptr<const engine::AnimatorController> TemplateAnimator(
    const std::string& key, std::shared_ptr<const engine::AnimatorController> fallback);
void TemplateCurve(const std::string& key, const std::string& name, engine::AnimationCurve& curve);
void TemplateNumber(const std::string& key, const std::string& name, float& value);

}  // namespace chapters
