#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCodec.h"
#include "services/Localization/LanguageHandler.h"
#include "services/Localization/Observer.h"

// What the picture observers share: `targetImg` (or the picture on the observer's own object)
// shows `sourceSprites`[current language]; the translated text is ignored. A list shorter than the
// table is a scene fault: it is logged and the picture stays.
template <class Target>
class PictureObserver : public Observer {
 public:
  eng::Ref<Target> targetImg;
  std::vector<std::shared_ptr<eng::Sprite>> sourceSprites;

  bool ShowsText() const override { return false; }

  void OnLanguageChanged(const std::string& /*value*/) override {
    Target* target = targetImg ? targetImg.get() : gameObject().template GetComponent<Target>();
    const LanguageHandler* handler = LanguageHandler::Instance.get();
    if (!target || !handler) return;
    const int index = handler->currentLanguageIndex();
    if (index < 0 || index >= static_cast<int>(sourceSprites.size())) {
      spdlog::error("\"{}\": no picture for language {} ({} given)", gameObject().name(), index, sourceSprites.size());
      return;
    }
    target->sprite = sourceSprites[static_cast<size_t>(index)];
  }

 protected:
  template <class T>
  static void DescribePicture(eng::ClassBuilder<T>& c) {
    DescribeKey(c);
    c.Field("targetImg", static_cast<eng::Ref<Target> T::*>(&PictureObserver::targetImg))
        .Field("sourceSprites",
               static_cast<std::vector<std::shared_ptr<eng::Sprite>> T::*>(&PictureObserver::sourceSprites));
  }
};
