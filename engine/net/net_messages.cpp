/*
 * Encodes the battle messages as one kind byte followed by fields in a fixed order, and decodes
 * them with the same order. ReadToServer accepts only the kinds a client sends, ReadToClient only
 * those a server sends. Both read all fields first and then let Finished decide, so a message
 * comes out whole or not at all. A change to an encoder's fields needs the same change in its
 * reader.
 */
#include "engine/net/net_messages.h"

namespace engine::net {

namespace {

void Header(NetWriter& w, Kind kind) {
    w.U8(static_cast<uint8_t>(kind));
}

// Command, Delta and Rpc share this layout. The payload has no length because it comes last and
// runs to the end of the message.
std::vector<uint8_t> EncodeComponent(Kind kind, const ComponentMessage& m) {
    NetWriter w;
    Header(w, kind);
    w.U32(m.netId);
    w.U8(m.component);
    w.U8(m.index);
    w.Bytes(m.payload);
    return w.Take();
}

ComponentMessage ReadComponent(NetReader& r) {
    ComponentMessage m;
    m.netId = r.U32();
    m.component = r.U8();
    m.index = r.U8();
    std::span<const uint8_t> rest = r.Rest();
    m.payload.assign(rest.begin(), rest.end());
    // The message is still returned, but the failed mark makes Finished discard it.
    if (m.component >= kMaxComponents) r.Fail();
    return m;
}

// Requires an exact fit: a field that ran short fails the message, and so does a single byte left
// over.
template <class T>
std::optional<T> Finished(NetReader& r, T value) {
    if (r.failed() || !r.atEnd()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<uint8_t> Encode(const Hello& m) {
    NetWriter w;
    Header(w, Kind::Hello);
    // Goes first so the reader can turn away foreign data before it looks at the other fields.
    w.U32(kMagic);
    w.U32(m.protocol);
    w.String(m.gameVersion);
    return w.Take();
}

std::vector<uint8_t> EncodeCommand(const ComponentMessage& m) {
    return EncodeComponent(Kind::Command, m);
}

std::vector<uint8_t> Encode(const Welcome& m) {
    NetWriter w;
    Header(w, Kind::Welcome);
    w.U32(m.connection);
    return w.Take();
}

std::vector<uint8_t> Encode(const Refusal& m) {
    NetWriter w;
    Header(w, Kind::Refusal);
    // Cut to the limit ReadToClient applies, since a longer reason would make the whole message
    // fail there.
    w.String(m.reason.substr(0, kMaxReasonBytes));
    return w.Take();
}

std::vector<uint8_t> Encode(const Spawn& m) {
    NetWriter w;
    Header(w, Kind::Spawn);
    w.U32(m.netId);
    w.U8(m.owned ? 1 : 0);
    w.U8(static_cast<uint8_t>(m.states.size()));
    // Each state carries its own length, so the reader can split them without knowing their
    // contents.
    for (const auto& s : m.states) w.Blob(s);
    return w.Take();
}

// With netId 5 the message is five bytes: the kind, then 05 00 00 00.
std::vector<uint8_t> Encode(const Despawn& m) {
    NetWriter w;
    Header(w, Kind::Despawn);
    w.U32(m.netId);
    return w.Take();
}

std::vector<uint8_t> EncodeDelta(const ComponentMessage& m) {
    return EncodeComponent(Kind::Delta, m);
}
std::vector<uint8_t> EncodeRpc(const ComponentMessage& m) {
    return EncodeComponent(Kind::Rpc, m);
}

std::optional<ToServer> ReadToServer(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxMessageBytes) return std::nullopt;
    NetReader r(bytes);
    // A byte that matches no Kind, or one meant for clients, ends in the default case.
    switch (static_cast<Kind>(r.U8())) {
        case Kind::Hello: {
            if (r.U32() != kMagic) return std::nullopt;
            Hello h;
            // The protocol number is passed on rather than compared here, so a different one still
            // decodes.
            h.protocol = r.U32();
            h.gameVersion = r.String(kMaxVersionBytes);
            if (auto m = Finished(r, std::move(h))) return ToServer(std::move(*m));
            return std::nullopt;
        }
        case Kind::Command: {
            ComponentMessage m = ReadComponent(r);
            if (auto f = Finished(r, std::move(m))) return ToServer(std::move(*f));
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<ClientMessage> ReadToClient(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxMessageBytes) return std::nullopt;
    NetReader r(bytes);
    const Kind kind = static_cast<Kind>(r.U8());
    // The argument is read before done runs, so Finished sees the reader as it stands after the
    // last field. The kind is kept beside the value because Delta and Rpc both decode to
    // ComponentMessage.
    auto done = [&](auto value) -> std::optional<ClientMessage> {
        if (auto f = Finished(r, std::move(value))) return ClientMessage{kind, ToClient(std::move(*f))};
        return std::nullopt;
    };
    switch (kind) {
        case Kind::Welcome:
            return done(Welcome{r.U32()});
        case Kind::Refusal:
            return done(Refusal{r.String(kMaxReasonBytes)});
        case Kind::Spawn: {
            Spawn s;
            s.netId = r.U32();
            const uint8_t owned = r.U8();
            // Only 0 and 1 are valid; 2 fails the message instead of counting as true.
            if (owned > 1) r.Fail();
            s.owned = owned == 1;
            const uint8_t count = r.U8();
            if (count > kMaxComponents) r.Fail();
            // A count above the limit has already failed the reader, so the loop never starts; a
            // bad blob stops it at once.
            for (uint8_t i = 0; i < count && !r.failed(); ++i) {
                std::span<const uint8_t> state = r.Blob(kMaxMessageBytes);
                s.states.emplace_back(state.begin(), state.end());
            }
            return done(std::move(s));
        }
        case Kind::Despawn:
            return done(Despawn{r.U32()});
        case Kind::Delta:
        case Kind::Rpc:
            return done(ReadComponent(r));
        default:
            return std::nullopt;
    }
}

}  // namespace engine::net
