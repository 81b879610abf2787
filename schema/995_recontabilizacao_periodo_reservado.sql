-- A re-accounting of a company's period holds that period against saves and other re-accountings
-- while it runs. Two rows per company and kind of entry (ENT, SAI, SER, RDZ) in
-- TOL_RECONTAB_PERIODO:
--   role 0, the period: the dates of the period a run re-accounts (null: none), committed, so that
--     everyone sees them;
--   role 1, the hold: the run keeps an uncommitted change of this row in a transaction of its own
--     from its start to its end (rolled back then, also when the run fails or its process dies).
-- A second run of the same company and kind waits for the hold as long as the lock wait of its
-- transaction, then is refused. A transaction that wrote entries (headers or items) notes the
-- companies, kinds and dates it touched (TMP_RECONTAB_TOCADOS); at its commit it takes a version of
-- the period row (so that a run announcing its period waits for this commit, and then reads its
-- rows) and, when a period being re-accounted covers a touched date, waits for the hold: a run that
-- ends meanwhile lets the commit through, one that does not refuses it with one line.

CREATE TABLE TOL_RECONTAB_PERIODO (
  BDCODEMP INTEGER NOT NULL,
  BDTIPO VARCHAR(3) NOT NULL,
  BDPAPEL SMALLINT NOT NULL,
  BDDATAINI DATE,
  BDDATAFIM DATE,
  CONSTRAINT PK_TOL_RECONTAB_PERIODO PRIMARY KEY (BDCODEMP, BDTIPO, BDPAPEL)
);

CREATE GLOBAL TEMPORARY TABLE TMP_RECONTAB_TOCADOS (
  BDCODEMP INTEGER NOT NULL,
  BDTIPO VARCHAR(3) NOT NULL,
  BDDATAINI DATE NOT NULL,
  BDDATAFIM DATE NOT NULL,
  CONSTRAINT PK_TMP_RECONTAB_TOCADOS PRIMARY KEY (BDCODEMP, BDTIPO)
) ON COMMIT DELETE ROWS;

CREATE EXCEPTION E_RECONTAB_PERIODO_EM_USO 'Período em recontabilização.';

SET TERM ^ ;

-- Takes a version of the row of that role (creating it when missing), waiting for another
-- transaction that holds it at most the lock wait of this transaction in all: a holder that commits
-- meanwhile (a commit that took the row, an announcement) is waited for and the row taken again.
-- OK: 1 when taken, 0 when the wait ran out.
CREATE PROCEDURE SP_RECONTAB_TOMA (PCODEMP INTEGER, PTIPO VARCHAR(3), PPAPEL SMALLINT)
RETURNS (OK SMALLINT)
AS
  DECLARE wInicio TIMESTAMP;
  DECLARE wLimite INTEGER;
BEGIN
  wLimite = CAST(COALESCE(RDB$GET_CONTEXT('SYSTEM', 'LOCK_TIMEOUT'), '5') AS INTEGER);
  IF (wLimite <= 0) THEN wLimite = 5;
  wInicio = CAST('NOW' AS TIMESTAMP);
  WHILE (1 = 1) DO
  BEGIN
    BEGIN
      UPDATE OR INSERT INTO TOL_RECONTAB_PERIODO (BDCODEMP, BDTIPO, BDPAPEL)
        VALUES (:PCODEMP, :PTIPO, :PPAPEL) MATCHING (BDCODEMP, BDTIPO, BDPAPEL);
      OK = 1;
      EXIT;
      WHEN ANY DO
      BEGIN
        -- deadlock, lock conflict, update conflict, lock time-out, duplicate key
        IF (GDSCODE NOT IN (335544336, 335544345, 335544451, 335544510, 335544665, 335544349)) THEN EXCEPTION;
        IF (DATEDIFF(MILLISECOND FROM wInicio TO CAST('NOW' AS TIMESTAMP)) >= wLimite * 1000 - 50) THEN
        BEGIN
          OK = 0;
          EXIT;
        END
      END
    END
  END
END^

-- The text of the refusal: "O período de 01/03/2024 a 31/03/2024 das entradas da empresa 1 está
-- sendo recontabilizado: ..." (the period as the run announced it; without one, the kind alone).
CREATE PROCEDURE SP_RECONTAB_MENSAGEM (PCODEMP INTEGER, PTIPO VARCHAR(3), PACAO VARCHAR(200))
RETURNS (MENSAGEM VARCHAR(400))
AS
  DECLARE wIni DATE;
  DECLARE wFim DATE;
  DECLARE wTexto VARCHAR(40);
