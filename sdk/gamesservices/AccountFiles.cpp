/*
 * Keeps an account in four JSON files, each tied to its fields of Account by a row in kParts. Load
 * starts from an empty account and lets each row's decoder fill its own fields, so an unusable
 * file leaves those at their defaults. SaveChanges encodes both accounts through the same rows and
 * passes the parts that differ to Replace.
 */
#include "sdk/gamesservices/AccountFiles.h"

#include <spdlog/spdlog.h>

#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace sdk::gamesservices {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::uintmax_t kMaxBytes = 1 << 20;

// Slots hold bytes, which a JSON text cannot carry as they are.
std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a negative char would give a negative index. Byte 0xAF becomes
  // "af".
  for (const unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Only the lower-case digits that ToHex writes are accepted; an upper-case one makes the whole
  // part unusable.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("not a hex digit");
}

std::string FromHex(const std::string& hex) {
  // An even length keeps hex[i + 1] below in range.
  if (hex.size() % 2) throw std::invalid_argument("odd hex length");
  std::string out;
  // Each pair makes one byte: "4a" gives 4 << 4 | 10 = 74.
  for (std::size_t i = 0; i < hex.size(); i += 2)
    out += static_cast<char>(HexDigit(hex[i]) << 4 | HexDigit(hex[i + 1]));
  return out;
}

// One file of the account. `decode` throws on a text of the wrong shape, before it changes anything.
struct Part {
  const char* file;
  json (*encode)(const Account&);
  void (*decode)(const json&, Account&);
};

const std::array<Part, 4> kParts{{
    {"signin.json",
     [](const Account& a) { return json{{"signedIn", a.signedIn}, {"playerId", a.playerId}}; },
     [](const json& j, Account& a) {
       // Held in a local until playerId has been read, since that read can throw and would leave
       // the sign-in half changed.
       const bool signedIn = j.at("signedIn").get<bool>();
       a.playerId = j.at("playerId").get<std::string>();
       a.signedIn = signedIn;
     }},
    {"achievements.json",
     [](const Account& a) { return json{{"unlocked", a.unlocked}, {"steps", a.steps}}; },
     [](const json& j, Account& a) {
       auto unlocked = j.at("unlocked").get<std::set<std::string>>();
       a.steps = j.at("steps").get<std::map<std::string, int>>();
       a.unlocked = std::move(unlocked);
     }},
    {"leaderboards.json", [](const Account& a) { return json{{"scores", a.scores}}; },
     [](const json& j, Account& a) {
       a.scores = j.at("scores").get<std::map<std::string, std::vector<std::int64_t>>>();
     }},
    {"savedgames.json",
     [](const Account& a) {
       json slots = json::object();
       for (const auto& [name, bytes] : a.savedGames) slots[name] = ToHex(bytes);
       return json{{"slots", slots}};
     },
     [](const json& j, Account& a) {
       // Collected aside first, so one bad slot rejects the file's slots together instead of
       // leaving some of them in the account.
       std::map<std::string, std::string> slots;
       for (const auto& [name, hex] : j.at("slots").get<std::map<std::string, std::string>>())
         slots[name] = FromHex(hex);
       a.savedGames = std::move(slots);
     }},
}};

std::optional<std::string> ReadSmall(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads one part into `into`; false when the file is there but unusable.
bool LoadPart(const Part& part, const fs::path& path, Account& into) {
  const std::optional<std::string> text = ReadSmall(path);
  if (!text) return false;
  // Bad syntax gives a discarded value, which is not an object either, so the next test catches
  // both.
  const json j = json::parse(*text, nullptr, false);
  if (!j.is_object()) return false;
  try {
    part.decode(j, into);
    return true;
  } catch (const std::exception&) {  // the JSON reader's and the slots' own
    return false;
  }
}

void Replace(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary lies in the target's folder, so the rename stays within one file system and the
  // old file remains until the new one is complete.
  const fs::path temp = path.string() + ".tmp";
  bool written = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Flushing before the test brings out errors in buffered writes. The block then closes the
    // file, as Windows may refuse to rename an open one.
    written = static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush());
  }
  if (written) fs::rename(temp, path, ec);
  if (!written || ec) {
    fs::remove(temp, ec);
    spdlog::warn("sdk: games services could not write {}", path.string());
  }
}

}  // namespace

bool AccountFiles::Exists() const {
  std::error_code ec;
  return !folder_.empty() && fs::is_directory(folder_, ec);
}

Account AccountFiles::Load() const {
  Account account;
  if (folder_.empty()) return account;
  for (const Part& part : kParts) {
    const fs::path path = folder_ / part.file;
    std::error_code ec;
    // A part that was never saved has no file, so it stays empty without a warning.
    if (!fs::exists(path, ec)) continue;
    if (!LoadPart(part, path, account))
      spdlog::warn("sdk: games services file {} is damaged; that part starts empty", path.string());
  }
  return account;
}

void AccountFiles::SaveChanges(const Account& before, const Account& after) const {
  if (folder_.empty()) return;
  for (const Part& part : kParts) {
    const json now = part.encode(after);
    // Comparing the encoded forms leaves unchanged files alone. A damaged file therefore stays on
    // disk until its part changes.
    if (now != part.encode(before)) Replace(folder_ / part.file, now.dump(2));
  }
}

}  // namespace sdk::gamesservices
