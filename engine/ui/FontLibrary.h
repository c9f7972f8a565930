#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontFace;

// The game's typefaces by role, from Debian's font packages (scripts/setup.sh installs them):
// "display" Bebas Neue Bold (titles, big numbers, buttons), "body" Lato Bold (readable text),
// "lettering" Tomson Talks (speech bubbles). DejaVu stands in for a missing face; an unknown name
// is the body face at run time and an error in a scene file.
class FontLibrary {
 public:
  FontLibrary() = default;
  // Every name resolves to this one file (tests, a missing-font run).
  explicit FontLibrary(std::filesystem::path onlyFile) : onlyFile_(std::move(onlyFile)) {}

  // nullptr when neither the face nor its stand-in can be read (reported once per name).
  std::shared_ptr<FontFace> Get(const std::string& name);
  // Scene files name one of the roles; any other name throws FieldError naming it.
  static void CheckRole(const std::string& name);
  // The files tried for a name, in order.
  static std::vector<std::filesystem::path> Candidates(const std::string& name);

 private:
  std::filesystem::path onlyFile_;
  std::map<std::string, std::shared_ptr<FontFace>> faces_;
};

}  // namespace eng
