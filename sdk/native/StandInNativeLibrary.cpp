/*
 * Turns operation names into actions: `Call` records the request, looks the name up in a fixed
 * table and runs the entry. Dialogs and the exit page are drawn by `panels_`, whose clicks come
 * back through `AnswerDialog` and `AnswerWebView`, the same methods a test calls. These check that
 * something is open, update the state and let `Send` post the message to the callback object.
 * "Initilize" therefore has to come before any operation that answers, because it sets that
 * object's name. Notifications live only in their file, which is read and rewritten at each
 * change.
 */
#include "sdk/native/StandInNativeLibrary.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Os.h"

namespace sdk::native {

namespace {

// A missing argument reads as empty text, so the operations can be called with fewer arguments
// than they look at.
std::string Arg(const std::vector<std::string>& args, std::size_t i) { return i < args.size() ? args[i] : std::string(); }

// Parsing is told not to throw, and a broken file yields a value that is not an object. A missing,
// broken or oddly shaped file thus all give an empty object.
nlohmann::json ReadDevice(const eng::Engine& engine) {
  std::ifstream in(engine.options().assetsDir / "device.json");
  const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  return j.is_object() ? j : nlohmann::json::object();
}

// Entries that are not strings are skipped; without a usable list no app counts as installed.
std::set<std::string> ReadInstalledApps(const eng::Engine& engine) {
  std::ifstream in(engine.options().assetsDir / "device.json");
  std::set<std::string> apps;
  if (!in) return apps;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("installedApps") && j["installedApps"].is_array())
    for (const auto& a : j["installedApps"])
      if (a.is_string()) apps.insert(a.get<std::string>());
  return apps;
}

// A missing file, or one that does not hold an array, reads as an empty list.
nlohmann::json ReadNotifications(const std::filesystem::path& file) {
  std::ifstream in(file);
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::array();
  return j.is_array() ? j : nlohmann::json::array();
}

void WriteNotifications(const std::filesystem::path& file, const nlohmann::json& list) {
  std::error_code ec;
  // The error code keeps a failure from throwing; a folder that already exists is no error.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream(file) << list.dump(2);
}

}  // namespace

StandInNativeLibrary::StandInNativeLibrary(eng::Engine& engine, MainQueue& answers)
    : engine_(engine), answers_(answers), panels_(engine) {}

const std::map<std::string, StandInNativeLibrary::Operation>& StandInNativeLibrary::Operations() {
  using S = StandInNativeLibrary;
  using A = std::vector<std::string>;
  // Built once, on the first call. Names are matched exactly, so their spelling here, "Initilize"
  // included, must stay as callers write it. "createNotificationChannel" has an entry that does
  // nothing, which keeps it from being logged as unknown.
  static const std::map<std::string, Operation> table = {
      {"Initilize", [](S& s, const A& a) { s.callbackObject_ = Arg(a, 0); }},
      {"createNotificationChannel", [](S&, const A&) {}},
      {"showMessage", [](S& s, const A& a) { s.panels_.ShowToast(Arg(a, 0)); }},
      {"showLoading",
       [](S& s, const A& a) {
         s.loadingShown_ = true;
         s.panels_.ShowLoading(true, Arg(a, 0) + " " + Arg(a, 1));
       }},
      {"dismissLoading",
       [](S& s, const A&) {
         s.loadingShown_ = false;
         s.panels_.ShowLoading(false);
       }},
      {"showAlertDialog", [](S& s, const A& a) { s.ShowDialog(a); }},
      {"nativeShare", [](S& s, const A& a) { s.Share(a, true); }},
      {"nativeIntentShare", [](S& s, const A& a) { s.Share(a, false); }},
      {"showWebView", [](S& s, const A& a) { s.ShowWebView(a); }},
      {"hideWebView",
       [](S& s, const A&) {
         s.webViewShown_ = false;
         s.panels_.HideWebView();
       }},
      {"SetNotification", [](S& s, const A& a) { s.SetNotification(a); }},
      {"CancelNotification", [](S& s, const A& a) { s.CancelNotification(a); }},
  };
  return table;
}

void StandInNativeLibrary::Call(const std::string& operation, const std::vector<std::string>& args) {
  spdlog::debug("native: {}({})", operation, fmt::join(args, ", "));
  // Recorded before the lookup, so unknown operations show up in `calls()` too.
  calls_.push_back({operation, args});
  const auto it = Operations().find(operation);
  if (it == Operations().end()) return spdlog::warn("native: no operation \"{}\"", operation);
  it->second(*this, args);
}

bool StandInNativeLibrary::CallBool(const std::string& operation, const std::vector<std::string>& args) {
  calls_.push_back({operation, args});
  if (operation != "isAppInstalled") {
    spdlog::warn("native: no operation \"{}\" with a result", operation);
    return false;
  }
  // The file is read at the first question only, and not at all if `setInstalledApps` came before
  // it.
  if (!installedApps_) installedApps_ = ReadInstalledApps(engine_);
  return installedApps_->count(Arg(args, 0)) > 0;
}

