// The battle HUD's mission display: the panel PanelMission (hidden until a mission starts) with
// the time, record and result texts, the money text, the HUD's audio source and the mission
// sounds. Every battle scene has it; only the map's missions show it.

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/widget_kit.h"
#include "game/modes/mission.h"
#include "game/modes/ui_element.h"
#include "game/services/sound_synth.h"

using namespace engine;

namespace game {

namespace {
const Vector2 kTopMiddle{0.5f, 1};
const Vector2 kPanelPos{0, -80};  // below the top bar of buttons
const Vector2 kPanelSize{420, 150};
constexpr int kTimeFontSize = 40;
constexpr int kRecordFontSize = 20;
constexpr int kResultFontSize = 30;
constexpr int kMoneyFontSize = 28;
const Color kPanelColor{0.05f, 0.07f, 0.1f, 0.7f};
const Color kMoneyColor{1, 0.85f, 0.2f, 1};

// The synthesised clip of that name; a run that made no clips makes this one.
AudioClipPtr MissionSound(const char* name) {
    AudioClipPtr clip = AudioClips::Get(name);
    return clip ? clip : SoundSynth::Make(name);
}

ui::Text* TextUnder(GameObject& panel, const char* name) {
    Transform* t = panel.transform().Find(name);
    return t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
}

ui::Text* MissionText(const char* name, GameObject* panel, float y, float height, int fontSize) {
    return widgets::Label(name, panel, {0.5f, 0.5f}, {0, y}, {kPanelSize.x, height}, "", fontSize);
}
}  // namespace

void UIelement::BuildMissionPanel(GameObject& canvas) {
    GameObject* panel =
        widgets::Panel("PanelMission", &canvas, kTopMiddle, kPanelPos, kPanelSize, {0.5f, 0.5f}, kPanelColor);
    panel->GetComponent<ui::Image>()->raycastTarget = false;
    MissionText(MissionHud::kTimeText, panel, 40, 50, kTimeFontSize);
    MissionText(MissionHud::kRecordText, panel, 0, 28, kRecordFontSize);
    MissionText(MissionHud::kResultText, panel, -45, 40, kResultFontSize);
    panel->SetActive(false);
    PanelMission = panel;

    ui::Text* money =
        widgets::Label("textPlayerMoney", &canvas, kTopMiddle, {0, kPanelPos.y - kPanelSize.y + 10},
                       {kPanelSize.x, 40}, "", kMoneyFontSize);
    money->color = kMoneyColor;
    money->gameObject()->SetActive(false);
    textPlayerMoney = money;

    if (!GetComponent<AudioSource>()) gameObject()->AddComponent<AudioSource>();
    sndStartMission = MissionSound("mission_start");
    sndMissionComplete = MissionSound("mission_complete");
    sndLevelLose = MissionSound("mission_lose");
}

MissionHud UIelement::MissionDisplay() const {
    MissionHud out;
    out.PanelMission = PanelMission;
    out.textPlayerMoney = textPlayerMoney;
    out.ButtonVehicleResp = ButtonVehicleResp;
    if (GameObject* panel = PanelMission.get()) {
        out.textTimeToFinish = TextUnder(*panel, MissionHud::kTimeText);
        out.textTimeRecord = TextUnder(*panel, MissionHud::kRecordText);
        out.textMissionResult = TextUnder(*panel, MissionHud::kResultText);
    }
    out.sndStartMission = sndStartMission;
    out.sndMissionComplete = sndMissionComplete;
    out.sndLevelLose = sndLevelLose;
    return out;
}

}  // namespace game
