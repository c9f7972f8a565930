/*
 * Reads small files whole and replaces them by way of a temporary file. Both readers share one
 * path, which keeps "not there" apart from "there but unusable". Replacing reports failure through
 * its result and an optional reason, not by throwing on a failed open, write or rename.
 */
#include "services/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

std::string TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  return ReadIfPresent(path, maxBytes).value_or(std::string());
}

// No value means there is no regular file at the path; an empty string means it is empty, too
// large or unreadable. A file of exactly maxBytes is still read.
std::optional<std::string> TextFile::ReadIfPresent(const std::filesystem::path& path, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}
}  // namespace

bool TextFile::Replace(const std::filesystem::path& path, const std::string& bytes, std::string* why) {
  std::error_code ec;
  // An error here is not checked, because opening the temporary file then fails and reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  const auto temp = std::filesystem::path(path.string() + ".tmp");
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(why, std::strerror(errno));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // the bytes reach the disk here, and a full one says so here
  if (!out) {
    // Taken before the removal, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(temp, ec);
    return Fail(why, reason);
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // A second code keeps the rename's error intact for the message below.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Fail(why, ec.message());
  }
  return true;
}
