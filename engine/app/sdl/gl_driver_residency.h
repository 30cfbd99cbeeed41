#pragma once

namespace engine {

// In AddressSanitizer builds, keeps the loaded GL driver mapped until the process exits.
// Closing the last window unloads the driver, and LeakSanitizer then reports the driver's own
// start-up allocations from an unnamed module. Kept mapped, the driver's globals still reach
// those blocks, and any leak it does have carries its name for the suppression file.
// Does nothing in other builds.
void KeepGlDriverLoadedForLeakChecks();

}  // namespace engine