BEGIN
  SELECT BDDATAINI, BDDATAFIM FROM TOL_RECONTAB_PERIODO
    WHERE BDCODEMP = :PCODEMP AND BDTIPO = :PTIPO AND BDPAPEL = 0 INTO :wIni, :wFim;
  wTexto = DECODE(PTIPO, 'ENT', 'das entradas', 'SAI', 'das saídas', 'SER', 'dos serviços',
                  'RDZ', 'das reduções Z', '');
  MENSAGEM = 'O período ';
  IF (wIni IS NOT NULL AND wFim IS NOT NULL) THEN
    MENSAGEM = MENSAGEM || 'de ' || LPAD(CAST(EXTRACT(DAY FROM wIni) AS VARCHAR(2)), 2, '0') || '/' ||
      LPAD(CAST(EXTRACT(MONTH FROM wIni) AS VARCHAR(2)), 2, '0') || '/' || CAST(EXTRACT(YEAR FROM wIni) AS VARCHAR(4)) ||
      ' a ' || LPAD(CAST(EXTRACT(DAY FROM wFim) AS VARCHAR(2)), 2, '0') || '/' ||
      LPAD(CAST(EXTRACT(MONTH FROM wFim) AS VARCHAR(2)), 2, '0') || '/' || CAST(EXTRACT(YEAR FROM wFim) AS VARCHAR(4)) || ' ';
  MENSAGEM = MENSAGEM || wTexto || ' da empresa ' || PCODEMP || ' está sendo recontabilizado por outro usuário: ' ||
    PACAO;
END^

-- A run holds the company's kind (in its own transaction, kept open until the run ends): refused,
-- with the line above, when another run holds it beyond the lock wait.
CREATE PROCEDURE SP_RECONTAB_RESERVA (PCODEMP INTEGER, PTIPO VARCHAR(3))
AS
  DECLARE wOk SMALLINT;
  DECLARE wMensagem VARCHAR(400);
BEGIN
  EXECUTE PROCEDURE SP_RECONTAB_TOMA(:PCODEMP, :PTIPO, 1) RETURNING_VALUES :wOk;
  IF (wOk = 0) THEN
  BEGIN
    EXECUTE PROCEDURE SP_RECONTAB_MENSAGEM(:PCODEMP, :PTIPO,
      'a recontabilização não foi iniciada; tente de novo quando a outra terminar.') RETURNING_VALUES :wMensagem;
    EXCEPTION E_RECONTAB_PERIODO_EM_USO wMensagem;
  END
END^

-- The period of a run that holds the company's kind, committed (PDATAINI null: the run ended).
CREATE PROCEDURE SP_RECONTAB_ANUNCIA (PCODEMP INTEGER, PTIPO VARCHAR(3), PDATAINI DATE, PDATAFIM DATE)
AS
  DECLARE wOk SMALLINT;
BEGIN
  EXECUTE PROCEDURE SP_RECONTAB_TOMA(:PCODEMP, :PTIPO, 0) RETURNING_VALUES :wOk;
  IF (wOk = 0) THEN
    EXCEPTION E_RECONTAB_PERIODO_EM_USO 'Período em recontabilização ocupado por outra gravação: tente de novo.';
  UPDATE TOL_RECONTAB_PERIODO SET BDDATAINI = :PDATAINI, BDDATAFIM = :PDATAFIM
    WHERE BDCODEMP = :PCODEMP AND BDTIPO = :PTIPO AND BDPAPEL = 0;
END^

-- A save that wrote in a period being re-accounted waits for the run's hold: refused with one line
-- when the run keeps it beyond the lock wait.
CREATE PROCEDURE SP_RECONTAB_ESPERA (PCODEMP INTEGER, PTIPO VARCHAR(3))
AS
  DECLARE wOk SMALLINT;
  DECLARE wMensagem VARCHAR(400);
