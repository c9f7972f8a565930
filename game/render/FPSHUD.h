#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Asks for 60 frames per second and measures the average frame rate over short intervals. Below
// 20 fps the counters are kept, so the average then spans the whole growing window.
class FPSHUD : public eng::Behaviour {
 public:
  float updateInterval = 0.5f;
  float accum = 0.f;
  int frames = 0;
  float timeleft = 0.f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The last measurement and its text ("{0:F2} FPS"); the label itself stays cleared.
  float fps() const { return fps_; }
  const std::string& fpsText() const { return fpsText_; }

  static void Describe(eng::ClassBuilder<FPSHUD>& c) {
    c.Field("updateInterval", &FPSHUD::updateInterval)
        .Field("accum", &FPSHUD::accum)
        .Field("frames", &FPSHUD::frames)
        .Field("timeleft", &FPSHUD::timeleft);
  }

 private:
  float fps_ = 0.f;
  std::string fpsText_;
};
