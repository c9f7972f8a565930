#pragma once

#include <string>

// The house ad in the shared document: its picture per orientation and the package it promotes.
struct Kestrel {
  static constexpr bool kIsRecord = true;

  std::string Landscape_Link;
  std::string Portrait_Link;
  std::string PackageName;

  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("Landscape_Link", s.Landscape_Link);
    v("Portrait_Link", s.Portrait_Link);
    v("PackageName", s.PackageName);
  }
};
