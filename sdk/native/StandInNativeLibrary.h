#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/MainQueue.h"
#include "sdk/native/NativeCall.h"
#include "sdk/native/NativeLibrary.h"
#include "sdk/native/NativePanels.h"

namespace eng {
class Engine;
}

namespace sdk::native {

// The desktop's native library. Toasts, the loading indicator, two-button dialogs and the exit
// page are drawn with the engine's UI (NativePanels) and answered by clicking their buttons (or by
// a test through Answer...). Answers travel as named messages to the callback object, through the
// main queue. Local notifications are kept in "notifications.json" in the data folder;
// "isAppInstalled" reads the list "installedApps" of assets/device.json; "os.arch" is the
// machine's unless a test sets another; "device.model" is the "model" of device.json ("Desktop").
// Every call is recorded.
class StandInNativeLibrary : public NativeLibrary {
 public:
  StandInNativeLibrary(eng::Engine& engine, MainQueue& answers);

  void Call(const std::string& operation, const std::vector<std::string>& args = {}) override;
  bool CallBool(const std::string& operation, const std::vector<std::string>& args) override;
  std::string SystemProperty(const std::string& key) override;

  // The player's answers.
  void AnswerDialog(bool yes);
  // The exit page's buttons send "close", "no", "rateit" or a package identifier.
  void AnswerWebView(const std::string& text);

  void setArchitecture(std::string property) { architecture_ = std::move(property); }
  void setDeviceModel(std::string model) { deviceModel_ = std::move(model); }
  void setInstalledApps(std::set<std::string> apps) { installedApps_ = std::move(apps); }

  const std::vector<NativeCall>& calls() const { return calls_; }
  // The operations asked, in order, with this name.
  std::vector<NativeCall> CallsOf(const std::string& operation) const;
  const std::string& callbackObject() const { return callbackObject_; }
  bool dialogOpen() const { return dialog_.has_value(); }
  bool loadingShown() const { return loadingShown_; }
  bool webViewShown() const { return webViewShown_; }
  const std::string& webViewLink() const { return webViewLink_; }
  std::filesystem::path notificationsFile() const;
  NativePanels& panels() { return panels_; }

 private:
  using Operation = std::function<void(StandInNativeLibrary&, const std::vector<std::string>&)>;
  static const std::map<std::string, Operation>& Operations();

  // Posts `method(text)` to the callback object for the main thread.
  void Send(const std::string& method, const std::string& text);
  void ShowDialog(const std::vector<std::string>& args);
  void ShowWebView(const std::vector<std::string>& args);
  void Share(const std::vector<std::string>& args, bool toTarget);
  void SetNotification(const std::vector<std::string>& args);
  void CancelNotification(const std::vector<std::string>& args);

  eng::Engine& engine_;
  MainQueue& answers_;
  NativePanels panels_;
  std::vector<NativeCall> calls_;
  std::string callbackObject_;
  std::optional<std::vector<std::string>> dialog_;
  bool loadingShown_ = false;
  bool webViewShown_ = false;
  std::string webViewLink_;
  std::optional<std::string> architecture_;
  std::optional<std::string> deviceModel_;
  std::optional<std::set<std::string>> installedApps_;
};

}  // namespace sdk::native
