/*
 * Builds the export as one string in memory, either comma-separated text or an HTML document. Both
 * builders push their lines through one accumulator that ends each with CR LF, and take the rows
 * in the order given. The model decides whether a sequence column is written, and the title line
 * and the rows must agree on it. The HTML path first writes the heading tables and leaves the last
 * table open for the rows.
 */
#include "plugin/eventlog/m35xlogexport.h"

namespace corvane::eventlog {

namespace {

constexpr std::string_view kEol = "\r\n";

class Lines {
public:
    // Each piece streamed in becomes a line of its own, so chained pieces end up on separate lines
    // and an empty piece gives an empty line.
    Lines& operator<<(std::string_view line) {
        text_ += line;
        text_ += kEol;
        return *this;
    }
    // Moves the text out, so it is called once, when nothing more is to be added.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

std::string Cell(std::string_view value) {
    return "<td>" + HtmlEscaped(value) + "</td>";
}

std::string WideCell(std::string_view value) {
    return "<td width=\"30%\">" + HtmlEscaped(value) + "</td>";
}

// Writes the two heading tables and opens the third; the caller must add the rows and close the
// table, body and html elements.
void HeadingTables(Lines& out, const M35xExportHeading& h) {
    out << "<!DOCTYPE html>"
        << "<html>"
        << "<body>";
    out << "<table border=1 width=100%>";
    out << "<tr>"
        << "<td width=20%>Client Name: </td>" << Cell(h.ClientName)
        << "<td width=20%>Panel Type: </td>" << Cell(h.PanelType) << "</tr>";
    out << "<tr>"
        << "<td width=20%>Client Ref: </td>" << Cell(h.ClientRef)
        << "<td width=20%>Panel Version: </td>" << Cell(h.Firmware) << "</tr>";
    out << "</table>"
        << "<br></br>";
    out << "<table border=1 width=50%>";
    out << "<tr>"
        << "<td width=20%>User: </td>" << Cell(h.UserName) << "</tr>";
    out << "<tr>"
        << "<td width=20%>Date: </td>" << Cell(h.Now) << "</tr>";
    out << "</table>"
        << "<br></br>";
    out << "<table border=1 width=100%>";
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Working through the source character by character keeps the ampersand of an inserted
    // reference from being escaped again. The bytes of multi-byte UTF-8 characters match no case
    // and pass unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string CsvQuoted(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    // The text 5" pipe becomes "5"" pipe", outer quotes included.
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::string M35xCsvText(const M35xExportHeading& h, const std::vector<M35xRow>& rows,
                        M35xModel model) {
    Lines out;
    out << CsvQuoted(h.ClientName + " " + h.PanelType + " " + h.Firmware) << "";
    // Decides the title line and the row lines alike, so that their field counts match.
    const bool sequence = model == M35xModel::M350;
    out << (sequence ? "Seq,Time,Event" : "Time,Event");
    for (const M35xRow& row : rows) {
        const std::string tail = CsvQuoted(row.Time) + "," + CsvQuoted(row.Event);
        out << (sequence ? CsvQuoted(row.Sequence) + "," + tail : tail);
    }
    return out.Take();
}

std::string M35xHtmlText(const M35xExportHeading& h, const std::vector<M35xRow>& rows,
                         M35xModel model) {
    Lines out;
    HeadingTables(out, h);
    if (model == M35xModel::M350) {
        out << "<tr>"
            << "<td width=\"30%\">Sequence No</td>"
            << "<td width=\"30%\">Date/Time</td>"
            << "<td>Event Description</td>"
            << "</tr>";
        for (const M35xRow& row : rows) {
            out << "<tr>" << WideCell(row.Sequence) << WideCell(row.Time) << Cell(row.Event)
                << "</tr>";
        }
    } else {
        // The M355's document has always opened a row after each one; readers of the files
        // take the empty rows as they are.
        out << "<tr>"
            << "<td width=\"30%\">Date/Time</td>"
            << "<td>Event Description</td>"
            << "</tr>"
            << "<tr>";
        for (const M35xRow& row : rows) {
            out << "<tr>" << WideCell(row.Time) << Cell(row.Event) << "</tr>"
                << "<tr>";
        }
    }
    out << "</table>"
        << "</body>"
        << "</html>";
    return out.Take();
}

}  // namespace corvane::eventlog