BEGIN
  EXECUTE PROCEDURE SP_RECONTAB_TOMA(:PCODEMP, :PTIPO, 1) RETURNING_VALUES :wOk;
  IF (wOk = 0) THEN
  BEGIN
    EXECUTE PROCEDURE SP_RECONTAB_MENSAGEM(:PCODEMP, :PTIPO, 'a gravação não foi feita; grave de novo quando a ' ||
      'recontabilização terminar.') RETURNING_VALUES :wMensagem;
    EXCEPTION E_RECONTAB_PERIODO_EM_USO wMensagem;
  END
END^

-- A row written: its company, kind and date noted for the commit. A date of a period already known
-- to be re-accounted waits for the run at once, before the save goes on to rows the run holds (the
-- links of the old postings).
CREATE PROCEDURE SP_RECONTAB_TOCA (PCODEMP INTEGER, PTIPO VARCHAR(3), PDATA DATE)
AS
BEGIN
  IF (PCODEMP IS NULL OR PDATA IS NULL) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM TMP_RECONTAB_TOCADOS WHERE BDCODEMP = :PCODEMP AND BDTIPO = :PTIPO AND
              BDDATAINI <= :PDATA AND BDDATAFIM >= :PDATA)) THEN EXIT;
  IF (EXISTS (SELECT 1 FROM TOL_RECONTAB_PERIODO WHERE BDCODEMP = :PCODEMP AND BDTIPO = :PTIPO AND BDPAPEL = 0 AND
              BDDATAINI <= :PDATA AND (BDDATAFIM IS NULL OR BDDATAFIM >= :PDATA))) THEN
    EXECUTE PROCEDURE SP_RECONTAB_ESPERA(:PCODEMP, :PTIPO);
  UPDATE TMP_RECONTAB_TOCADOS SET BDDATAINI = MINVALUE(BDDATAINI, :PDATA), BDDATAFIM = MAXVALUE(BDDATAFIM, :PDATA)
    WHERE BDCODEMP = :PCODEMP AND BDTIPO = :PTIPO;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO TMP_RECONTAB_TOCADOS (BDCODEMP, BDTIPO, BDDATAINI, BDDATAFIM) VALUES (:PCODEMP, :PTIPO, :PDATA, :PDATA);
  RDB$SET_CONTEXT('USER_TRANSACTION', 'ESCRITA_RECONTAB_TOCADOS', '1');
END^

-- At the commit of a transaction that wrote entries: each company and kind it touched.
CREATE PROCEDURE SP_RECONTAB_CONFERE
AS
  DECLARE wEmp INTEGER;
  DECLARE wTipo VARCHAR(3);
  DECLARE wIni DATE;
  DECLARE wFim DATE;
  DECLARE wPerIni DATE;
  DECLARE wPerFim DATE;
  DECLARE wOk SMALLINT;
BEGIN
  FOR SELECT BDCODEMP, BDTIPO, BDDATAINI, BDDATAFIM FROM TMP_RECONTAB_TOCADOS ORDER BY BDCODEMP, BDTIPO
      INTO :wEmp, :wTipo, :wIni, :wFim DO
  BEGIN
    -- A version of the period row until this commit ends: a run announcing its period waits for it.
    EXECUTE PROCEDURE SP_RECONTAB_TOMA(:wEmp, :wTipo, 0) RETURNING_VALUES :wOk;
    wPerIni = NULL;
    wPerFim = NULL;
    SELECT BDDATAINI, BDDATAFIM FROM TOL_RECONTAB_PERIODO
      WHERE BDCODEMP = :wEmp AND BDTIPO = :wTipo AND BDPAPEL = 0 INTO :wPerIni, :wPerFim;
    IF (wOk = 0 OR (wPerIni IS NOT NULL AND wPerIni <= wFim AND (wPerFim IS NULL OR wPerFim >= wIni))) THEN
    BEGIN
      -- A period being re-accounted covers what was written: wait for the run's hold.
      EXECUTE PROCEDURE SP_RECONTAB_ESPERA(:wEmp, :wTipo);
    END
  END
END^

CREATE TRIGGER TRG_RECONTAB_CONFIRMACAO ACTIVE ON TRANSACTION COMMIT POSITION 0
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ESCRITA_RECONTAB_TOCADOS') IS NOT NULL) THEN
    EXECUTE PROCEDURE SP_RECONTAB_CONFERE;
END^

