// The optional log-in (guest or one of the two social networks) and the push registration, on the
// services object of the shipped services scene with the device stand-ins.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "sdk/push/StandInPushNotifications.h"
#include "sdk/social/StandInSocialLogin.h"
#include "services/LoginHandler.h"
#include "services/TrackInstallsHandler.h"

using servicestest::json;
using servicestest::ServicesAssets;
using servicestest::ServicesRun;

namespace {

class ServicesLogin : public ::testing::Test {
 protected:
  void StartOffline() {
    run = std::make_unique<ServicesRun>(assets, data.path(), "off");
    ASSERT_TRUE(run->UntilScene("Splash"));
    login = run->engine().world().Find("PluginManager")->AddComponent<LoginHandler>();
    run->Frames(1);
  }
  // Any name other than "twitter" selects Facebook, including a misspelt or empty one.
  sdk::social::StandInSocialLogin& Network(const std::string& name) {
    sdk::Services& s = *sdk::Services::Of(run->engine());
    return dynamic_cast<sdk::social::StandInSocialLogin&>(name == "twitter" ? s.twitterLogin() : s.facebookLogin());
  }
  sdk::push::StandInPushNotifications& Push() {
    return dynamic_cast<sdk::push::StandInPushNotifications&>(sdk::Services::Of(run->engine())->push());
  }
  eng::PrefStore& prefs() { return run->engine().prefs(); }

  ServicesAssets assets;
  skytest::TempDir data;
  std::unique_ptr<ServicesRun> run;
  // Not owned here: it points into the world of run and must not be used once run is replaced.
  LoginHandler* login = nullptr;
};

TEST_F(ServicesLogin, AGuestGoesOnAtOnceANetworkWhenItsLogInSucceeds) {
  StartOffline();
  struct Case {
    LoginType type;
    const char* network;
    bool accepted;
    bool goesOn;
    json storedType;
    const char* name;  // GetName afterwards
  };
  // The refused rows come first and must store nothing. A null storedType means that the key is
  // absent, which is distinct from the guest's stored 0. Only the Twitter row ends with a name
  // from the network; the guest and Facebook rows end with an empty one, not the "Player" given
  // when nobody is logged in.
  const std::vector<Case> cases = {
      {LoginType::TWITTER, "twitter", false, false, nullptr, "Player"},
      {LoginType::FACEBOOK, "facebook", false, false, nullptr, "Player"},
      {LoginType::GUEST, "", true, true, 0, ""},
      {LoginType::TWITTER, "twitter", true, true, 2, "Desktop Player"},
      {LoginType::FACEBOOK, "facebook", true, true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Clears the previous row's stored type and name, so that a refused or nameless log-in cannot
    // pass or fail on leftovers.
    login->SignOut();
    if (*c.network) Network(c.network).setAccepted(c.accepted);
    const std::size_t loads = run->trace().size();
    login->Login(c.type);
    run->Frames(3);
    // Going on means exactly one more scene load than before the log-in; a refusal adds none.
    EXPECT_EQ(run->trace().size(), loads + (c.goesOn ? 1 : 0));
    if (c.goesOn) {
      EXPECT_EQ(run->trace().back(), "Splash");
    }
    // Turns an absent key into json null so that one comparison covers both "nothing stored" and a
    // stored number.
    EXPECT_EQ(prefs().HasKey(LoginHandler::kTypeKey) ? json(prefs().GetInt(LoginHandler::kTypeKey)) : json(),
              c.storedType);
    EXPECT_EQ(login->GetName(), c.name);
    if (*c.network) {
      EXPECT_EQ(Network(c.network).IsLoggedIn(), c.accepted);
    }
  }
}

TEST_F(ServicesLogin, SigningOutLeavesTheNetworkAndForgetsThePlayer) {
  StartOffline();
  login->Login(LoginType::TWITTER);
  run->Frames(3);
  ASSERT_EQ(login->GetName(), "Desktop Player");
  ASSERT_TRUE(Network("twitter").IsLoggedIn());
  login->SignOut();
  EXPECT_FALSE(Network("twitter").IsLoggedIn());
  EXPECT_FALSE(prefs().HasKey(LoginHandler::kTypeKey));
  EXPECT_FALSE(prefs().HasKey(LoginHandler::kNameKey));
  EXPECT_EQ(login->GetName(), "Player");
}

TEST_F(ServicesLogin, PushRegistersExceptOnLavaDevices) {
  struct Case {
    const char* model;
    bool registers;
  };
  // The match is on "LAVA" in capitals anywhere in the model: "Iris LAVA" is held back, while
  // "lava x" registers.
  for (const Case& c :
       {Case{"SM-G960F", true}, Case{"LAVA Z61", false}, Case{"Iris LAVA", false}, Case{"lava x", true}}) {
    SCOPED_TRACE(c.model);
    run = std::make_unique<ServicesRun>(assets, data.path(), "off");
    // Set before the first frames, because registration is decided while they run.
    run->native().setDeviceModel(c.model);
    run->Frames(2);
    EXPECT_EQ(Push().initialized(), c.registers);
    if (!c.registers) continue;
    EXPECT_EQ(Push().appId(), "skylinehero-push");
    EXPECT_EQ(Push().logLevel(), sdk::push::PushNotifications::LogLevel::Verbose);
    EXPECT_EQ(Push().alertLevel(), sdk::push::PushNotifications::LogLevel::None);
    EXPECT_TRUE(Push().inFocusAsNotification());
  }
  // This run gets no setDeviceModel call, so the file has to be written before the run is built.
  assets.dir.WriteJson("device.json", {{"model", "LAVA Iris 88"}});
  run = std::make_unique<ServicesRun>(assets, data.path(), "off");
  run->Frames(2);
  EXPECT_FALSE(Push().initialized()) << "the model comes from the device settings";
}

TEST_F(ServicesLogin, TheFirstNetworkIsInitialisedOnceOnlineAndNeverOffline) {
  skytest::PublisherFixture publisher;
  ASSERT_GT(publisher.Start(), 0);
  // Each pass builds a new run, so the expected count of 1 belongs to the online start alone and
  // also catches a repeated initialisation.
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online);
    run = std::make_unique<ServicesRun>(assets, data.path(), online ? publisher.base() : "off");
    ASSERT_TRUE(run->UntilScene("Splash"));
    run->Frames(5);
    EXPECT_EQ(Network("facebook").initializations(), online ? 1 : 0);
    EXPECT_EQ(Network("twitter").initializations(), 0);
  }
}

}  // namespace
