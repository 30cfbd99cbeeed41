/*
 * Runs the garage menu's wallet, player name, free reward and loading cover. Awake migrates old
 * values, loads the balance and performs the first start, in that order; Start then fills the
 * texts, and Update moves the money counter and times the cover. plMoney mirrors the stored
 * balance while tempMoney trails it for display, so a purchase changes the first at once and the
 * second over several frames. A reward begins in ShowAdsTakeMoney but is paid in
 * SuccessfullyShowAds, which then calls the registered listeners.
 */
#include "game/menu/menu_ui.h"

#include <cmath>
#include <regex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"
#include "game/core/checked_math.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/save_load_data.h"
#include "game/menu/localized_text.h"
#include "game/services/mobile_ads.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/virtual_joystick.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// Does nothing when the widget is not built or is already gone, so callers need no check of their
// own.
void SetText(const MenuUI::TextRef& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}

void Show(const MenuUI::ObjectRef& obj, bool active) {
    if (engine::GameObject* o = obj.get()) o->SetActive(active);
}

}  // namespace

// Clears the pointer only if it still refers to this menu: when a newer one has already awoken,
// destroying the old one must not unregister it.
MenuUI::~MenuUI() {
    if (current_ == this) current_ = nullptr;
}

// Climbs from the camera to the top of its hierarchy, so the menu must sit on that root object and
// not on the camera itself.
MenuUI* MenuUI::OnMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    return cam->transform()->root()->gameObject()->GetComponent<MenuUI>();
}

// The order matters. SetSelf relies on plMoney still being 0, so GetMoney must come after it.
// FirstStart comes after SetSelf because both write spaceBlockSelf, and the starting 10 has to be
// the value that stays.
void MenuUI::Awake() {
    current_ = this;
    SetSelf();
    GetMoney();
    if (PlayerPrefs::GetInt(keys::firstGame) == 0) FirstStart();
    engine::Platform::SetKeepScreenAwake(true);
    widgets_.SetText("TextTest", "");
}

// Values of the older storage layout move to protected form once, in one commit: a crash
// half-way neither loses the old balance nor leaves it to be added again.
void MenuUI::SetSelf() {
    if (PlayerPrefsSafe::GetInt(keys::SetSelf) != 0) return;
    PlayerPrefsSafe::Batch batch;
    PlayerPrefsSafe::SetInt(keys::SetSelf, 1);
    // SetMoney adds to the cache, still 0 here: the old balance replaces whatever the store
    // holds, so a migration that runs again (its mark edited away) cannot add it twice.
    const int oldMoney = PlayerPrefs::GetInt(keys::plm);
    if (oldMoney != 0) SetMoney(oldMoney);  // from 0 no int passes the limit
    PlayerPrefsSafe::SetInt(keys::spaceBlockSelf, PlayerPrefs::GetInt(keys::spaceBlock));
    // firstGame is 1 only once FirstStart has run, so a fresh installation has no block counts to
    // carry over.
    if (PlayerPrefs::GetInt(keys::firstGame) == 1) CopyOldBlockCounts();
    if (!batch.Commit()) engine::Log::Error("Перенос старых значений не записан");
}

void MenuUI::CopyOldBlockCounts() {
    // The blocks the palette offers: every catalogue kind but the cabin.
    for (const std::string& name : BlockCatalog::Names()) {
        auto definition = BlockCatalog::Find(name);
        // A name without a definition is skipped as well, since its block type cannot be checked.
        if (!definition || (*definition)->typeBlock.blockType == BlockType::Cabina) continue;
        PlayerPrefsSafe::SetInt(name, PlayerPrefs::GetInt(name));
    }
}

