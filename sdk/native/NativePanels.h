#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace sdk::native {

// What the desktop's native library draws, with the engine's UI on a canvas of its own that
// survives scene loads: the toast line, the loading indicator, a two-button dialog and the exit
// page (its address and the buttons the page would offer). Built on first use; a run without a UI
// system still records everything, it just shows nothing.
class NativePanels {
 public:
  using Click = std::function<void(const std::string& sent)>;

  explicit NativePanels(eng::Engine& engine) : engine_(engine) {}

  void ShowToast(const std::string& text);
  void ShowLoading(bool shown, const std::string& text = {});
  void ShowDialog(const std::string& message, const std::string& positive, const std::string& negative, Click clicked);
  void HideDialog();
  // Buttons send "close", "no", "rateit" and `package` (the page's own link to another game).
  void ShowWebView(const std::string& link, const std::string& package, Click clicked);
  void HideWebView();

  // The panel objects, by the names the buttons and labels get ("NativeDialog", "NativeWebView").
  eng::GameObject* Panel(const std::string& name);

 private:
  eng::GameObject& Root();
  eng::GameObject& Element(eng::GameObject& parent, const std::string& name, float x, float y, float w, float h);
  void Label(eng::GameObject& parent, const std::string& name, const std::string& text, float y);
  void Title(eng::GameObject& parent, const std::string& text);
  void Paint(eng::GameObject& go, const char* sprite, glm::vec4 flat);
  void ButtonRow(eng::GameObject& panel, const std::vector<std::pair<std::string, std::string>>& buttons, Click clicked);
  eng::GameObject& FreshPanel(const std::string& name, float w, float h);
  void Hide(const std::string& name);

  eng::Engine& engine_;
  eng::Ref<eng::GameObject> root_;
  std::map<std::string, eng::Ref<eng::GameObject>> panels_;
};

}  // namespace sdk::native
