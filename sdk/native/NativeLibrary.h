#pragma once

#include <string>
#include <vector>

namespace sdk::native {

// The publisher's native services library, reached as on the device: operations by name with
// string arguments ("showMessage", "showAlertDialog", "showWebView", ...). Answers come back later
// as named messages (`AlertCallback`, `WebViewCallback`, `PromoCallback`, `OnShareAppNotFound`)
// to the scene object named by "Initilize", always on the main thread. An unknown operation is
// logged and does nothing.
class NativeLibrary {
 public:
  virtual ~NativeLibrary() = default;

  virtual void Call(const std::string& operation, const std::vector<std::string>& args = {}) = 0;
  // Operations with a yes/no result ("isAppInstalled").
  virtual bool CallBool(const std::string& operation, const std::vector<std::string>& args) = 0;
  // A system property of the device ("os.arch").
  virtual std::string SystemProperty(const std::string& key) = 0;
};

}  // namespace sdk::native
