/*
 * Logs a failed typed prompt lookup, outside the template so that its header does not need the
 * log.
 */
#include "core/ui/prompts/IPromptManagerUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace core {

void IPromptManagerUI::LogWrongPromptType(const std::string& key, const std::type_info& asked) {
    engine::Debug::LogError("PromptManagerUI: the prompt \"" + key + "\" is not a " +
                            engine::FullTypeName(asked));
}

}  // namespace core
