CREATE TABLE TemplateData (
    Seq INTEGER PRIMARY KEY AUTOINCREMENT,
    Templates_Seq INTEGER NOT NULL,
    Number INTEGER NOT NULL,
    Data TEXT
);
CREATE INDEX TemplateData_Template ON TemplateData (Templates_Seq, Number);
