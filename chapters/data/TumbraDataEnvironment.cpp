/*
 * Maps each environment type to a string literal, so the returned view stays valid; with no
 * default case, compilers can flag a forgotten enumerator.
 */
#include "chapters/data/TumbraDataEnvironment.h"

namespace chapters {

std::string_view TumbraDataEnvironment::TypeName(Type type) {
    switch (type) {
        case Type::Training: return "Training";
        case Type::Kingdom: return "Kingdom";
        case Type::GoldenCircle: return "GoldenCircle";
        case Type::Forest: return "Forest";
        case Type::Bridge: return "Bridge";
        case Type::Fortune: return "Fortune";
    }
    return {};
}

}  // namespace chapters
