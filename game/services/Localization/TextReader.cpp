/*
 * Loads the translation table once at creation and keeps it parsed in memory for LanguageHandler,
 * which reaches it through Instance and reads the languages by index.
 */
#include "services/Localization/TextReader.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "services/Localization/Table.h"

namespace Localization {

eng::Ref<TextReader> TextReader::Instance;

void TextReader::Awake() {
  Instance = eng::Ref<TextReader>(this);
  scenes().DontDestroyOnLoad(gameObject());
  const std::optional<std::string> text = resources().LoadText(resourceFileName);
  if (!text) {
    spdlog::debug("no translation table \"{}\": labels keep their scene texts", resourceFileName);
    return;
  }
  Parse(*text);
}

void TextReader::Parse(std::string_view text) {
  Table table = Table::Parse(text);
  rawText = std::string(text);
  lines = std::move(table.lines);
  allLanguages = std::move(table.languages);
  // Must stay equal to the size of allLanguages, because LanguageHandler checks an index against
  // this count before it reads the vector.
  numberOfLanguages = static_cast<int>(allLanguages.size());
}

int TextReader::IndexOf(const std::string& name) const {
  // Just the wanted name is normalised here; the stored names are compared as they stand.
  const std::string wanted = Language::NormalName(name);
  for (size_t i = 0; i < allLanguages.size(); ++i)
    if (allLanguages[i].name == wanted) return static_cast<int>(i);
  return -1;
}

void TextReader::Describe(eng::ClassBuilder<TextReader>& c) {
  c.Field("resourceFileName", &TextReader::resourceFileName);
}

}  // namespace Localization
