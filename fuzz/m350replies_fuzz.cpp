// M350 replies: the text frame check, block replies stored into the image, the login, the short
// operations, the keep-alive's answer and the modem's answer to a dial. None may read or write
// outside its buffers or hang, whatever the panel sends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "fuzz/fuzzline.h"
#include "protocol/modem.h"
#include "protocol/qorm350/blocktext.h"
#include "protocol/qorm350/blocktransfer.h"
#include "protocol/qorm350/connection.h"
#include "protocol/qorm350/m350library.h"
#include "protocol/qorm350/operations.h"
#include "protocol/qorm350/textexchange.h"
#include "protocol/textframe.h"

namespace {

using namespace corvane;
using namespace corvane::protocol;
using namespace corvane::protocol::m350;

// Each chunk as the panel would frame it, so the fuzzer reaches what lies past the CRC.
std::deque<fuzz::Bytes> Framed(std::deque<fuzz::Bytes> chunks) {
    for (fuzz::Bytes& chunk : chunks) {
        const std::string frame = BuildTextFrame(std::string(chunk.begin(), chunk.end()));
        chunk.assign(frame.begin(), frame.end());
    }
    return chunks;
}

void Run(M350Library& library, int operation) {
    switch (operation) {
        case 0: {
            PanelConnectionParams params{};
            params.port = "/dev/null";
            params.baudRate = 1200;
            std::strcpy(params.telephone, "5551234");
            params.telephoneLength = 7;
            ConnectPanel(library, params);
            break;
        }
        case 1:
            Authenticate(library, "1234", "123456", nullptr);
            break;
        case 2: {
            char identity[PANEL_IDENTITY_LENGTH] = {};
            GetPanelID(library, identity);
            break;
        }
        case 3: {
            PanelDateTime clock{};
            GetPanelDateTime(library, clock);
            break;
        }
        case 4: {
            std::array<char, 16> bits{};
            GetPanelStatus(library, bits.data());
            break;
        }
        case 5: {
            std::vector<char> zones(ZONE_STATUS_RECORD_LENGTH, '0');
            GetZoneStatus(library, zones.data());
            break;
        }
        case 6: {
            std::vector<uint8_t> image(64 * kBlockBytes);
            ReadBlocks(library, image.data(), 0, 64, 2, nullptr);
            break;
        }
        case 7: {
            // The keep-alive's answer, read as the keep-alive thread reads it.
            const Reply reply = ReadReply(library.Transport(), 25, 12);
            reply.Text();
            break;
        }
        default: {
            std::vector<uint8_t> log((kEventLogEnd - kEventLogFirstBlock) * kBlockBytes);
            ReadBlocks(library, log.data(), kEventLogFirstBlock, kEventLogEnd, 2, nullptr);
            break;
        }
    }
}

// The pure checks on the input as one reply.
void CheckText(const uint8_t* data, std::size_t size) {
    const std::vector<char> buffer(data, data + size);
    const std::string_view reply = ReplyText(buffer.data(), static_cast<int32_t>(buffer.size()));
    for (const int dataLength : {0, 4, 16}) {
        VerifyTextFrame(reply, dataLength + 4, dataLength);
    }
    if (reply.size() >= 4) {
        uint8_t block[kBlockBytes] = {};
        StoreBlock(reply.substr(0, 4), block);
    }
}

}  // namespace

// First byte: the operation (low four bits) and whether each reply chunk comes framed (0x20).
// The rest are the reply chunks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    CheckText(data + 1, size - 1);
    const uint8_t control = data[0];
    auto chunks = fuzz::Chunks(data + 1, size - 1, false);
    if ((control & 0x20) != 0) {
        chunks = Framed(std::move(chunks));
    }
    platform::ManualClock clock;
    auto modem = std::make_unique<CModem>(
        std::make_unique<fuzz::FuzzLine>(std::deque<fuzz::Bytes>{}), clock);
    M350Library library(std::make_unique<fuzz::FuzzLine>(std::move(chunks)), std::move(modem),
                        clock);
    library.SetDirectLink(true);
    try {
        Run(library, control & 0x0F);
    } catch (const std::exception&) {
        // A refusal raised as an error is a clean answer to a bad reply.
    }
    return 0;
}
