#pragma once
// The garage's server list: opening the server panel asks the list's source (at most once
// every 5 s), one ButtonServer a server shows its name and players / maximum, and choosing
// one checks the game version and the room before the connect button shows.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/online/server_list.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MenuUI;

class ButtonServer : public engine::Component {
public:
    engine::Weak<engine::ui::Text> TextNameServer;
    engine::Weak<engine::ui::Text> TextPlayerServer;
    engine::Weak<engine::ui::Image> image;
    std::string ipServer;
    int portServer = 0;
    int curentPlayer = 0;
    int maxPlayer = 0;
    std::string ActualBuildVersion;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "ButtonServer"; }
};

class GetListServers : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 5.0f;
    static constexpr float kButtonWidth = 380;
    static float ButtonHeight();  // a finger's size by touch
    static constexpr float kButtonGap = 5;
    static constexpr float kListPadding = 5;
    static constexpr float kStatusSeconds = 10.0f;

    static GetListServers* Current();

    bool showButtonConnect = false;  // a maximum of 0 counts as room
    engine::Weak<engine::GameObject> panelListServer;
    engine::Weak<MenuUI> menuUI;
    // One line under the connect button: connecting, a full server, how the last battle ended.
    engine::Weak<engine::ui::Text> textOnlineStatus;
    float timerUpdateServerInfo = 0;
    int IDbutton = 0;
    std::string gameVersion = BB_VERSION;

    // Asks the source again, unless it was asked less than 5 s ago.
    void UpdateServersInfo();
    // Replaces the buttons with the servers of a list text.
    void ShowList(const std::string& listText);
    void buttonServer(int idServer);
    // The line stays for `seconds`, then goes.
    void ShowStatus(const std::string& line, float seconds = kStatusSeconds);

    std::vector<ButtonServer*> Buttons() const;
    // The connectivity probe's last answer: false before its first, or where there is none.
    bool GetIsOnline() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "GetListServers"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float statusUntil_ = 0;
    void ClearButtons();
    void AddButton(const ServerRecord& server);
    std::vector<engine::Weak<ButtonServer>> buttons_;
};

}  // namespace game
