/*
 * Carries out the M355 operations as requests and replies over an M355Session. Login, identity,
 * arming and bypass go through Ask, which repeats a request until its parser accepts the reply;
 * byte ranges go through ChunkByChunk, which has its own tries and progress calls. Bad ranges,
 * missing buffers and contradictory values throw ProtocolError, while a panel that gives no
 * acceptable reply shows as false or a result code. A connection runs from ConnectPanel over
 * Authenticate, which starts the keep-alive, and ConnectedToPanel, which allows its cycles, to
 * DisconnectPanel, which stops it.
 */
#include "protocol/qorm355/m355operations.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/protocolerror.h"

namespace corvane::protocol::m355 {

namespace {

constexpr int32_t kDirectTransportMode = 1;
// Replies are read byte by byte as they come; the waits are the session's.
constexpr CommTimeouts kLinkTimeouts{-1, 0, 0, 5, 1000};

constexpr char kReadingText[] = "Reading EEPROM Data...";
constexpr char kReadRetryText[] = "EEPROM Read Error. Retry x";
constexpr char kWritingText[] = "Writing EEPROM Data...";
constexpr char kWriteRetryText[] = "EEPROM Write Error. Retry x";

// Sends `request` up to `tries` times until `parse` accepts a reply; purges and pauses between
// tries. Answers what `parse` made of the accepted reply.
template <class Parse>
auto Ask(M355Session& session, const std::string& request, int tries, Parse&& parse)
    -> decltype(parse(std::declval<const Reply&>())) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) {
            session.Clock().Pause(kRetryPause);
        }
        if (const auto reply = session.Exchange(request)) {
            // Tests whether the parser answered, not what it answered: a login reply of WrongCodes
            // is accepted here and the request is not sent again.
            if (auto parsed = parse(*reply)) {
                return parsed;
            }
        }
    }
    return std::nullopt;
}

// Answers true or nothing, never false, so that Ask repeats the request on any other reply and
// has_value() tells the whole result.
std::optional<bool> Acknowledged(const Reply& reply) {
    if (reply.kind == Reply::Kind::Ack) {
        return true;
    }
    return std::nullopt;
}

template <class Parser>
auto FrameParser(Parser parser) {
    return [parser](const Reply& reply) -> decltype(parser(std::string_view())) {
        if (reply.kind != Reply::Kind::Frame) {
            return std::nullopt;
        }
        return parser(reply.text);
    };
}

void CheckRange(const void* buffer, int32_t start, int32_t end) {
    // `end` is exclusive, so start equal to end is a valid empty range, for which the buffer may
    // be null.
    if (start < 0 || end > kPanelBytes || start > end) {
        throw ProtocolError("The byte range " + std::to_string(start) + " to " +
                            std::to_string(end) + " lies outside the panel's " +
                            std::to_string(kPanelBytes) + " bytes");
    }
    if (buffer == nullptr && start < end) {
        throw ProtocolError("No buffer was given for the panel's bytes");
    }
}

std::string TryText(const char* firstText, const char* retryText, int tryNumber) {
    return tryNumber == 1 ? std::string(firstText) : retryText + std::to_string(tryNumber);
}

