#include "engine/ui/FontLibrary.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/FieldError.h"
#include "engine/ui/FontFace.h"

namespace eng {

namespace {

struct Role {
  const char* name;
  const char* file;
  const char* standIn;
};

constexpr Role kRoles[] = {
    {"display", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"body", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"lettering", "/usr/share/fonts/truetype/tomsontalks/TomsonTalks.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

const Role& RoleOf(const std::string& name) {
  for (const Role& r : kRoles)
    if (name == r.name) return r;
  // Index 1 has to stay the body entry, since reordering the table would change the face unknown
  // names get.
  return kRoles[1];
}

}  // namespace

void FontLibrary::CheckRole(const std::string& name) {
  for (const Role& r : kRoles)
    if (name == r.name) return;
  throw FieldError("no font \"" + name + "\" (the faces are display, body and lettering)");
}

std::vector<std::filesystem::path> FontLibrary::Candidates(const std::string& name) {
  const Role& r = RoleOf(name);
  return {r.file, r.standIn};
}

std::shared_ptr<FontFace> FontLibrary::Get(const std::string& name) {
  // Unknown names share the body entry, and with onlyFile_ set all names share a single one.
  const std::string key = onlyFile_.empty() ? RoleOf(name).name : "";
  // The null entry goes in before loading, so a failure is remembered too: later calls return
  // nullptr without trying the disk or logging again.
  auto [it, fresh] = faces_.try_emplace(key);
  if (!fresh) return it->second;
  if (!onlyFile_.empty()) return it->second = FontFace::Load(onlyFile_);
  std::error_code ec;
  for (const auto& file : Candidates(key))
    if (std::filesystem::is_regular_file(file, ec)) {
      if (file != Candidates(key).front())
        spdlog::warn("UI text: {} is missing, the \"{}\" face falls back to {} (run scripts/setup.sh)",
                     Candidates(key).front().string(), key, file.string());
      // A file that exists but does not load leaves the entry null, and the loop moves on to the
      // next candidate.
      if ((it->second = FontFace::Load(file))) return it->second;
    }
  spdlog::error("UI text: no font for the \"{}\" face; its labels are not drawn (install fonts-dejavu-core)", key);
  return nullptr;
}

}  // namespace eng
