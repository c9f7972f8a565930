// The seams a phone port plugs into: the shader dialect of the GL context, and the application
// lifecycle reaching the behaviours.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/AppLifecycle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GlslDialect.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using eng::AppLifecycle;
using eng::GlslDialect;
using nlohmann::json;

namespace {

TEST(GlslDialect, EachTargetGetsItsHeaderAndTheBodyStaysAsWritten) {
  const std::string body = "in vec2 vUv;\nout vec4 colour;\nvoid main() { colour = vec4(vUv, 0.0, 1.0); }\n";
  struct Case {
    const char* name;
    std::string source;
    GlslDialect::Target target;
    const char* firstLine;
    bool precision;
  };
  // The four cases cover both targets for a source that already has the matching desktop header,
  // one without a header and one with a foreign version. Version 410 must come out as 330, so an
  // existing line is replaced and not kept.
  for (const Case& c : {Case{"desktop, as written", "#version 330 core\n" + body, GlslDialect::Target::Desktop330,
                             "#version 330 core", false},
                        Case{"phone, as written", "#version 330 core\n" + body, GlslDialect::Target::Es300,
                             "#version 300 es", true},
                        Case{"phone, no version line", body, GlslDialect::Target::Es300, "#version 300 es", true},
                        Case{"desktop, another version", "#version 410\n" + body, GlslDialect::Target::Desktop330,
                             "#version 330 core", false}}) {
    SCOPED_TRACE(c.name);
    const std::string out = GlslDialect::For(c.source, c.target);
    EXPECT_EQ(out.substr(0, out.find('\n')), c.firstLine);
    EXPECT_EQ(out.find("precision highp float;") != std::string::npos, c.precision) << out;
    // The header may change, but the body must follow it byte for byte, so the precision line for
    // the phone has to go in between the two.
    EXPECT_TRUE(out.ends_with(body)) << out;
    // The search starts at offset 1 to skip the header at offset 0, so any hit is a second version
    // line left over from the source.
    EXPECT_EQ(out.find("#version", 1), std::string::npos) << "one version line only: " << out;
  }
}

// Records what it was told; throws on the first call when asked to.
class Listener : public eng::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
  void Note(const std::string& what) {
    // Recorded before the throw, so the call that fails still shows up in the list.
    heard.push_back(what);
    if (throws) throw std::runtime_error("listener broke");
  }
  bool throws = false;
  std::vector<std::string> heard;
  // Exposes the flag as a field, which lets the scene JSON built by Object choose the faulty
  // listener.
  static void Describe(eng::ClassBuilder<Listener>& c) { c.Field("throws", &Listener::throws); }
};

void Register(eng::TypeRegistry& r) { r.Add<Listener>("Listener"); }

json Object(const char* name, bool active, bool throws = false) {
  return {{"name", name},
          {"active", active},
          {"components", json::array({{{"type", "Listener"}, {"fields", {{"throws", throws}}}}})}};
}

TEST(AppLifecycle, ActiveBehavioursHearEachEventInOrderAndAFaultyOneIsContained) {
  skytest::TestWorld w(Register);
  w.WriteScene("Main", json::array({Object("Saver", true), Object("Asleep", false), Object("Broken", true, true)}));
  ASSERT_TRUE(w.Load("Main"));
  w.Frames(1);
  // Capturing starts after the load and the first frame, so the count below covers the delivery
  // alone.
  skytest::LogCapture log;
  // Broken throws on FocusLost, the first of the four events. It must miss the other three, while
  // Saver still hears them all.
  AppLifecycle::DeliverAll(w.engine(), {AppLifecycle::Event::FocusLost, AppLifecycle::Event::Paused,
                                        AppLifecycle::Event::Resumed, AppLifecycle::Event::FocusGained});
  EXPECT_EQ(w.C<Listener>("Saver").heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(w.C<Listener>("Asleep").heard.empty()) << "an inactive object hears nothing";
  EXPECT_EQ(w.C<Listener>("Broken").heard, (std::vector<std::string>{"blur"})) << "out of play after its fault";
  // One line and not four: later events no longer reach the faulty listener. The assertion also
  // guards the index on the next line.
  ASSERT_EQ(log.Lines("error").size(), 1u) << log.All();
  EXPECT_NE(log.Lines("error")[0].find("OnApplicationFocus"), std::string::npos) << log.All();
}

}  // namespace
