CREATE TABLE ActionLog (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT,
    Users_Seq INTEGER DEFAULT 0,
    Occured TEXT,
    Type INTEGER DEFAULT 0
);
CREATE INDEX ActionLog_Type ON ActionLog (Type, Seq);
