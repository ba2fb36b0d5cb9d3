/*
 * Writes typed installer and download codes into a panel image, choosing the digit form and
 * addresses by model. PutTypedCodes checks the image and dispatches: the V family goes through the
 * EEPROM handler and its layout, the M models write one byte per digit at addresses that the
 * public address functions also give out. Each code is validated before its digits are written,
 * and the two succeed or fail separately, which PlacedCodes reports.
 */
#include "plugin/core/pagekit/codeplacement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <utility>

#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::pagekit {

namespace {

// Three library words share the V-family model; the lookup compares whole words, case included.
constexpr std::pair<std::string_view, CodeModel> kLibraries[] = {
    {"V90", CodeModel::VFamily}, {"V40", CodeModel::VFamily}, {"V20", CodeModel::VFamily},
    {"M360", CodeModel::M360},   {"M350", CodeModel::M350},   {"M355", CodeModel::M355},
};

constexpr int32_t kVInstallerDigits = 6;
constexpr int32_t kVShortCodeDigits = 4;
// The two digits with which the panel extends a four-digit installer code.
constexpr char kInstallerSuffix[] = "00";
constexpr int32_t kDigitCapacity = 256;

// Empty text passes too, so callers check the length as well.
bool IsDecimal(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Writes `digits` over the first digits of the location, the rest as the image holds them.
bool PutLeadingDigits(const CEepromDataHandler& handler, uint8_t* image, int32_t location,
                      const std::string& digits) {
    std::array<int32_t, kDigitCapacity> values{};
    // The whole location is read first because it is written back whole. A location with fewer
    // digits than the code is refused before any write.
    const int32_t count = handler.GetDigits(location, image, values.data(), kDigitCapacity);
    if (count < int32_t(digits.size())) {
        return false;
    }
    // A four-digit code in a six-digit location replaces digits one to four; the last two go back
    // as they were read.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = digits[i] - '0';
    }
    return handler.PutDigits(location, image, values.data(), count) == count;
}

PlacedCodes PutVFamilyCodes(const TypedCodes& codes, uint8_t* image, int32_t imageLength,
                            const std::vector<PanelConfig>* layout) {
    PlacedCodes placed;
    const CEepromDataHandler handler(layout, imageLength);
    // The download code goes first, so the early returns below, which concern the installer code,
    // cannot keep it out.
    if (codes.download.size() == std::size_t(kDownloadCodeDigits) && IsDecimal(codes.download)) {
        placed.download = PutLeadingDigits(handler, image, kDownloadCodeLocation, codes.download);
    }
    uint8_t length = 0;
    const bool installerFits = (codes.installer.size() == std::size_t(kVShortCodeDigits) ||
                                codes.installer.size() == std::size_t(kVInstallerDigits)) &&
                               IsDecimal(codes.installer);
    // The stored code length decides how the installer code is written, so without that byte it is
    // not placed.
    if (!installerFits || handler.GetBytes(kCodeLengthLocation, image, &length, 1) != 1) {
        return placed;
    }
    std::string installer = codes.installer;
    // With a stored length of 6, "1234" becomes "123400". Without the suffix, PutLeadingDigits
    // would leave the old fifth and sixth digits behind it.
    if (length == kVInstallerDigits && installer.size() == std::size_t(kVShortCodeDigits)) {
        installer += kInstallerSuffix;
    } else if (length != kVInstallerDigits && installer.size() == std::size_t(kVInstallerDigits)) {
        // Any stored length other than 6 counts as short here. The length byte is raised before
        // the digits are written, and if that fails the installer digits stay untouched.
        const uint8_t six = kVInstallerDigits;
        if (handler.PutBytes(kCodeLengthLocation, image, &six, 1) != 1) {
            return placed;
        }
    }
    placed.installer = PutLeadingDigits(handler, image, kInstallerCodeLocation, installer);
    return placed;
}

// One value a byte at `addresses`; false, nothing written, when an address lies outside.
bool PutValues(uint8_t* image, int32_t imageLength, std::span<const int32_t> addresses,
               const std::vector<int32_t>& values) {
    // All addresses are checked before the first write, so a code is never left half stored.
    if (std::any_of(addresses.begin(), addresses.end(),
                    [imageLength](int32_t a) { return a < 0 || a >= imageLength; })) {
        return false;
    }
    for (std::size_t k = 0; k < addresses.size() && k < values.size(); ++k) {
        image[addresses[k]] = uint8_t(values[k]);
    }
    return true;
}

// Consecutive addresses from the base: 136 gives 136, 137, 138, 139.
std::array<int32_t, kMSeriesCodeLength> Run(int32_t base) {
    std::array<int32_t, kMSeriesCodeLength> addresses{};
    for (int32_t k = 0; k < kMSeriesCodeLength; ++k) {
        addresses[std::size_t(k)] = base + k;
    }
    return addresses;
}

// Text over four characters is refused before padding, since the digit codecs read only the first
// four and would drop the rest. "12" becomes 0, 0, 1, 2, and empty text becomes four zeros, which
// counts as a code and is written.
std::optional<std::vector<int32_t>> MSeriesDigits(std::string text, bool hex) {
    if (text.size() > std::size_t(kMSeriesCodeLength)) {
        return std::nullopt;
    }
    // The M350 and M355 pages complete a short code with '0' in front.
    text = PadWithZerosInFront(text, kMSeriesCodeLength);
    return hex ? HexDigitsOf(text, kMSeriesCodeLength) : DecimalDigitsOf(text, kMSeriesCodeLength);
}

// The M350 keeps each digit as its character, letters in upper case.
std::vector<int32_t> AsCharacters(std::vector<int32_t> digits) {
    // Digit 10 becomes the byte for 'A' and digit 7 the byte for '7'. The vector is taken by
    // value, so the caller's digits do not change.
    for (int32_t& digit : digits) {
        digit = HexDigitCharacter(digit, true);
    }
    return digits;
}

PlacedCodes PutMSeriesCodes(CodeModel model, const TypedCodes& codes, uint8_t* image,
                            int32_t imageLength) {
    PlacedCodes placed;
    // The installer code takes hexadecimal digits and the download code decimal ones: "12AB" is
    // accepted as the first and refused as the second. A refused code stays nullopt and is skipped
    // below.
    auto installer = MSeriesDigits(codes.installer, true);
    auto download = MSeriesDigits(codes.download, false);
    // The M355 passes by this step and stores the plain digit values 0 to 15.
    if (model == CodeModel::M350) {
        if (installer) {
            installer = AsCharacters(*installer);
        }
        if (download) {
            download = AsCharacters(*download);
        }
    }
    if (installer) {
        placed.installer = PutValues(image, imageLength, InstallerCodeAddresses(model), *installer);
    }
    if (download) {
        placed.download = PutValues(
            image, imageLength, DownloadCodeAddresses(model, codes.backwardCompatible), *download);
    }
    return placed;
}

PlacedCodes PutM360Codes(const TypedCodes& codes, uint8_t* image, int32_t imageLength) {
    PlacedCodes placed;
    // Here a short code is completed with zeros behind it, not in front: "12" becomes 1, 2, 0, 0.
    // Both codes are decimal.
    const auto digits = [](const std::string& text) -> std::optional<std::vector<int32_t>> {
        if (text.size() > std::size_t(kMSeriesCodeLength)) {
            return std::nullopt;
        }
        return DecimalDigitsOf(text, kMSeriesCodeLength);
    };
    if (const auto installer = digits(codes.installer)) {
        placed.installer = PutValues(image, imageLength, kM360InstallerCodeAddresses, *installer);
    }
    // Digit k goes to address k of the list. A download code "1234" leaves 2, 1, 4, 3 at 604 to
    // 607, or 4, 3, 2, 1 for a backward-compatible account.
    if (const auto download = digits(codes.download)) {
        placed.download = PutValues(image, imageLength,
                                    M360DownloadCodeAddresses(codes.backwardCompatible), *download);
    }
    return placed;
}

}  // namespace

