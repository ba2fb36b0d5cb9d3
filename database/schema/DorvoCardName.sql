CREATE TABLE DorvoCardName (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    AccountsSeq INTEGER NOT NULL,
    TagID INTEGER NOT NULL,
    Name TEXT,
    Comments TEXT
);
CREATE INDEX DorvoCardName_Tag ON DorvoCardName (AccountsSeq, TagID);
