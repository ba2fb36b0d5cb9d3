/*
 * Turns a template file into a TemplateFile and checks its bytes. Loading throws on rows it cannot
 * interpret and keeps the bytes in file order; gaps, order and text lengths are left to
 * CheckTemplate, which returns them as texts.
 */
#include "database/generator/templatefile.h"

#include <map>

#include "database/generator/tsvfile.h"

namespace corvane::database {

TemplateFile LoadTemplateFile(const std::filesystem::path& path) {
    TemplateFile file;
    file.source = path;
    // Maps each text row's first word to the member it fills, so these rows share one branch. A
    // repeated word overwrites the earlier text.
    const std::map<std::string, std::string*> texts = {{"name", &file.name},
                                                       {"panel", &file.panel},
                                                       {"firmware", &file.firmware},
                                                       {"created", &file.created},
                                                       {"description", &file.description},
                                                       {"comment", &file.comment}};
    for (const TsvRow& row : ReadTsvFile(path)) {
        // front() is valid because ReadTsvFile gives each row at least one field.
        const std::string& word = row.fields.front();
        if (const auto text = texts.find(word); text != texts.end()) {
            RequireFieldCount(path, row, 2);
            *text->second = row.fields[1];
        } else if (word == "byte") {
            RequireFieldCount(path, row, 3);
            const auto address =
                static_cast<int32_t>(ParseInteger(path, row, 1, 0, kMaxImageBytes - 1));
            // The line number is kept so that CheckTemplate can point at the row later.
            file.bytes.push_back({address, row.fields[2], row.line});
        } else {
            FailAt(path, row.line, "unknown line \"" + word + "\"");
        }
    }
    if (file.name.empty() || file.panel.empty() || file.firmware.empty()) {
        throw ReferenceDataError(path.string() + ": name, panel and firmware are required");
    }
    return file;
}

// An empty result means that the byte list is complete and in order.
std::vector<std::string> CheckTemplate(const TemplateFile& file) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < file.bytes.size(); ++i) {
        const TemplateByte& byte = file.bytes[i];
        const std::string where = file.source.string() + ":" + std::to_string(byte.line) + ": ";
        // The index is the address due: for 0, 1, 3 the third row is reported as "address 3 where
        // 2 was due". Rows after a gap stay shifted and are reported too.
        if (byte.address != static_cast<int32_t>(i)) {
            problems.push_back(where + "address " + std::to_string(byte.address) + " where " +
                               std::to_string(i) + " was due");
        }
        if (byte.data.empty() || byte.data.size() > 63) {
            problems.push_back(where + "the data text must hold 1 to 63 characters");
        }
    }
    if (file.bytes.empty()) {
        problems.push_back(file.source.string() + ": the template holds no bytes");
    }
    return problems;
}

}  // namespace corvane::database
