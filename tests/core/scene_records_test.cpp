// The shared records: found by tag on or under the tagged object, a miss read as null and logged only for a
// component that names itself, and the floor read by one rule.
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/movement.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;

class SceneRecordsTest : public testing_support::EngineTest {};

TEST_F(SceneRecordsTest, TheRecordIsFoundOnOrUnderTheTaggedObject) {
  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag(tags::kGameData);
  engine::GameObject* child = engine::CreateGameObject("Stats", &data->transform());
  // The record goes on the child first, so the first lookup has to go down from the tagged object.
  // The one added to the tagged object afterwards must still win, so age does not decide.
  auto* stats = child->AddComponent<BaseStats>();
  EXPECT_EQ(PlayerStats(), stats) << "under the tagged object";
  auto* own = data->AddComponent<BaseStats>();
  EXPECT_EQ(PlayerStats(), own) << "the tagged object's own comes first";
  EXPECT_EQ(FindRecord<Movement>(tags::kGameData), nullptr) << "a type it does not carry";
}

TEST_F(SceneRecordsTest, AMissIsNullAndLoggedOnceOnlyForTheComponentThatNamesItself) {
  engine::GameObject* untagged = engine::CreateGameObject("GameData");
  untagged->AddComponent<BaseStats>();  // carries the record, but not the tag
  engine::LogCapture log;
  EXPECT_EQ(PlayerStats(), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "a probe stays quiet";
  EXPECT_EQ(PlayerStats("Shop"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Shop: no object tagged \"GameData\" carries the BaseStats it needs"), 1);
  // Counts the lines of both lookups together, so the unnamed probe added nothing before or after
  // the named one.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SceneRecordsTest, AnInactiveTaggedObjectIsNotFound) {
  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag(tags::kGameData);
  data->AddComponent<BaseStats>();
  // The tag and the record are both in place, so being inactive is the one reason left for the
  // miss.
  data->SetActive(false);
  EXPECT_EQ(PlayerStats(), nullptr);
}

TEST_F(SceneRecordsTest, TheFloorIsZeroWithoutRecordsAndAShortListIsADataError) {
  EXPECT_EQ(FloorReached(nullptr), 0.0f);
  engine::GameObject* data = engine::CreateGameObject("data");
  auto* stats = data->AddComponent<BaseStats>();
  // kFloor + 1 entries is the shortest list in which index kFloor exists.
  stats->ItemAttribute.assign(attr::kFloor + 1, CoreStats());
  stats->ItemAttribute[attr::kFloor].ChangeCurrentAndMax(12.5f);
  EXPECT_EQ(FloorReached(stats), 12.5f);
  // Now the last index is kFloor - 1. The read must throw rather than give 0, which would look the
  // same as having no records.
  stats->ItemAttribute.resize(attr::kFloor);
  EXPECT_THROW(FloorReached(stats), std::out_of_range);
}

}  // namespace
