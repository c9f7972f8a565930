#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Combines the meshes of its object and descendants into its own MeshFilter and switches off the
// renderers of its direct children.
class MeshCombinerEditor : public eng::Behaviour {
 public:
  void Start() override { CombineMesh(); }
  void CombineMesh();

  static void Describe(eng::ClassBuilder<MeshCombinerEditor>& c) {
    c.Method("CombineMesh", &MeshCombinerEditor::CombineMesh);
  }
};
