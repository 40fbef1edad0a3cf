// The Core: registration, the logic step, typed look-ups and their warnings, lazy references.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_comp.h"
#include "core/generic_notlmplemented_error.h"
#include "engine/object/api.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

/// Notes each logic step in a shared journal. (Outside the unnamed namespace: its type name is logged.)
class Probe : public CoreComponent {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  // Checked after the tag is journalled, so a failing probe still leaves its entry before the
  // exception goes out.
  bool throws = false;
  void LogicUpdate() override {
    // A null journal is allowed: the look-up tests never set one.
    if (journal) journal->push_back(tag);
    if (throws) throw std::runtime_error("probe failed");
  }
};
// Adds no members: only its type differs, which lets the tests tell a base look-up from a derived
// one. It sits outside the unnamed namespace too, because its name is expected in a warning.
class DerivedProbe : public Probe {};

namespace {

using engine::LogLevel;

// The root is named "hero" and the Core sits on a child of it, so a message that names the entity
// can be told from one that names the Core's own object.
class CoreLookupTest : public testing_support::EngineTest {
 protected:
  // root -> "Core" (Core) ; components are added on children of the Core object.
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::CreateGameObject("hero");
    coreObject = engine::CreateGameObject("CoreObj", &root->transform());
    core = coreObject->AddComponent<Core>();
  }
  template <class T>
  T* OnChild(const std::string& name, engine::GameObject* parent = nullptr) {
    // With no parent given, the new object goes directly under the Core object, where registration
    // works. Passing a holder puts it one level deeper, where it does not.
    engine::GameObject* go = engine::CreateGameObject(name, &(parent ? parent : coreObject)->transform());
    return go->AddComponent<T>();
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* coreObject = nullptr;
  Core* core = nullptr;
};

TEST_F(CoreLookupTest, ComponentsRegisterOnceInCreationOrderAndStepInThatOrder) {
  std::vector<std::string> journal;
  auto* a = OnChild<Probe>("a");
  auto* b = OnChild<Probe>("b");
  a->journal = b->journal = &journal;
  a->tag = "a";
  b->tag = "b";
  // Creation has already registered it, so the list must stay at 2 entries and one step must
  // journal "a" once, not twice.
  core->AddComponent(a);  // a second registration of the same component
  ASSERT_EQ(core->CoreComponent.size(), 2u);
  EXPECT_EQ(core->CoreComponent[0].get(), a);
  EXPECT_EQ(core->CoreComponent[1].get(), b);

  core->LogicUpdate();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CoreLookupTest, ThrowingStepEndsThePassAndReachesTheCaller) {
  std::vector<std::string> journal;
  auto* a = OnChild<Probe>("a");
  auto* b = OnChild<Probe>("b");
  a->journal = b->journal = &journal;
  a->tag = "a";
  b->tag = "b";
  a->throws = true;
  EXPECT_THROW(core->LogicUpdate(), std::runtime_error);
  // "b" is registered later, so the exception from "a" leaves it unstepped in this pass.
  EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(CoreLookupTest, DestroyedComponentsAreSkipped) {
  std::vector<std::string> journal;
  auto* a = OnChild<Probe>("a");
  auto* b = OnChild<Probe>("b");
  a->journal = b->journal = &journal;
  a->tag = "a";
  b->tag = "b";
  // "a" is the earlier entry, so both the step and the look-up have to pass over it to reach "b".
  engine::Destroy(&a->gameObject());
  core->LogicUpdate();
  EXPECT_EQ(journal, std::vector<std::string>{"b"});
  EXPECT_EQ(core->GetCoreComponent<Probe>(), b);
}

TEST_F(CoreLookupTest, LookUpReturnsTheFirstRegisteredAndHonoursDerivedTypes) {
  // The plain Probe created second is the exact type asked for below, yet the earlier registration
  // wins.
  auto* first = OnChild<DerivedProbe>("first");
  OnChild<Probe>("second");
  EXPECT_EQ(core->GetCoreComponent<Probe>(), first) << "a base look-up is met by a derived component";
  EXPECT_EQ(core->GetCoreComponent<DerivedProbe>(), first);

  // This overload takes the caller's pointer by reference: it returns the component and also
  // stores it there.
  Probe* cache = nullptr;
  EXPECT_EQ(core->GetCoreComponent(cache), first);
  EXPECT_EQ(cache, first);
}

TEST_F(CoreLookupTest, DerivedLookUpIsNotMetByBaseAndWarnsWithTypeAndEntity) {
  OnChild<Probe>("plain");
  // Opened after the probe is added, so the capture holds only what the look-ups log.
  engine::LogCapture log;
  EXPECT_EQ(core->GetCoreComponent<DerivedProbe>(), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"DerivedProbe not found on hero"});
  log.Clear();
  EXPECT_EQ(core->GetCoreComponent<Movement>(), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Movement not found on hero"});
}

TEST_F(CoreLookupTest, ComponentWithoutCoreOnParentIsReportedButFoundByChildSearch) {
  // The holder carries no Core, so "deep" finds none on its parent although one sits a level
  // further up.
  engine::GameObject* holder = engine::CreateGameObject("holder", &coreObject->transform());
  engine::LogCapture log;
  auto* deep = OnChild<Probe>("deep", holder);
  auto* sibling = OnChild<Movement>("move");
  EXPECT_TRUE(log.Has(LogLevel::Error, "There is no core on the parent"));
  EXPECT_EQ(log.Count(LogLevel::Error, "There is no core on the parent"), 1);
  // The orphan did not stop its sibling from registering.
  ASSERT_EQ(core->CoreComponent.size(), 1u);
  EXPECT_EQ(core->CoreComponent[0].get(), sibling);
  EXPECT_EQ(deep->GetCore(), nullptr);
  // The look-up does not stop at the registered list: it goes on to search the objects below the
  // Core.
  EXPECT_EQ(core->GetCoreComponent<Probe>(), deep) << "the child search still finds it";
  EXPECT_EQ(core->CoreComponent.size(), 1u) << "and does not register it";
}

TEST_F(CoreLookupTest, ChildSearchSkipsInactiveObjects) {
  engine::GameObject* holder = engine::CreateGameObject("holder", &coreObject->transform());
  // Switched off before the probe is added, so "hidden" is inactive only through its parent.
  holder->SetActive(false);
  OnChild<Probe>("hidden", holder);
  engine::LogCapture log;
  EXPECT_EQ(core->GetCoreComponent<Probe>(), nullptr);
}

TEST_F(CoreLookupTest, CoreCompResolvesLazilyAndAgainAfterDestruction) {
  auto* first = OnChild<Movement>("m1");
  auto* second = OnChild<Movement>("m2");
  CoreComp<Movement> ref(core);
  // Construction resolves nothing; the first Comp() call fills this field.
  EXPECT_FALSE(ref.comp);
  EXPECT_EQ(ref.Comp(), first);
  engine::Destroy(&first->gameObject());
  // The stored reference to the destroyed component no longer counts, so Comp() asks the Core
  // again and keeps "m2".
  EXPECT_EQ(ref.Comp(), second);
  EXPECT_EQ(ref.comp.get(), second);
}

TEST_F(CoreLookupTest, CoreCompWithoutCoreWarnsAndYieldsNothing) {
  engine::LogCapture log;
  // The cast gives the null its Core* type, so the constructor that takes a Core is chosen.
  CoreComp<Movement> ref(static_cast<Core*>(nullptr));
  // Read before Comp() is called, so this one warning comes from construction.
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Core is Null for component Movement"});
  EXPECT_EQ(ref.Comp(), nullptr);
}

TEST_F(CoreLookupTest, TryGetReportsAnUnsetReference) {
  engine::LogCapture log;
  EXPECT_EQ(GenericNotlmplementedError<engine::Transform>::TryGet(nullptr, "hero"), nullptr);
  // Matched to the letter: type name, message and entity name run together without spaces.
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"engine::Transformnot implented onhero"});
  log.Clear();
  EXPECT_EQ(GenericNotlmplementedError<engine::Transform>::TryGet(&root->transform(), "hero"), &root->transform());
  EXPECT_TRUE(log.lines().empty());
}

// The shared test entity: every core component found its Core and registered, in creation order.
TEST_F(CoreLookupTest, TestEntityTemplateRegistersEveryCoreComponent) {
  // Opened before the spawn, so it also catches what components log while they look for their
  // Core.
  engine::LogCapture log;
  core_test::TestEntity e = core_test::SpawnTestEntity();
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  std::vector<CoreComponent*> expected = {e.stats,     e.movement, e.senses, e.damage,
                                          e.knockBack, e.poise,    e.death,  e.particles};
  std::vector<CoreComponent*> registered;
  for (auto& r : e.core->CoreComponent) registered.push_back(r.get());
  // Pointers are compared in order, so a missing, extra, doubled or reordered entry fails.
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(e.damage->baseStats.get(), e.stats);
  EXPECT_EQ(e.damage->particleManager.get(), e.particles);
  EXPECT_EQ(e.movement->rb.get(), e.body);
}

}  // namespace