std::string StandInNativeLibrary::SystemProperty(const std::string& key) {
  // An architecture that was set wins over the machine's own.
  if (key == "os.arch") return architecture_.value_or(eng::Os::ProcessorArchitecture());
  if (key == "device.model") {
    if (!deviceModel_) {
      const nlohmann::json device = ReadDevice(engine_);
      const bool named = device.contains("model") && device["model"].is_string();
      // Kept after the first reading, so later changes to the file do not show. A model that is
      // missing or not a string gives "Desktop".
      deviceModel_ = named ? device["model"].get<std::string>() : "Desktop";
    }
    return *deviceModel_;
  }
  return {};
}

std::vector<NativeCall> StandInNativeLibrary::CallsOf(const std::string& operation) const {
  std::vector<NativeCall> out;
  for (const NativeCall& c : calls_)
    if (c.operation == operation) out.push_back(c);
  return out;
}

void StandInNativeLibrary::Send(const std::string& method, const std::string& text) {
  // The object's name is copied when the message is posted, but the object is looked up when the
  // queue runs it, so it may have come or gone in between. A missing object and one where nothing
  // took the message are both logged, and the message is dropped. The engine is held by reference
  // and must outlive the queued answer.
  answers_.Post([&engine = engine_, object = callbackObject_, method, text] {
    eng::GameObject* target = engine.world().Find(object);
    if (!target || target->SendMessage(method, text) == 0)
      spdlog::warn("native: no {} on \"{}\" for \"{}\"", method, object, text);
  });
}

void StandInNativeLibrary::ShowDialog(const std::vector<std::string>& args) {
  // Being set is what marks the dialog as open. A second dialog replaces the first here and on
  // screen, so the two get one answer between them.
  dialog_ = args;
  panels_.ShowDialog(Arg(args, 0), Arg(args, 1), Arg(args, 2),
                     [this](const std::string& sent) { AnswerDialog(sent == "yes"); });
}

void StandInNativeLibrary::AnswerDialog(bool yes) {
  // Only an open dialog can be answered. Since the next line closes it, a second click or a test's
  // extra answer sends nothing.
  if (!dialog_) return;
  dialog_.reset();
  panels_.HideDialog();
  Send("AlertCallback", yes ? "yes" : "no");
}

// "showWebView" with a link prepares the page; without arguments it shows the prepared one.
void StandInNativeLibrary::ShowWebView(const std::vector<std::string>& args) {
  // For example, a call with a link followed by one without arguments first stores the link and
  // then draws the page with it.
  if (!args.empty()) {
    webViewLink_ = Arg(args, 0);
    return;
  }
  webViewShown_ = true;
  panels_.ShowWebView(webViewLink_, "", [this](const std::string& sent) { AnswerWebView(sent); });
}

void StandInNativeLibrary::AnswerWebView(const std::string& text) {
  if (!webViewShown_) return;
  // Only these two close the page. "rateit" or a package is sent on with the page still open, so
  // the player can click again.
  if (text == "no" || text == "close") {
    webViewShown_ = false;
    panels_.HideWebView();
  }
  Send("WebViewCallback", text);
}

// A share addressed to an app that is not installed answers OnShareAppNotFound with its package;
// the rest goes to the desktop's clipboard.
void StandInNativeLibrary::Share(const std::vector<std::string>& args, bool toTarget) {
  const std::string target = toTarget ? Arg(args, 1) : std::string();
  // Asking through `CallBool` also records the question: a share to a named app leaves
  // "nativeShare" and then "isAppInstalled" in `calls()`.
  if (!target.empty() && !CallBool("isAppInstalled", {target})) return Send("OnShareAppNotFound", target);
  eng::Os::ShareText(engine_, "", Arg(args, 0));
}

std::filesystem::path StandInNativeLibrary::notificationsFile() const {
  return engine_.options().dataDir / "notifications.json";
}

// Arguments: identifier, title, text, delay in milliseconds, then anything the caller adds.
void StandInNativeLibrary::SetNotification(const std::vector<std::string>& args) {
  nlohmann::json list = ReadNotifications(notificationsFile());
  // The identifier is stored beside the full arguments so that `CancelNotification` can match it.
  // Setting the same one twice adds a second entry.
  list.push_back({{"id", Arg(args, 0)}, {"args", args}});
  WriteNotifications(notificationsFile(), list);
}

// Copies over every entry except those with the given identifier, so duplicates go together.
// Entries that are not objects are kept, and the file is rewritten even when nothing matched.
void StandInNativeLibrary::CancelNotification(const std::vector<std::string>& args) {
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& n : ReadNotifications(notificationsFile()))
    if (!(n.is_object() && n.value("id", "") == Arg(args, 0))) kept.push_back(n);
  WriteNotifications(notificationsFile(), kept);
}

}  // namespace sdk::native
