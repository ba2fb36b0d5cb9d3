CREATE TABLE UserGroupPermissions (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Key TEXT NOT NULL UNIQUE,
    Description TEXT,
    Type INTEGER DEFAULT 0,
    Weight INTEGER DEFAULT 0
);
CREATE INDEX UserGroupPermissions_Weight ON UserGroupPermissions (Weight);