// Runs `transfer(address, count)` for every chunk of [start, end) with the tries and progress
// reports; false as soon as a chunk fails every try or the caller cancels.
template <class Transfer>
bool ChunkByChunk(int32_t start, int32_t end, int32_t retries, ProgressCallback progress,
                  const char* firstText, const char* retryText, M355Session& session,
                  Transfer&& transfer) {
    // `retries` is the total number of tries, not the number of repeats; zero or less still gives
    // one.
    const int tries = std::max(retries, 1);
    for (int32_t address = start; address < end; address += kChunkBytes) {
        const int32_t count = std::min(kChunkBytes, end - address);
        bool done = false;
        for (int tryNumber = 1; tryNumber <= tries && !done; ++tryNumber) {
            if (tryNumber > 1) {
                session.Clock().Pause(kRetryPause);
            }
            const std::string text = TryText(firstText, retryText, tryNumber);
            // Called before each try, so the caller can cancel between exchanges but not within
            // one. Chunks moved before the cancel stay moved.
            if (progress != nullptr && progress(text.c_str(), address) != 0) {
                return false;
            }
            done = transfer(address, count);
        }
        if (!done) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t ConnectPanel(M355Session& session, const PanelConnectionParams& params) {
    // A keep-alive of an earlier connection must not talk into this one.
    session.StopKeepAlive();
    // Tested after the keep-alive has been stopped, so even a refused call ends the earlier one.
    if (params.directLink == 0) {
        throw ProtocolError("The M355 panel is reached over a direct link only");
    }
    ICommsLayer& transport = session.Transport();
    if (transport.Connect(params.port, params.baudRate, params.slowLink, kDirectTransportMode) !=
        0) {
        const std::string reason = transport.ConnectErrorText();
        if (!reason.empty()) {
            throw ProtocolError(reason);
        }
        return PANEL_CONNECT_PORT_FAILED;
    }
    transport.SetCommTimeouts(kLinkTimeouts);
    // Drops bytes that came in before the first request, which could otherwise be taken for its
    // reply.
    transport.Purge();
    return PANEL_CONNECT_OK;
}

int32_t Authenticate(M355Session& session, const char* code1, const char* code2,
                     KeepAliveHandle** keepAlive) {
    if (code1 == nullptr || code2 == nullptr || !IsSendableCode(code1) || !IsSendableCode(code2)) {
        return PANEL_AUTH_REFUSED;
    }
    const auto result = Ask(session, LoginText(code1, code2), kShortTries, FrameParser(ParseLogin));
    if (!result) {
        return PANEL_AUTH_NO_REPLY;
    }
    switch (*result) {
        case LoginResult::Accepted:
            break;
        case LoginResult::WrongCodes:
            return PANEL_AUTH_REFUSED;
        case LoginResult::Locked:
            return PANEL_AUTH_LOCKED;
        case LoginResult::InstallerBusy:
            return PANEL_AUTH_INSTALLER_BUSY;
    }
    // Reached only by an accepted login; the other ways out start no keep-alive and leave
    // `*keepAlive` as it was.
    session.StartKeepAlive();
    if (keepAlive != nullptr) {
        *keepAlive = session.KeepAlive();
    }
    return PANEL_AUTH_ACCEPTED;
}

void ConnectedToPanel(M355Session& session) {
    session.AllowKeepAliveCycles();
}

bool DisconnectPanel(M355Session& session) {
    // Stopped first, so that no keep-alive request mixes with the goodbye or meets a closed
    // connection.
    session.StopKeepAlive();
    ICommsLayer& transport = session.Transport();
    bool sent = false;
    try {
        sent = session.SendOnly(kGoodbye);
    } catch (...) {
        // The connection is closed even when the goodbye throws; the exception then goes on to the
        // caller.
        transport.Disconnect();
        throw;
    }
    transport.Purge();
    transport.Disconnect();
    return sent;
}

bool GetPanelID(M355Session& session, char* identity) {
    if (identity == nullptr) {
        throw ProtocolError("No identity record was given");
    }
    const auto reply = Ask(session, kIdentity, kShortTries, FrameParser(ParseIdentity));
    if (!reply) {
        return false;
    }
    // Cleared only once a valid reply is in hand, so a failed call leaves the record alone. The
    // zeros also fill whatever the two texts do not cover.
    std::memset(identity, 0, PANEL_IDENTITY_LENGTH);
    std::memcpy(identity, reply->identity.data(), kIdentityCharacters);
    std::memcpy(identity + PANEL_IDENTITY_VERSION_OFFSET, reply->version.data(),
                reply->version.size());
    return true;
}

bool GetPanelStatus(M355Session& session, PanelStatusM355& status) {
    const auto arm = Ask(session, kReadArm, kShortTries, FrameParser(ParseArm));
    if (!arm) {
        return false;
    }
    status.awayArmed = arm->first ? 1 : 0;
    status.stayArmed = arm->second ? 1 : 0;
    return true;
}

bool SetPanelStatus(M355Session& session, const PanelStatusM355& status) {
    if (status.awayArmed != 0 && status.stayArmed != 0) {
        throw ProtocolError("The panel cannot be away armed and stay armed at once");
    }
    return Ask(session, SetArmText(status.awayArmed != 0, status.stayArmed != 0), kShortTries,
               Acknowledged)
        .has_value();
}

bool GetZoneStatus(M355Session& session, PanelStatusM355& status) {
    const auto zones = Ask(session, kReadBypass, kShortTries, FrameParser(ParseBypass));
    if (!zones) {
        return false;
    }
    for (int k = 1; k <= kZoneCount; ++k) {
        // The characters run backwards: zone 1 is the last one, at kZoneCount - 1, and the highest
        // zone is at 0. SetZoneStatus reads them in the same order.
        status.zones[kZoneCount - k] = (*zones)[static_cast<std::size_t>(k - 1)] ? '1' : '0';
    }
    return true;
}

bool SetZoneStatus(M355Session& session, const PanelStatusM355& status) {
    std::array<bool, kZoneCount> bypassed{};
    for (int k = 1; k <= kZoneCount; ++k) {
        const char c = status.zones[kZoneCount - k];
        // All zones are checked before anything is sent, so one bad character leaves the panel's
        // bypasses as they are.
        if (c != '0' && c != '1') {
            throw ProtocolError("The bypass character of zone " + std::to_string(k) +
                                " is neither 0 nor 1");
        }
        bypassed[static_cast<std::size_t>(k - 1)] = c == '1';
    }
    return Ask(session, SetBypassText(bypassed), kShortTries, Acknowledged).has_value();
}

bool ReadNibbles(M355Session& session, uint8_t* buffer, int32_t start, int32_t end, int32_t retries,
                 ProgressCallback progress, int32_t bufferEntries) {
    CheckRange(buffer, start, end);
    // The buffer is indexed from panel byte 0, not from `start`: bytes 10 and 11 lie in entries 20
    // to 23, and 2 x end entries are needed. The product is 64-bit so that it cannot overflow. A
    // `bufferEntries` of zero or less skips the check.
    if (bufferEntries > 0 && int64_t{2} * end > bufferEntries) {
        throw ProtocolError("A buffer of " + std::to_string(bufferEntries) +
                            " entries cannot hold the panel's bytes up to " + std::to_string(end));
    }
    return ChunkByChunk(start, end, retries, progress, kReadingText, kReadRetryText, session,
                        [&](int32_t address, int32_t count) {
                            // Exchange and not Ask, because ChunkByChunk already does the tries.
                            const auto reply = session.Exchange(ReadText(address, count));
                            if (!reply || reply->kind != Reply::Kind::Frame) {
                                return false;
                            }
                            const auto bytes = ParseRead(reply->text, address, count);
                            if (!bytes) {
                                return false;
                            }
                            for (int32_t i = 0; i < count; ++i) {
                                const uint8_t byte = (*bytes)[static_cast<std::size_t>(i)];
                                // Low half first: 0x5A at address 3 gives 0x0A in entry 6 and 0x05
                                // in entry 7. Nothing is stored until the whole chunk has been
                                // parsed, so a failed try leaves the entries as they were.
                                buffer[2 * (address + i)] = static_cast<uint8_t>(byte & 0x0F);
                                buffer[2 * (address + i) + 1] = static_cast<uint8_t>(byte >> 4);
                            }
                            return true;
                        });
}

bool WriteNibbles(M355Session& session, const uint8_t* buffer, int32_t start, int32_t end,
                  int32_t retries, ProgressCallback progress) {
    CheckRange(buffer, start, end);
    // The whole range is checked before the first write, so a bad entry leaves the panel
    // unwritten.
    for (int32_t entry = 2 * start; entry < 2 * end; ++entry) {
        if (buffer[entry] > 0x0F) {
            throw ProtocolError("Location " + std::to_string(entry) + " holds the value " +
                                std::to_string(buffer[entry]) +
                                ", which does not fit in one panel location");
        }
    }
    return ChunkByChunk(start, end, retries, progress, kWritingText, kWriteRetryText, session,
                        [&](int32_t address, int32_t count) {
                            std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
                            for (int32_t i = 0; i < count; ++i) {
                                // The reverse of ReadNibbles: 0x0A and 0x05 << 4 join to 0x5A. It
                                // relies on the check above, as a larger low entry would spill
                                // into the upper half.
                                bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(
                                    buffer[2 * (address + i)] | buffer[2 * (address + i) + 1] << 4);
                            }
                            const auto reply = session.Exchange(WriteText(address, bytes));
                            return reply && reply->kind == Reply::Kind::Ack;
                        });
}

}  // namespace corvane::protocol::m355
