// Registering the content is safe to repeat: a second content::RegisterAll adds no second set of the training
// yard's enemies and no second furnishing of the hub.
#include <gtest/gtest.h>

#include <string_view>

#include "content/content.h"
#include "engine/object/api.h"
#include "support/engine_fixture.h"

namespace {

class RegistrationTest : public testing_support::EngineTest {};

int RootsNamed(std::string_view prefix) {
  int count = 0;
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
    if (!go->transform().parent() && go->name().starts_with(prefix)) ++count;
  return count;
}

TEST_F(RegistrationTest, ASecondRegistrationBuildsEachPlaceOnce) {
  content::RegisterAll();  // the test program's main has registered once already
  ASSERT_TRUE(eng().LoadSceneNow("training"));
  EXPECT_EQ(RootsNamed("enemy_"), 6);  // one of each kind
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  EXPECT_EQ(RootsNamed("HubCharacters"), 1);
}

}  // namespace
