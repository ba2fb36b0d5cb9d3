CREATE TABLE AccountConfig (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Accounts_Seq INTEGER NOT NULL,
    EEPROM_Address INTEGER NOT NULL,
    Data TEXT,
    Type TEXT
);
CREATE INDEX AccountConfig_Account ON AccountConfig (Accounts_Seq, EEPROM_Address);
