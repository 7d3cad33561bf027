// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/log.h"

using namespace engine;

namespace {

// Checks the order in which the engine wakes, updates, disables and destroys objects, and how
// scenes replace each other. Recorder components append each hook they receive to this shared
// list, engine.Step runs one frame, and the tests compare the list with the expected order. SetUp
// empties it before each test, and tests empty it again to look at a single phase. Other tests
// check references, searches and scene loads by their results. Changes that wait for the end of
// the frame show only after a Step.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<name>.<Hook>".
class Recorder : public Component {
 public:
  std::string id = "r";
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void FixedUpdate() override {
    // Off unless a test asks for it, because whether a frame holds a fixed step depends on the
    // time gathered so far. The flag is static and outlasts a test, so whoever turns it on must
    // turn it off again.
    if (recordFixed) journal.push_back(id + ".FixedUpdate");
  }
  static inline bool recordFixed = false;
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

// On return an active recorder has already written Awake and OnEnable. Under an inactive parent it
// has written nothing, and wakes when the parent is activated.
Recorder* MakeRecorder(const std::string& id, Transform* parent = nullptr) {
  BuildScope scope;  // the id is set before Awake, as scene data is
  auto* r = GameObject::Create(id, parent)->AddComponent<Recorder>();
  r->id = id;
  return r;
}

// Keeps one live instance: a second one that wakes while the first exists destroys its own object.
// The reference is static and so outlives scenes and engines.
struct Single : Component {
  static inline Ref<Single> instance;
  void Awake() override {
    // A Ref to a destroyed component tests false, so an instance left from an earlier scene does
    // not stop the new one from taking over.
    if (instance) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
  }
};

}  // namespace

TEST_F(EngineTest, FrameRunsHooksInOrderAndStartWaitsForTheFirstFrame) {
  Recorder::recordFixed = true;
  MakeRecorder("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  engine.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  journal.clear();
  engine.Step(0.01f);  // shorter than the fixed step: no FixedUpdate this frame
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
  Recorder::recordFixed = false;
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndSleepsWithItsParent) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  MakeRecorder("c", &parent->transform());
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  // The child's own active flag is untouched; it gets OnDisable because an object is active only
  // when its parents are.
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  journal.clear();
  engine.Step(0.016f);
  EXPECT_TRUE(journal.empty());  // no Start or Update while inactive
  parent->SetActive(true);
  engine.Step(0.016f);
  // Awake is not repeated. OnEnable comes at once from SetActive; Start, still owed, comes in the
  // first frame that finds the component active.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
  Recorder* parent = MakeRecorder("p");
  Recorder* child = MakeRecorder("c", &parent->transform());
  Ref<Recorder> ref = parent;
  Ref<Recorder> childRef = child;
  // Gets Start out of the way, so that the journal below holds only the last frame.
  engine.Step(0.016f);
  journal.clear();
  Destroy(&parent->gameObject());
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  engine.Step(0.016f);
  // The doomed objects still get their full Update and LateUpdate, parent first. Teardown runs the
  // other way, and each object gets OnDisable before OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                               "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyAndDestroyImmediate) {
  Ref<Recorder> later = MakeRecorder("later");
  Ref<Recorder> now = MakeRecorder("now");
  Destroy(&later->gameObject(), 0.05f);
  DestroyImmediate(&now->gameObject());
  EXPECT_FALSE(now);
  engine.Step(0.02f);
  // 0.04 s so far, short of the 0.05 s delay; the third step passes it at 0.06 s.
  engine.Step(0.02f);
  EXPECT_TRUE(later);
  engine.Step(0.02f);
  EXPECT_FALSE(later);
}

TEST_F(EngineTest, ComponentDisableAndDestroy) {
  Recorder* r = MakeRecorder("a");
  engine.Step(0.016f);
  journal.clear();
  r->SetEnabled(false);
  engine.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
  journal.clear();
  Ref<Recorder> ref = r;
  Destroy(r);
  engine.Step(0.016f);
  // No second OnDisable: the component was already disabled when it was destroyed.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_NE(GameObject::Find("a"), nullptr);  // the object stays
}

TEST_F(EngineTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before the recorder, so its exception would cut off the recorder's Update if it ended
  // the frame.
  GameObject::Create("t")->AddComponent<Thrower>();
  MakeRecorder("after");
  platform::log::Capture log;
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "Update: boom"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.Update"), 2);
}

TEST_F(EngineTest, ReachingThroughADeadRefThrowsInsteadOfCrashing) {
  Ref<Recorder> r = MakeRecorder("a");
  DestroyImmediate(&r->gameObject());
  // The arrow checks that the target is alive before it gives access, so the call fails with an
  // exception and not with a read of freed memory.
  EXPECT_THROW(r->id.size(), MissingReference);
}

TEST_F(EngineTest, BuildScopeWakesATemplateOnlyWhenItIsComplete) {
  struct NeedsChild : Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform().Find("child") != nullptr; }
  };
  // The component is added before the child exists. If it woke inside AddComponent, its Awake
  // would find no child.
  Template tmpl{"thing", [](GameObject& g) {
                  g.AddComponent<NeedsChild>();
                  GameObject::Create("child", &g.transform());
                }};
  GameObject* made = Instantiate(tmpl);
  EXPECT_EQ(made->name, "thing");
  EXPECT_TRUE(made->GetComponent<NeedsChild>()->sawChild);
}

