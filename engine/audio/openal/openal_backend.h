#pragma once
// Sound through OpenAL Soft. One AL source per voice, one AL buffer per clip (made on the
// clip's first play). Positions are turned from the engine's left-handed frame to AL's.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// Null (and a log line) when no audio device opens. deviceName empty: the default device.
// OpenAL Soft's own drivers work too: ALSOFT_DRIVERS=null for machines without sound.
std::shared_ptr<AudioBackend> CreateOpenAlBackend(const std::string& deviceName = {});

}  // namespace engine