SaveArrVehicle MenuUI::StarterVehicle() {
    struct Entry {
        const char* name;
        float px, py, pz, rx, ry, rz, rw;
    };
    // The columns give the rotation as x, y, z, w, while the Quaternion constructor below takes w
    // first. Keep the reordering when adding entries.
    static constexpr Entry kEntries[] = {
        {"Wheel_ordinary", 1, -0.266f, 0.5f, 0, 0.7f, 0.7f, 0},
        {"Wheel_ordinary", -1, -0.266f, 0.5f, -0.7f, 0, 0, 0.7f},
        {"Block_x2", -0.5f, -0.266f, -1, -0.5f, -0.5f, -0.5f, 0.5f},
        {"Block_x2", 0.5f, -0.266f, -1, -0.5f, -0.5f, -0.5f, 0.5f},
        {"Wheel_ordinary", 1, -0.266f, -2.5f, 0, -0.7f, -0.7f, 0},
        {"Wheel_ordinary", -1, -0.266f, -2.5f, -0.7f, 0, 0, 0.7f},
        {"Block_x1", -0.5f, 0.23f, -1.5f, 0, 0, -0.7f, 0.7f},
        {"Turret_machine", -0.5f, 1.23f, -1.5f, -0.5f, 0.5f, -0.5f, 0.5f},
    };
    SaveArrVehicle record;
    for (const Entry& e : kEntries)
        record.Append(e.name, {e.px, e.py, e.pz}, engine::Quaternion(e.rw, e.rx, e.ry, e.rz));
    // The extra one is the cabin, which has no entry of its own: eight entries give a total of 9.
    record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    return record;
}

// One commit, after the starter vehicle is written: a crash before it only runs the first
// start again.
void MenuUI::FirstStart() {
    PlayerPrefsSafe::Batch batch;
    PlayerPrefsSafe::SetInt(keys::showAdsDay, 5);
    PlayerPrefs::SetInt(keys::RateUs, 2);
    const engine::DateTime today = engine::Clock::Now();
    // One less than today's day, so the stored day differs from the current one; on the 1st of a
    // month it is 0.
    PlayerPrefs::SetInt(keys::currentData, today.day - 1);
    PlayerPrefs::SetInt(keys::currentMM, today.month);
    if (SaveLoadData::Current())
        SaveLoadData::Current()->SaveData(StarterVehicle());
    else
        engine::Log::Error("Нет SaveLoadData: стартовая машина не записана");
    PlayerPrefsSafe::SetInt(keys::spaceBlockSelf, 10);
    PlayerPrefs::SetInt(keys::firstGame, 1);
    if (!batch.Commit()) engine::Log::Error("Первый запуск не записан");
}

void MenuUI::Start() {
    // Starting the counter at the balance shows it at once instead of gliding up from 0.
    tempMoney = static_cast<int32_t>(plMoney);
    ShowMoneyText(plMoney);
    ShowPlayerName();
    StartCoroutine(CheckAds());
}

void MenuUI::Update() {
    const int32_t money = plMoney;
    // The text is rebuilt only while the counter differs from the balance, so a settled counter
    // costs just this comparison.
    if (money != static_cast<int32_t>(tempMoney)) {
        tempMoney = NextShownMoney(tempMoney, money, engine::Time::deltaTime * kMoneyGlidePerSecond);
        ShowMoneyText(tempMoney);
    }
    // The cover comes down by time alone, once the moment set in EnablePanelLoad is reached.
    if (gameLoad && engine::Time::time >= timerPanelLoad) {
        cards_.ShowLoading(false);
        gameLoad = false;
    }
}

void MenuUI::ShowMoneyText(int amount) {
    SetText(textMoney, std::to_string(amount) + "$");
}

// Moves in proportion to the remaining gap, so the counter slows as it nears the balance. From 0
// to 1000 with a share of 0.032 the first step is 32 and the next, from a gap of 968, is 30.
// Spending works the same way with a negative gap.
int32_t MenuUI::NextShownMoney(int32_t shown, int32_t balance, float share) {
    const double t = engine::math::Clamp01(share);
    // Widened before subtracting, because the distance between two int32 values can exceed the
    // int32 range.
    const int64_t gap = int64_t{balance} - shown;  // up to 2^32: exact in a double
    // Within one unit of the balance after this frame's share: land on it.
    if (std::fabs(static_cast<double>(gap) * (1.0 - t)) < 1.0) return balance;
    // The cast truncates toward zero, so a step never passes the balance. With a gap of 10 and a
    // share of 0.032 it gives 0, which the next line raises to 1; otherwise the counter would
    // stall there.
    int64_t step = static_cast<int64_t>(static_cast<double>(gap) * t);
    if (step == 0 && t > 0) step = gap > 0 ? 1 : -1;  // a share below one unit still moves
    return static_cast<int32_t>(shown + step);
}

