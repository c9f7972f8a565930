// The kill checker's judgement: which database values a killed game may have left for a key.

#include <gtest/gtest.h>

#include "kill/WriteJournal.h"

namespace {

struct Case {
  const char* what;
  // Lines as the game reports them, in order: "try" before a write and "done" once it is durable,
  // then the key and its value as JSON, parted by tabs. The value null stands for a delete.
  std::vector<std::string> report;
  nlohmann::json database;
  bool acceptable;
};

TEST(WriteJournal, AcceptsTheLastDurableValueOrAWriteStartedAfterIt) {
  // After 5 is done and 9 only tried, 9 is acceptable; once 9 is done too, 5 is not. The empty
  // database is written as json::object() because {} would make a null.
  const std::vector<Case> cases = {
      {"the durable value", {"try\tCoins\t5", "done\tCoins\t5"}, {{"Coins", 5}}, true},
      {"a write started after it", {"try\tCoins\t5", "done\tCoins\t5", "try\tCoins\t9"}, {{"Coins", 9}}, true},
      {"an older value", {"try\tCoins\t5", "done\tCoins\t5", "try\tCoins\t9", "done\tCoins\t9"}, {{"Coins", 5}}, false},
      {"a durable write lost", {"try\tCoins\t5", "done\tCoins\t5"}, nlohmann::json::object(), false},
      {"a durable delete", {"try\tName\tnull", "done\tName\tnull"}, nlohmann::json::object(), true},
      {"a deleted key back", {"try\tName\tnull", "done\tName\tnull"}, {{"Name", "Kai"}}, false},
      {"a value never written", {"try\tCoins\t5", "done\tCoins\t5"}, {{"Coins", 7}}, false},
  };
  for (const Case& c : cases) {
    WriteJournal journal;
    for (const std::string& line : c.report) ASSERT_TRUE(journal.Take(line)) << line;
    // Check returns its complaints, so an empty result means the database is acceptable.
    EXPECT_EQ(journal.Check(c.database).empty(), c.acceptable) << c.what;
  }
}

TEST(WriteJournal, TheNextRunStartsFromTheDatabase) {
  WriteJournal journal;
  ASSERT_TRUE(journal.Take("try\tCoins\t9"));
  // Settle makes the database's contents the durable values, including Level, which no line had
  // reported. That is why losing Level is a complaint below.
  journal.Settle({{"Coins", 9}, {"Level", 2}});
  EXPECT_TRUE(journal.Check({{"Coins", 9}, {"Level", 2}}).empty());
  EXPECT_EQ(journal.Check({{"Coins", 5}, {"Level", 2}}).size(), 1u) << "an attempt of the last run no longer counts";
  EXPECT_EQ(journal.Check({{"Coins", 9}}).size(), 1u) << "a key the database held is lost";
}

TEST(WriteJournal, RefusesLinesOfAnotherForm) {
  WriteJournal journal;
  for (const char* bad : {"", "done", "done\tCoins", "sent\tCoins\t5", "done\tCoins\t{broken"})
    EXPECT_FALSE(journal.Take(bad)) << bad;
}

}  // namespace
