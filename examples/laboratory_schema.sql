-- The laboratory database of a hybrid test, with one example experiment "1" of two participants:
-- participant 1 is the engine, participant 2 the laboratory (a test rig's program).
--
-- Run it in the database "TALMO" (psql -h <host> -U TALMO -d TALMO -f laboratory_schema.sql).
-- Running it again starts the experiment afresh.
--
-- overview      one row per experiment: Condition counts the participants present (-1 once the
--               engine has signed off), LabSum the participants expected.
-- Exp<id>Lab    one row per participant: LabNo its number (the engine's "Lab ID"), ID the number
--               by which others watch it, Getch/Putch the channels it reads/writes and CheckLab the
--               IDs it waits for, each a mask of '0'/'1' (character k = '1' selects k), TimeStep
--               the last step it has completed.
-- Exp<id>       one row per step: TimeStep, then the channels ch1, ch2, ... in this order.
--
-- In the example the engine writes its displacement command into ch1 and reads the measured
-- force from ch2; the laboratory reads ch1 and writes ch2. Each watches the other.

CREATE TABLE IF NOT EXISTS overview (
    ExpID     text PRIMARY KEY,
    Condition integer NOT NULL DEFAULT 0,
    LabSum    integer NOT NULL
);

DROP TABLE IF EXISTS Exp1Lab;
CREATE TABLE Exp1Lab (
    LabNo    integer PRIMARY KEY,
    ID       integer NOT NULL UNIQUE,
    Getch    text,
    Putch    text,
    CheckLab text,
    TimeStep integer NOT NULL DEFAULT 0
);

DROP TABLE IF EXISTS Exp1;
CREATE TABLE Exp1 (
    TimeStep integer PRIMARY KEY,
    ch1      double precision,
    ch2      double precision
);

DELETE FROM overview WHERE ExpID = '1';
INSERT INTO overview (ExpID, Condition, LabSum) VALUES ('1', 0, 2);

--                                  LabNo ID  Getch  Putch  CheckLab
INSERT INTO Exp1Lab (LabNo, ID, Getch, Putch, CheckLab) VALUES
    (1, 1, '01', '1',  '01'),   -- the engine
    (2, 2, '1',  '01', '1');    -- the laboratory
