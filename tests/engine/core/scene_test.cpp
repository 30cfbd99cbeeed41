/*
 * Checks scene changes and the object tree. Scenes are registered under a name with a build index
 * and a function that creates their objects; LoadSceneNow switches at once, while LoadScene waits
 * for the end of the next stepped frame. Scenes and listeners are registered with the static
 * SceneManager and not with a world, so a listener has to be removed before what it refers to
 * goes.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Counts through a pointer, because the component itself is gone by the time the test looks.
struct Destroyed : Component {
    int* counter;
    explicit Destroyed(int* c) : counter(c) {}
    void OnDestroy() override { ++*counter; }
};
}  // namespace

TEST(Scenes, LoadAtFrameEndKeepsSurvivorsAndFiresEvent) {
    SceneManager::RegisterScene("t_first", 0, [](Scene&) { GameObject::Create("fromFirst"); });
    SceneManager::RegisterScene("t_second", 1, [](Scene&) { GameObject::Create("fromSecond"); });
    World world;
    world.LoadSceneNow("t_first");
    int destroyed = 0;
    // Created after t_first was built and not by its function, but still removed with it, which
    // brings destroyed to 1.
    GameObject::Create("local")->AddComponent<Destroyed>(&destroyed);
    GameObject* keeper = GameObject::Create("keeper");
    // Carries this very object through the change: the later Find has to give the same pointer.
    DontDestroyOnLoad(keeper);
    std::string loadedName;
    int loadedIndex = -1;
    int id = SceneManager::AddSceneLoadedListener([&](const Scene& s) {
        loadedName = s.name();
        loadedIndex = s.buildIndex();
    });

    SceneManager::LoadScene("t_second");
    EXPECT_NE(GameObject::Find("fromFirst"), nullptr);  // still there until the frame ends
    world.Step(0.016f);
    EXPECT_EQ(loadedName, "t_second");
    EXPECT_EQ(loadedIndex, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GameObject::Find("fromFirst"), nullptr);
    EXPECT_NE(GameObject::Find("fromSecond"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    // The listener holds references to locals of this test, so it has to go before they do.
    SceneManager::RemoveSceneLoadedListener(id);
}

TEST(Scenes, UnknownSceneLogsAndStays) {
    SceneManager::RegisterScene("t_only", 0, [](Scene&) { GameObject::Create("x"); });
    World world;
    world.LoadSceneNow("t_only");
    // An unknown name does not stop the run: the next frame passes and t_only stays active.
    SceneManager::LoadScene("no_such_scene");
    world.Step(0.016f);
    EXPECT_EQ(world.activeScene().name(), "t_only");
}

TEST(Hierarchy, FindByNameAndPathAndWorldPose) {
    World world;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    GameObject* button = GameObject::Create("Button", &panel->transform());
    root->transform().SetPosition({1, 0, 0});
    root->transform().SetRotation(math::Euler(0, 90, 0));
    // The root's turn by 90 about Y sends local (0, 0, 1) to (1, 0, 0), and its position adds
    // another 1 in x, which gives world (2, 0, 0).
    button->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(button->transform().GetPath(), "Canvas/Panel/Button");
    Vector3 p = button->transform().position();  // local forward turned to world right
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    panel->SetActive(false);
    // Only the panel was switched off; the button is inactive through it. Find then passes over
    // the button, and FindObject reaches it with true as its second argument.
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(world.FindObject("Canvas/Panel/Button", true), button);
    // Reparenting keeps the world pose.
    button->transform().SetParent(nullptr);
    // The root's offset and turn no longer apply, so the button's own position has to take on the
    // whole 2.
    EXPECT_NEAR(button->transform().position().x, 2, 1e-5);
}
