// Objects, components, look-ups, weak handles and destruction.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using engine::Component;
using engine::GameObject;
using testing_support::EngineTest;

// At global scope so that its logged type name is the plain class name.
class Thrower : public engine::Component {
  // The message is matched word for word by the logging test at the end, so the two have to change
  // together.
  void Update() override { throw std::out_of_range("index 13 past the end"); }
};

namespace {

// Points at the running test's journal. It is null outside JournalTest, where Note then drops what
// it is given.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

// Writes "<id>.<callback>" for each callback, reading the id at the moment of the call, so
// renaming a recorder affects later entries only.
class Recorder : public Component {
 public:
  // A name passed here is in place before OnCreate runs, which is how "late.create" gets its
  // prefix in the spawner test.
  explicit Recorder(std::string name = "") : id(std::move(name)) {}
  std::string id;
  void OnCreate() override { Note(id + ".create"); }
  void OnEnable() override { Note(id + ".enable"); }
  void OnDisable() override { Note(id + ".disable"); }
  void OnStart() override { Note(id + ".start"); }
  void Update() override { Note(id + ".update"); }
  void OnDestroy() override { Note(id + ".destroy"); }
};

class Base : public Component {};
class Derived : public Base {};

class JournalTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gJournal = &journal;
  }
  // The order matters: callbacks set off by the base teardown still find a living journal, and the
  // pointer is cleared before the vector dies with the fixture.
  void TearDown() override {
    EngineTest::TearDown();
    gJournal = nullptr;
  }
  // For a live object the first two entries read ".create" and ".enable", with nothing before the
  // dot, so tests using this helper look at later entries.
  Recorder* Add(GameObject* go, std::string id) {
    auto* r = go->AddComponent<Recorder>();
    r->id = id;  // set after OnCreate already ran for a live object: the id arrives with the next callback
    return r;
  }
  std::vector<std::string> journal;
};

TEST_F(JournalTest, StartRunsBeforeTheFirstUpdateAlsoForObjectsCreatedMidFrame) {
  class Spawner : public Component {
   public:
    bool spawned = false;
    void Update() override {
      // Without this guard the second frame would spawn another child and add its entries to the
      // expected list.
      if (spawned) return;
      spawned = true;
      auto* go = engine::CreateGameObject("child");
      go->AddComponent<Recorder>("late");
      // Noted after AddComponent returned: "spawned" coming last shows that create and enable ran
      // inside that call.
      Note("spawned");
    }
  };
  auto* go = engine::CreateGameObject("spawner");
  go->AddComponent<Spawner>();
  eng().RunFrame();
  // Created during the frame: created and enabled at once, but its Start and Update wait for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable", "spawned"}));
  journal.clear();
  eng().RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update"}));
}

TEST_F(JournalTest, CallbackOrderForOneComponent) {
  auto* go = engine::CreateGameObject("a");
  // Switched off before the component is added, so that create and enable are held back and the id
  // can be set in time for both.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->id = "r";
  EXPECT_TRUE(journal.empty()) << "an inactive object's components wait for activation";
  go->SetActive(true);
  eng().RunFrame();
  // This gives "r.disable"; the frame that follows adds nothing, as an inactive object gets no
  // update.
  go->SetActive(false);
  eng().RunFrame();
  // Activation gives a second "r.enable" but no second "r.create". Since Destroy follows before
  // the next frame, neither start nor update appears again, just "r.disable" and "r.destroy".
  go->SetActive(true);
  engine::Destroy(go);
  eng().RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.disable", "r.enable",
                                               "r.disable", "r.destroy"}));
}

TEST_F(JournalTest, TemplateFieldsAreSetBeforeOnCreate) {
  // The id is assigned after AddComponent, yet the journal shows "tpl.create": the callbacks are
  // held until the builder has finished, then run for the root before the child.
  engine::Templates::Register("recorded", [](GameObject& root) {
    auto* r = root.AddComponent<Recorder>();
    r->id = "tpl";
    auto* child = engine::CreateGameObject("kid", &root.transform());
    child->AddComponent<Recorder>()->id = "kid";
  });
  GameObject* go = engine::Instantiate("recorded", {3, 4, 0}, engine::Transform::EulerToQuat({0, 180, 0}));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"tpl.create", "tpl.enable", "kid.create", "kid.enable"}));
  EXPECT_EQ(go->transform().position(), glm::vec3(3, 4, 0));
  // Compared with a tolerance because the angle went through a quaternion and back.
  EXPECT_NEAR(go->transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(EngineTest, UnknownTemplateLogsAndReturnsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(engine::Instantiate("nope"), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "No template named 'nope' is registered"));
}

