/*
 * Gives the shared-value asset a concrete type that holds text.
 */
#pragma once
#include <string>

#include "core/GlobalVariable.h"

namespace core {

class GlobalString : public GlobalVariable<std::string> {};

}  // namespace core
