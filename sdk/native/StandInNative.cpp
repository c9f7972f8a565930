/*
 * Records each request in a list, counter or flag that the getters expose, and passes links,
 * shares, quitting and the screen's sleep on to the engine's OS calls. Toasts, loading and dialogs
 * are logged and not drawn. A dialog's answer goes back through the device.
 */
#include "sdk/native/StandInNative.h"

#include <spdlog/spdlog.h>

#include "engine/platform/Os.h"

namespace sdk::native {

void StandInNative::ShowToast(const std::string& text) {
  spdlog::info("sdk: toast \"{}\"", text);
  toasts_.push_back(text);
}

void StandInNative::ShowLoading(const std::string& title, const std::string& message) {
  spdlog::info("sdk: loading \"{}\" \"{}\"", title, message);
  loadingShown_ = true;
}

void StandInNative::DismissLoading() { loadingShown_ = false; }

void StandInNative::ShowDialog(const NativeDialog& dialog, DialogHandler answered) {
  spdlog::info("sdk: dialog \"{}\" [{}] [{}]", dialog.message, dialog.positive, dialog.negative);
  dialogs_.push_back(dialog);
  // The preset answer is copied now, so a later `setDialogAnswer` applies only to later dialogs.
  device_.Answer([answered = std::move(answered), answer = dialogAnswer_] {
    if (answered) answered(answer);
  });
}

void StandInNative::Share(const std::string& subject, const std::string& text, const std::string& targetApp) {
  // The target app is kept only in this record; the OS call is not given it.
  shares_.push_back({subject, text, targetApp});
  eng::Os::ShareText(engine_, subject, text);
}

void StandInNative::OpenStorePage(const std::string& link) {
  storePages_.push_back(link);
  eng::Os::OpenUrl(engine_, link);
}

void StandInNative::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  eng::Os::OpenUrl(engine_, url);
}

void StandInNative::Quit() {
  ++quits_;
  eng::Os::Quit(engine_);
}

void StandInNative::KeepScreenAwake(bool keepAwake) {
  keepScreenAwake_ = keepAwake;
  eng::Os::KeepScreenAwake(engine_, keepAwake);
}

}  // namespace sdk::native
