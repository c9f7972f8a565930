#pragma once

#include <string_view>

// What outside text (a document, the exit page, the house ad) must look like before a link is
// built from it or opened. Anything else is refused, so no text from the server can reach another
// scheme, another store path or a crafted intent.
class LinkRules {
 public:
  static constexpr std::size_t kMaxPackageLength = 255;

  // A store package identifier: two or more segments joined by ".", each a letter followed by
  // letters, digits or "_", at most kMaxPackageLength characters in all.
  static bool IsPackageName(std::string_view text);
  // An absolute http or https address with a host, without spaces or control characters.
  static bool IsWebLink(std::string_view text);
};
