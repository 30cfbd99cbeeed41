/*
 * Keeps chat lines in two bounded queues and joins each into one text. Add fills them and restarts
 * the overlay timer, and Tick, called regularly with the same clock, empties the overlay line by
 * line.
 */
#include "game/online/chat_log.h"

#include "game/core/plain_text.h"

namespace game {

void ChatLog::Add(const std::string& name, const std::string& message, bool serverInfo, float now) {
    // History entries stay unescaped because HistoryText compares the raw name with ownName;
    // escaping happens there instead.
    if (!serverInfo) history_.push_back({name, message});
    overlay_.push_back(PlainText::Escape(name) + ": " + PlainText::Escape(message));
    if (overlay_.size() > kOverlayLines) overlay_.pop_front();
    ++linesAdded_;
    // Each new line delays removal: lines added at 10 and 12 leave the first one up until 17, the
    // second until 22.
    timerDestMessage_ = now + kLineSeconds;
    if (history_.size() > kHistoryLines) history_.pop_front();
}

bool ChatLog::Tick(float now) {
    if (now < timerDestMessage_) return false;
    timerDestMessage_ = now + kLineSeconds;
    if (overlay_.empty()) return false;
    overlay_.pop_front();
    return true;
}

std::string ChatLog::OverlayText() const {
    std::string text;
    for (const std::string& line : overlay_) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string ChatLog::HistoryText(const std::string& ownName) const {
    std::string text;
    for (const Entry& e : history_) {
        if (!text.empty()) text += '\n';
        if (!ownName.empty() && e.name == ownName)
            text +=
                "<color=yellow> " + PlainText::Escape(e.name) + ": </color>" + PlainText::Escape(e.message);
        else
            text += PlainText::Escape(e.name) + ": " + PlainText::Escape(e.message);
    }
    return text;
}

}  // namespace game
