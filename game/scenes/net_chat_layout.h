#pragma once
// The online battle's chat and player list on the HUD: the overlay, the chat panel with its
// history, text field and send button (by touch with an on-screen keyboard), the player list.
namespace game {

class ChatGame;
class UIelement;

ChatGame* BuildNetChat(UIelement& hud);

}  // namespace game
