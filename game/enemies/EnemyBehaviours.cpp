/*
 * Links the enemy behaviour classes to text names in a type registry, so that code holding only a
 * name can reach the class.
 */
#include "enemies/EnemyBehaviours.h"

#include "enemies/AddForce.h"
#include "enemies/ArrowDestroyer.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyController1.h"
#include "enemies/InstantiateBullet.h"
#include "enemies/InstantiateEnemy.h"
#include "enemies/LoadBullet.h"
#include "enemies/MakeEnemyActive.h"
#include "enemies/MakeEnemyInActive.h"
#include "enemies/MapEnemyPos.h"
#include "enemies/MiniMapFollow.h"
#include "engine/reflect/TypeRegistry.h"

// Each name is spelled like its class. Anything that refers to a behaviour by this text depends on
// the spelling, so a renamed class can keep its old string here.
void RegisterEnemyBehaviours(eng::TypeRegistry& r) {
  r.Add<EnemyController>("EnemyController");
  r.Add<EnemyController1>("EnemyController1");
  r.Add<InstantiateEnemy>("InstantiateEnemy");
  r.Add<MakeEnemyActive>("MakeEnemyActive");
  r.Add<MakeEnemyInActive>("MakeEnemyInActive");
  r.Add<LoadBullet>("LoadBullet");
  r.Add<InstantiateBullet>("InstantiateBullet");
  r.Add<AddForce>("AddForce");
  r.Add<ArrowDestroyer>("ArrowDestroyer");
  r.Add<MapEnemyPos>("MapEnemyPos");
  r.Add<MiniMapFollow>("MiniMapFollow");
}
