// How deep a JSON text nests, counted before it is parsed: brackets inside strings do not count.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/JsonNesting.h"

namespace {

// Checks the scan that finds where a JSON text nests too deeply. Nested builds texts of a chosen
// depth, and both tests compare the returned offset with the expected one, or with nullopt when
// the text stays within the limit. The depth must not be negative, since the cast would turn it
// into a huge length.
std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonNesting, FindsTheFirstBracketBeyondTheLimit) {
  const struct {
    const char* what;
    std::string text;
    int limit;
    // Zero-based offset of the bracket that goes too deep: in Nested(4) with limit 3 the fourth
    // '[' sits at 3.
    std::optional<size_t> at;
  } cases[] = {
      {"flat document", R"({"a": 1, "b": [1, 2]})", 2, std::nullopt},
      {"exactly the limit", Nested(3), 3, std::nullopt},
      {"one beyond", Nested(4), 3, 3},
      {"objects and arrays together", R"({"a": [{"b": [1]}]})", 3, 13},
      {"siblings do not add up", "[[1], [2], [3]]", 2, std::nullopt},
      {"brackets in a string", R"(["[[[[{{{{"])", 1, std::nullopt},
      {"an escaped quote keeps the string open", R"(["\"[[[[", 1])", 1, std::nullopt},
      {"an escaped backslash closes it", R"(["\\", [[1]]])", 2, 8},
      {"empty text", "", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eng::JsonNesting::TooDeep(c.text, c.limit), c.at);
  }
}

TEST(JsonNesting, TheDefaultLimitLetsRealFilesThroughAndStopsRunawayOnes) {
  EXPECT_EQ(eng::JsonNesting::TooDeep(Nested(eng::JsonNesting::kMaxDepth, "1")), std::nullopt);
  EXPECT_EQ(eng::JsonNesting::TooDeep(Nested(100000)), static_cast<size_t>(eng::JsonNesting::kMaxDepth));
}

}  // namespace
