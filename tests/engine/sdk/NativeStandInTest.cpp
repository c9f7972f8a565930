// The stand-in native library: dialogs answer their handler, the desktop calls reach the OS calls.

#include <gtest/gtest.h>

#include <optional>

#include "SdkTestSupport.h"
#include "engine/platform/Os.h"
#include "sdk/native/StandInNative.h"

namespace {

class NativeStandIn : public ::testing::Test {
 protected:
  NativeStandIn() { w.engine().AddSystem(std::make_unique<eng::Os>(w.engine())); }
  sdk::native::StandInNative& native() { return dynamic_cast<sdk::native::StandInNative&>(w.services().native()); }
  eng::Os& os() { return *w.engine().GetSystem<eng::Os>(); }
  sdktest::SdkWorld w;
};

TEST_F(NativeStandIn, ADialogsAnswerReachesItsHandlerOnlyAfterThePump) {
  using sdk::native::DialogAnswer;
  for (DialogAnswer preset : {DialogAnswer::Yes, DialogAnswer::No}) {
    SCOPED_TRACE(sdk::native::TextOf(preset));
    native().setDialogAnswer(preset);
    // Fresh for each preset, so the answer of the first round cannot pass for that of the second.
    std::optional<DialogAnswer> answer;
    native().ShowDialog({"Do you want to exit?", "Yes", "No"}, [&](DialogAnswer a) { answer = a; });
    w.Settle();
    EXPECT_FALSE(answer);
    w.Pump();
    EXPECT_EQ(answer, preset);
  }
  // The record spans both rounds of the loop, one dialog for each preset.
  ASSERT_EQ(native().dialogs().size(), 2u);
  EXPECT_EQ(native().dialogs()[0].message, "Do you want to exit?");
  EXPECT_EQ(native().dialogs()[0].negative, "No");
}

TEST_F(NativeStandIn, AHandlerThatOpensAnotherDialogGetsItsAnswerOnTheNextPump) {
  std::vector<std::string> answered;
  native().ShowDialog({"Please Rate this game", "Rate US", "Cancel"}, [&](sdk::native::DialogAnswer) {
    answered.push_back("rate");
    native().ShowDialog({"Thanks", "OK", "Close"}, [&](sdk::native::DialogAnswer) { answered.push_back("thanks"); });
  });
  // The second dialog is opened while this pump runs, so its answer is left for the next one.
  // Handlers can thus chain dialogs without being entered again from within.
  w.Pump();
  EXPECT_EQ(answered, std::vector<std::string>{"rate"});
  w.Pump();
  EXPECT_EQ(answered, (std::vector<std::string>{"rate", "thanks"}));
}

TEST_F(NativeStandIn, DesktopCallsAreRecordedAndReachTheOsCalls) {
  native().OpenStorePage("https://store.test/details?id=a");
  native().OpenUrl("https://example.test/");
  native().Share("Skyline Hero", "https://store.test/details?id=b", "com.example.chat");
  native().KeepScreenAwake(true);
  native().ShowToast("No Ads please try later...");
  EXPECT_EQ(native().storePages(), std::vector<std::string>{"https://store.test/details?id=a"});
  EXPECT_EQ(native().openedUrls(), std::vector<std::string>{"https://example.test/"});
  // Store pages and plain links are recorded apart by the library but reach the same Os list, in
  // the order of the calls.
  EXPECT_EQ(os().openedUrls(), (std::vector<std::string>{"https://store.test/details?id=a", "https://example.test/"}));
  ASSERT_EQ(native().shares().size(), 1u);
  EXPECT_EQ(native().shares()[0].subject, "Skyline Hero");
  EXPECT_EQ(native().shares()[0].targetApp, "com.example.chat");
  // Os records the shared text alone; the subject and target app are checked on the library's own
  // record above.
  EXPECT_EQ(os().sharedTexts(), std::vector<std::string>{"https://store.test/details?id=b"});
  EXPECT_TRUE(native().keepScreenAwake());
  EXPECT_TRUE(os().keepScreenAwake());
  EXPECT_EQ(native().toasts(), std::vector<std::string>{"No Ads please try later..."});
  // Checked before Quit as well, so the later true can only come from that call. No frame is run,
  // so the request is set at once.
  EXPECT_FALSE(w.engine().quitRequested());
  native().Quit();
  EXPECT_EQ(native().quits(), 1);
  EXPECT_TRUE(w.engine().quitRequested());
}

}  // namespace
