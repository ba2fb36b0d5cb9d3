CREATE TABLE UsersAccounts (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Users_Seq INTEGER NOT NULL,
    Accounts_Seq INTEGER NOT NULL
);
CREATE INDEX UsersAccounts_User ON UsersAccounts (Users_Seq, Accounts_Seq);
