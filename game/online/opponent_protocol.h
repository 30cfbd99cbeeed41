#pragma once
// The opponent service's packet identifiers, status texts and bounds, shared by the game's
// client and the service so both sides cut frames and refuse texts at the same sizes.
#include <cstddef>
#include <cstdint>

#include "game/core/block_catalog.h"
#include "game/core/save_arr_vehicle.h"

namespace game::opponents {

enum class ServerPackets : int32_t { authorization = 1, statusVehicle = 2, setPvpVehicle = 3, message = 4 };
enum class ClientPackets : int32_t { authorization = 1, sendVehicle = 2, getPvpVehicle = 3, message = 4 };

namespace status {
inline constexpr const char* kConnected = "Successful connection";
inline constexpr const char* kRegistered = "Successfully registered";
inline constexpr const char* kAlreadyRegistered = "User already registered";
inline constexpr const char* kNotRegistered = "User not registered";
inline constexpr const char* kVehicleReceived = "Vehicle received";
inline constexpr const char* kVehicleRefused = "Error vehicle received";
inline constexpr const char* kDisconnected = "Disconnected";
inline constexpr const char* kNoOpponent = "There is no suitable opponent";
}  // namespace status

struct ProtocolLimits {
    static constexpr int kDefaultPort = 26950;
    static constexpr size_t kMaxNameCharacters = 24;  // code points of UTF-8
    static constexpr size_t kMaxNameBytes = kMaxNameCharacters * 4;
    static constexpr size_t kMaxUidBytes = 128;
    static constexpr size_t kMaxApplicationIdBytes = 128;
    static constexpr size_t kMaxMessageBytes = 1024;

    // The longest vehicle string the game's writer makes: 500 entries, each a catalogue name,
    // three coordinates within SaveArrVehicle::kMaxCoordinate ("-10 000,00", the group mark
    // two bytes of UTF-8), four rotation parts of any finite float ("-340 282 ... ,00"), seven
    // ":" and the closing "|".
    static constexpr size_t kMaxCoordinateText = 11;
    static constexpr size_t kMaxFloatText = 1 + 39 + 12 * 2 + 3;
    static constexpr size_t kMaxEntryText =
        BlockCatalog::kMaxNameLength + 3 * kMaxCoordinateText + 4 * kMaxFloatText + 8;
    static constexpr size_t kMaxVehicleText = SaveArrVehicle::kMaxEntries * kMaxEntryText;
    // The largest legal frame body: an upload (identifier, client id, uid, string, strength,
    // application identifier). Every other packet of either side is smaller.
    static constexpr size_t kMaxFrameBody =
        4 + 4 + (4 + kMaxUidBytes) + (4 + kMaxVehicleText) + 4 + (4 + kMaxApplicationIdBytes);
};
static_assert(ProtocolLimits::kMaxFrameBody == 186780);

}  // namespace game::opponents
