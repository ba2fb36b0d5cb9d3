CREATE TABLE EventLog (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Accounts_Seq INTEGER NOT NULL,
    DateTime TEXT,
    EventDescription TEXT,
    Reserve1 TEXT,
    Reserve2 TEXT,
    Reserve3 TEXT,
    EventType TEXT,
    EventCode INTEGER DEFAULT -1,
    DoorInterface INTEGER DEFAULT 0,
    DorvoCard TEXT
);
CREATE INDEX EventLog_Account ON EventLog (Accounts_Seq, EventType, DoorInterface);