int MenuUI::GetMoney() {
    plMoney = PlayerPrefsSafe::GetInt(keys::plmSelf);
    return plMoney;
}

// Works on the cached balance, writes the sum, then reads it back, so plMoney follows the store.
// With 200 in the wallet, -50 stores 150.
bool MenuUI::SetMoney(int newValue) {
    // Empty when the sum leaves the int32 range, such as 2147483647 + 1; nothing has been written
    // at that point.
    const std::optional<int32_t> sum = CheckedAdd(plMoney, newValue);
    if (!sum) {
        engine::Log::Warning("Деньги не изменены: " + std::to_string(static_cast<int32_t>(plMoney)) + " + " +
                             std::to_string(newValue) + " выходит за предел");
        return false;
    }
    if (!PlayerPrefsSafe::SetInt(keys::plmSelf, *sum)) {
        engine::Log::Warning("Деньги не изменены: запись не удалась (" + std::to_string(*sum) + ")");
        // Reads the store again so the cached balance matches what is really kept there after the
        // failed write.
        GetMoney();
        return false;
    }
    GetMoney();
    return true;
}

void MenuUI::SetGarageVehicle(VehicleController* vehicle) {
    garageVehicle_ = vehicle;
}

// The reference is weak, so this gives null before a vehicle is set and after it is destroyed;
// check the result.
VehicleController* MenuUI::garageVehicle() const {
    return garageVehicle_.get();
}

VirtualJoystick* MenuUI::rotationPad() {
    return widgets_.Get<VirtualJoystick>("RotationJoystick");
}

// With no stored name it opens the panel without its back button. A panel that is already open is
// left as it is.
void MenuUI::ShowPlayerName() {
    const std::string stored = PlayerPrefs::GetString(keys::playerName);
    if (stored.empty()) {
        if (!widgets_.Open("PanelInputNamePlayer")) {
            widgets_.Show("PanelInputNamePlayer", true);
            Show(namePanel.ButtonBackNamePlayer, false);  // a name must be chosen
        }
        return;
    }
    SetText(namePanel.textNamePlayer, stored);
}

// For changing an existing name only: it brings back the button that ShowPlayerName hides and
// starts the field with the stored name.
void MenuUI::EditPlayerName() {
    const std::string stored = PlayerPrefs::GetString(keys::playerName);
    if (stored.empty() || widgets_.Open("PanelInputNamePlayer")) return;
    widgets_.Show("PanelInputNamePlayer", true);
    Show(namePanel.ButtonBackNamePlayer, true);
    if (engine::ui::InputField* field = namePanel.inputNamePlayer.get()) field->SetText(stored);
}

void MenuUI::SavePlayerName() {
    engine::ui::InputField* field = namePanel.inputNamePlayer.get();
    const std::string typed = field ? field->text() : std::string();
    // An empty or reserved name leaves the panel open and the stored name unchanged.
    if (typed.empty() || CheckName(typed)) return;
    const std::string name = RemoveSpaces(typed);
    PlayerPrefs::SetString(keys::playerName, name);
    widgets_.Show("PanelInputNamePlayer", false);
    SetText(namePanel.textNamePlayer, name);
}

void MenuUI::CloseNamePanel() {
    widgets_.Show("PanelInputNamePlayer", false);
}

// Called on each change of the field. Text that breaks the pattern is replaced by the last
// accepted text, so typing "-" after "Bob" gives "Bob" again. A leading digit is refused, later
// ones are accepted.
void MenuUI::CheckNameLat() {
    engine::ui::InputField* field = namePanel.inputNamePlayer.get();
    if (!field) return;
    // The pattern needs at least one character, so without this case deleting the last letter
    // would put it straight back.
    if (field->text().empty()) {
        nameTextTemp.clear();  // an emptied field has nothing to go back to
        return;
    }
    static const std::regex kLatin("^[a-zA-Z_][a-zA-Z0-9_]*$");
    if (!std::regex_match(field->text(), kLatin))
        field->SetTextWithoutNotify(nameTextTemp);
    else
        nameTextTemp = field->text();
}

