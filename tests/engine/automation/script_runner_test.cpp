/*
 * Runs small scripts against a real world with a button, a text and an input field, and checks
 * both their effects and the wording of their failures. A script goes in as text or as a file, and
 * the result says whether it ran and, if not, what failed; printed lines go to a string stream.
 * Many tests are tables of scripts where an empty expected text means success. Input and game time
 * are static, so tests that change them put them back.
 */
#include "engine/app/script_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/inspector.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {
// The runner is built from the world and the stream, so both must be declared before it; members
// are made in this order and destroyed in reverse.
struct Fixture : ::testing::Test {
    World world;
    std::ostringstream out;
    ScriptRunner runner{world, out};
    int clicks = 0;
    std::vector<std::string> edits;
    ui::Text* label = nullptr;

    void SetUp() override {
        Input::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        ui::RectOf(canvas)->Stretch();

        GameObject* button = GameObject::Create("ButtonPlay", &canvas->transform());
        ui::RectOf(button)->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
        button->AddComponent<ui::Image>();
        // Counting through the listener shows that a click really went through the button.
        button->AddComponent<ui::Button>()->onClick.AddListener([this] { ++clicks; });

        GameObject* text = GameObject::Create("textMoney", &canvas->transform());
        ui::RectOf(text)->Place({0.1f, 0.9f}, {0, 0}, {200, 40});
        label = text->AddComponent<ui::Text>();
        // Keeps the text from catching the pointer.
        label->raycastTarget = false;
        // The colour tags are part of the stored text, yet the script line "expect-text textMoney
        // 1500$" has to match, so the comparison is made without them.
        label->SetText("<color=#ffcc00>1500$</color>");

        GameObject* field = GameObject::Create("InputName", &canvas->transform());
        ui::RectOf(field)->Place({0.5f, 0.2f}, {0, 0}, {300, 60});
        field->AddComponent<ui::Image>();
        auto* input = field->AddComponent<ui::InputField>();
        // Records the whole value after each change, not the single character typed.
        input->onValueChanged.AddListener([this](const std::string& v) { edits.push_back(v); });
        // Gives the new objects one frame before a script reaches for them.
        world.Step(1.0f / 60);
    }
};
}  // namespace

TEST_F(Fixture, ClickPressesTheButtonThroughThePointer) {
    // The button is found both by its path from the canvas and by its bare name.
    ScriptResult r = runner.RunText("click Canvas/ButtonPlay\nclick ButtonPlay\n");
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(clicks, 2);
    // An inactive button must make the script fail, and the count must stay at 2.
    GameObject::Find("ButtonPlay")->SetActive(false);
    r = runner.RunText("click ButtonPlay\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Fixture, TypeFiresValueChangedPerCharacter) {
    ScriptResult r = runner.RunText("type InputName Bob\n");
    ASSERT_TRUE(r.ok) << r.failure;
    std::vector<std::string> expected = {"B", "Bo", "Bob"};
    EXPECT_EQ(edits, expected);
}

TEST_F(Fixture, ExpectationsAndPathsFailNamingWhatFailed) {
    struct Case {
        const char* script;
        bool ok;
        const char* failureMentions;
    } cases[] = {
        {"expect-text textMoney 1500$\n", true, ""},
        {"expect-text textMoney 100$\n", false, "textMoney"},
        {"expect-active Canvas/ButtonPlay 1\n", true, ""},
        {"expect-active Canvas/ButtonPlay 0\n", false, "ButtonPlay"},
        {"print Canvas/Nope\n", false, "Canvas/Nope"},
        {"click Missing\n", false, "Missing"},
        {"dance now\n", false, "unknown command: dance"},
        {"scene ../../etc/passwd\n", false, "t:1: unknown scene: ../../etc/passwd"},
        {"# only a comment\n\n", true, ""},
        {"frames 3\nwait 0.5\naxis Vertical 1\nkey w down\nkey w up\n", true, ""},
    };
    for (const Case& c : cases) {
        // The second argument names the script in failures: a fault on its first line starts with
        // "t:1:".
        ScriptResult r = runner.RunText(c.script, "t");
        EXPECT_EQ(r.ok, c.ok) << c.script;
        EXPECT_NE(r.failure.find(c.failureMentions), std::string::npos) << r.failure;
    }
    // The script's axis line sets an override that outlives the run, so it is taken back here.
    Input::ClearAxisOverride("Vertical");
}

TEST_F(Fixture, PrintWritesOneJsonLine) {
    GameObject* cube = GameObject::Create("Crate Big");
    cube->transform().SetPosition({1, 2, 3});
    // A name with a space has to be quoted to count as one argument.
    ScriptResult r = runner.RunText("print \"Crate Big\"\n");
    ASSERT_TRUE(r.ok) << r.failure;
    std::string line = out.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["name"], "Crate Big");
    EXPECT_EQ(j["active"], true);
    EXPECT_FLOAT_EQ(j["position"][2].get<float>(), 3.0f);
}