TEST_F(JournalTest, DestroyedObjectReadsEmptyAtOnceButIsFreedAtTheEndOfTheFrame) {
  class Killer : public Component {
   public:
    engine::Ref<GameObject> victim;
    bool sawEmpty = false, stillThere = false;
    void Update() override {
      if (!victim) return;
      // The raw pointer is taken before Destroy, since the handle reads empty straight afterwards.
      GameObject* v = victim.get();
      engine::Destroy(v);
      sawEmpty = !victim;
      stillThere = v->transform().childCount() == 0;  // memory still valid within the frame
    }
  };
  auto* victim = engine::CreateGameObject("victim");
  Add(victim, "v");
  auto* killerGo = engine::CreateGameObject("killer");
  auto* killer = killerGo->AddComponent<Killer>();
  killer->victim = victim;
  // A handle to the component, not the object: destroying the object has to empty this one too.
  engine::Ref<Recorder> rec = victim->GetComponent<Recorder>();
  eng().RunFrame();
  EXPECT_TRUE(killer->sawEmpty);
  EXPECT_TRUE(killer->stillThere);
  EXPECT_FALSE(rec);
  // OnDestroy has run by the time RunFrame returns, and nothing is journaled after it.
  EXPECT_EQ(journal.back(), "v.destroy");
  EXPECT_EQ(eng().scene().Find("victim"), nullptr);
}

TEST_F(JournalTest, DestroyedObjectStopsReceivingCallbacksThatFrame) {
  class Killer : public Component {
   public:
    engine::Ref<GameObject> victim;
    void Update() override { engine::Destroy(victim.get()); }
  };
  // The killer is created before its victim so that its Update comes first; a victim updated
  // earlier would already have written "v.update".
  auto* killer = engine::CreateGameObject("killer")->AddComponent<Killer>();
  auto* victim = engine::CreateGameObject("victim");
  Add(victim, "v");
  killer->victim = victim;
  eng().RunFrame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "v.update"), 0);
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
  auto* go = engine::CreateGameObject("temp");
  engine::Ref<GameObject> ref = go;
  engine::Destroy(go, 0.5f);
  // At about 1/60 s a frame, the delay of 0.5 s runs out between the two checks, at 20 and 32
  // frames in total.
  eng().RunFrames(20);  // 0.33 s
  EXPECT_TRUE(ref);
  eng().RunFrames(12);  // 0.53 s
  EXPECT_FALSE(ref);
}

// The tree is root with children a and c, and b below a. Derived sits on b and Base on c, so a
// search for Base can match either one.
TEST_F(EngineTest, LookUpsFollowTypeAndActivityRules) {
  auto* root = engine::CreateGameObject("root");
  auto* a = engine::CreateGameObject("a", &root->transform());
  auto* b = engine::CreateGameObject("b", &a->transform());
  auto* c = engine::CreateGameObject("c", &root->transform());
  auto* derivedDeep = b->AddComponent<Derived>();
  auto* baseOnC = c->AddComponent<Base>();

  EXPECT_EQ(root->GetComponentInChildren<Base>(), derivedDeep) << "depth first: a/b before c";
  EXPECT_EQ(root->GetComponentInChildren<Derived>(), derivedDeep);
  EXPECT_EQ(c->GetComponent<Derived>(), nullptr) << "a base does not satisfy a derived look-up";
  // Switching off a also hides b beneath it, so the search falls through to c unless inactive
  // objects are asked for.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Base>(), baseOnC) << "inactive children are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Base>(true), derivedDeep);
  // The upward search begins at the object itself: b carries the component, while x has none and
  // finds the one on its parent c.
  EXPECT_EQ(b->GetComponentInParent<Base>(), derivedDeep);
  EXPECT_EQ(engine::CreateGameObject("x", &c->transform())->GetComponentInParent<Base>(), baseOnC);
  // Find takes a path from the transform's direct children, so "a/b" is found but a bare "b" two
  // levels down is not.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  EXPECT_EQ(root->transform().Find("b"), nullptr);
}

