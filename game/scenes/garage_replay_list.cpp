/*
 * Builds the panel of recorded battles and runs it. Each opening refreshes the list: the folder's
 * files are matched to the rows by index, and each caption comes from a summary remembered between
 * openings. A click passes its row's index to Choose, which loads that file in full, checks it
 * against this build, hands it to ReplaySession and then loads its scene. Rows and files share one
 * index, so both must keep their order.
 */
#include "game/scenes/garage_replay_list.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/garage/garage_context.h"
#include "game/menu/localized_text.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/modes/replay_folder.h"
#include "game/modes/replay_session.h"
#include "game/scenes/garage_tools_layout.h"

using namespace engine;

namespace game {

namespace {
constexpr float kRowWidth = 420;
constexpr float kRowHeight = 40;
constexpr float kRowGap = 6;
// The window is laid out for two columns, so kKeep has to be even for the rows to fill them
// exactly.
constexpr size_t kRowsPerColumn = replay_folder::kKeep / 2;
// Under the garage tools' column (mirror, undo and redo, copy and paste).

ui::Text* CaptionOf(GameObject* row) {
    return row ? row->GetComponentInChildren<ui::Text>(true) : nullptr;
}

// The mode's name as the mode choice shows it ("mirror" is the arena).
std::string SceneText(const std::string& scene) {
    // These three are looked up, "map" as text_mode_map; another scene name is shown as it was
    // recorded.
    if (scene == "map" || scene == "derby" || scene == "mirror")
        return LocalizedText::TextOr("text_mode_" + scene, scene);
    return scene;
}

// What a row shows of one file; a file is read again only when its size or time changed, so
// opening the list again does not read every replay again.
struct RowSummary {
    bool readable = false;
    std::string recordedAt, scene, outcome;
};

// Gives the remembered summary when path, size and time all match, and otherwise loads the file. A
// damaged file is remembered too, as unreadable, so it is not loaded again until it changes.
RowSummary SummaryOf(const std::filesystem::path& path) {
    struct Known {
        uintmax_t size;
        std::filesystem::file_time_type written;
        RowSummary summary;
    };
    // Static, so the summaries outlive the panel and are still there on the next visit to the
    // garage.
    static std::map<std::string, Known> known;
    // With error codes a file that vanished after the listing does not throw; it merely counts as
    // undated, and the memory is then neither used nor filled.
    std::error_code sizeError, timeError;
    const uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto written = std::filesystem::last_write_time(path, timeError);
    const bool dated = !sizeError && !timeError;
    if (auto it = known.find(path.string());
        dated && it != known.end() && it->second.size == size && it->second.written == written)
        return it->second.summary;
    RowSummary summary;
    if (auto replay = replay_folder::Load(path))
        summary = {true, replay->recordedAt, replay->scene, replay->outcome};
    // Entries of files long gone would pile up, so the whole map is dropped once it passes four
    // times kKeep; the files still listed are then read once more.
    if (known.size() > 4 * replay_folder::kKeep) known.clear();
    if (dated) known[path.string()] = {size, written, summary};
    return summary;
}

std::string OutcomeText(const std::string& outcome) {
    if (outcome == "won") return LocalizedText::TextOr("text_replay_won", "won");
    if (outcome == "lost") return LocalizedText::TextOr("text_replay_lost", "lost");
    if (outcome == "draw") return LocalizedText::TextOr("text_replay_draw", "draw");
    // An empty or unknown outcome also ends here.
    return LocalizedText::TextOr("text_replay_unfinished", "unfinished");
}
}  // namespace

void ReplayList::Refresh() {
    files_ = replay_folder::List();
    // Files beyond the rows are cut off, so each index left in files_ has a row.
    if (files_.size() > rows.size()) files_.resize(rows.size());
    // Goes through all rows, not just the files, so rows left from a longer list are hidden: with
    // 3 files rows 0 to 2 show and the others do not.
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].get();
        if (!row) continue;
        row->SetActive(i < files_.size());
        if (i >= files_.size()) continue;
        std::string caption = files_[i].filename().string();
        if (const RowSummary summary = SummaryOf(files_[i]); summary.readable)
            caption =
                summary.recordedAt + "  " + SceneText(summary.scene) + "  " + OutcomeText(summary.outcome);
        else
            caption += "  " + LocalizedText::TextOr("text_replay_damaged", "damaged");
        if (ui::Text* text = CaptionOf(row)) text->SetText(caption);
    }
    // With files present the line is emptied, which also clears a refusal left from the last
    // opening.
    if (ui::Text* status = textStatus.get())
        status->SetText(files_.empty() ? LocalizedText::TextOr("text_replay_none", "No battles recorded yet")
                                       : "");
}

