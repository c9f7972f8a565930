// Writes every model the game uses as OUTDIR/NAME.json (eng::MeshFile): modelgen OUTDIR [NAME...]
// (all models when no names are given), or modelgen --list.

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "engine/render/MeshFile.h"
#include "tools/modelgen/ModelRecipe.h"

int main(int argc, char** argv) {
  const auto recipes = modelgen::AllModels();
  if (argc >= 2 && std::string(argv[1]) == "--list") {
    for (const auto& r : recipes) std::cout << r.name << '\n';
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: modelgen OUTDIR [NAME...] | modelgen --list\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::set<std::string> wanted(argv + 2, argv + argc);
  try {
    std::filesystem::create_directories(out);
    if (wanted.empty())  // a full run leaves no model behind that no recipe makes any more
      for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
    for (const auto& r : recipes) {
      if (!wanted.empty() && !wanted.erase(r.name)) continue;
      modelgen::ModelKit kit;
      r.make(kit);
      eng::MeshFile::Write(*kit.Finish(r.name), out / (r.name + ".json"));
    }
  } catch (const std::exception& e) {
    std::cerr << "modelgen: " << e.what() << '\n';
    return 1;
  }
  for (const auto& name : wanted) std::cerr << "modelgen: no model named " << name << '\n';
  return wanted.empty() ? 0 : 1;
}
