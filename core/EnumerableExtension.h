#pragma once
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/compat/Format.h"

namespace core {

// Texts of collections for logs.
struct EnumerableExtension {
    // "null" for no collection; else the count, then per element a line break, "[i] = " and its text.
    template <class C>
    static std::string DeepToString(const C* collection) {
        if (!collection) return "null";
        std::string lines;
        size_t i = 0;
        for (const auto& e : *collection) lines += "\n[" + std::to_string(i++) + "] = " + Text(e);
        return std::to_string(i) + lines;
    }
    template <class C>
    static std::string DeepToString(const C& collection) {
        return DeepToString(&collection);
    }

    // "null" for no collection; else "[a,b,c]" ("[]" when empty).
    template <class C>
    static std::string DeepToStringInline(const C* collection) {
        if (!collection) return "null";
        std::string out = "[";
        bool first = true;
        for (const auto& e : *collection) {
            if (!first) out += ",";
            first = false;
            out += Text(e);
        }
        return out + "]";
    }
    template <class C>
    static std::string DeepToStringInline(const C& collection) {
        return DeepToStringInline(&collection);
    }

    // An element's text: numbers, bools and strings as the runtime writes them, anything else
    // through its stream output.
    template <class E>
    static std::string Text(const E& e) {
        if constexpr (std::is_constructible_v<engine::compat::FormatArg, const E&>) {
            return engine::compat::Format("{0}", e);
        } else {
            std::ostringstream out;
            out << e;
            return out.str();
        }
    }
};

}  // namespace core
