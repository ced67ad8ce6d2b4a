#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// The shared half of the feature tutorial elements: each has a table of its types with their
// names and English texts, and localizes a type's texts under keys made from its name.
namespace tutorials::detail {

template <class Type>
using TutorialTextMap = std::map<Type, std::pair<std::string, std::string>>;  // type -> (title, text)

template <class Type>
struct TutorialRow {
    Type type;
    const char* name;
    const char* title;  // null, with text, for a type that has no texts
    const char* text;
};

template <class Type, std::size_t N>
TutorialTextMap<Type> BuildTextMap(const TutorialRow<Type> (&rows)[N]) {
    TutorialTextMap<Type> map;
    for (const TutorialRow<Type>& row : rows)
        if (row.title && row.text) map.emplace(row.type, std::make_pair(row.title, row.text));
    return map;
}

template <class Type, std::size_t N>
std::string_view RowName(const TutorialRow<Type> (&rows)[N], Type type) {
    for (const TutorialRow<Type>& row : rows)
        if (row.type == type) return row.name;
    return {};
}

// The translation of typeName in upper case + "_TITLE" or "_TEXT", with the English text as the
// placeholder.
std::string LocalizeKey(std::string_view typeName, bool provideTitle, const std::string& placeholder);

// A type without texts reads as empty: screens only present types that have them.
template <class Type>
std::string LocalizeRow(std::string_view typeName, const TutorialTextMap<Type>& mapping, Type type,
                        bool provideTitle) {
    auto it = mapping.find(type);
    if (it == mapping.end()) return {};
    return LocalizeKey(typeName, provideTitle, provideTitle ? it->second.first : it->second.second);
}

// Every occurrence of `pattern` replaced as plain text (no composite formatting: a badge name or a
// translation with braces of its own must not break the text).
std::string ReplaceAll(std::string text, std::string_view pattern, std::string_view replacement);

}  // namespace tutorials::detail
