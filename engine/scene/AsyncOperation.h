#pragma once

namespace eng {

// A scene load in progress. Progress stops at 0.9 while activation is held back.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
  bool ready_ = false;
};

}  // namespace eng
