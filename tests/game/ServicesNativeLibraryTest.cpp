// The desktop's native library: its dialog and exit page drawn with the engine UI, their buttons
// answering the bridge through named messages, notifications kept in the data folder, installed
// apps from the device settings.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/KestrelLibHandler_Kestrel.h"
#include "support/LogCapture.h"
#include "support/ReadText.h"

using servicestest::json;

namespace {

// Each test starts a fresh run with the publisher set to "off" and a device that has only
// com.whatsapp installed, and gets as far as the first scene before its body begins. Calls go in
// through the bridge or straight into the native library, and the tests then look at the panels,
// the recorded calls or the data folder. Answers travel back to the bridge only while frames run,
// so each test advances frames itself and can check the state both before and after an answer
// lands.
class ServicesNativeLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before the run is created, so the settings are in place whenever start-up reads
    // them.
    assets.dir.WriteJson("device.json", {{"installedApps", {"com.whatsapp"}}});
    run = std::make_unique<servicestest::ServicesRun>(assets, data.path(), "off");
    ASSERT_TRUE(run->UntilScene("Splash"));
    ASSERT_TRUE(KestrelLibHandler_Kestrel::Instance);
  }
  sdk::native::StandInNativeLibrary& lib() { return run->native(); }
  // Looks at direct children only and gives null for a missing panel or an unknown name; a widget
  // nested deeper would not be found.
  eng::GameObject* Child(eng::GameObject* panel, const std::string& name) {
    if (!panel) return nullptr;
    for (eng::Transform* t : panel->transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  // The folders are declared before the run: members are destroyed in reverse order, so the run
  // ends while its files still exist.
  servicestest::ServicesAssets assets;
  skytest::TempDir data;
  std::unique_ptr<servicestest::ServicesRun> run;
};

TEST_F(ServicesNativeLibrary, TheDialogIsDrawnAndItsButtonsAnswerTheBridge) {
  EXPECT_EQ(lib().callbackObject(), "PluginManager");
  for (const bool yes : {false, true}) {  // "no" first: a quit cannot be taken back
    KestrelLibHandler_Kestrel::Instance->ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
    // The call only records the request; a frame has to pass before the panel is looked up.
    run->Frames(1);
    eng::GameObject* panel = lib().panels().Panel("NativeDialog");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Child(panel, "Message")->GetComponent<eng::Text>()->text(), "Do you want to exit?");
    ASSERT_NE(Child(panel, "Yes"), nullptr);
    // Pressing a button closes the dialog at once, but the answer reaches the bridge in a later
    // frame, which is why the quit flag is checked on both sides of the two frames.
    Child(panel, yes ? "Yes" : "No")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(lib().dialogOpen());
    EXPECT_FALSE(run->engine().quitRequested()) << "the answer arrives later, on the main thread";
    run->Frames(2);
    EXPECT_EQ(run->engine().quitRequested(), yes) << "\"yes\" on the exit dialog quits";
    EXPECT_EQ(KestrelLibHandler_Kestrel::Instance->openDialog, NativeDialogType::NONE);
  }
}

TEST_F(ServicesNativeLibrary, TheExitPageShowsItsAddressAndItsButtonsSendTheirTexts) {
  // The page takes two calls: the first hands over the address and the object that receives the
  // answers, the second, without arguments, shows it.
  lib().Call("showWebView", {"https://exit.example/page.html", "PluginManager"});
  lib().Call("showWebView");
  run->Frames(1);
  eng::GameObject* page = lib().panels().Panel("NativeWebView");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Child(page, "Address")->GetComponent<eng::Text>()->text(), "https://exit.example/page.html");
  skytest::LogCapture log;
  Child(page, "Rate")->GetComponent<eng::Button>()->Press();
  run->Frames(2);
  const auto& pages = dynamic_cast<sdk::native::StandInNative&>(sdk::Services::Of(run->engine())->native()).storePages();
  ASSERT_EQ(pages.size(), 1u) << "\"rateit\" opens the game's store page";
  EXPECT_EQ(pages[0], "https://play.google.com/store/apps/details?id=com.kestrel.skylinehero");
  Child(page, "Stay")->GetComponent<eng::Button>()->Press();
  run->Frames(2);
  EXPECT_FALSE(lib().webViewShown());
  EXPECT_EQ(lib().CallsOf("hideWebView").size(), 1u) << "\"no\" hides the page";
}

TEST_F(ServicesNativeLibrary, NotificationsAreKeptInTheDataFolderUntilCancelled) {
  lib().Call("SetNotification", {"17", "Skyline Hero", "Come back!", "86400000"});
  // The two notifications differ only in their id, so the one that is left proves that cancelling
  // goes by id and not by text or delay.
  lib().Call("SetNotification", {"18", "Skyline Hero", "Come back!", "86400000"});
  lib().Call("CancelNotification", {"17"});
  const json kept = json::parse(skytest::ReadText(data.path() / "notifications.json"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["id"], "18");
}

TEST_F(ServicesNativeLibrary, InstalledAppsComeFromTheDeviceSettingsAndMissingShareTargetsAnswerBack) {
  EXPECT_TRUE(KestrelLibHandler_Kestrel::Instance->IsAppInstalled("com.whatsapp"));
  EXPECT_FALSE(KestrelLibHandler_Kestrel::Instance->IsAppInstalled("com.facebook.katana"));
  // The target is absent from device.json, so the library has to answer with the toast instead of
  // sharing.
  lib().Call("nativeShare", {"https://share.example/x", "com.facebook.katana"});
  EXPECT_TRUE(lib().CallsOf("showMessage").empty()) << "the answer arrives later, on the main thread";
  run->Frames(2);
  ASSERT_EQ(lib().CallsOf("showMessage").size(), 1u);
  EXPECT_EQ(lib().CallsOf("showMessage")[0].args, std::vector<std::string>{"Facebook App Not Installed"});
}

}  // namespace
