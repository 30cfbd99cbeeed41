#pragma once
// Where the checkout keeps what its own local services share: the self-signed certificate
// made by scripts/setup (which the game and the servers trust), its key, and the token game
// servers show the directory. Outside every data folder, so no run can overwrite it.
#include <string>

namespace engine {

struct LocalServices {
    static std::string Folder();
    static std::string CertificateFile();  // localhost.crt
    static std::string KeyFile();          // localhost.key
    static std::string DirectoryTokenFile();
};

}  // namespace engine
