#pragma once

namespace eng {

// Frame clock. Scaled values stop while timeScale is 0; unscaled ones always run.
class Time {
 public:
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  // Seconds of scaled time since start (the fixed clock inside physics ticks).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  int frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  // Longest scaled step one frame may take, so a stall does not run hundreds of physics steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  // Driven by the main loop.
  void BeginFrame(float unscaledDelta) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    float scaled = unscaledDelta * timeScale_;
    if (scaled > maximumDeltaTime_) scaled = maximumDeltaTime_;
    deltaTime_ = scaled;
    time_ += scaled;
  }
  void BeginFixedStep() { inFixedStep_ = true; }
  void EndFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = false;
  }

 private:
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.f;
  float maximumDeltaTime_ = 1.f / 3.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  int frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace eng
