CREATE TABLE Templates (
    Comment TEXT,
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Panels_Seq INTEGER NOT NULL,
    TemplateName TEXT,
    FirmwareVersion TEXT,
    DateCreated TEXT,
    IsSystem INTEGER DEFAULT 0,
    Description TEXT
);
CREATE INDEX Templates_Name ON Templates (IsSystem, TemplateName);
