#pragma once
#include <string>

namespace location {

// One entry of a factory: the factory id and the template (the key of a registered template)
// that it makes. An empty template makes nothing.
struct FactoryTemplateData {
    std::string Type;
    std::string Template;
};

}  // namespace location
