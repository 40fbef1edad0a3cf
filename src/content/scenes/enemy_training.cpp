// The six enemy kinds in the training yard, one of each, spread out so each can be fought on its own.
#include "content/registrations.h"
#include "content/scenes/training_scene.h"

void content::RegisterTrainingEnemies() {
  AddTrainingSpawn({"enemy_charger", {8.0f, 4.5f}});
  AddTrainingSpawn({"enemy_caster", {8.5f, -4.5f}});
  AddTrainingSpawn({"enemy_warlock", {-8.5f, -4.5f}});
  AddTrainingSpawn({"enemy_guard", {0.0f, 5.5f}});
  AddTrainingSpawn({"enemy_healer", {9.5f, 1.0f}});
  AddTrainingSpawn({"enemy_drainer", {-8.5f, 4.5f}});
}
