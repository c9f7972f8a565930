#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What a killed game told about its store writes: for every key the last value the store reported
// durable and the values it set out to write after that. After a kill, the database may hold the
// durable one or any of the later ones, nothing else.
class WriteJournal {
 public:
  // One line of the game's report: "try|done <TAB> key <TAB> value as JSON" (null: deleted).
  // Returns false for a line that is not of that form.
  bool Take(const std::string& line);

  // Keys whose database value is not one the game may have left; one message each.
  std::vector<std::string> Check(const nlohmann::json& database) const;

  // The next run starts from what the database holds.
  void Settle(const nlohmann::json& database);

  int durableWrites() const { return durableWrites_; }

 private:
  struct History {
    nlohmann::json durable;  // null: absent
    std::vector<nlohmann::json> attempted;
  };
  std::map<std::string, History> keys_;
  int durableWrites_ = 0;
};
