#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// A camera's target texture is written as its pixel size, [width, height]; each field gets its own.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<RenderTexture>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    const glm::vec2 size = detail::ReadVec<2>(j);
    if (size.x < 1.f || size.y < 1.f) throw FieldError("a render texture needs a positive size, got " + j.dump());
    (void)ctx;
    v = std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
  }
  static nlohmann::json Write(const std::shared_ptr<RenderTexture>& v) {
    return v ? nlohmann::json::array({v->width, v->height}) : nlohmann::json();
  }
};

}  // namespace eng
