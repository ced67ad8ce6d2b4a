/*
 * Keeps the error reports for missing templates out of the header, which then needs no logging
 * include; returning null is left to the callers.
 */
#include "core/ComponentExtension.h"

#include "engine/core/Log.h"

namespace core {

void ComponentExtension::ReportEmptyTemplate() {
    engine::Debug::LogError("The template is empty and cannot be copied.");
}

void ComponentExtension::ReportTemplateNotFound(std::string_view path) {
    engine::Debug::LogError("The template is empty: nothing was found at the path \"" + std::string(path) +
                            "\".");
}

}  // namespace core