// True means the name must be refused. Only an exact match with a listed spelling counts.
bool MenuUI::CheckName(std::string_view name) {
    static constexpr std::string_view kReserved[] = {"Admin",     "ADMIN", "Developer",
                                                     "DEVELOPER", "Kelvo", "KELVO"};
    for (std::string_view reserved : kReserved)
        if (name == reserved) return true;
    return false;
}

// Removes pairs of spaces, trims whitespace at both ends, then drops the single spaces left: " a
// b " becomes "ab". Tabs and line breaks are removed only at the ends.
std::string MenuUI::RemoveSpaces(std::string_view inputString) {
    std::string s(inputString);
    // The search can resume at the same position because the character before the first pair found
    // is not a space.
    for (size_t at = s.find("  "); at != std::string::npos; at = s.find("  ", at)) s.erase(at, 2);
    auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0, end = s.size();
    while (begin < end && isSpace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(s[end - 1]))) --end;
    s = s.substr(begin, end - begin);
    std::erase(s, ' ');
    return s;
}

void MenuUI::ShowFreeCounter(int remaining) {
    // Appended, not " " + string: GCC 12 at -O3 warns falsely about that operator's copy.
    std::string count = " ";
    count += std::to_string(remaining);
    // The number is passed as the caption's suffix, so it stays in place when the language
    // changes.
    LocalizedText::Show(textMoneyFree.get(), "text_free", count);
    // At zero the count and the button are both hidden; nothing here shows them again.
    if (remaining <= 0) {
        if (engine::ui::Text* t = textMoneyFree.get()) t->gameObject()->SetActive(false);
        widgets_.Show("Product_Free", false);
    }
}

// Waits two seconds in all, then takes the count from the store, so the counter ends on the stored
// allowance whatever was shown before.
engine::Routine MenuUI::CheckAds() {
    co_await engine::WaitForSeconds(1);
    co_await engine::WaitForSeconds(1);
    ShowFreeCounter(PlayerPrefsSafe::GetInt(keys::showAdsDay));
}

void MenuUI::FlashMoney() {
    if (engine::ui::Animator* anim = animTextMoney.get()) anim->Play("textMoney");
}

void MenuUI::ShowLanguageName(const std::string& name) {
    SetText(textLanguage, name);
}

// Only asks for the video; no reward is given here. The note appears when the call reports that
// none could be shown.
void MenuUI::ShowAdsTakeMoney() {
    if (PlayerPrefsSafe::GetInt(keys::showAdsDay) <= 0) return;  // the allowance is used up
    if (MobileAds::ShowRewardBasedVideo()) return;
    engine::Log::Info("Реклама недоступна");
    if (engine::ui::Animator* note = animNoVideo.get()) note->Play("textNoVideo");  // said on screen too
}

void MenuUI::SuccessfullyShowAds() {
    const int remaining = PlayerPrefsSafe::GetInt(keys::showAdsDay) - 1;
    // Shown before the write for an immediate response; the CheckAds started below corrects it
    // from the store.
    ShowFreeCounter(remaining);
    {
        // The allowance used and the loot box given land together.
        PlayerPrefsSafe::Batch batch;
        PlayerPrefsSafe::SetInt(keys::showAdsDay, remaining);
        PlayerPrefsSafe::AddInt(keys::lb, 1);
        batch.Commit();
    }
    StartCoroutine(CheckAds());
    // Listeners run after the batch's scope has closed, so the box has been added before they are
    // told of it.
    for (const auto& listener : freeRewardListeners_) listener();
}

void MenuUI::OnFreeRewardPaid(std::function<void()> listener) {
    freeRewardListeners_.push_back(std::move(listener));
}

void MenuUI::ButtonBack() {
    modes_.Back();
}

// Calling it again while the cover is up restarts the wait: a call at time 42 keeps it until 52.
void MenuUI::EnablePanelLoad() {
    cards_.ShowLoading(true);
    gameLoad = true;
    timerPanelLoad = engine::Time::time + kLoadPanelSeconds;
}

void MenuUI::ShowGarageButton(bool show) {
    widgets_.Show("ButtonGarage", show);
}

void MenuUI::Inspect(engine::Inspector& out) const {
    out.Field("plMoney", static_cast<int>(plMoney));
    out.Field("tempMoney", static_cast<int>(tempMoney));
    out.Field("gameLoad", gameLoad);
}

}  // namespace game
