/*
 * Runs a timed course as a small state machine ticked by Update: idle until the start zone's flag
 * is seen, counting down while StartMission is set, then Succeed or Fail, which both return to
 * idle through ResetMission. The zones' checkerPoint flags are polled and cleared here, so a stale
 * touch must be dropped before it can count. Start fills hud_ before anything writes to it, and
 * the small helpers skip widgets that are missing. The best time lives in the preferences and is
 * reloaded by CheckPassed.
 */
#include "game/modes/mission.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/modes/checker_point.h"
#include "game/modes/mission_texts.h"
#include "game/modes/ui_element.h"

using namespace engine;

namespace game {

namespace {
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr const char* kCoins = "金币: +";

void Show(const Weak<GameObject>& obj, bool show) {
    if (obj) obj->SetActive(show);
}
// For widgets that are components: switches the whole object they sit on, not just the component.
template <typename T>
void Show(const Weak<T>& widget, bool show) {
    if (widget) widget->gameObject()->SetActive(show);
}
void Write(const Weak<ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
void Tint(const Weak<ui::Text>& text, Color color) {
    if (text) text->color = color;
}
void Clear(const Weak<CheckerPoint>& zone) {
    if (zone) zone->checkerPoint = false;
}
bool IsSet(const Weak<CheckerPoint>& zone) {
    return zone && zone->checkerPoint;
}

}  // namespace

void Mission::Start() {
    StartMission = false;
    if (!uIelement) uIelement = UIelement::OfMainCamera();
    if (UIelement* hud = uIelement.get()) {
        hud_ = hud->MissionDisplay();
        if (!myAudio) myAudio = hud->GetComponent<AudioSource>();
    }
    CheckPassed();
    ResetMission();
}

// Loads the stored best time into recordMission, which Succeed compares with. A 0 means no record
// yet, so the text and the gate are left as they are.
void Mission::CheckPassed() {
    recordMission = PlayerPrefs::GetFloat(keys::Record(nameMission));
    if (recordMission == 0) return;
    Write(hud_.textTimeRecord,
          mission_texts::Record(LocalizationText::GetText("text_record"), recordMission));
    // The lamp is the second material slot; a gate with fewer than two materials is left
    // unchanged.
    if (GameObject* gate = StartGate.get(); gate && GreenLight)
        if (auto* renderer = gate->GetComponent<MeshRenderer>(); renderer && renderer->materials.size() > 1)
            renderer->materials[1] = GreenLight;
}

// Back to idle, at scene start and after each run. It leaves tempTimeMission alone, because
// Succeed still works out the elapsed time from it afterwards.
void Mission::ResetMission() {
    StartMission = false;
    missionFail = false;
    Show(ActivateObj, false);
    StartCoroutine(HideResultLater());
    Show(hud_.textMissionResult, true);
    Show(hud_.ButtonVehicleResp, true);
    Clear(checkerStart);
    Clear(checkerFinish);
    for (const auto& zone : checkerLimits) Clear(zone);
}

// Hiding the panel also reopens the start gate, since Update refuses a start while the panel is
// shown.
Routine Mission::HideResultLater() {
    co_await WaitForSeconds(kResultSeconds);
    Show(hud_.textMissionResult, true);
    Show(hud_.PanelMission, false);
    Show(hud_.textPlayerMoney, false);
}

void Mission::StartMissionParameters() {
    // A zone touched while the mission was idle (an opponent crossing the course) must not
    // end the run that starts now.
    Clear(checkerFinish);
    for (const auto& zone : checkerLimits) Clear(zone);
    StartMission = true;
    Show(ActivateObj, true);
    Show(hud_.PanelMission, true);
    Show(hud_.textMissionResult, false);
    Show(hud_.ButtonVehicleResp, false);
    Tint(hud_.textTimeToFinish, kWhite);
    Play(hud_.sndStartMission);
    tempTimeMission = timeMission;
    Write(hud_.textTimeToFinish, mission_texts::TimeUnrounded(timeMission));
    // The missions share one record text: a mission without a record must not show another's.
    Write(hud_.textTimeRecord, "");
    CheckPassed();
}

// Checks every limit even after the finish is found, so touching both in one frame counts as a
// failure. missionFail then stays set until ResetMission.
bool Mission::ConditionEndMission() {
    bool end = IsSet(checkerFinish);
    for (const auto& zone : checkerLimits) {
        if (IsSet(zone)) {
            missionFail = true;
            end = true;
        }
    }
    return end;
}

void Mission::Update() {
    if (!checkerStart || !uIelement) return;
    // The panel is up during a run and while its result is shown, so neither can be interrupted by
    // a new start.
    const bool panelShown = hud_.PanelMission && hud_.PanelMission->activeSelf();
    if (!StartMission && checkerStart->checkerPoint && !panelShown) {
        StartMissionParameters();
        return;
    }
    // Drops touches that could not start a run; otherwise an old one would start it as soon as the
    // panel closes.
    checkerStart->checkerPoint = false;
    if (!StartMission || tempTimeMission <= 0) return;

    tempTimeMission -= Time::deltaTime;
    if (tempTimeMission <= kRedBelowSeconds) Tint(hud_.textTimeToFinish, kRed);
    Write(hud_.textTimeToFinish, mission_texts::Time(tempTimeMission));

    const bool end = ConditionEndMission();
    // Time is taken off first, so reaching the finish in the frame that uses up the clock fails:
    // 0.01 s left minus a 0.02 s frame is below 0.
    if (end && !missionFail && tempTimeMission > 0)
        Succeed();
    else if ((end && missionFail) || tempTimeMission <= 0)
        Fail();
}

void Mission::Succeed() {
    Tint(hud_.textMissionResult, kGreen);
    Write(hud_.textMissionResult, LocalizationText::GetText("text_mission_successful"));
    Tint(hud_.textTimeToFinish, kYellow);
    ResetMission();
    int money = PlayerPrefsSafe::GetInt(keys::plmSelf);
    Write(hud_.textPlayerMoney, std::to_string(money) + "$");
    Show(hud_.textPlayerMoney, true);
    Play(hud_.sndMissionComplete);
    Write(hud_.textTimeToFinish, std::string(kCoins) + "0");

    const float elapsed = timeMission - tempTimeMission;
    // Taken before CheckPassed reloads recordMission, so it still tells whether this is the first
    // success.
    const bool firstRecord = recordMission == 0;
    if (!firstRecord && !(elapsed < recordMission)) return;  // no better than the record: no pay
    PlayerPrefs::SetFloat(keys::Record(nameMission), mission_texts::RoundedRecord(elapsed));
    Write(hud_.textTimeRecord, LocalizationText::GetText("text_new_record"));
    // With addMoney 500 the first record pays 500 and a beaten one 250; integer division drops a
    // half, so 75 gives 37.
    const int reward = firstRecord ? addMoney : addMoney / kBeatenRecordShare;
    Write(hud_.textTimeToFinish, std::string(kCoins) + std::to_string(reward));
    PlayerPrefsSafe::AddInt(keys::plmSelf, reward);
    // Reads the new record back, so the next run is measured against it and the gate can turn
    // green at once.
    CheckPassed();
}

void Mission::Fail() {
    Tint(hud_.textMissionResult, kRed);
    Write(hud_.textMissionResult, LocalizationText::GetText("text_mission_failed"));
    Tint(hud_.textTimeToFinish, kYellow);
    Write(hud_.textTimeToFinish, std::string(kCoins) + "0");
    ResetMission();
    Play(hud_.sndLevelLose);
    Write(hud_.textPlayerMoney, std::to_string(PlayerPrefsSafe::GetInt(keys::plmSelf)) + "$");
    Show(hud_.textPlayerMoney, true);
}

void Mission::Play(const AudioClipPtr& clip) {
    if (AudioSource* audio = myAudio.get(); audio && clip) audio->PlayOneShot(clip);
}

void Mission::Inspect(Inspector& out) const {
    out.Field("nameMission", nameMission);
    out.Field("timeMission", timeMission);
    out.Field("addMoney", addMoney);
    out.Field("tempTimeMission", tempTimeMission);
    out.Field("recordMission", recordMission);
    out.Field("StartMission", StartMission);
    out.Field("missionFail", missionFail);
}

}  // namespace game
