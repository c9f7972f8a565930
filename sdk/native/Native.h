#pragma once

#include <functional>
#include <string>

#include "sdk/native/DialogAnswer.h"
#include "sdk/native/NativeDialog.h"

namespace sdk::native {

// The device's own user interface and system calls: toasts, a loading indicator, two-button
// dialogs that answer back, the share sheet, store pages and links, quitting and the screen's
// sleep. Only dialogs answer; their answer runs on the main thread, never inside the call.
class Native {
 public:
  using DialogHandler = std::function<void(DialogAnswer)>;

  virtual ~Native() = default;

  virtual void ShowToast(const std::string& text) = 0;
  virtual void ShowLoading(const std::string& title, const std::string& message) = 0;
  virtual void DismissLoading() = 0;
  virtual void ShowDialog(const NativeDialog& dialog, DialogHandler answered) = 0;
  // `targetApp` is a package identifier, or empty for the share sheet.
  virtual void Share(const std::string& subject, const std::string& text, const std::string& targetApp) = 0;
  // A store link opens the store; any other link the browser.
  virtual void OpenStorePage(const std::string& link) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Quit() = 0;
  virtual void KeepScreenAwake(bool keepAwake) = 0;
};

}  // namespace sdk::native
