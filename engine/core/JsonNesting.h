#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// Scene, prefab, controller and script files are walked by recursive code (copies, dumps, loaders).
// A file nested far deeper than any real one is refused before it is parsed, so it cannot exhaust
// the stack.
class JsonNesting {
 public:
  static constexpr int kMaxDepth = 256;  // shipped files nest about 20 deep

  // The byte offset where `text` first opens more than `limit` arrays and objects at once; nothing
  // when it never does. Brackets inside strings do not count.
  static std::optional<std::size_t> TooDeep(std::string_view text, int limit = kMaxDepth);
};

}  // namespace eng
