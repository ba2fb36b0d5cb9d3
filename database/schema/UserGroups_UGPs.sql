CREATE TABLE UserGroups_UGPs (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    UserGroups_Seq INTEGER NOT NULL,
    UGPs_Seq INTEGER NOT NULL
);
CREATE INDEX UserGroups_UGPs_Group ON UserGroups_UGPs (UserGroups_Seq, UGPs_Seq);
