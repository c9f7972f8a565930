#pragma once

// The JSON form of the services records. A record lists its fields once, in a static
// Fields(self, visit) that calls visit(key, member) for each; reading, writing and the field dumps
// all walk that one list. Keys a record does not define are ignored, absent or null keys keep the
// default, and a value of the wrong kind makes the whole text malformed.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/RecordError.h"

template <class T>
concept ServicesRecord = T::kIsRecord;

class RecordJson {
 public:
  // Largest text parsed; the documents are a few kilobytes.
  static constexpr std::size_t kMaxText = 1 << 20;

  template <class T>
  static void Read(const nlohmann::json& j, T& out) {
    if constexpr (ServicesRecord<T>) {
      if (!j.is_object()) throw RecordError("expected an object");
      T::Fields(out, [&j](const char* key, auto& member) {
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        try {
          Read(*it, member);
        } catch (const RecordError& e) {
          throw RecordError(std::string(key) + ": " + e.what());
        }
      });
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) throw RecordError("expected true or false");
      out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
      out = static_cast<T>(ReadInt(j));
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) throw RecordError("expected a number");
      const double d = j.get<double>();
      if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        throw RecordError("number out of range");
      out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) throw RecordError("expected a string");
      out = j.get<std::string>();
    } else if constexpr (IsOptional<T>::value) {
      if (j.is_null()) return out.reset();
      typename T::value_type v{};
      Read(j, v);
      out = std::move(v);
    } else {
      static_assert(IsVector<T>::value, "no JSON form for this field kind");
      if (!j.is_array()) throw RecordError("expected an array");
      out.clear();
      for (const auto& e : j) Read(e, out.emplace_back());
    }
  }

  template <class T>
  static nlohmann::json Write(const T& v) {
    if constexpr (ServicesRecord<T>) {
      nlohmann::json j = nlohmann::json::object();
      T::Fields(v, [&j](const char* key, const auto& member) { j[key] = Write(member); });
      return j;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      return static_cast<double>(v);
    } else if constexpr (IsOptional<T>::value) {
      return v ? Write(*v) : nlohmann::json();
    } else if constexpr (IsVector<T>::value) {
      nlohmann::json j = nlohmann::json::array();
      for (const auto& e : v) j.push_back(Write(e));
      return j;
    } else {
      return v;
    }
  }

  // The record in `text`, or nothing when the text is empty, too long, not JSON or not of the
  // record's shape.
  template <class T>
  static std::optional<T> Parse(std::string_view text, std::string* why = nullptr) {
    if (text.empty() || text.size() > kMaxText) return Fail<T>(why, text.empty() ? "empty text" : "text too long");
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail<T>(why, "not JSON");
    T out{};
    try {
      Read(j, out);
    } catch (const RecordError& e) {
      return Fail<T>(why, e.what());
    }
    return out;
  }

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  static int ReadInt(const nlohmann::json& j) {
    if (!j.is_number_integer()) throw RecordError("expected an integer");
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  j.get<std::int64_t>() > std::numeric_limits<int>::max()))
      throw RecordError("integer out of range");
    return j.get<int>();
  }
  template <class T>
  static std::optional<T> Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  }
};
