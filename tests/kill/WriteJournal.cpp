/*
 * Replays a game's report into a per-key history and holds a database against it. Take fills the
 * map, Check only reads it, and Settle overwrites it with the database's content, so Check has to
 * run before Settle.
 */
#include "kill/WriteJournal.h"

#include <algorithm>

bool WriteJournal::Take(const std::string& line) {
  const auto tab1 = line.find('\t');
  const auto tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
  if (tab2 == std::string::npos) return false;
  const std::string kind = line.substr(0, tab1), key = line.substr(tab1 + 1, tab2 - tab1 - 1);
  const nlohmann::json value = nlohmann::json::parse(line.substr(tab2 + 1), nullptr, false);
  if (value.is_discarded() || (kind != "try" && kind != "done")) return false;
  History& h = keys_[key];
  if (kind == "try") {
    h.attempted.push_back(value);
    return true;
  }
  h.durable = value;
  // After try 1, try 2, done 2, finding 1 is a fault: the durable value replaces what came before
  // it.
  h.attempted.clear();
  ++durableWrites_;
  return true;
}

std::vector<std::string> WriteJournal::Check(const nlohmann::json& database) const {
  std::vector<std::string> faults;
  for (const auto& [key, h] : keys_) {
    const nlohmann::json found = database.contains(key) ? database[key] : nlohmann::json();
    if (found == h.durable || std::find(h.attempted.begin(), h.attempted.end(), found) != h.attempted.end()) continue;
    faults.push_back("\"" + key + "\" holds " + found.dump() + ", last durable " + h.durable.dump());
  }
  return faults;
}

void WriteJournal::Settle(const nlohmann::json& database) {
  for (auto& [key, h] : keys_) {
    h.durable = database.contains(key) ? database[key] : nlohmann::json();
    h.attempted.clear();
  }
  // Otherwise a key first tried next run would count as absent before, and its old value as a
  // fault.
  for (const auto& [key, value] : database.items())
    if (!keys_.count(key)) keys_[key].durable = value;
}