// Every number a script gives is bounded: out of range, not finite or not whole where frames
// are counted, the line fails naming itself instead of running on for ever or for nothing.
TEST_F(Fixture, NumbersOutOfBoundsFailTheirLine) {
    // The rows probe both sides of the limits: pointer 16384 is taken and -16385 refused, and
    // 1000001 frames are too many. The row with two lines shows that the failure names the second,
    // after the first was accepted.
    struct Case {
        const char* script;
        const char* failureMentions;  // empty: the script runs
    } cases[] = {
        {"frames 0\nframes 2\nwait 0\nwait 0.1\n", ""},
        {"axis Vertical -1\naxis Horizontal 0.5\npointer -20 16384 move\n", ""},
        {"frames 1\nframes 3e9\n", "t:2: frames 3e9"},
        {"frames 1000001\n", "t:1: frames 1000001"},
        {"frames -1\n", "t:1: frames -1"},
        {"frames 1.5\n", "whole number"},
        {"frames nan\n", "frames nan"},
        {"wait 1e30\n", "t:1: wait 1e30"},
        {"wait inf\n", "wait inf"},
        {"wait -0.5\n", "wait -0.5"},
        {"wait  \" 1\"\n", "wait  1"},
        {"axis Vertical 2\n", "axis Vertical 2: value must be"},
        {"axis Vertical 1e39\n", "axis Vertical 1e39"},
        {"pointer 1e30 0 move\n", "pointer 1e30 0"},
        {"pointer 0 -16385 down\n", "pointer 0 -16385"},
        {"frames\n", "usage: frames N"},
    };
    for (const Case& c : cases) {
        ScriptResult r = runner.RunText(c.script, "t");
        EXPECT_EQ(r.ok, *c.failureMentions == '\0') << c.script << r.failure;
        EXPECT_NE(r.failure.find(c.failureMentions), std::string::npos) << c.script << r.failure;
    }
    Input::ClearAxisOverride("Vertical");
    Input::ClearAxisOverride("Horizontal");
}

// Game time that does not move (stopped, or a float too large to take one more frame) must
// not hold a wait for ever: it runs the frames the seconds call for, then goes on.
TEST_F(Fixture, WaitEndsWhenGameTimeStandsStill) {
    // With the scale at 0 game time never advances, so the wait can end only by counting frames.
    Time::timeScale = 0;
    const long long before = Time::frameCount;
    ScriptResult r = runner.RunText("wait 1\n");
    // Put back before the checks, so that a failed one cannot leave time stopped for later tests.
    Time::timeScale = 1;
    EXPECT_TRUE(r.ok) << r.failure;
    // One second at 60 frames a second is 60 frames; two more are allowed for rounding.
    EXPECT_LE(Time::frameCount - before, 62);
    EXPECT_GE(Time::frameCount - before, 60);
}

namespace {
// A peer's work that finishes on its own thread, in wall time, as an upload does.
struct Errand : Component {
    // Atomic because the peer thread writes it while the script reads it through Inspect.
    std::atomic<int> done{0};
    std::string TypeName() const override { return "Errand"; }
    // Scripts see these as Errand.done and Errand.state, a number and a word, so wait-field is
    // tried on both kinds.
    void Inspect(Inspector& out) const override {
        out.Field("done", done.load());
        out.Field("state", done ? "finished" : "running");
    }
};
}  // namespace

