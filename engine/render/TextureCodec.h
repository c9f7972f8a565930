#pragma once

#include <memory>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

// A texture field names the camera whose picture it shows ("#id" of an object with a Camera that
// renders to a targetTexture): the mini-map's image. Resolved once every object of the file exists.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Texture>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    const std::string id = detail::RefId(j);
    ctx.Defer([&v, id, &ctx] {
      GameObject* go = FieldCodec<Ref<GameObject>>::Resolve(id, ctx).get();
      const Camera* camera = go->GetComponent<Camera>();
      if (!camera || !camera->targetTexture)
        throw FieldError("object \"" + id + "\" has no camera that renders to a targetTexture");
      v = Texture::Of(camera->targetTexture);
    });
  }
  static nlohmann::json Write(const std::shared_ptr<Texture>& v) {
    if (!v) return nlohmann::json();
    if (v->renderTarget) return nlohmann::json::array({v->renderTarget->width, v->renderTarget->height});
    return nlohmann::json(v->name());
  }
};

}  // namespace eng
