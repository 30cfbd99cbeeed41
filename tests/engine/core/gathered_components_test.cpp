/*
 * Checks that a GatheredComponents<Part>, asked again after its world has changed, gives the same
 * list as a fresh walk over the roots. Build() grows a small tree, a table of named changes is
 * applied to it, each in a new world, and Of() is compared with FreshlyGathered() before and
 * after. The vectors hold pointers, so the comparison covers order and identity, not only the
 * number of parts. A second test hands one gatherer two worlds in turn.
 */
#include "engine/core/gathered_components.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
struct Part : Component {};

std::vector<Part*> FreshlyGathered(const World& world) {
    std::vector<Part*> out;
    for (GameObject* root : world.AllRoots())
        for (Part* p : root->GetComponentsInChildren<Part>()) out.push_back(p);
    return out;
}

struct Stage {
    GameObject* a;
    GameObject* b;
    GameObject* child;
    GameObject* grandchild;
};

// Create() is given no world, so a World must exist before this runs. One Part on each of the four
// objects makes the 4 that the second test counts.
Stage Build() {
    Stage s;
    s.a = GameObject::Create("a");
    s.a->AddComponent<Part>();
    s.b = GameObject::Create("b");
    s.b->AddComponent<Part>();
    s.child = GameObject::Create("child", &s.a->transform());
    s.child->AddComponent<Part>();
    s.grandchild = GameObject::Create("grandchild", &s.child->transform());
    s.grandchild->AddComponent<Part>();
    return s;
}
}  // namespace

// After every kind of change to the tree, the kept list is what a walk over the roots finds now,
// and it never points at a component that has gone.
TEST(GatheredComponents, FollowsEveryChangeOfTheTree) {
    SceneManager::RegisterScene("t_gathered", 0,
                                [](Scene&) { GameObject::Create("fresh")->AddComponent<Part>(); });
    struct Change {
        std::string name;
        std::function<void(World&, Stage&)> apply;
    };
    const std::vector<Change> changes = {
        {"component added", [](World&, Stage& s) { s.b->AddComponent<Part>(); }},
        {"object added",
         [](World&, Stage& s) { GameObject::Create("c", &s.b->transform())->AddComponent<Part>(); }},
        {"parent deactivated", [](World&, Stage& s) { s.child->SetActive(false); }},
        {"reactivated",
         [](World&, Stage& s) {
             s.child->SetActive(false);
             s.child->SetActive(true);
         }},
        {"moved under an inactive parent",
         [](World&, Stage& s) {
             s.b->SetActive(false);
             s.child->transform().SetParent(&s.b->transform());
         }},
        {"made a root", [](World&, Stage& s) { s.grandchild->transform().SetParent(nullptr); }},
        {"sibling order",
         [](World&, Stage& s) {
             GameObject::Create("c", &s.a->transform())->AddComponent<Part>();
             s.child->transform().SetSiblingIndex(1);
         }},
        {"object destroyed", [](World&, Stage& s) { Destroy(s.child); }},
        {"component destroyed", [](World&, Stage& s) { Destroy(s.a->GetComponent<Part>()); }},
        {"destroyed at the frame's end",
         [](World& w, Stage& s) {
             // The delay of 0.01 s is shorter than the step of 0.02 s, so b falls due within this
             // one step.
             Destroy(s.b, 0.01f);
             w.Step(0.02f);
         }},
        {"destroyed at once", [](World& w, Stage& s) { w.DestroyImmediate(s.child); }},
        {"kept over a load",
         [](World& w, Stage& s) {
             DontDestroyOnLoad(s.b);
             w.LoadSceneNow("t_gathered");
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        World world;
        Stage stage = Build();
        GatheredComponents<Part> gathered;
        // Asking before the change gives the gatherer an older list; without it the second call
        // would be a first gathering and prove little.
        ASSERT_EQ(gathered.Of(world), FreshlyGathered(world));
        change.apply(world, stage);
        EXPECT_EQ(gathered.Of(world), FreshlyGathered(world));
    }
}

TEST(GatheredComponents, AnotherWorldIsGatheredAfresh) {
    // Outlives the first world, whose parts are gone by the second call. The second World may even
    // get the same stack address, so an address alone can't tell the two apart.
    GatheredComponents<Part> gathered;
    {
        World first;
        Build();
        EXPECT_EQ(gathered.Of(first).size(), 4u);
    }
    World second;
    GameObject::Create("only")->AddComponent<Part>();
    EXPECT_EQ(gathered.Of(second), FreshlyGathered(second));
}
