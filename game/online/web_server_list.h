#pragma once
// The server list from the maker's web service: a form post of "getServersOnline". When the
// service cannot be reached or answers with an error, the built-in list stands in if the
// connectivity probe last found the device online; otherwise there is nothing to show.
#include "game/online/server_list_source.h"

namespace game {

class WebServerList : public ServerListSource {
public:
    void Request(Answer answer) override;
};

}  // namespace game
