/*
 * Builds localization keys from type names and does plain text substitution for the tutorial
 * elements.
 */
#include "tutorials/FeatureTutorialText.h"

#include <cctype>

#include "host/localization/dictionary/LocDictionary.h"

namespace tutorials::detail {

std::string LocalizeKey(std::string_view typeName, bool provideTitle, const std::string& placeholder) {
    std::string key;
    // Room for the longer suffix, "_TITLE", which has six characters.
    key.reserve(typeName.size() + 6);
    // The cast matters because toupper is undefined for negative char values.
    for (char c : typeName) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    key += provideTitle ? "_TITLE" : "_TEXT";
    return host::LocDictionary::GetTranslation(key, placeholder);
}

std::string ReplaceAll(std::string text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern matches at every position, so the loop would never end.
    if (pattern.empty()) return text;
    // The search resumes after the inserted text, so a replacement containing the pattern isn't
    // expanded again.
    for (size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
    return text;
}

}  // namespace tutorials::detail
