#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

constexpr float kTolerance = 1.5f;  // pixels
constexpr float kGap = 4.f;         // buttons closer than this read as one

struct Box {
  glm::vec2 lo{0.f}, hi{0.f};
  bool Overlaps(const Box& o, float by = kTolerance) const {
    return std::min(hi.x, o.hi.x) - std::max(lo.x, o.lo.x) > by && std::min(hi.y, o.hi.y) - std::max(lo.y, o.lo.y) > by;
  }
  bool Contains(const Box& o) const {
    return o.lo.x >= lo.x - kTolerance && o.lo.y >= lo.y - kTolerance && o.hi.x <= hi.x + kTolerance &&
           o.hi.y <= hi.y + kTolerance;
  }
  bool Empty() const { return hi.x - lo.x < 1.f || hi.y - lo.y < 1.f; }
};

struct Element {
  GameObject* go;
  Box box;
  const Image* image;  // live ones only
  const Text* text;
  const Button* button;
};

bool Live(const Behaviour* b) { return b && !b->destroyPending() && b->isActiveAndEnabled(); }

bool Holds(const GameObject& outer, const GameObject& inner) {
  for (const Transform* t = &inner.transform(); t; t = t->parent())
    if (&t->gameObject() == &outer) return true;
  return false;
}

std::string Name(const GameObject& go) {
  std::string path = go.name();
  const Transform* p = go.transform().parent();
  if (p) path = p->gameObject().name() + "/" + path;
  return "\"" + path + "\"";
}

Box BoxOf(const RectTransform& rt) {
  Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec2 c : rt.ScreenCorners()) {
    b.lo = glm::min(b.lo, c);
    b.hi = glm::max(b.hi, c);
  }
  return b;
}

