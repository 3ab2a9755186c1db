-- "Settings.mdb": one workstation's last login name and the toolbar switches of each role.
CREATE TABLE server (
    LastUser TEXT COLLATE NOCASE
);
INSERT INTO server (LastUser) VALUES ('');

CREATE TABLE Settings (
    Users       TEXT COLLATE NOCASE,
    Show        BOOLEAN NOT NULL DEFAULT 1,
    Statusbar   BOOLEAN NOT NULL DEFAULT 1,
    Application BOOLEAN NOT NULL DEFAULT 1,
    Pending     BOOLEAN NOT NULL DEFAULT 1,
    ProjectTool BOOLEAN NOT NULL DEFAULT 1,
    UserTool    BOOLEAN NOT NULL DEFAULT 1,
    ReportTool  BOOLEAN NOT NULL DEFAULT 1
);
INSERT INTO Settings (Users) VALUES ('Administrator');
INSERT INTO Settings (Users) VALUES ('User');
