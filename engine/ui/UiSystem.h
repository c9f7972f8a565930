#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiPainter.h"

namespace eng {

class Camera;
class Canvas;
class Engine;
class Image;
class RectTransform;
class Sprite;
class Text;
class UiPainter;

// Lays out the canvases, turns touches into pointer events on the topmost raycast target under
// each finger, and draws through the installed painter.
//
// Each finger keeps the element it pressed until it lifts: up (and drag) go to that element, a
// click only when the finger lifts over the same clickable element.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  const char* name() const override { return "ui"; }

  void OnPreUpdate() override;
  void OnRender() override;
  void OnSceneLoaded() override { Layout(); }
  std::optional<glm::vec2> ScreenPointOf(GameObject& go) override;
  // The centre of a canvas element against the last layout (none is made): for asking after many
  // elements in one go once `Layout` ran. nullopt for an object outside every canvas.
  std::optional<glm::vec2> LaidOutPointOf(const GameObject& go) const;
  std::optional<ScreenRect> LaidOutRectOf(const GameObject& go) const;
  std::optional<ScreenRect> ScreenRectOf(GameObject& go) override;

  // nullptr: draw nothing. Not owned.
  void SetPainter(UiPainter* painter) { painter_ = painter; }

  // Places every element's Transform from its layout (done each frame before events and drawing).
  void Layout();
  // The topmost raycast target under a screen point, nullptr when none (lays out first).
  GameObject* RaycastTop(glm::vec2 screen);
  // The same against the last layout, as the frame's pointer events see it: elements activated,
  // deactivated or disabled since then count as they are now; ones created since, from the next layout.
  GameObject* HitTest(glm::vec2 screen) const;
  // fingerId -1: the primary pointer.
  bool IsPointerOverUI(int fingerId = -1);
  // Root canvases in draw order.
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  // The point in the rectangle's local space (relative to its pivot, canvas units); false when
  // the rectangle is degenerate.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                 glm::vec2& localPoint);

 private:
  struct Finger {
    PointerEventData data;
    Ref<GameObject> downHandler;  // received the press
    Ref<GameObject> upHandler;
    Ref<GameObject> clickHandler;  // would receive the click
    Ref<GameObject> dragHandler;
    Ref<GameObject> hovered;
  };
  struct Target {
    GameObject* object;
    Canvas* canvas;
  };
  // An element that can take the pointer (image or text), with its screen bounds at the last layout.
  struct Candidate {
    GameObject* object;
    Canvas* canvas;
    const RectTransform* rect;
    const Image* image;
    const Text* text;
    glm::vec2 lo, hi;
  };

  void AddCandidate(GameObject& go, Canvas& canvas, const RectTransform& rt);
  std::optional<Target> Hit(glm::vec2 screen) const;
  void Down(int fingerId, glm::vec2 position);
  void Move(Finger& f, glm::vec2 position, glm::vec2 delta);
  void Up(Finger& f);
  void Hover(Finger& f, GameObject* now);
  void DrawCanvas(Canvas& canvas);
  void DrawImage(const Image& img, const std::array<glm::vec2, 4>& corners);

 public:
  // A sliced sprite's rectangle cut into up to nine quads: corners keep their size, edges and middle stretch.
  // What the painter is asked to draw for a label with these screen corners.
  static UiPainter::Label LabelOf(const Text& txt, const std::array<glm::vec2, 4>& corners);
  static std::vector<UiPainter::Quad> NineSlice(const UiPainter::Quad& whole, const Sprite& sprite, glm::vec3 scale);

 private:

  Engine& engine_;
  UiPainter* painter_ = nullptr;
  std::map<int, Finger> fingers_;
  // Draw order; rebuilt by every layout, which runs before any hit test of a frame.
  std::vector<Candidate> candidates_;
};

}  // namespace eng
