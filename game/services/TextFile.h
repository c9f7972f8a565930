#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Whole small files read and replaced for the services layer, with a size cap on reads.
class TextFile {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // The file's bytes; empty when it is missing, unreadable or over `maxBytes`.
  static std::string Read(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes);
  static std::optional<std::string> ReadIfPresent(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes);
  // Writes to a temporary file beside it, then renames, so a crash never leaves half a file.
  // Renames only once every byte was written and the file closed: a full or read-only disk
  // leaves the old file as it was (and no temporary). `why` receives the reason of a failure.
  static bool Replace(const std::filesystem::path& path, const std::string& bytes, std::string* why = nullptr);
};
