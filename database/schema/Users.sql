CREATE TABLE Users (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    UserGroups_Seq INTEGER NOT NULL,
    Name TEXT NOT NULL UNIQUE,
    Password TEXT NOT NULL CHECK (Password <> ''),
    FullName TEXT,
    EMail TEXT,
    Comment TEXT
);
