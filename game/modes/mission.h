#pragma once
// A timed mission of the mission map: driving into its start gate starts the countdown;
// reaching the finish in time without touching a limit zone completes it. It pays only when
// its record (best time) is beaten and remembers the record under "rec" + its name; the gate
// turns green once a record exists. The texts, panel and sounds are the battle HUD's.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {
class AudioSource;
class Material;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class CheckerPoint;
class UIelement;

// The HUD widgets a mission uses, taken from the HUD (MissionDisplay) when the mission starts.
struct MissionHud {
    static constexpr const char* kTimeText = "textTimeToFinish";
    static constexpr const char* kRecordText = "textTimeRecord";
    static constexpr const char* kResultText = "textMissionResult";

    engine::Weak<engine::GameObject> PanelMission;
    engine::Weak<engine::ui::Text> textTimeToFinish;
    engine::Weak<engine::ui::Text> textTimeRecord;
    engine::Weak<engine::ui::Text> textMissionResult;
    engine::Weak<engine::ui::Text> textPlayerMoney;
    engine::Weak<engine::ui::Button> ButtonVehicleResp;
    engine::AudioClipPtr sndStartMission, sndMissionComplete, sndLevelLose;
};

class Mission : public engine::Component {
public:
    static constexpr float kRedBelowSeconds = 3.0f;  // the time text turns red at this much left
    static constexpr float kResultSeconds = 3.0f;    // the result stays up this long
    static constexpr int kBeatenRecordShare = 2;     // a beaten record pays addMoney / 2

    engine::Weak<CheckerPoint> checkerStart;
    engine::Weak<CheckerPoint> checkerFinish;
    std::vector<engine::Weak<CheckerPoint>> checkerLimits;
    engine::Weak<engine::GameObject> ActivateObj;
    engine::Weak<engine::GameObject> StartGate;
    std::shared_ptr<engine::Material> GreenLight;
    std::string nameMission;
    float timeMission = 0;
    int addMoney = 0;
    float tempTimeMission = 0;
    float recordMission = 0;
    bool StartMission = false;
    bool missionFail = false;
    engine::Weak<UIelement> uIelement;
    engine::Weak<engine::AudioSource> myAudio;

    // Whether the finish was reached or a limit touched (which also sets missionFail).
    bool ConditionEndMission();
    void CheckPassed();
    void ResetMission();
    void StartMissionParameters();

    const MissionHud& hud() const { return hud_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "Mission"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Succeed();
    void Fail();
    void Play(const engine::AudioClipPtr& clip);
    engine::Routine HideResultLater();

    MissionHud hud_;
};

}  // namespace game
