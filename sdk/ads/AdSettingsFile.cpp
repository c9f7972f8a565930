/*
 * Turns a JSON settings file into per-network settings, or into one error line and no settings at
 * all. Load checks size and syntax and hands the document to Parse, which checks the outer shape
 * and passes each network object to ReadNetwork. There every field is looked up in the Rules
 * table, whose readers check a value and store it in one step. Inside, an empty string means
 * success, and the first error found ends the work.
 */
#include "sdk/ads/AdSettingsFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace sdk::ads {

namespace {

// The limit is inclusive: a file of exactly 65536 bytes is still read.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;
constexpr double kLongest = 600.0;  // seconds; anything longer is a typo, not an ad

struct Rule {
  const char* key;
  std::function<std::string(const nlohmann::json&, AdNetworkSettings&)> read;  // "" = fine, else why not
};

// The member pointer picks the field to fill, and both ends of the range are allowed. With `most`
// = 1.0, the values 0 and 1 pass, while 1.5 gives "must be a number from 0 to 1".
std::function<std::string(const nlohmann::json&, AdNetworkSettings&)> Number(double AdNetworkSettings::*field,
                                                                             double most) {
  return [field, most](const nlohmann::json& v, AdNetworkSettings& s) -> std::string {
    // The type check has to come first, because get<double>() throws on a text or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 || v.get<double>() > most) {
      std::ostringstream why;
      why << "must be a number from 0 to " << most;
      return why.str();
    }
    s.*field = v.get<double>();
    return {};
  };
}

std::function<std::string(const nlohmann::json&, AdNetworkSettings&)> Text(std::string AdNetworkSettings::*field) {
  return [field](const nlohmann::json& v, AdNetworkSettings& s) -> std::string {
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > 64)
      return "must be a text of 1 to 64 characters";
    s.*field = v.get<std::string>();
    return {};
  };
}

const std::vector<Rule>& Rules() {
  using S = AdNetworkSettings;
  // A setting needs a row here to be accepted, since ReadNetwork rejects a field without one.
  static const std::vector<Rule> rules = {
      {"name", Text(&S::name)},
      {"fill", Number(&S::fill, 1.0)},
      {"latency", Number(&S::latency, kLongest)},
      {"hang", Number(&S::hang, 1.0)},
      {"expire", Number(&S::expire, 1.0)},
      {"error", Text(&S::error)},
      {"closeAfter", Number(&S::closeAfter, kLongest)},
      {"videoLength", Number(&S::videoLength, kLongest)},
  };
  return rules;
}

AdSettingsFile::Result Fail(std::string why) { return {std::nullopt, std::move(why)}; }

std::string ReadNetwork(const std::string& key, const nlohmann::json& j, AdNetworkSettings& out) {
  if (!j.is_object()) return "networks." + key + " must be an object";
  // The key serves as the name unless a "name" field replaces it, so this must precede the loop.
  out.name = key;
  for (const auto& [field, value] : j.items()) {
    const auto& rules = Rules();
    const std::string& name = field;  // a lambda may not capture a structured binding on every compiler
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return name == r.key; });
    if (rule == rules.end()) return "networks." + key + "." + field + " is not a setting";
    if (std::string why = rule->read(value, out); !why.empty()) return "networks." + key + "." + field + " " + why;
  }
  return {};
}

}  // namespace

const std::array<const char*, 6>& AdSettingsFile::Keys() {
  static const std::array<const char*, 6> keys = {"PLATFORM_ADS", "ADMOB",    "VUNGLE",
                                                  "IRONSOURCE",   "FACEBOOK", "APPLOVIN"};
  return keys;
}

AdSettingsFile::Result AdSettingsFile::Parse(const nlohmann::json& document) {
  // The order matters: operator[] on a const document must not be given a missing key.
  if (!document.is_object() || !document.contains("networks") || !document["networks"].is_object())
    return Fail("the file must be an object with an object \"networks\"");
  for (const auto& [key, value] : document.items())
    if (key != "networks") return Fail("\"" + key + "\" is not a setting");
  Networks networks;
  for (const auto& [key, value] : document["networks"].items()) {
    const std::string& name = key;  // a lambda may not capture a structured binding on every compiler
    if (std::find_if(Keys().begin(), Keys().end(), [&](const char* k) { return name == k; }) == Keys().end())
      return Fail("networks." + key + " is not a network");
    // networks[key] creates the entry with default values, so fields the file leaves out keep
    // them. On an error the partly filled map is dropped with the function.
    if (std::string why = ReadNetwork(key, value, networks[key]); !why.empty()) return Fail(why);
  }
  return {std::move(networks), {}};
}

AdSettingsFile::Result AdSettingsFile::Load(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return Fail("cannot be read");
  if (size > kMaxBytes) return Fail("is larger than 64 KiB");
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
  // tests.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return Fail("is not JSON");
  return Parse(j);
}

}  // namespace sdk::ads
