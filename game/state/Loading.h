#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The loading screen every level is entered through: loads LevelToLoad in the background with
// activation held back, counts a percentage up 1 per 0.05 s to 98, then shows 100 and lets the
// load activate. The count is for show; the switch waits for both the count and the load.
class Loading : public eng::Behaviour {
 public:
  // The scene the next loading screen loads; survives scene loads. Empty means unset.
  static std::string LevelToLoad;

  int RandomNumForLoad = 0;
  bool TempBool = true;
  std::shared_ptr<eng::AsyncOperation> AsynObj;
  eng::Ref<eng::Text> Percenttext;
  eng::Ref<eng::Image> LoadingImage;

  void Start() override;
  void Update() override;
  void FillImage() { ++RandomNumForLoad; }
  void LoadLevel();

  static void Describe(eng::ClassBuilder<Loading>& c);
};
