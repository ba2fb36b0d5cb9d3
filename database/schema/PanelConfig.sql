CREATE TABLE PanelConfig (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Panels_Seq INTEGER NOT NULL,
    Number INTEGER NOT NULL,
    Type INTEGER DEFAULT 0,
    EEPROM_Address INTEGER NOT NULL,
    EEPROM_BitOffset INTEGER DEFAULT 0,
    EEPROM_BitCount INTEGER DEFAULT 8,
    PanelVersion TEXT
);
CREATE INDEX PanelConfig_Layout ON PanelConfig (Panels_Seq, PanelVersion, Number, EEPROM_Address);
