// Downloads to a file against the local publisher server misbehaving: only a whole body that
// fits under the cap replaces the file; every other ending leaves the old file as it was and no
// part file behind. Plain GETs are capped the same way.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "support/PublisherFixture.h"
#include "support/ReadText.h"

namespace fs = std::filesystem;

namespace {

// Sends downloads and plain GETs to a local publisher server that is told to spoil its replies,
// then checks both the response and what is left on disk. A test sets the fault, starts the
// request and passes it to Await, which keeps polling the client until the request is done. After
// 30 seconds Await stops with a failed expectation, so a stuck request cannot hang the suite. The
// response it returns is reached through the request, so callers hold the request while they read
// it.
const eng::HttpResponse& Await(eng::Http& http, eng::WebRequest& request) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!request.isDone() && std::chrono::steady_clock::now() < end) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(request.isDone()) << request.url();
  return request.response();
}

struct DownloadCase {
  const char* fault;  // "" = none
  bool replaced;
  const char* error;  // part of the error text when not replaced
};

class HttpDownload : public ::testing::Test {
 protected:
  // ASSERT macros cannot be used in a constructor; a failed start is recorded here and the test
  // body still runs.
  HttpDownload() { EXPECT_GT(publisher.Start(), 0); }
  skytest::PublisherFixture publisher;
  skytest::TempDir data;
  // Declared last, so destroyed first: the client is gone before its folder and the server are.
  eng::Http http;
};

TEST_F(HttpDownload, OnlyACompleteBodyUnderTheCapReplacesTheFile) {
  const std::string served = skytest::ReadText(publisher.Root() / "data/BaseData.json");
  ASSERT_GT(served.size(), 100u);
  const fs::path file = data.path() / "kestrel_ad.jpg";
  // The cap sits 16 bytes above the real body, so the whole file fits and the "huge" reply does
  // not.
  const eng::HttpOptions options{2000, 1500, served.size() + 16};
  for (const DownloadCase& c : {DownloadCase{"cut:100", false, ""}, DownloadCase{"drop", false, ""},
                                DownloadCase{"reset", false, ""}, DownloadCase{"huge", false, "over"},
                                DownloadCase{"status:500", false, "500"}, DownloadCase{"garbage", true, ""},
                                DownloadCase{"hang", false, "imeout"}, DownloadCase{"", true, ""}}) {
    SCOPED_TRACE(c.fault);
    // Written anew for each case, because a case that replaces the file would leave its own bytes
    // for the next.
    data.Write("kestrel_ad.jpg", "the picture from before");
    publisher.server().ClearFaults();
    if (*c.fault) publisher.server().SetFault("/data/BaseData.json", *publisher::Fault::Parse(c.fault));
    const auto request = http.Download(publisher.base() + "/data/BaseData.json", file, options);
    const eng::HttpResponse& r = Await(http, *request);
    EXPECT_EQ(r.ok(), c.replaced) << r.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    const std::string now = skytest::ReadText(file);
    // "garbage" still arrives as a complete reply, so it replaces the file; only the faultless
    // case can be compared with the served bytes.
    if (!c.replaced)
      EXPECT_EQ(now, "the picture from before");
    else if (*c.fault == '\0')
      EXPECT_EQ(now, served);
    else
      EXPECT_NE(now, "the picture from before");
  }
}

TEST_F(HttpDownload, AFolderThatCannotTakeTheFileLeavesNothingAndSaysWhy) {
  // A plain file stands where the path needs a folder, so opening the target fails whatever the
  // user's permissions.
  data.Write("not-a-folder", "x");
  const fs::path file = data.path() / "not-a-folder" / "kestrel_ad.jpg";
  const auto request = http.Download(publisher.base() + "/data/BaseData.json", file);
  const eng::HttpResponse& r = Await(http, *request);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("cannot write"), std::string::npos) << r.error;
  EXPECT_EQ(publisher.server().Requests("/data/BaseData.json"), 0) << "nothing is asked for that cannot be kept";
}

TEST_F(HttpDownload, ADisposedDownloadLeavesNoPart) {
  // The hanging reply keeps the request unfinished, so Dispose meets it midway.
  publisher.server().SetFault("/data/BaseData.json", *publisher::Fault::Parse("hang"));
  data.Write("kestrel_ad.jpg", "old");
  const fs::path file = data.path() / "kestrel_ad.jpg";
  const auto request = http.Download(publisher.base() + "/data/BaseData.json", file);
  for (int i = 0; i < 20; ++i) http.Poll();
  request->Dispose();
  const eng::HttpResponse& r = Await(http, *request);
  EXPECT_EQ(r.error, "disposed");
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  EXPECT_EQ(skytest::ReadText(file), "old");
}

TEST_F(HttpDownload, AGetPastTheCapKeepsNoBody) {
  struct Case {
    const char* fault;
    std::size_t cap;
    bool ok;
  };
  // The served body is over 100 bytes, as the first test asserts, so a cap of 64 refuses it even
  // without a fault.
  for (const Case& c : {Case{"huge", 1 << 20, false}, Case{"", 64, false}, Case{"", 1 << 20, true}}) {
    SCOPED_TRACE(std::string(c.fault) + " cap " + std::to_string(c.cap));
    publisher.server().ClearFaults();
    if (*c.fault) publisher.server().SetFault("/data/BaseData.json", *publisher::Fault::Parse(c.fault));
    const auto request = http.Get(publisher.base() + "/data/BaseData.json", eng::HttpOptions{2000, 5000, c.cap});
    const eng::HttpResponse& r = Await(http, *request);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (!c.ok) {
      // The message carries the cap in plain digits: 1 << 20 must read "over 1048576 bytes".
      EXPECT_NE(r.error.find("over " + std::to_string(c.cap) + " bytes"), std::string::npos) << r.error;
      EXPECT_TRUE(r.body.empty());
    }
  }
}

}  // namespace
