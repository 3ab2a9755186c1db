-- The shared database. Text compares without regard to case, as the programs expect.
-- Dates are stored 'YYYY-MM-DD', times of day 'HH:MM:SS', Yes/No as 0/1.
-- 9999-12-12 in Empattendance.SignOutdate marks an open day, 9999-10-10 a row entered by a request.
-- RecordId: a window that lists rows and later changes one finds that row again by it; no insert names it.
-- NamedRecordId of a correction: the RecordId of the attendance row or project-time record it is about, so that a
-- decision finds exactly that record, whatever marks other requests have written on it meanwhile.

CREATE TABLE Employees (
    Emp_Id      INTEGER,
    login_name  TEXT COLLATE NOCASE,
    first_name  TEXT COLLATE NOCASE,
    last_name   TEXT COLLATE NOCASE,
    pasword     TEXT,
    Email       TEXT COLLATE NOCASE,
    Address     TEXT COLLATE NOCASE,
    phno        TEXT COLLATE NOCASE,
    Depart      TEXT COLLATE NOCASE,
    jobtitle    TEXT COLLATE NOCASE,
    Permission  TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    RunStatus   BOOLEAN NOT NULL DEFAULT 0,
    SignStatus  BOOLEAN NOT NULL DEFAULT 0,
    -- The server time of the last heartbeat of the user's main client; empty once its session ended.
    RunBeat     TIMESTAMP
);
-- One account per id and per login name (letter case does not count), whoever writes.
CREATE UNIQUE INDEX Employees_login ON Employees (login_name);
CREATE UNIQUE INDEX Employees_id ON Employees (Emp_Id);
CREATE INDEX Employees_depart ON Employees (Depart);
CREATE INDEX Employees_status ON Employees (Status, Emp_Id);