std::optional<CodeModel> CodeModelOfLibrary(std::string_view library) {
    for (const auto& [name, model] : kLibraries) {
        if (name == library) {
            return model;
        }
    }
    return std::nullopt;
}

// The spans view constants with static storage, so they stay valid after the return.
std::span<const int32_t> M360DownloadCodeAddresses(bool backwardCompatible) {
    if (backwardCompatible) {
        return kM360BackwardDownloadCodeAddresses;
    }
    return kM360DownloadCodeAddresses;
}

// The V family gets an empty list because its codes are reached by location through the handler.
std::vector<int32_t> InstallerCodeAddresses(CodeModel model) {
    switch (model) {
        case CodeModel::VFamily:
            return {};
        case CodeModel::M360:
            return {std::begin(kM360InstallerCodeAddresses), std::end(kM360InstallerCodeAddresses)};
        case CodeModel::M350:
        case CodeModel::M355: {
            const auto run = Run(kMSeriesInstallerCodeBase);
            return {run.begin(), run.end()};
        }
    }
    return {};
}

std::vector<int32_t> DownloadCodeAddresses(CodeModel model, bool backwardCompatible) {
    switch (model) {
        case CodeModel::VFamily:
            return {};
        case CodeModel::M360: {
            const auto addresses = M360DownloadCodeAddresses(backwardCompatible);
            return {addresses.begin(), addresses.end()};
        }
        case CodeModel::M350:
        case CodeModel::M355: {
            const auto run = Run(kMSeriesDownloadCodeBase);
            std::vector<int32_t> addresses(run.begin(), run.end());
            // Only the M350 turns a backward-compatible account's download code round.
            if (model == CodeModel::M350 && backwardCompatible) {
                // The first typed character then goes to 259 and the last to 256.
                std::reverse(addresses.begin(), addresses.end());
            }
            return addresses;
        }
    }
    return {};
}

PlacedCodes PutTypedCodes(CodeModel model, const TypedCodes& codes, uint8_t* image,
                          int32_t imageLength, const std::vector<PanelConfig>* layout) {
    // Without an image both answers are false. The layout is used by the V family alone.
    if (image == nullptr || imageLength <= 0) {
        return {};
    }
    switch (model) {
        case CodeModel::VFamily:
            return PutVFamilyCodes(codes, image, imageLength, layout);
        case CodeModel::M360:
            return PutM360Codes(codes, image, imageLength);
        case CodeModel::M350:
        case CodeModel::M355:
            return PutMSeriesCodes(model, codes, image, imageLength);
    }
    return {};
}

}  // namespace corvane::plugin::pagekit
