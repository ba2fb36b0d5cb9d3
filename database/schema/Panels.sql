CREATE TABLE Panels (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT NOT NULL UNIQUE,
    Library TEXT,
    Firmware TEXT,
    Hardware TEXT,
    FirmwareDisplay TEXT
);
