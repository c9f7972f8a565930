#pragma once

// Scene-file and dump form of the services records: the documents' own JSON, so
// --field '*/ServerDataHandler.BaseData' prints a record with the documents' keys.

#include <optional>

#include "engine/reflect/FieldCodec.h"
#include "services/DateTime.h"
#include "services/RecordJson.h"

namespace eng {

template <class T>
struct FieldCodec<T, std::enable_if_t<ServicesRecord<T>>> {
  static void Read(const nlohmann::json& j, T& v, LoadContext&) {
    try {
      RecordJson::Read(j, v);
    } catch (const RecordError& e) {
      throw FieldError(e.what());
    }
  }
  static nlohmann::json Write(const T& v) { return RecordJson::Write(v); }
};

// An absent record (a document not loaded) reads and writes as null.
template <class T>
struct FieldCodec<std::optional<T>, std::enable_if_t<ServicesRecord<T>>> {
  static void Read(const nlohmann::json& j, std::optional<T>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    T record{};
    FieldCodec<T>::Read(j, record, ctx);
    v = std::move(record);
  }
  static nlohmann::json Write(const std::optional<T>& v) { return v ? RecordJson::Write(*v) : nlohmann::json(); }
};

// "YYYY-MM-DDTHH:MM:SS".
template <>
struct FieldCodec<DateTime> {
  static void Read(const nlohmann::json& j, DateTime& v, LoadContext&) {
    const auto t = j.is_string() ? DateTime::FromText(j.get<std::string>()) : std::nullopt;
    if (!t) throw FieldError("expected a date and time YYYY-MM-DDTHH:MM:SS, got " + j.dump());
    v = *t;
  }
  static nlohmann::json Write(const DateTime& v) { return v.ToText(); }
};

}  // namespace eng