-- The rows that a re-accounting reads: headers by their period column (services by either date, as
-- the service date may be one or the other), items and Redução Z lines through their header.
CREATE TRIGGER TAIUD_RECONTAB_OKA_EMP_TMOVENT FOR OKA_EMP_TMOVENT ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  IF (NOT DELETING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, 'ENT', NEW.BDDATAENTRADAENT);
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, 'ENT', OLD.BDDATAENTRADAENT);
END^

CREATE TRIGGER TAIUD_RECONTAB_OKA_EMP_TMOVSAI FOR OKA_EMP_TMOVSAI ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  IF (NOT DELETING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, 'SAI', NEW.BDDATAEMISSAO);
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, 'SAI', OLD.BDDATAEMISSAO);
END^

CREATE TRIGGER TAIUD_RECONTAB_OKA_EMP_TMOVSER FOR OKA_EMP_TMOVSER ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  IF (NOT DELETING) THEN
  BEGIN
    EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, 'SER', NEW.BDDATAEMISSAO);
    EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, 'SER', NEW.BDDT_EXE_SERV);
  END
  IF (NOT INSERTING) THEN
  BEGIN
    EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, 'SER', OLD.BDDATAEMISSAO);
    EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, 'SER', OLD.BDDT_EXE_SERV);
  END
END^

CREATE TRIGGER TAIUD_RECONTAB_OKA_EMP_TREDZ FOR OKA_EMP_TREDZ ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  IF (NOT DELETING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, 'RDZ', NEW.BDDATAREDZ);
  IF (NOT INSERTING) THEN EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, 'RDZ', OLD.BDDATAREDZ);
END^

-- Items and lines: the date of their header (a header deleted with them was noted by its own trigger).
EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
  DECLARE wCab VARCHAR(63);
  DECLARE wTipo VARCHAR(3);
  DECLARE wData VARCHAR(200);
  DECLARE wCorpo VARCHAR(4000);
  DECLARE i INTEGER = 0;
BEGIN
  FOR SELECT T, C, K, D FROM (
        SELECT 'OKA_EMP_TMOVENTITENS' AS T, 'OKA_EMP_TMOVENT' AS C, 'ENT' AS K, 'BDDATAENTRADAENT' AS D FROM RDB$DATABASE
        UNION ALL SELECT 'OKA_EMP_TMOVSAIITENS', 'OKA_EMP_TMOVSAI', 'SAI', 'BDDATAEMISSAO' FROM RDB$DATABASE
        UNION ALL SELECT 'OKA_EMP_TMOVSERITENS', 'OKA_EMP_TMOVSER', 'SER', 'BDDATAEMISSAO' FROM RDB$DATABASE
        UNION ALL SELECT 'OKA_EMP_TMOVSERITENS', 'OKA_EMP_TMOVSER', 'SER', 'BDDT_EXE_SERV' FROM RDB$DATABASE
        UNION ALL SELECT 'OKA_EMP_TREDZVARCFOP', 'OKA_EMP_TREDZ', 'RDZ', 'BDDATAREDZ' FROM RDB$DATABASE) X
      INTO :wTabela, :wCab, :wTipo, :wData
  DO
  BEGIN
    i = i + 1;
    wCorpo = 'CREATE TRIGGER TAIUD_RECONTAB_LINHA_' || i || ' FOR ' || wTabela ||
      ' ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90 AS DECLARE wData DATE; BEGIN ' ||
      'IF (NOT DELETING) THEN BEGIN wData = NULL; SELECT ' || wData || ' FROM ' || wCab ||
      ' WHERE BDCODEMP = NEW.BDCODEMP AND BDCHAVE = NEW.BDCHAVE INTO :wData; ' ||
      'EXECUTE PROCEDURE SP_RECONTAB_TOCA(NEW.BDCODEMP, ''' || wTipo || ''', wData); END ' ||
      'IF (NOT INSERTING) THEN BEGIN wData = NULL; SELECT ' || wData || ' FROM ' || wCab ||
      ' WHERE BDCODEMP = OLD.BDCODEMP AND BDCHAVE = OLD.BDCHAVE INTO :wData; ' ||
      'EXECUTE PROCEDURE SP_RECONTAB_TOCA(OLD.BDCODEMP, ''' || wTipo || ''', wData); END END';
    EXECUTE STATEMENT wCorpo;
  END
END^

SET TERM ; ^
