#pragma once

#include <string>
#include <vector>

#include "sdk/DeviceThread.h"
#include "sdk/native/Native.h"
#include "sdk/native/SharedText.h"

namespace eng {
class Engine;
}

namespace sdk::native {

// The desktop's native library. Links, sharing, quitting and the screen's sleep go to the desktop
// through the engine's OS calls (browser, clipboard, screen saver); toasts and dialogs are logged.
// A dialog answers with the preset answer, "no" unless told otherwise, as a player who closes it.
// Every request is recorded, for tests and for a look at what a run asked of the device.
class StandInNative : public Native {
 public:
  StandInNative(eng::Engine& engine, DeviceThread& device) : engine_(engine), device_(device) {}

  void ShowToast(const std::string& text) override;
  void ShowLoading(const std::string& title, const std::string& message) override;
  void DismissLoading() override;
  void ShowDialog(const NativeDialog& dialog, DialogHandler answered) override;
  // The desktop has no target apps: every share goes to the clipboard.
  void Share(const std::string& subject, const std::string& text, const std::string& targetApp) override;
  void OpenStorePage(const std::string& link) override;
  void OpenUrl(const std::string& url) override;
  void Quit() override;
  void KeepScreenAwake(bool keepAwake) override;

  void setDialogAnswer(DialogAnswer answer) { dialogAnswer_ = answer; }

  const std::vector<std::string>& toasts() const { return toasts_; }
  bool loadingShown() const { return loadingShown_; }
  const std::vector<NativeDialog>& dialogs() const { return dialogs_; }
  const std::vector<SharedText>& shares() const { return shares_; }
  const std::vector<std::string>& storePages() const { return storePages_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  int quits() const { return quits_; }
  bool keepScreenAwake() const { return keepScreenAwake_; }

 private:
  eng::Engine& engine_;
  DeviceThread& device_;
  DialogAnswer dialogAnswer_ = DialogAnswer::No;
  std::vector<std::string> toasts_;
  bool loadingShown_ = false;
  std::vector<NativeDialog> dialogs_;
  std::vector<SharedText> shares_;
  std::vector<std::string> storePages_;
  std::vector<std::string> openedUrls_;
  int quits_ = 0;
  bool keepScreenAwake_ = false;
};

}  // namespace sdk::native
