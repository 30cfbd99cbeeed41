#include "engine/app/sdl/gl_driver_residency.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BB_ADDRESS_SANITIZER 1
#endif

#ifdef BB_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace engine {

#ifdef BB_ADDRESS_SANITIZER
namespace {

// Mesa's DRI drivers (swrast, radeonsi, iris, ...) are named <name>_dri.so.
constexpr std::string_view kDriverSuffix = "_dri.so";

int CollectDriver(dl_phdr_info* info, size_t, void* out) {
    std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    if (name.ends_with(kDriverSuffix)) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
    return 0;
}

}  // namespace

void KeepGlDriverLoadedForLeakChecks() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(CollectDriver, &drivers);
    // A reference that is never closed, outside the loader's iteration.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepGlDriverLoadedForLeakChecks() {}
#endif

}  // namespace engine
