// The open account's buffers and the state changes of its link.
#include "app/openaccountstate.h"

#include <algorithm>
#include <string_view>

#include "abi/accountblocks.h"

namespace corvane::app {
namespace {

// A text field up to its first NUL or its end.
template <std::size_t N>
std::u16string_view FieldText(const char16_t (&field)[N]) {
    // Without a NUL the search ends at the field's end, so a completely filled field is taken
    // whole.
    const auto* end = std::find(field, field + N, u'\0');
    return std::u16string_view(field, std::size_t(end - field));
}

}  // namespace

bool OpenAccountState::PluginBound() const {
    return InitRecord.image != nullptr || InitRecord.dorvoBlock != nullptr ||
           InitRecord.skyra2Block != nullptr;
}

// An edit of another account, or with none open, needs no closing. Firmware is compared as text up
// to the NUL, so leftovers behind it do not count as a change.
bool OpenAccountState::EditNeedsClose(const Account& edited) const {
    if (!IsOpen() || edited.Seq != OpenAccount.Seq) {
        return false;
    }
    return edited.Panels_Seq != OpenAccount.Panels_Seq ||
           FieldText(edited.Firmware) != FieldText(OpenAccount.Firmware);
}

// A negative length gives 0, and one beyond the buffer gives the buffer's size, spare byte
// included.
int32_t OpenAccountState::ImageCopyLength() const {
    return std::clamp<int32_t>(PanelDataLength, 0, int32_t(PanelData.size()));
}

void OpenAccountState::SetPanelData(const uint8_t* source, int32_t length) {
    // Three bytes make a buffer of four; zero or a negative length leaves the spare byte alone,
    // and `source` is then not read.
    PanelData.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, 0);
    if (length > 0) {
        std::copy_n(source, length, PanelData.begin());
    }
}

void OpenAccountState::SetDorvoData(const uint8_t* source) {
    DorvoData.assign(kAccessBlockLength + 1, 0);
    std::copy_n(source, kAccessBlockLength, DorvoData.begin());
}

void OpenAccountState::SetSkyraData(const uint8_t* source) {
    Skyra2Data.assign(kRemoteBlockLength + 1, 0);
    std::copy_n(source, kRemoteBlockLength, Skyra2Data.begin());
}

void OpenAccountState::MarkConnected() {
    PanelConnected = true;
    SessionState = kConnected;
}

// Identity and NuboExtended are not touched here; the next connect attempt sets them anew.
void OpenAccountState::MarkDisconnected() {
    ConnectionType.clear();
    PanelConnected = false;
    DirectOnlyConnection = false;
    KeepAlive = nullptr;
    SessionState = kAccountOffline;
}

void OpenAccountState::MarkSaved() {
    SavedPanelData = PanelData;
    SavedDorvoData = DorvoData;
    SavedSkyra2Data = Skyra2Data;
}

bool OpenAccountState::DiffersFromSaved(const std::vector<uint8_t>& panel,
                                        const std::vector<uint8_t>& dorvo,
                                        const std::vector<uint8_t>& skyra2) const {
    const auto differs = [](const std::vector<uint8_t>& copy, const std::vector<uint8_t>& saved) {
        // The size test must come first, since std::equal would read past a shorter saved buffer.
        // A copy of 10 bytes against 11 saved ones is equal when those 10 match.
        return copy.size() > saved.size() || !std::equal(copy.begin(), copy.end(), saved.begin());
    };
    return differs(panel, SavedPanelData) || differs(dorvo, SavedDorvoData) ||
           differs(skyra2, SavedSkyra2Data);
}

void OpenAccountState::Clear() {
    PanelData.clear();
    PanelDataLength = 0;
    DorvoData.clear();
    Skyra2Data.clear();
    SavedPanelData.clear();
    SavedDorvoData.clear();
    SavedSkyra2Data.clear();
    StoredStamp = {};
    // With these three null PluginBound() turns false, so the buffers may be replaced again.
    InitRecord.image = nullptr;
    InitRecord.dorvoBlock = nullptr;
    InitRecord.skyra2Block = nullptr;
    SessionState = kNoAccount;
}

}  // namespace corvane::app