// wait-field runs frames in real time until the field reads the value, however few game frames
// that takes; it fails naming what the field read when it never does.
TEST_F(Fixture, WaitFieldWaitsForAPeerInWallTime) {
    auto* errand = GameObject::Create("Errand")->AddComponent<Errand>();
    // The thread uses the component directly, so the world must not end before it is joined.
    std::thread peer([errand] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        errand->done = 1;
    });
    // The first line has up to 60 seconds, far more than the 300 milliseconds needed, so a slow
    // machine does not fail it. The second finds the work already finished.
    ScriptResult r =
        runner.RunText("wait-field Errand Errand.done 1 60\nwait-field Errand Errand.state finished 1\n");
    // Joined before the checks: a std::thread destroyed while still joinable ends the program, and
    // the cases below need the field to have settled at 1.
    peer.join();
    EXPECT_TRUE(r.ok) << r.failure;

    const struct {
        const char* script;
        const char* failureMentions;
    } cases[] = {
        {"wait-field Errand Errand.done 2 0.1\n",
         "t:1: wait-field Errand Errand.done: is 1 after 0.1 s, wanted 2"},
        {"wait-field Errand Errand.missing 1 0\n", "no such field"},
        {"wait-field Nobody Errand.done 1 0\n", "no such field"},
        {"wait-field Errand done 1 5\n", "COMPONENT.FIELD"},
        {"wait-field Errand Errand.done 1 601\n", "wait-field 601"},
        {"wait-field Errand Errand.done 1\n", "usage: wait-field"},
    };
    for (const auto& c : cases) {
        r = runner.RunText(c.script, "t");
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_NE(r.failure.find(c.failureMentions), std::string::npos) << r.failure;
    }
}

TEST_F(Fixture, OnlyRegularFilesWithinTheSizeBoundAreScripts) {
    TempFolder folder;
    const std::filesystem::path ok = folder.path() / "ok.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // runner opens the file.
    std::ofstream(ok) << "frames 1\n";
    const std::filesystem::path big = folder.path() / "big.txt";
    // One byte over the limit. The content is a single comment, which would run without fault, so
    // the size alone can be the reason for refusing it.
    std::ofstream(big) << std::string(ScriptRunner::kMaxScriptBytes + 1, '#');
    struct Case {
        std::string path;
        const char* failureMentions;
    } cases[] = {
        {ok.string(), ""},
        {folder.path().string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(folder.path() / "missing.txt").string(), "not a regular file"},
        {big.string(), "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        ScriptResult r = runner.RunFile(c.path);
        EXPECT_EQ(r.ok, *c.failureMentions == '\0') << c.path << ": " << r.failure;
        EXPECT_NE(r.failure.find(c.failureMentions), std::string::npos) << r.failure;
    }
}

// A script writes pictures inside the folders it is given and nowhere else, whatever the path says.
TEST_F(Fixture, ScreenshotsStayInsideTheWritableFolders) {
    TempFolder root;
    const std::filesystem::path inside = root.path() / "inside";
    std::filesystem::create_directories(inside / "sub");
    // The link lies inside the writable folder but leads to its parent. A path through it looks
    // allowed as text, so it is refused only if links are followed.
    std::filesystem::create_directory_symlink(root.path(), inside / "out");
    std::vector<std::string> written;
    runner.SetWritableFolders({inside});
    // The writer just notes the path it is given; no picture is made. Returning true reports
    // success to the script.
    runner.SetScreenshotWriter([&](const std::string& path) {
        written.push_back(path);
        return true;
    });
    const std::string in = inside.string();
    // An accepted path reaches the writer with its ".." steps resolved: sub/../b.png arrives as
    // b.png. The folder "new" does not exist and is still accepted, while a path that is itself a
    // folder is refused.
    struct Case {
        std::string file;
        std::string writes;  // empty: refused
    } cases[] = {
        {in + "/a.png", in + "/a.png"},
        {in + "/sub/../b.png", in + "/b.png"},
        {in + "/new/c.png", in + "/new/c.png"},
        {in + "/../escape.png", ""},
        {in + "/sub/../../escape.png", ""},
        {in + "/out/escape.png", ""},
        {in + "/sub", ""},
        {in, ""},
        {"/etc/passwd", ""},
    };
    for (const Case& c : cases) {
        written.clear();
        // Quoted, so that a temporary folder with a space in its path stays one argument.
        ScriptResult r = runner.RunText("screenshot \"" + c.file + "\"\n", "t");
        EXPECT_EQ(r.ok, !c.writes.empty()) << c.file << ": " << r.failure;
        if (c.writes.empty()) {
            // The refusal must come before the writer is called, not after.
            EXPECT_TRUE(written.empty()) << c.file;
            EXPECT_NE(r.failure.find("only files inside"), std::string::npos) << r.failure;
        } else {
            EXPECT_EQ(written, std::vector<std::string>{c.writes}) << c.file;
        }
    }
}