template <class F>
void Walk(GameObject& go, F&& visit) {
  if (!go.activeInHierarchy()) return;
  visit(go);
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

class Checker {
 public:
  Checker(Engine& engine, FontLibrary& fonts) : engine_(engine), fonts_(fonts) {
    const glm::vec2 size(engine.input().screenSize());
    screen_ = {{0.f, 0.f}, size};
  }

  std::vector<LayoutCheck::Fault> Run() {
    auto* ui = engine_.GetSystem<UiSystem>();
    if (!ui) return {};
    ui_ = ui;
    ui->Layout();
    Collect();
    DropCovered();
    Figures();
    for (const Element& e : elements_) {
      if (e.text) CheckText(e);
      if (e.button) CheckButton(e);
      if (e.image && !e.button) CheckPicture(e);
      CheckStraddle(e);
    }
    CheckOverlaps();
    return std::move(faults_);
  }

 private:
  void Add(const char* rule, std::string what) { faults_.push_back({rule, std::move(what)}); }

  void Collect() {
    for (Canvas* canvas : ui_->CanvasesInDrawOrder()) {
      if (!Live(canvas)) continue;
      Walk(canvas->gameObject(), [&](GameObject& go) {
        const auto* rt = go.GetComponent<RectTransform>();
        if (!rt || &go == &canvas->gameObject()) return;
        const auto* img = go.GetComponent<Image>();
        const auto* txt = go.GetComponent<Text>();
        const auto* btn = go.GetComponent<Button>();
        Element e{&go, BoxOf(*rt), Live(img) && img->color.a > 0.f ? img : nullptr,
                  Live(txt) && !txt->text().empty() && txt->color.a > 0.f ? txt : nullptr,
                  Live(btn) && btn->interactable ? btn : nullptr};
        if (e.box.Empty()) return;
        if (e.image || e.text || e.button) elements_.push_back(e);
      });
    }
  }

  // Whatever lies under the last full-screen picture that takes taps (a background, an open dialog's
  // dimmer) can be neither seen whole nor tapped, so it is not checked.
  void DropCovered() {
    for (size_t i = elements_.size(); i-- > 0;) {
      const Element& e = elements_[i];
      if (e.image && e.image->raycastTarget && FullScreen(*e.go)) {
        elements_.erase(elements_.begin(), elements_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // Screen rectangles of animated figures (a character's rig) seen by the main camera.
  void Figures() {
    const Camera* cam = Camera::main(engine_.world());
    if (!cam) return;
    for (const auto& obj : engine_.world().objects()) {
      const auto* anim = obj->GetComponent<Animator>();
      if (!anim || !obj->activeInHierarchy() || obj->GetComponent<RectTransform>()) continue;
      Box b{glm::vec2(1e30f), glm::vec2(-1e30f)};
      bool any = false;
      Walk(*obj, [&](GameObject& go) {
        const auto* mf = go.GetComponent<MeshFilter>();
        const auto* mr = go.GetComponent<MeshRenderer>();
        if (!mf || !mf->mesh || !mr || !mr->enabled()) return;
        const Bounds& bounds = mf->mesh->bounds();
        for (int i = 0; i < 8; ++i) {
          const glm::vec3 corner = bounds.center + bounds.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
          const glm::vec3 s = cam->WorldToScreenPoint(go.transform().TransformPoint(corner));
          if (s.z <= 0.f) continue;
          b.lo = glm::min(b.lo, glm::vec2(s));
          b.hi = glm::max(b.hi, glm::vec2(s));
          any = true;
        }
      });
      if (any && b.Overlaps(screen_)) figures_.push_back({obj.get(), b});
    }
  }

  std::optional<Box> Ink(const Element& e) {
    const auto label = UiSystem::LabelOf(*e.text, e.go->GetComponent<RectTransform>()->ScreenCorners());
    const auto face = fonts_.Get(label.font);
    if (!face) return std::nullopt;
    const glm::vec2 size = e.box.hi - e.box.lo;
    TextLayout::Block block = label.bestFit
                                  ? TextLayout::Fit(*face, label.text, label.fontSize, label.minFontSize, size, label.wrap)
                                  : TextLayout::Break(*face, label.text, std::round(label.fontSize), size.x, label.wrap);
    TextLayout::Place(block, e.box.lo, e.box.hi, label.align);
    const auto [lo, hi] = block.Extent();
    if (!block.fits || !e.box.Contains({lo, hi}))
      Add("text outside its box", Name(*e.go) + " \"" + label.text.substr(0, 40) + "\" needs more room than its box");
    return Box{lo, hi};
  }

  // Wholly outside the screen by at least its own size (its width past a side, its height past the
  // top or bottom) is a parking place: hidden on purpose, like a panel moved to -15000. Partly
  // outside, or just past an edge, it was meant to be seen and has slid out of view.
  enum class Place { On, Parked, Off };
  Place PlaceOf(const Box& b) const {
    if (screen_.Contains(b)) return Place::On;
    const glm::vec2 size = b.hi - b.lo;
    const float gapX = std::max(screen_.lo.x - b.hi.x, b.lo.x - screen_.hi.x);
    const float gapY = std::max(screen_.lo.y - b.hi.y, b.lo.y - screen_.hi.y);
    return gapX >= size.x || gapY >= size.y ? Place::Parked : Place::Off;
  }

  // A picture that runs from edge to edge in one direction (a backdrop, a bar) may bleed off the
  // other two edges; so may a faint one (a light beam, a glow) and anything drawn on a
  // screen-filling picture cropped on narrow screens.
  bool MayBleed(const Element& e) const {
    if (EdgeToEdge(e.box) || e.image->color.a < 0.5f) return true;
    for (const Transform* t = e.go->transform().parent(); t; t = t->parent()) {
      const auto* rt = t->gameObject().GetComponent<RectTransform>();
      if (rt && t->gameObject().GetComponent<Image>() && EdgeToEdge(BoxOf(*rt))) return true;
    }
    return false;
  }

  bool EdgeToEdge(const Box& b) const {
    return (b.lo.x <= screen_.lo.x + 1.f && b.hi.x >= screen_.hi.x - 1.f) ||
           (b.lo.y <= screen_.lo.y + 1.f && b.hi.y >= screen_.hi.y - 1.f);
  }

  void CheckPicture(const Element& e) {
    if (PlaceOf(e.box) == Place::Off && !MayBleed(e))
      Add("picture off screen", Name(*e.go) + " is outside the screen, too near to be parked");
  }

  void CheckText(const Element& e) {
    const auto ink = Ink(e);
    if (!ink) return;
    if (PlaceOf(e.box) != Place::Parked && !screen_.Contains(*ink) && !InCroppedPicture(*e.go))
      Add("text outside its box", Name(*e.go) + " leaves the screen");
    for (const auto& [figure, box] : figures_)
      if (ink->Overlaps(box)) Add("text over a figure", Name(*e.go) + " lies over " + Name(*figure));
    inks_.push_back({e.go, *ink});
  }

  // Part of a picture that fills the screen and is cropped at its sides on narrower screens.
  bool InCroppedPicture(const GameObject& go) const {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
      if (t->gameObject().GetComponent<Image>() && FullScreen(t->gameObject())) return true;
    return false;
  }

  bool Reachable(const Element& e, std::string* coveredBy) {
    GameObject* hit = ui_->HitTest((e.box.lo + e.box.hi) * 0.5f);
    if (hit && Holds(*e.go, *hit)) return true;
    if (hit && FullScreen(*hit)) return false;  // behind an open dialog
    if (coveredBy) *coveredBy = hit ? Name(*hit) : "nothing that takes taps";
    return false;
  }

  bool FullScreen(const GameObject& go) const {
    const auto* rt = go.GetComponent<RectTransform>();
    return rt && BoxOf(*rt).Contains(screen_) && BoxOf(*rt).lo.x <= 1.f && BoxOf(*rt).hi.x >= screen_.hi.x - 1.f;
  }

  void CheckButton(const Element& e) {
    const Place place = PlaceOf(e.box);
    if (place == Place::Parked) return;
    if (place == Place::Off) {
      Add("button off screen", Name(*e.go) + " is outside the screen, too near to be parked");
      if (!e.box.Overlaps(screen_, 0.f)) return;  // nothing there to tap or cover
    }
    std::string cover;
    if (Reachable(e, &cover)) {
      reachable_.push_back(&e);
      if (!Labelled(*e.go)) Add("button without a label", Name(*e.go) + " shows no text and no icon");
    } else if (!cover.empty()) {
      Add("button covered", Name(*e.go) + " is covered at its centre by " + cover);
    }
  }

  static Box Grown(Box b, float by) { return {b.lo - by, b.hi + by}; }

  // A label or an icon (a picture on a child) anywhere inside the button.
  static bool Labelled(GameObject& button) {
    bool found = false;
    Walk(button, [&](GameObject& go) {
      const auto* txt = go.GetComponent<Text>();
      const auto* img = go.GetComponent<Image>();
      if (Live(txt) && !txt->text().empty()) found = true;
      if (&go != &button && Live(img) && img->sprite && img->sprite->texture()) found = true;
    });
    return found;
  }

  void CheckOverlaps() {
    for (size_t i = 0; i < reachable_.size(); ++i)
      for (size_t j = i + 1; j < reachable_.size(); ++j) {
        const Element &a = *reachable_[i], &b = *reachable_[j];
        if (Holds(*a.go, *b.go) || Holds(*b.go, *a.go)) continue;
        if (a.box.Overlaps(b.box)) {
          Add("buttons overlap", Name(*a.go) + " and " + Name(*b.go));
        } else if (Grown(a.box, kGap).Overlaps(b.box, 0.f)) {
          Add("buttons run together", Name(*a.go) + " and " + Name(*b.go) + " have no gap between them");
        }
      }
    for (const Element* b : reachable_)
      for (const auto& [go, ink] : inks_)
        if (!Holds(*b->go, *go) && b->box.Overlaps(ink)) Add("button over text", Name(*b->go) + " lies over " + Name(*go));
  }

  // A panel: an opaque picture that does not fill the screen and takes taps (decoration does not).
  // For a button any opaque picture counts (a frame, a caption band): a button over its edge looks misplaced.
  bool Panel(const Element& e, bool forButton) const {
    return e.image && (e.image->raycastTarget || forButton) && e.image->color.a >= 0.5f && !e.button &&
           !FullScreen(*e.go);
  }

  void CheckStraddle(const Element& e) {
    const bool pickable = e.button || (e.image && e.image->raycastTarget) || e.text;
    if (!pickable) return;
    const auto self = std::find_if(elements_.begin(), elements_.end(), [&](const Element& x) { return &x == &e; });
    for (auto p = elements_.begin(); p != self; ++p) {
      if (!Panel(*p, e.button != nullptr) || Holds(*e.go, *p->go) || Holds(*p->go, *e.go)) continue;
      if (!p->box.Overlaps(e.box) || p->box.Contains(e.box) || e.box.Contains(p->box)) continue;
      // A picture hidden under a panel that holds the whole element does not count.
      const bool hidden = std::any_of(p + 1, self, [&](const Element& q) {
        return q.image && q.image->color.a >= 0.99f && q.box.Contains(e.box) && !Holds(*e.go, *q.go);
      });
      if (!hidden) Add("straddles a panel", Name(*e.go) + " is partly on and partly off " + Name(*p->go));
    }
  }

  Engine& engine_;
  FontLibrary& fonts_;
  UiSystem* ui_ = nullptr;
  Box screen_;
  std::vector<Element> elements_;
  std::vector<const Element*> reachable_;
  std::vector<std::pair<GameObject*, Box>> figures_;
  std::vector<std::pair<GameObject*, Box>> inks_;
  std::vector<LayoutCheck::Fault> faults_;
};

}  // namespace

std::vector<LayoutCheck::Fault> LayoutCheck::Run(Engine& engine, FontLibrary& fonts) {
  return Checker(engine, fonts).Run();
}

std::string LayoutCheck::Describe(const std::vector<Fault>& faults) {
  std::string out;
  for (const Fault& f : faults) out += "  " + f.rule + ": " + f.what + "\n";
  return out;
}

}  // namespace eng
