#pragma once
// The online battle's chat: the overlay over the battle, the history with the player's own
// lines highlighted, the send action and the player list. Lines that come before the local
// player's vehicle is found are dropped (arrivals of the players already there included).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/online/chat_log.h"

namespace engine {
class GameObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SyncVehicle;
class UIelement;

class ChatGame : public engine::Component {
public:
    static constexpr float kSearchSeconds = 1.0f;
    static constexpr int kMessageCharacters = 200;  // what the server relays at most

    static ChatGame* Current();

    engine::Weak<engine::ui::Text> TextChat;        // the history
    engine::Weak<engine::ui::Text> textChatGame;    // the overlay
    engine::Weak<engine::ui::Text> TextListPlayer;  // template of one line of the player list
    engine::Weak<engine::ui::InputField> inputFieldChat;
    engine::Weak<engine::GameObject> ListPlayer;  // holds the player list's lines
    float timeSearchScript = 0;
    engine::Weak<SyncVehicle> syncPlayer;
    engine::Weak<UIelement> uIElement;

    void SendMessagePlayer();
    void AddMessagePlayer(const std::string& namePlayer, const std::string& messagePlayer, bool ServerInfo);
    void ChekAllNamePlayers();
    void ShowChatGame();

    const ChatLog& log() const { return log_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ChatGame"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowHistory();
    ChatLog log_;
    std::function<void(const std::string&, const std::string&)> previousOnChat_;
};

}  // namespace game
