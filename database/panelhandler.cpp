/*
 * Stores and loads the panel models, with one binder shared by insert and update and one reader
 * shared by both queries. The five text columns keep the same order in the SQL, the binder and the
 * reader, so a new column has to be added to all of them.
 */
#include "database/panelhandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO Panels (Name, Library, Firmware, Hardware, FirmwareDisplay) VALUES (?, ?, ?, ?, "
    "?)";
constexpr const char* kUpdate =
    "UPDATE Panels SET Name = ?, Library = ?, Firmware = ?, Hardware = ?, FirmwareDisplay = ? "
    "WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM Panels WHERE Seq = ?";
constexpr const char* kSelectAll = "SELECT * FROM Panels order by Name";
constexpr const char* kSelectBySeq = "SELECT * FROM Panels WHERE Seq = ?";

int BindColumns(Statement& s, const Panel& panel) {
    s.BindText(1, panel.Name);
    s.BindText(2, panel.Library);
    s.BindText(3, panel.Firmware);
    s.BindText(4, panel.Hardware);
    s.BindText(5, panel.FirmwareDisplay);
    // Five texts are bound, so 6 is next: the WHERE Seq placeholder of kUpdate. The insert has no
    // sixth placeholder.
    return 6;
}

void ReadPanel(const Statement& s, Panel& panel) {
    panel.Seq = s.ColumnInt64(0);
    // Column 0 is the key, so each text's column equals its placeholder number in BindColumns. A
    // text too long for its field is cut, the default of ColumnText.
    s.ColumnText(1, panel.Name);
    s.ColumnText(2, panel.Library);
    s.ColumnText(3, panel.Firmware);
    s.ColumnText(4, panel.Hardware);
    s.ColumnText(5, panel.FirmwareDisplay);
}

}  // namespace

int64_t CPanelHandler::Insert(const Panel& panel) {
    return InsertRecord(kInsert, panel, BindColumns);
}

bool CPanelHandler::Update(const Panel& panel) {
    return UpdateRecord(kUpdate, panel, BindColumns);
}

bool CPanelHandler::Delete(const Panel& panel) {
    return RunWriteByKey(kDelete, panel.Seq);
}

int32_t CPanelHandler::SelectAll() {
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadPanel);
}

int32_t CPanelHandler::SelectBySeq(int64_t seq) {
    return SelectRowsByKey(kSelectBySeq, seq, ReadPanel);
}

}  // namespace corvane::database
