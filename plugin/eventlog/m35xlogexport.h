// The M350 and M355 event-log export files as bytes: a comma-separated text and an HTML document,
// both with CR LF line ends and the rows in the order shown. Every text a user or the panel gave
// is HTML-escaped in the document and quoted where needed in the text file. UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugin/eventlog/m35xeventrows.h"

namespace corvane::eventlog {

struct M35xExportHeading {
    std::string ClientName;
    std::string ClientRef;
    std::string PanelType;
    std::string Firmware;  // the account's firmware (M350) or panel version (M355)
    std::string UserName;
    std::string Now;  // the export's date and time as text
};

// Line 1 "<client> <panel> <firmware>", an empty line, "Seq,Time,Event" (M355 "Time,Event"),
// then one line per row.
std::string M35xCsvText(const M35xExportHeading& heading, const std::vector<M35xRow>& rows,
                        M35xModel model);

// Three tables: client and panel, user and date, then the rows.
std::string M35xHtmlText(const M35xExportHeading& heading, const std::vector<M35xRow>& rows,
                         M35xModel model);

// `text` with & < > " replaced by their character references.
std::string HtmlEscaped(std::string_view text);

// `text` as one CSV field: in double quotes, its quotes doubled, when it holds a comma, a quote
// or a line break; else unchanged.
std::string CsvQuoted(std::string_view text);

}  // namespace corvane::eventlog