bool ReplayList::Choose(size_t index) {
    if (index >= files_.size()) return false;
    // Loaded afresh, since the summary keeps caption texts only and the file may have changed
    // since the list was filled.
    auto replay = replay_folder::Load(files_[index]);
    // One string carries both refusals, the load's error or the mismatch with this build; empty
    // means the replay can play.
    std::string refused = replay ? replay->MismatchWithThisBuild() : replay.error();
    if (!refused.empty()) {
        Log::Warning("replay " + files_[index].string() + ": " + refused);
        if (ui::Text* status = textStatus.get())
            status->SetText(
                replay ? LocalizedText::TextOr("text_replay_old", "Recorded by another version of the game")
                       : LocalizedText::TextOr("text_replay_damaged", "damaged"));
        return false;
    }
    // Copied before the replay is moved into the session below, after which its scene could no
    // longer be read.
    const std::string scene = replay->scene;
    if (MenuUI* m = menu.get()) m->cards().ShowLoading(true);
    // The session gets the replay before the scene is loaded, so it is in place when the scene
    // starts.
    ReplaySession::Get().Play(std::move(replay).TakeOptional().value());
    SceneManager::LoadScene(scene);
    return true;
}

void BuildReplayList(MenuUI& menu, GameObject* canvas) {
    // The button first: the open panel's shade lies over it.
    // The row under the garage tools.
    ui::Button* open = widgets::Button("ButtonReplays", canvas, {0, 1}, GarageToolsRowCentre(3),
                                       GarageToolsRowSize(), widgets::Key("text_replays"), {});
    GameObject* root = widgets::Shade("PanelReplays", canvas);
    Weak<GameObject> rootRef(root);
    // Attached here because the button was made before the panel it opens.
    open->onClick.AddListener([rootRef] {
        if (rootRef) rootRef->SetActive(true);
    });
    // Two rows of 420 and three gaps of 6 make 858: the columns centre on -213 and 213, with 6
    // left at each side and between them.
    const float width = 2 * kRowWidth + 3 * kRowGap;
    // The first row starts 60 below the top edge, and 76 stay free under the last one for the
    // status line.
    const float height = 130 + static_cast<float>(kRowsPerColumn) * (kRowHeight + kRowGap);
    GameObject* window = widgets::Panel("WindowReplays", root, {0.5f, 0.5f}, {0, 0}, {width, height},
                                        {0.5f, 0.5f}, widgets::kWindow);
    widgets::Label("textReplays", window, {0.5f, 1}, {0, -32}, {500, 40}, widgets::Key("text_replays"), 30);
    widgets::Button(
        "ButtonCloseReplays", window, {1, 1}, {-30, -30}, {44, 44}, "✕",
        [rootRef] {
            if (rootRef) rootRef->SetActive(false);
        },
        "Text", widgets::kButton);

    auto* list = root->AddComponent<ReplayList>();
    Weak<ReplayList> listRef(list);
    list->menu = &menu;
    list->textStatus =
        widgets::Label("textReplayStatus", window, {0.5f, 0}, {0, 30}, {width - 40, 36}, "", 22);
    // Fills the left column from the top, then the right one.
    for (size_t i = 0; i < replay_folder::kKeep; ++i) {
        const float column = static_cast<float>(i / kRowsPerColumn),
                    row = static_cast<float>(i % kRowsPerColumn);
        const Vector2 pos{(column - 0.5f) * (kRowWidth + kRowGap), -80 - row * (kRowHeight + kRowGap)};
        ui::Button* button = widgets::Button(
            "ButtonReplay" + std::to_string(i), window, {0.5f, 1}, pos, {kRowWidth, kRowHeight}, "",
            [listRef, i] {
                if (listRef) listRef->Choose(i);
            },
            "textReplay" + std::to_string(i), widgets::kButton);
        list->rows.push_back(button->gameObject());
    }
    // Hidden once the rows are in place, so the next opening enables the list and refreshes it.
    root->SetActive(false);
}

}  // namespace game