TEST_F(EngineTest, FindSearchesActiveObjectsOfEveryLoadedSceneByNameTagAndType) {
  GameObject* keep = GameObject::Create("Keeper");
  keep->tag = "Brush";
  keep->AddComponent<Recorder>();
  DontDestroyOnLoad(keep);
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Keeper"), keep);
  EXPECT_EQ(GameObject::FindWithTag("Brush"), keep);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // Two objects carry a Recorder, but the inactive one is left out.
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(EngineTest, SceneLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  engine.RegisterScene("Next", [](Scene&) { MakeRecorder("fresh"); });
  Ref<Recorder> old = MakeRecorder("old");
  Recorder* survivor = MakeRecorder("survivor");
  DontDestroyOnLoad(&survivor->gameObject());
  engine.Step(0.016f);
  journal.clear();

  SceneManager::LoadScene("Next");
  engine.Step(0.016f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  EXPECT_FALSE(old);
  EXPECT_NE(GameObject::Find("survivor"), nullptr);
  // The new scene wakes at once; Start waits for the next frame.
  auto tail = std::vector<std::string>(journal.end() - 4, journal.end());
  // Just the last four entries are compared, because the frame's ordinary updates come before
  // them. The old scene is gone before the new one is built.
  EXPECT_EQ(tail, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
  journal.clear();
  engine.Step(0.016f);
  // Start comes ahead of every Update in the frame, the survivor's included.
  EXPECT_EQ(journal.front(), "fresh.Start");
}

TEST_F(EngineTest, UnknownSceneIsRefusedWithAnError) {
  platform::log::Capture log;
  SceneManager::LoadScene("Nowhere");
  // The asynchronous form returns null for an unknown name. Each of the two requests logs its own
  // error, hence the count of 2 below.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  engine.Step(0.016f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
  EXPECT_EQ(log.Count("Scene 'Nowhere' cannot be loaded: no scene of that name is registered"), 2);
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  engine.RegisterScene("Play", [](Scene&) { GameObject::Create("PlayRoot"); });
  auto op = SceneManager::LoadSceneAsync("Play");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    engine.Step(0.016f);
    seen.push_back(op->progress);
  }
  // Each frame adds 0.45 until 0.9, where the load waits for as long as activation is held back.
  EXPECT_EQ(seen, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("PlayRoot"), nullptr);
  op->allowSceneActivation = true;
  // One more frame activates the scene, and only then do its objects exist.
  engine.Step(0.016f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(GameObject::Find("PlayRoot"), nullptr);
}

TEST_F(EngineTest, SingletonPatternWithRefSeesAnEarlierVisitAsGone) {
  engine.RegisterScene("Menu", [](Scene&) { GameObject::Create("single")->AddComponent<Single>(); });
  engine.LoadSceneNow("Menu");
  // Kept only to compare addresses; the object behind it is destroyed by the second load.
  Single* first = Single::instance.get();
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("Menu");
  // The old scene's Single is destroyed before the new one wakes, so the new one finds the
  // reference empty and takes it over.
  engine.Step(0.016f);
  EXPECT_NE(Single::instance.get(), first);
  EXPECT_TRUE(Single::instance);
  // The static reference would otherwise carry over into later tests.
  Single::instance = nullptr;
}
