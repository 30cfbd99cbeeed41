/*
 * Builds the paths of the shared local service files from one folder fixed at compile time.
 */
#include "engine/net/local_services.h"

#ifndef BB_LOCAL_SERVICES_DIR
// Used when the build defines no folder; it is relative to the working directory.
#define BB_LOCAL_SERVICES_DIR "build/local-services"
#endif

namespace engine {

std::string LocalServices::Folder() {
    return BB_LOCAL_SERVICES_DIR;
}
std::string LocalServices::CertificateFile() {
    return Folder() + "/localhost.crt";
}
std::string LocalServices::KeyFile() {
    return Folder() + "/localhost.key";
}
std::string LocalServices::DirectoryTokenFile() {
    return Folder() + "/directory.token";
}

}  // namespace engine
