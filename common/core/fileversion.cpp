/*
 * Finds one named text in an ELF file by walking from the identification bytes to the file header,
 * the section table, the section-name table and at last the section named CORVANE_VERSION_SECTION.
 * One FileReader serves the whole walk and checks each range against the file size. The section
 * found is held in memory while LookUp steps through it with TakeText, first the marker, then keys
 * and values in turn. Failures travel up as empty optionals and leave as an empty string.
 */
#include "common/core/fileversion.h"

#include <elf.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "common/core/versionblock.h"

namespace corvane::common {

namespace {

constexpr char kRunningProgram[] = "/proc/self/exe";
// Bounds for what a damaged or foreign file may ask us to read.
constexpr uint64_t kMaxNameTableSize = 16u << 20;
constexpr uint64_t kMaxBlockSize = 64u << 10;

// Reads byte ranges of one file, refusing any range that does not lie inside it.
class FileReader {
public:
    explicit FileReader(const std::string& path) : stream_(path, std::ios::binary) {
        if (stream_) {
            stream_.seekg(0, std::ios::end);
            const std::streamoff end = stream_.tellg();
            size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
        }
    }

    bool Read(uint64_t offset, void* buffer, uint64_t count) {
        // Subtracting after the offset check keeps the comparison from wrapping, which offset +
        // count could do with huge values: in a 100-byte file, offset 90 leaves room for 10 bytes
        // and a count of 11 is refused.
        if (!stream_ || offset > size_ || count > size_ - offset) {
            return false;
        }
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
        return static_cast<bool>(stream_);
    }

    // The limit is tested before the vector is allocated, so a huge size field in the file does
    // not turn into a huge allocation.
    std::optional<std::vector<char>> ReadBytes(uint64_t offset, uint64_t count, uint64_t limit) {
        if (count > limit) {
            return std::nullopt;
        }
        std::vector<char> bytes(count);
        if (!Read(offset, bytes.data(), count)) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::ifstream stream_;
    uint64_t size_ = 0;
};

template <typename Ehdr, typename Shdr>
std::optional<std::vector<char>> ReadVersionSection(FileReader& file) {
    Ehdr header;
    if (!file.Read(0, &header, sizeof header) || header.e_shoff == 0 ||
        header.e_shentsize < sizeof(Shdr)) {
        return std::nullopt;
    }
    // Steps by the entry size the header states, which may be larger than Shdr; only the leading
    // Shdr part of an entry is read.
    auto sectionHeader = [&](uint64_t index) -> std::optional<Shdr> {
        Shdr section;
        if (!file.Read(header.e_shoff + index * header.e_shentsize, &section, sizeof section)) {
            return std::nullopt;
        }
        return section;
    };
    // Files with very many sections keep the real count and name-table index in section 0.
    uint64_t count = header.e_shnum;
    uint64_t namesIndex = header.e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        const auto first = sectionHeader(0);
        if (!first) {
            return std::nullopt;
        }
        if (count == 0) {
            count = first->sh_size;
        }
        if (namesIndex == SHN_XINDEX) {
            namesIndex = first->sh_link;
        }
    }
    if (namesIndex >= count || count > (uint64_t{1} << 24)) {
        return std::nullopt;
    }
    const auto namesHeader = sectionHeader(namesIndex);
    if (!namesHeader) {
        return std::nullopt;
    }
    const auto names =
        file.ReadBytes(namesHeader->sh_offset, namesHeader->sh_size, kMaxNameTableSize);
    if (!names) {
        return std::nullopt;
    }
    const std::string_view wanted = CORVANE_VERSION_SECTION;
    for (uint64_t index = 1; index < count; ++index) {
        const auto section = sectionHeader(index);
        if (!section) {
            return std::nullopt;
        }
        if (section->sh_type == SHT_NOBITS || section->sh_name >= names->size()) {
            continue;
        }
        const char* name = names->data() + section->sh_name;
        // The name may run to the end of the table without a NUL, so strnlen is bounded by what
        // remains after sh_name.
        if (std::string_view(name, strnlen(name, names->size() - section->sh_name)) == wanted) {
            return file.ReadBytes(section->sh_offset, section->sh_size, kMaxBlockSize);
        }
    }
    return std::nullopt;
}

// Reads the NUL-terminated text at `position`, or nothing when the block ends first.
std::optional<std::string_view> TakeText(const std::vector<char>& block, size_t& position) {
    if (position >= block.size()) {
        return std::nullopt;
    }
    const size_t length = strnlen(block.data() + position, block.size() - position);
    // No NUL was found before the end. With the bytes a, b, NUL the length is 2, below the size of
    // 3, so the text is accepted and the position moves to 3.
    if (position + length >= block.size()) {
        return std::nullopt;
    }
    const std::string_view text(block.data() + position, length);
    position += length + 1;
    return text;
}

std::string LookUp(const std::vector<char>& block, std::string_view stringName) {
    size_t position = 0;
    const auto marker = TakeText(block, position);
    if (!marker || *marker != CORVANE_VERSION_BLOCK_MARKER) {
        return {};
    }
    // Texts alternate between key and value, so the value is taken even for a key that does not
    // match; otherwise it would be read as the next key. An empty key ends the list, and the first
    // of duplicate keys wins.
    for (;;) {
        const auto key = TakeText(block, position);
        if (!key || key->empty()) {
            return {};
        }
        const auto value = TakeText(block, position);
        if (!value) {
            return {};
        }
        if (*key == stringName) {
            return std::string(*value);
        }
    }
}

}  // namespace

std::string GetFileVersionString(const std::string& fileName,
                                 const std::string& stringName) noexcept {
    // The function is noexcept, so an exception from a string, stream or vector allocation would
    // end the program if it left this block.
    try {
        FileReader file(fileName == "0" ? std::string(kRunningProgram) : fileName);
        unsigned char ident[EI_NIDENT];
        if (!file.Read(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
            return {};
        }
        // Only files of this machine's byte order are read.
        const unsigned char nativeOrder =
            std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
        if (ident[EI_DATA] != nativeOrder) {
            return {};
        }
        std::optional<std::vector<char>> block;
        if (ident[EI_CLASS] == ELFCLASS64) {
            block = ReadVersionSection<Elf64_Ehdr, Elf64_Shdr>(file);
        } else if (ident[EI_CLASS] == ELFCLASS32) {
            block = ReadVersionSection<Elf32_Ehdr, Elf32_Shdr>(file);
        }
        return block ? LookUp(*block, stringName) : std::string();
    } catch (...) {
        return {};
    }
}

}  // namespace corvane::common