CREATE TABLE Empattendance (
    Emp_Id       INTEGER,
    Tapontime    TIME,
    Tapondate    DATE,
    SignOuttime  TIME,
    SignOutdate  DATE,
    ShortLeave   TEXT COLLATE NOCASE,
    Leave        TEXT COLLATE NOCASE,
    Comments     TEXT COLLATE NOCASE,
    ApprovedBy   TEXT COLLATE NOCASE,
    DailyHours   INTEGER DEFAULT 0,
    DailyMinutes INTEGER DEFAULT 0,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX Empattendance_open ON Empattendance (Emp_Id, SignOutdate);
CREATE INDEX Empattendance_day ON Empattendance (Emp_Id, Tapondate);
CREATE INDEX Empattendance_signout ON Empattendance (SignOutdate);
-- The days of a period, of every employee (the attendance editor, the reports): every column they read, so that a
-- period is read from one stretch of the index, not from rows spread over years of history.
CREATE INDEX Empattendance_period ON Empattendance (Tapondate, Emp_Id, Tapontime, SignOuttime, SignOutdate,
    DailyHours, DailyMinutes, Leave, ShortLeave, Comments);

CREATE TABLE Tasks (
    Emp_Id       INTEGER,
    Projectname  TEXT COLLATE NOCASE,
    Projecttasks TEXT COLLATE NOCASE,
    StartDate    DATE,
    StartTime    TIME,
    EndTime      TIME,
    Status       TEXT COLLATE NOCASE,
    Corrections  TEXT COLLATE NOCASE,
    Hours        INTEGER DEFAULT 0,
    Minutes      INTEGER DEFAULT 0,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX Tasks_running ON Tasks (Emp_Id, Status);
-- With the hours of a record: the reports sum a user's day from the index alone.
CREATE INDEX Tasks_day ON Tasks (Emp_Id, StartDate, Hours, Minutes);
-- Every column the project window and the project reports read: a project's month is one stretch of the index,
-- not records spread over years of history.
CREATE INDEX Tasks_project ON Tasks (Projectname, StartDate, Emp_Id, Projecttasks, StartTime, EndTime, Hours, Minutes,
    Status);
-- Period reports of all users read only these columns.
CREATE INDEX Tasks_period ON Tasks (StartDate, Emp_Id, Hours, Minutes);

CREATE TABLE UserTasks (
    UserProject      TEXT COLLATE NOCASE,
    UserTask         TEXT COLLATE NOCASE,
    StartDate        DATE,
    EndDate          DATE,
    Priority         TEXT COLLATE NOCASE,
    AssignTo         TEXT COLLATE NOCASE,
    Owner            TEXT COLLATE NOCASE,
    Status           TEXT COLLATE NOCASE,
    CompleteMarkedBy TEXT COLLATE NOCASE,
    CompletedBy      TEXT COLLATE NOCASE,
    DelayTask        TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX UserTasks_task ON UserTasks (UserProject, UserTask);
CREATE INDEX UserTasks_status ON UserTasks (UserProject, Status);

CREATE TABLE UserProject (
    Emp_Id      INTEGER,
    UserProject TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX UserProject_member ON UserProject (Emp_Id, UserProject);
CREATE INDEX UserProject_project ON UserProject (UserProject);

CREATE TABLE CompanyProjects (
    ProjectName TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    ProjectType TEXT COLLATE NOCASE,
    StartDate   DATE,
    Deadline    DATE,
    Delay       TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX CompanyProjects_name ON CompanyProjects (ProjectName);
CREATE INDEX CompanyProjects_status ON CompanyProjects (Status, ProjectType);

CREATE TABLE CompanyDepartments (
    DepartmentName TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX CompanyDepartments_name ON CompanyDepartments (DepartmentName);

CREATE TABLE JobTitle (
    JobTitle TEXT COLLATE NOCASE
);

CREATE TABLE Company (
    CompanyName TEXT COLLATE NOCASE
);

CREATE TABLE AppendLeave (
    Emp_Id    INTEGER,
    Startdate DATE,
    Enddate   DATE,
    Reason    TEXT COLLATE NOCASE,
    Comments  TEXT COLLATE NOCASE,
    Status    TEXT COLLATE NOCASE,
    Markedby  TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX AppendLeave_user ON AppendLeave (Emp_Id, Startdate, Enddate);
CREATE INDEX AppendLeave_status ON AppendLeave (Status);
-- The leaves that touch a period end on or after its first day.
CREATE INDEX AppendLeave_end ON AppendLeave (Enddate);

CREATE TABLE AppendShortLeave (
    Emp_Id      INTEGER,
    Currentdate DATE,
    Duration    TEXT COLLATE NOCASE,
    Reason      TEXT COLLATE NOCASE,
    Comments    TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    Markedby    TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY
);
CREATE INDEX AppendShortLeave_user ON AppendShortLeave (Emp_Id, Currentdate);
CREATE INDEX AppendShortLeave_status ON AppendShortLeave (Status);
CREATE INDEX AppendShortLeave_date ON AppendShortLeave (Currentdate);

CREATE TABLE AppendCorrection (
    Emp_Id     INTEGER,
    CDate      DATE,
    TimeIn     TIME,
    TimeOut    TIME,
    NewTimeIn  TIME,
    NewTimeOut TIME,
    Comments   TEXT COLLATE NOCASE,
    Status     TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY,
    NamedRecordId INTEGER
);
CREATE INDEX AppendCorrection_row ON AppendCorrection (Emp_Id, CDate);
CREATE INDEX AppendCorrection_status ON AppendCorrection (Status);
CREATE INDEX AppendCorrection_record ON AppendCorrection (NamedRecordId, Status);

CREATE TABLE AppendProjectCorrection (
    Emp_Id      INTEGER,
    ProjectName TEXT COLLATE NOCASE,
    Projecttask TEXT COLLATE NOCASE,
    CDate       DATE,
    TimeIn      TIME,
    TimeOut     TIME,
    NewTimeIn   TIME,
    NewTimeOut  TIME,
    Comments    TEXT COLLATE NOCASE,
    Status      TEXT COLLATE NOCASE,
    RecordId     INTEGER PRIMARY KEY,
    NamedRecordId INTEGER
);
CREATE INDEX AppendProjectCorrection_row ON AppendProjectCorrection (Emp_Id, CDate);
CREATE INDEX AppendProjectCorrection_status ON AppendProjectCorrection (Status);
CREATE INDEX AppendProjectCorrection_record ON AppendProjectCorrection (NamedRecordId, Status);

-- ProjectId: the RecordId of the project whose deadline was replaced (two projects may share a name).
CREATE TABLE DelayProjects (
    ProjectName TEXT COLLATE NOCASE,
    LastDueDate DATE,
    ProjectId   INTEGER
);
CREATE INDEX DelayProjects_name ON DelayProjects (ProjectName);
CREATE INDEX DelayProjects_project ON DelayProjects (ProjectId);

CREATE TABLE DelayTasks (
    ProjectName  TEXT COLLATE NOCASE,
    TaskName     TEXT COLLATE NOCASE,
    LastDueDates DATE
);
CREATE INDEX DelayTasks_name ON DelayTasks (ProjectName, TaskName);