TEST_F(EngineTest, TagsAndLayers) {
  auto* go = engine::CreateGameObject("p");
  go->SetTag("Player");
  go->SetLayer(10);
  EXPECT_EQ(engine::FindWithTag("Player"), go);
  go->SetActive(false);
  EXPECT_EQ(engine::FindWithTag("Player"), nullptr);
  engine::LogCapture log;
  // A layer number of 32 is refused: the object keeps layer 10 and exactly one error is logged.
  go->SetLayer(32);
  EXPECT_EQ(go->layer(), 10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(EngineTest, HalfTurnAboutTheVerticalAxisMirrorsChildren) {
  auto* parent = engine::CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  auto* child = engine::CreateGameObject("child", &parent->transform());
  child->transform().SetLocalPosition({1.5f, 2, 0});
  // The child starts at x = 5 + 1.5 = 6.5. Half a turn puts it at 5 - 1.5 = 3.5 with its height
  // unchanged, and the second one brings it back.
  parent->transform().Rotate({0, 180, 0});
  const glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 3.5f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  parent->transform().Rotate({0, 180, 0});
  EXPECT_NEAR(child->transform().position().x, 6.5f, 1e-5f);
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 45), glm::vec3(0, 180, 0), glm::vec3(30, 60, 90), glm::vec3(10, 200, 300)}) {
    const glm::quat q = engine::Transform::EulerToQuat(e);
    const glm::quat back = engine::Transform::EulerToQuat(engine::Transform::QuatToEuler(q));
    // Rotations are compared instead of angles, because different angle triples can mean the same
    // rotation. A quaternion and its negative do as well, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPosition) {
  auto* a = engine::CreateGameObject("a");
  a->transform().SetPosition({10, 0, 0});
  auto* b = engine::CreateGameObject("b");
  b->transform().SetPosition({12, 3, 0});
  b->transform().SetParent(&a->transform());
  // The local position is recomputed from the world one: (12, 3, 0) - (10, 0, 0) = (2, 3, 0).
  EXPECT_EQ(b->transform().localPosition(), glm::vec3(2, 3, 0));
  EXPECT_EQ(b->transform().position(), glm::vec3(12, 3, 0));
  // Only a is left as a root, b having moved below it; destroying a then takes b along.
  EXPECT_EQ(eng().scene().roots().size(), 1u);
  engine::Destroy(a);
  eng().RunFrame();
  EXPECT_TRUE(eng().scene().roots().empty());
}

TEST_F(EngineTest, ComponentKindsAreCreatedByIdentifier) {
  engine::ComponentKinds::Register<Derived>("Derived");
  auto* go = engine::CreateGameObject("w");
  EXPECT_NE(dynamic_cast<Derived*>(go->AddComponent("Derived")), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(go->AddComponent("Missing"), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "No component kind 'Missing' is registered (adding it to 'w')"));
  Component* c = go->GetComponent<Derived>();
  // The look-up misses the component at once, but the object's component list is checked for being
  // empty only after the frame has run.
  engine::Destroy(c);
  EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
  eng().RunFrame();
  EXPECT_TRUE(go->components().empty());
}

TEST_F(EngineTest, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
  class Counter : public Component {
   public:
    int n = 0;
    void Update() override { ++n; }
  };
  auto* go = engine::CreateGameObject("bad");
  go->AddComponent<Thrower>();
  // Shares the object with the thrower and is added after it, so a count of 2 shows that the
  // exception stopped neither its neighbour nor the next frame.
  auto* counter = go->AddComponent<Counter>();
  engine::LogCapture log;
  eng().RunFrames(2);
  EXPECT_EQ(counter->n, 2);
  // One line per frame: the throwing component stays in use and its repeated error is logged
  // again.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update of Thrower on 'bad' threw: index 13 past the end"), 2)
      << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
