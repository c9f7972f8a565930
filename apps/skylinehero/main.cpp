#include "GameTypes.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
  eng::RunnerSetup setup;
  setup.title = "Skyline Hero";
  setup.registerTypes = RegisterGameTypes;
  setup.installSystems = InstallGameSystems;
  return eng::Runner::Main(argc, argv, setup);
}
