#include <cstdio>
#include <cstdlib>
#include <exception>

#include "GameTypes.h"
#include "engine/app/Runner.h"

namespace {

// One line whatever the message holds; nothing here allocates.
void PrintFault(const char* what) {
  std::fputs("skylinehero: stopped by an unexpected fault: ", stderr);
  for (const char* c = what; *c; ++c) std::fputc(*c == '\n' ? ' ' : *c, stderr);
  std::fputc('\n', stderr);
}

// What escapes even the runner (a worker thread's exception, one thrown while unwinding) ends the
// process with one line instead of an abort.
[[noreturn]] void OneLineTerminate() {
  if (std::current_exception()) {
    try {
      throw;
    } catch (const std::exception& e) {
      PrintFault(e.what());
      std::_Exit(eng::Runner::kFault);
    } catch (...) {
    }
  }
  PrintFault("an unknown exception, or a call that may not throw did");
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
    PrintFault(e.what());
  } catch (...) {
    PrintFault("an unknown exception");
  }
  return eng::Runner::kFault;
}
