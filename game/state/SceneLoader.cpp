/*
 * Offers five argument-free methods, registered by name, that each pass a fixed build index to the
 * one shared scene load.
 */
#include "state/SceneLoader.h"

#include "engine/scene/SceneManager.h"

void SceneLoader::Load(int index) { scenes().LoadScene(index); }

void SceneLoader::Describe(eng::ClassBuilder<SceneLoader>& c) {
  c.Method("LoadScene0", &SceneLoader::LoadScene0)
      .Method("LoadScene1", &SceneLoader::LoadScene1)
      .Method("LoadScene2", &SceneLoader::LoadScene2)
      .Method("LoadScene3", &SceneLoader::LoadScene3)
      .Method("LoadScene4", &SceneLoader::LoadScene4);
}
