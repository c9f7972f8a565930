#include <cstdio>
#include <cstdlib>
#include <exception>

#include "GameTypes.h"
#include "engine/app/Runner.h"

namespace {

// What escapes even the runner (a worker thread's exception, one thrown while unwinding) ends the
// process with one line instead of an abort.
[[noreturn]] void OneLineTerminate() {
  const char* what = "an unknown exception";
  try {
    if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::fprintf(stderr, "skylinehero: stopped by an unexpected fault: %s\n", what);
  std::_Exit(eng::Runner::kFault);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(OneLineTerminate);
  try {
    eng::RunnerSetup setup;
    setup.title = "Skyline Hero";
    setup.registerTypes = RegisterGameTypes;
    setup.installSystems = InstallGameSystems;
    return eng::Runner::Main(argc, argv, setup);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skylinehero: stopped by an unexpected fault: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "skylinehero: stopped by an unexpected fault\n");
  }
  return eng::Runner::kFault;
}
