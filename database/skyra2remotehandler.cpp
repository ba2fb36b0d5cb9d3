/*
 * Reads and writes the remote slots of an account, and fills a new account with empty ones. The
 * sixteen button texts are handled as a list of pointers into the record, in column order, so
 * binder and reader loop over them. InsertDefaults uses the same insert text as Insert but binds
 * constants without building a record.
 */
#include "database/skyra2remotehandler.h"

#include <array>

namespace corvane::database {
namespace {

constexpr const char16_t* kInsert =
    u"INSERT INTO SkyraRemote (Accounts_Seq, Hub_No, Remote_Index, Remote_ID,Remote_PN, "
    u"User_Code,Btn_01_Cmd, Btn_01_Param,Btn_02_Cmd, Btn_02_Param,Btn_03_Cmd, "
    u"Btn_03_Param,Btn_04_Cmd, Btn_04_Param,Btn_05_Cmd, Btn_05_Param,Btn_06_Cmd, "
    u"Btn_06_Param,Btn_07_Cmd, Btn_07_Param,Btn_08_Cmd, Btn_08_Param)  VALUES (?, ?, ?, ?, ?, "
    u"?, ?, ?, ?, ?,?, ?, ?, ?, ?,?, ?, ?, ?, ?,?, ? )";
constexpr const char16_t* kUpdate =
    u"UPDATE SkyraRemote SET Accounts_Seq = ?, Hub_No = ?, Remote_Index = ?,Remote_ID = ?, "
    u"Remote_PN = ?, User_Code = ?, Btn_01_Cmd = ?, Btn_01_Param = ?, Btn_02_Cmd = ?, "
    u"Btn_02_Param = ?, Btn_03_Cmd = ?, Btn_03_Param = ?, Btn_04_Cmd = ?, Btn_04_Param = ?, "
    u"Btn_05_Cmd = ?, Btn_05_Param = ?, Btn_06_Cmd = ?, Btn_06_Param = ?, Btn_07_Cmd = ?, "
    u"Btn_07_Param = ?, Btn_08_Cmd = ?, Btn_08_Param = ?  WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM SkyraRemote WHERE Seq = ?";
constexpr const char* kSelectByAccount =
    "select * from SkyraRemote where Accounts_Seq = ? order by Hub_No, Remote_Index";

constexpr char16_t kEmptyRemoteId[] = u"00000000";
constexpr int kButtonTexts = 16;
// The button list holds plain pointers, which have lost their array size, so this width is passed
// along with them. It is taken from the first field and applied to all sixteen, so none of them
// may be narrower.
constexpr size_t kButtonWidth = sizeof(Skyra2Remote::Btn_01_Cmd) / sizeof(char16_t);

// The sixteen button fields in column order.
template <typename Remote>
auto ButtonFields(Remote& r) {
    // The arrays decay to pointers into `r`, const or not as the record is, so the list must not
    // outlive the record. Commands and parameters alternate, as they do in the SQL.
    return std::array{r.Btn_01_Cmd, r.Btn_01_Param, r.Btn_02_Cmd, r.Btn_02_Param,
                      r.Btn_03_Cmd, r.Btn_03_Param, r.Btn_04_Cmd, r.Btn_04_Param,
                      r.Btn_05_Cmd, r.Btn_05_Param, r.Btn_06_Cmd, r.Btn_06_Param,
                      r.Btn_07_Cmd, r.Btn_07_Param, r.Btn_08_Cmd, r.Btn_08_Param};
}

// Binds the 22 columns from Accounts_Seq to Btn_08_Param; answers the next placeholder.
int BindColumns(Statement& s, const Skyra2Remote& r) {
    s.BindInt64(1, r.Accounts_Seq);
    s.BindInt64(2, r.Hub_No);
    s.BindInt64(3, r.Remote_Index);
    // Only the bound value is replaced; the caller's record keeps its empty Remote_ID.
    if (r.Remote_ID[0] == u'\0') {
        s.BindText16(4, kEmptyRemoteId);
    } else {
        s.BindText16(4, r.Remote_ID);
    }
    s.BindText16(5, r.Remote_PN);
    s.BindText16(6, r.User_Code);
    int index = 7;
    // The buttons take placeholders 7 to 22, which leaves 23 as the answer: the Seq placeholder of
    // kUpdate.
    for (const char16_t* button : ButtonFields(r)) {
        s.BindText16(index++, button, kButtonWidth);
    }
    return index;
}

void ReadRemote(const Statement& s, Skyra2Remote& r) {
    r.Seq = s.ColumnInt64(0);
    r.Accounts_Seq = s.ColumnInt64(1);
    r.Hub_No = s.ColumnInt(2);
    r.Remote_Index = s.ColumnInt(3);
    s.ColumnText16(4, r.Remote_ID);
    s.ColumnText16(5, r.Remote_PN);
    s.ColumnText16(6, r.User_Code);
    // Columns 0 to 6 are read above, so the buttons fill 7 to 22. The numbers match the
    // placeholders because Seq is column 0.
    int column = 7;
    for (char16_t* button : ButtonFields(r)) {
        s.ColumnText16(column++, button, kButtonWidth, Overflow::kCut);
    }
}

}  // namespace

int64_t CSkyra2RemoteHandler::Insert(const Skyra2Remote& remote) {
    return InsertRecord(kInsert, remote, BindColumns);
}

bool CSkyra2RemoteHandler::Update(const Skyra2Remote& remote) {
    return UpdateRecord(kUpdate, remote, BindColumns);
}

bool CSkyra2RemoteHandler::Delete(const Skyra2Remote& remote) {
    return RunWriteByKey(kDelete, remote.Seq);
}

int32_t CSkyra2RemoteHandler::SelectByAccount(int64_t accountSeq) {
    // Unlike loaders that call Clear first, this one leaves Records alone until ReplaceRows has
    // the statement.
    Statement statement(Database, kSelectByAccount);
    statement.BindInt64(1, accountSeq);
    return ReplaceRows(statement, ReadRemote);
}

void CSkyra2RemoteHandler::InsertDefaults(int64_t accountSeq) {
    for (int32_t hub = 0; hub < kRemoteHubCount; ++hub) {
        for (int32_t index = 0; index < kRemotesPerHub; ++index) {
            // A statement lives for one slot. On a connection that keeps its statements, the
            // destructor hands it back and the next pass takes it again, so the SQL need not be
            // parsed for each slot.
            Statement statement(Database, kInsert);
            if (!statement.Prepared()) {
                // The error is taken before the next slot's statement can replace it on the
                // connection. The loop goes on, so one failure does not stop the remaining slots.
                TakeEngineError();
                continue;
            }
            statement.BindInt64(1, accountSeq);
            statement.BindInt(2, hub);
            statement.BindInt(3, index);
            // The SQL is UTF-16 but these literals are UTF-8; SQLite accepts either encoding for a
            // bound text and converts as needed.
            statement.BindText(4, "00000000");
            statement.BindText(5, "00000");
            statement.BindText(6, "");
            for (int i = 0; i < kButtonTexts; ++i) {
                // With i from 0 to 15 this covers placeholders 7 to 22, commands and parameters
                // alike.
                statement.BindText(7 + i, "000");
            }
            // A failed bind also ends up here, because Step answers it instead of running the
            // insert.
            if (!statement.Run()) {
                TakeEngineError();
            }
        }
    }
}

bool CSkyra2RemoteHandler::SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                                   const std::function<bool()>& take) {
    return SelectByKeyInPieces(kSelectByAccount, accountSeq, ReadRemote, piece, take);
}

}  // namespace corvane::database
