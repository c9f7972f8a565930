// Writes every clip the game uses as a 16-bit mono 22050 Hz WAV: soundgen OUTDIR [NAME...]
// (all clips when no names are given), or soundgen --list.

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Recipes.h"

int main(int argc, char** argv) {
  using soundgen::Recipes;
  const auto recipes = Recipes::All();
  if (argc >= 2 && std::string(argv[1]) == "--list") {
    for (const auto& r : recipes) std::cout << r.name << '\n';
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: soundgen OUTDIR [NAME...] | soundgen --list\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::set<std::string> wanted(argv + 2, argv + argc);
  try {
    std::filesystem::create_directories(out);
    for (const auto& r : recipes) {
      if (!wanted.empty() && !wanted.erase(r.name)) continue;
      soundgen::Synth synth(Recipes::Seed(r.name));
      r.make(synth);
      eng::WavFile wav;
      wav.sampleRate = soundgen::Synth::kRate;
      wav.samples = synth.Finish(0.85f, r.loop);
      wav.Write(out / (r.name + ".wav"));
    }
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << '\n';
    return 1;
  }
  for (const auto& name : wanted) std::cerr << "soundgen: no clip named " << name << '\n';
  return wanted.empty() ? 0 : 1;
}
