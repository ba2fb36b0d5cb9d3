CREATE TABLE DorvoDoor (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    AccountsSeq INTEGER NOT NULL,
    DoorNo INTEGER NOT NULL,
    Name TEXT,
    Partition INTEGER DEFAULT -1,
    Zone INTEGER DEFAULT -1,
    NodeNumber INTEGER DEFAULT 0,
    StrikeTime REAL DEFAULT 0,
    AlarmTime REAL DEFAULT 0,
    DoorSwitch INTEGER DEFAULT 0,
    DisableBeep INTEGER DEFAULT 0,
    ArmedDeny INTEGER DEFAULT 0,
    AccessReader INTEGER DEFAULT 0,
    ArmReader INTEGER DEFAULT 0,
    FireDoor INTEGER DEFAULT 0,
    OfflineAccess INTEGER DEFAULT 0,
    LeftOpenBeep INTEGER DEFAULT 0,
    ForcedOpenAlarm INTEGER DEFAULT 0
);
CREATE INDEX DorvoDoor_Account ON DorvoDoor (AccountsSeq, DoorNo);
