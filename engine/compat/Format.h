#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/compat/FormatArg.h"

namespace engine::compat {

// Composite formatting as the managed runtime does it: "{index[,alignment][:format]}", "{{" and
// "}}" for literal braces. Numbers print with the invariant culture (see NumberFormat.h), bools
// as "True"/"False", strings as they are (a format string is ignored for them).
//
// A malformed format (lone brace, bad item, index past the arguments, a brace inside an item's
// format) logs "Input string was not in a correct format." and returns the format unchanged; an
// invalid numeric specifier inside an item logs "Format specifier was invalid." and does the same.
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return Format(format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace engine::compat
