#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/NativeDialogType.h"
#include "services/NativeShare.h"

namespace sdk::native {
class NativeLibrary;
}

// The bridge to the publisher's native services library. Calls go out by operation name; the
// library answers with named messages to this object ("PluginManager"), on the main thread, and
// what an answer means depends on the dialog that is open. Without the library every call does
// nothing and no answer comes.
class KestrelLibHandler_Kestrel : public eng::Behaviour {
 public:
  static eng::Ref<KestrelLibHandler_Kestrel> Instance;

  NativeDialogType openDialog = NativeDialogType::NONE;
  bool isExitPageOpen = false;
  bool isExitPagePrepared = false;

  void Awake() override;
  // The back key: the exit dialog offline, otherwise the exit page shown or hidden.
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The processor family of an "os.arch" value: its first three characters, upper-cased
  // (armv7l gives "ARM", x86_64 "X86", aarch64 "AAR").
  static std::string ArchitectureToken(std::string_view property);
  std::string GetArchitecture();

  void ShowAlertDialog(const std::string& message, const std::string& positive, const std::string& negative,
                       NativeDialogType type);
  void ShowMessage(const std::string& text);
  // Any operation of the library; nothing without it.
  void Call(const std::string& operation, const std::vector<std::string>& args = {});
  // The exit page, loaded once the documents are in (shown later by the back key). A link that
  // is not an http or https address is not loaded, and the back key then offers the exit dialog.
  void PrepareExitPage();
  bool IsAppInstalled(const std::string& package);
  // Shares the document's link of the channel with its app, or the game's store page with any.
  void NativeSharing(::NativeShare channel);

  // Answers of the library.
  void AlertCallback(std::string result);
  void WebViewCallback(std::string text);
  void PromoCallback(std::string code);
  void OnShareAppNotFound(std::string package);

  static void Describe(eng::ClassBuilder<KestrelLibHandler_Kestrel>& c);

 private:
  sdk::native::NativeLibrary* library() const;
  void OnBackKey();
};
