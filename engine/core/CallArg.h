#pragma once

#include <string>
#include <variant>

namespace eng {

// The one argument a named method may take: none, a string or an int.
using CallArg = std::variant<std::monostate, std::string, int>;

}  // namespace eng
