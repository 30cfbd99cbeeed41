#pragma once
// The battle chat's lines: the history (player lines only, at most 22, the player's own
// highlighted) and the overlay over the battle (every line, info lines too, at most 10; the
// oldest goes 5 s after the last line came and then one every 5 s). Every name and message is
// another player's text and is shown escaped, never as markup.
#include <cstddef>
#include <deque>
#include <string>

namespace game {

class ChatLog {
public:
    static constexpr size_t kHistoryLines = 22;
    static constexpr size_t kOverlayLines = 10;
    static constexpr float kLineSeconds = 5.0f;

    struct Entry {
        std::string name;
        std::string message;
    };

    explicit ChatLog(float now = 0) : timerDestMessage_(now + kLineSeconds) {}

    // A player's line (history and overlay) or, with serverInfo, an info line (overlay only).
    void Add(const std::string& name, const std::string& message, bool serverInfo, float now);
    // Removes the oldest overlay line when its time has come; true when the overlay changed.
    bool Tick(float now);

    // The overlay's lines joined by line breaks; the history's, the entries named ownName in
    // yellow.
    std::string OverlayText() const;
    std::string HistoryText(const std::string& ownName) const;

    const std::deque<Entry>& history() const { return history_; }
    const std::deque<std::string>& overlay() const { return overlay_; }
    // Every line added so far, dropped ones too: the newest lines of the overlay are the ones
    // added since a caller last looked.
    size_t linesAdded() const { return linesAdded_; }

private:
    std::deque<Entry> history_;
    std::deque<std::string> overlay_;  // already escaped
    float timerDestMessage_;
    size_t linesAdded_ = 0;
};

}  // namespace game
