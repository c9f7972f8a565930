#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/AdNetworkSettings.h"

namespace sdk::ads {

// The simulated networks' settings file (assets/ads.json):
//   {"networks": {"ADMOB": {"name": "...", "fill": 0.8, "latency": 0.5, ...}, ...}}
// Keys of a network are the fields of AdNetworkSettings, each optional; an unknown network or key,
// a value of the wrong kind or out of range rejects the whole file with one line naming it.
class AdSettingsFile {
 public:
  using Networks = std::map<std::string, AdNetworkSettings>;

  struct Result {
    std::optional<Networks> networks;  // empty when the file is unusable
    std::string error;                 // one line: what is wrong and where
  };

  // The network keys a file may name, in the order of their numbers 1..6.
  static const std::array<const char*, 6>& Keys();

  static Result Parse(const nlohmann::json& document);
  static Result Load(const std::filesystem::path& file);
};

}  // namespace sdk::ads
