CREATE TABLE DorvoLevel (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    AccountsSeq INTEGER NOT NULL,
    Name TEXT,
    Description TEXT,
    DoorSeq TEXT
);
CREATE INDEX DorvoLevel_Account ON DorvoLevel (AccountsSeq, Seq);
