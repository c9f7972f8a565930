#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace eng {

// Persistent key/value store for preferences and progress (scores, unlocks,
// options). Reads come from memory; every change is written through to a
// SQLite database so it survives a crash right after the call returns.
// Not thread-safe: use one store from one thread.
class PrefStore {
 public:
  // Opens (or creates) the database, creating parent directories. A corrupt
  // file is moved aside and a fresh one started; if no database can be
  // opened at all the store works in memory only. Never throws.
  explicit PrefStore(std::filesystem::path dbFile);

  // A store that never touches the disk, for tests of code that uses one.
  static std::unique_ptr<PrefStore> InMemory();

  ~PrefStore();
  PrefStore(PrefStore&& other) noexcept;
  PrefStore& operator=(PrefStore&& other) noexcept;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Getters return `fallback` when the key is absent or holds another type.
  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;

  // Setters replace both value and type of an existing key.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Every key as one JSON object; for debugging tools, not for game logic.
  [[nodiscard]] nlohmann::json Dump() const;

  // The database file; empty for a store made by InMemory().
  [[nodiscard]] std::filesystem::path Path() const;

  // Told of every change bound for the database: before the write (`durable` false) and once the
  // write has gone through (`durable` true). The value is as Dump() shows it; null for a deleted key.
  // For crash-safety checks and debugging tools; a store in memory only reports nothing.
  using WriteWatcher = std::function<void(std::string_view key, const nlohmann::json& value, bool durable)>;
  void SetWriteWatcher(WriteWatcher watcher);

  // Why changes stop short of the disk (a read-only or full folder, no usable database), as the
  // one log line said it; empty while every change is saved. Once set it stays for the session.
  [[nodiscard]] const std::string& persistenceProblem() const;

 private:
  struct Database;  // SQLite connection and statements, defined in the .cpp

  // Transparent hash/equality so lookups by string_view allocate nothing.
  // Deliberately not noexcept: libstdc++ then caches each node's hash, which
  // keeps bucket walks from rehashing the stored keys (as for std::string).
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  static_assert(!std::is_nothrow_invocable_v<const KeyHash&, std::string_view>);
  using Value = std::variant<int, float, std::string>;
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PrefStore() = default;
  void Put(std::string_view key, Value value);
  void Watch(std::string_view key, const nlohmann::json& value, bool durable) const;
  static nlohmann::json Shown(const Value& value);

  std::filesystem::path path_;
  std::string problem_;  // when there is no database at all
  Map values_;
  std::unique_ptr<Database> db_;  // null when working in memory only
  WriteWatcher watcher_;
};

}  // namespace eng
