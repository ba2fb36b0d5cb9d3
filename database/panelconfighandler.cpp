/*
 * Writes layout rows and loads the ones that belong to a panel and firmware version into Records.
 * Insert and update list the two bit columns in opposite order, so each method binds its own
 * placeholders. Both queries share one row reader that goes by column position, and both drop the
 * old rows before they run.
 */
#include "database/panelconfighandler.h"

#include <string>

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO PanelConfig (Panels_seq, Number, Type, EEPROM_Address, EEPROM_BitOffset, "
    "EEPROM_BitCount) VALUES (?, ?, ?, ?, ?, ?)";
// The bit count comes before the bit offset here, the reverse of kInsert; Update's bind order has
// to follow this text.
constexpr const char* kUpdate =
    "UPDATE PanelConfig SET Panels_Seq = ?, Number = ?, Type = ?, EEPROM_Address = ?, "
    "EEPROM_BitCount = ?, EEPROM_BitOffset = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM PanelConfig WHERE Seq = ?";
constexpr const char* kSelectByPanel =
    "SELECT * FROM PanelConfig WHERE Panels_Seq = ? AND PanelVersion = ? ORDER BY Number, "
    "EEPROM_Address";
// Selecting PanelConfig.* keeps the joined Panels columns out of the result, so the positions that
// ReadRow uses hold for this query as well.
constexpr const char* kSelectByModel =
    "SELECT PanelConfig.* FROM PanelConfig JOIN Panels ON Panels.Seq = PanelConfig.Panels_Seq "
    "WHERE Panels.Name = ? AND PanelConfig.PanelVersion = ? ORDER BY PanelConfig.Number, "
    "PanelConfig.EEPROM_Address";

// The stored column order puts the bit offset (5) before the bit count (6).
void ReadRow(const Statement& s, PanelConfig& row) {
    row.Seq = s.ColumnInt64(0);
    row.Panels_Seq = s.ColumnInt64(1);
    row.Number = s.ColumnInt(2);
    row.Type = s.ColumnInt(3);
    row.EEPROM_Address = s.ColumnInt(4);
    row.EEPROM_BitOffset = s.ColumnInt(5);
    row.EEPROM_BitCount = s.ColumnInt(6);
}

// The callers measure the text with char_traits::length, which must not be given null. A null name
// or version thus searches for empty text, which in SQL does not match a NULL column.
const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

int64_t CPanelConfigHandler::Insert(const PanelConfig& row) {
    Statement statement(Database, kInsert);
    statement.BindInt64(1, row.Panels_Seq);
    statement.BindInt(2, row.Number);
    statement.BindInt(3, row.Type);
    statement.BindInt(4, row.EEPROM_Address);
    statement.BindInt(5, row.EEPROM_BitOffset);
    statement.BindInt(6, row.EEPROM_BitCount);
    return RunInsert(statement);
}

bool CPanelConfigHandler::Update(const PanelConfig& row) {
    Statement statement(Database, kUpdate);
    statement.BindInt64(1, row.Panels_Seq);
    statement.BindInt(2, row.Number);
    statement.BindInt(3, row.Type);
    statement.BindInt(4, row.EEPROM_Address);
    // Count is 5 and offset is 6 in kUpdate; binding them in Insert's order would swap the two
    // values in the stored row without any error.
    statement.BindInt(5, row.EEPROM_BitCount);
    statement.BindInt(6, row.EEPROM_BitOffset);
    statement.BindInt64(7, row.Seq);
    return RunWrite(statement);
}

bool CPanelConfigHandler::Delete(const PanelConfig& row) {
    return RunWriteByKey(kDelete, row.Seq);
}

int32_t CPanelConfigHandler::SelectByPanelAndVersion(int64_t panelsSeq,
                                                     const char* firmwareVersion) {
    const char* version = TextOrEmpty(firmwareVersion);
    Clear();
    Statement statement(Database, kSelectByPanel);
    statement.BindInt64(1, panelsSeq);
    // The capacity counts the terminator, and BindText stops at it: "1.2" is passed with capacity
    // 4 and bound as 3 bytes.
    statement.BindText(2, version, std::char_traits<char>::length(version) + 1);
    return AppendRows(statement, ReadRow);
}

int32_t CPanelConfigHandler::SelectByModelAndVersion(const char* modelName,
                                                     const char* firmwareVersion) {
    const char* model = TextOrEmpty(modelName);
    const char* version = TextOrEmpty(firmwareVersion);
    Clear();
    Statement statement(Database, kSelectByModel);
    statement.BindText(1, model, std::char_traits<char>::length(model) + 1);
    statement.BindText(2, version, std::char_traits<char>::length(version) + 1);
    return AppendRows(statement, ReadRow);
}

}  // namespace corvane::database
