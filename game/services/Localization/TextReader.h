#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/Localization/Language.h"

namespace Localization {

// Reads the tab-separated translation table (the text asset `resourceFileName`) at creation; the
// format is Table's. A missing asset leaves no languages, and the labels keep their scene texts.
// Its object survives scene loads.
class TextReader : public eng::Behaviour {
 public:
  static eng::Ref<TextReader> Instance;

  std::string resourceFileName = "MultiLanguageData";
  int numberOfLanguages = 0;
  std::vector<Language> allLanguages;
  std::string rawText;
  std::vector<std::string> lines;

  void Awake() override;

  // Replaces the table with `text` (the asset's content).
  void Parse(std::string_view text);
  // The index of the language named `name` (compared upper-cased and trimmed), or -1.
  int IndexOf(const std::string& name) const;

  static void Describe(eng::ClassBuilder<TextReader>& c);
};

}  // namespace Localization
