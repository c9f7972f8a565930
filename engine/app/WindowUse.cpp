/*
 * Hands the open window to the renderer and tells the OS layer it is open, then undoes both on
 * destruction. Either system may be absent; one that is present must outlive this object.
 */
#include "engine/app/WindowUse.h"

#include "engine/app/Engine.h"
#include "engine/platform/Os.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"

namespace eng {

WindowUse::WindowUse(Engine& engine, SdlWindow& window)
    : render_(engine.GetSystem<RenderSystem>()), os_(engine.GetSystem<Os>()) {
  engine.input().SetScreenSize(window.Size().x, window.Size().y);
  if (render_) render_->SetWindow(&window);
  if (os_) os_->setWindowOpen(true);
}

WindowUse::~WindowUse() {
  if (render_) render_->SetWindow(nullptr);  // GPU objects go while the context exists
  if (os_) os_->setWindowOpen(false);
}

}  // namespace eng
