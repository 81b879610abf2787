-- Posting of the staged accounting rows of a session (set-based accounting of stored entries, bulk
-- commit of imported exits, transfer between companies, Redução Z commit): each posting is made in
-- the books its row names (the SCP company's when the row has one, otherwise its company's), with
-- the keys and transactions reserved for those books, and gets its link row naming those books and
-- its account-update row, as an on-line posting does. A posting key already used in those books by
-- another posting refuses the run with a message instead of a duplicate-key error.

-- The reservation rows of a session name the books they were reserved for (an SCP company or a
-- company of the session's own rows) in BDCODEMPSCP; BDQTDCHAVES is the size of the block (null on
-- rows of callers that do not tell it).
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TMP_TLANC_CONTAB_CODEMPSCP_TEMP', 'BDQTDCHAVES', 'INTEGER');

SET TERM ^ ;

-- The block of posting keys [PULTIMA - PQTD + 1, PULTIMA] of books PLIVRO must be free.
CREATE OR ALTER PROCEDURE SP_CONFERE_CHAVES_LIVRO (PSESSAO INTEGER, PLIVRO INTEGER, PULTIMA INTEGER,
  PTRANSACAO INTEGER, PQTD INTEGER, PQTDRESERVADA INTEGER)
AS
BEGIN
  IF (COALESCE(PQTD, 0) <= 0) THEN EXIT;
  IF (COALESCE(PULTIMA, 0) <= 0 OR COALESCE(PTRANSACAO, 0) <= 0) THEN
    EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chave ou transação contábil não reservada para a empresa ' || PLIVRO
      || ' na sessão ' || PSESSAO || '.';
  IF (PQTDRESERVADA IS NOT NULL AND PQTDRESERVADA < PQTD) THEN
    EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chaves contábeis reservadas para a empresa ' || PLIVRO || ' na sessão '
      || PSESSAO || ' não bastam: ' || PQTDRESERVADA || ' reservadas para ' || PQTD || ' lançamentos.';
  IF (EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN L WHERE L.BDCODEMP = :PLIVRO
                AND L.BDCHAVE BETWEEN :PULTIMA - :PQTD + 1 AND :PULTIMA)) THEN
    EXCEPTION EXC_CONTAB_SESSAO_RESERVA 'Chaves contábeis reservadas para a empresa ' || PLIVRO || ' na sessão '
      || PSESSAO || ' já usadas por outros lançamentos da empresa: contabilização não gravada.';
END^

-- Replaces 712. Posts the session's pre-accounting rows, one transaction per books, company and
-- entry. Rows of exits an import commit script copied (TMP_COMMIT_IMP_SAIDA) take the exit's final
-- key, and the former postings of those exits go with their links first (an exit imported again
-- keeps one set); otherwise the rows are of stored entries copied into the session. Each books
-- takes the blocks reserved for it (TMP_TLANC_CONTAB_CODEMPSCP_TEMP); PCHAVE and PTRANSACAO, the
-- ends of blocks reserved by the caller, serve the session's own rows when they are of one company
-- without a reservation row. The session's rows and reservations are then removed.
CREATE OR ALTER PROCEDURE SP_CONTABILIZAR_LANCAMENTO (PSESSAO INTEGER, PCHAVE INTEGER, PCODUSU INTEGER,
  PTRANSACAO INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wImporta INTEGER;
  DECLARE VARIABLE wLivro INTEGER;
  DECLARE VARIABLE wUnicoProprio INTEGER;
  DECLARE VARIABLE wQtdProprios INTEGER;
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wQtdTrans INTEGER;
  DECLARE VARIABLE wQtdReservada INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wTrans INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wLanc INTEGER;
  DECLARE VARIABLE wEmpAnt INTEGER;
  DECLARE VARIABLE wLancAnt INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
  DECLARE VARIABLE wVinc VARCHAR(63);
  DECLARE VARIABLE wCampo VARCHAR(31);
  DECLARE VARIABLE wCab VARCHAR(63);
BEGIN
  wImporta = IIF(EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = :PSESSAO), 1, 0);
  SELECT CAB, VINCULO, CAMPOVINCULO FROM SP_TABELAS_SESSAO_TIPO(:PTIPO) INTO :wCab, :wVinc, :wCampo;
  IF (wImporta = 1) THEN
  BEGIN
    -- Rows of exits the commit did not copy are not posted.
    DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = :PSESSAO AND NOT EXISTS (SELECT 1
      FROM TMP_COMMIT_IMP_SAIDA C WHERE C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP
      AND C.BDCHAVESESSAO = T.BDCHAVE);
    -- The former postings of the exits copied (an exit edited or imported again) leave with their links.
    IF (wVinc IS NOT NULL) THEN
      EXECUTE STATEMENT ('DELETE FROM ' || wVinc || ' V WHERE EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA C '
        || 'WHERE C.BDSESSAO = ? AND C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.' || wCampo || ')') (:PSESSAO);
  END
  ELSE IF (wCab IS NULL) THEN
    DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  ELSE
    -- Only rows of stored entries copied into the session (the copy keeps the stored key in
    -- BDEDITCHAVE) are posted: rows an import left staged for exits it did not commit are not.
    EXECUTE STATEMENT ('DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = ? AND NOT EXISTS (SELECT 1 '
      || 'FROM ' || wCab || ' S WHERE S.BDSESSAO = T.BDSESSAO AND S.BDCODEMP = T.BDCODEMP AND S.BDCHAVE = T.BDCHAVE '
      || 'AND S.BDEDITCHAVE = S.BDCHAVE)') (:PSESSAO);

  SELECT MIN(T.BDCODEMP), COUNT(DISTINCT T.BDCODEMP) FROM TMP_TLANC_CONTABILIZACAO_TEMP T
    WHERE T.BDSESSAO = :PSESSAO AND COALESCE(T.BDCODEMPSCP, 0) <= 0 INTO :wUnicoProprio, :wQtdProprios;
  IF (wQtdProprios <> 1) THEN wUnicoProprio = NULL;

  FOR SELECT DISTINCT IIF(COALESCE(T.BDCODEMPSCP, 0) > 0, T.BDCODEMPSCP, T.BDCODEMP)
      FROM TMP_TLANC_CONTABILIZACAO_TEMP T WHERE T.BDSESSAO = :PSESSAO
      INTO :wLivro
  DO
  BEGIN
    wChave = NULL; wTrans = NULL; wQtdReservada = NULL;
    SELECT R.BDCHAVECONT, R.BDTRANSACAO, R.BDQTDCHAVES FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP R
      WHERE R.BDSESSAO = :PSESSAO AND R.BDCODEMPSCP = :wLivro INTO :wChave, :wTrans, :wQtdReservada;
    IF (wChave IS NULL AND wLivro = wUnicoProprio AND NOT EXISTS (SELECT 1 FROM TMP_TLANC_CONTABILIZACAO_TEMP T
          WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMPSCP = :wLivro)) THEN
    BEGIN
      wChave = PCHAVE;
      wTrans = PTRANSACAO;
    END
    SELECT COUNT(*), COUNT(DISTINCT T.BDCODEMP || '/' || COALESCE(C.BDCHAVE, T.BDCHAVE))
      FROM TMP_TLANC_CONTABILIZACAO_TEMP T
      LEFT JOIN TMP_COMMIT_IMP_SAIDA C ON (C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP
                                           AND C.BDCHAVESESSAO = T.BDCHAVE)
      WHERE T.BDSESSAO = :PSESSAO AND IIF(COALESCE(T.BDCODEMPSCP, 0) > 0, T.BDCODEMPSCP, T.BDCODEMP) = :wLivro
      INTO :wQtd, :wQtdTrans;
    EXECUTE PROCEDURE SP_CONFERE_CHAVES_LIVRO(:PSESSAO, :wLivro, :wChave, :wTrans, :wQtd, :wQtdReservada);
    wChave = wChave - wQtd;
    wTrans = wTrans - wQtdTrans;
    wEmpAnt = -1;
    wLancAnt = -1;
    FOR SELECT T.BDCODEMP, COALESCE(C.BDCHAVE, T.BDCHAVE), T.BDCODPLAPADRAO, T.BDDEBITO, T.BDCREDITO, T.BDCODHIST,
               T.BDDATA, T.BDVALOR, T.BDCOMPL, T.BDREFERENCIA, T.BDORDEM, T.BDFORMULA
        FROM TMP_TLANC_CONTABILIZACAO_TEMP T
        LEFT JOIN TMP_COMMIT_IMP_SAIDA C ON (C.BDSESSAO = T.BDSESSAO AND C.BDCODEMP = T.BDCODEMP
                                             AND C.BDCHAVESESSAO = T.BDCHAVE)
        WHERE T.BDSESSAO = :PSESSAO AND IIF(COALESCE(T.BDCODEMPSCP, 0) > 0, T.BDCODEMPSCP, T.BDCODEMP) = :wLivro
        ORDER BY 1, 2, T.BDORDEM
        INTO :wEmp, :wLanc, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, :wRef, :wOrdem, :wFormula
    DO
    BEGIN
      IF (wEmp <> wEmpAnt OR wLanc <> wLancAnt) THEN
      BEGIN
        wTrans = wTrans + 1;
        wEmpAnt = wEmp;
        wLancAnt = wLanc;
      END
      wChave = wChave + 1;
      INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDDATA,
                                      BDVALOR, BDCOMPL, BDDATALAN, BDHORALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO,
                                      BDDCTO, BDCODUSU, BDREFERENCIA)
      VALUES (:wLivro, :wChave, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, CURRENT_DATE,
              CURRENT_TIME, 100, 'TRUE', :wTrans, UPPER(TRIM(:PTIPO)) || ' ' || :wLanc, :PCODUSU, :wRef);
      IF (wVinc IS NOT NULL) THEN
        EXECUTE STATEMENT ('INSERT INTO ' || wVinc || ' (BDCHAVE, BDCODEMP, ' || wCampo
          || ', BDORDEM, BDFORMULA, BDCODEMPNAB) VALUES (?, ?, ?, ?, ?, ?)')
          (:wChave, :wEmp, :wLanc, :wOrdem, :wFormula, :wLivro);
      EXECUTE PROCEDURE SP_GRAVA_UPDATE_CONTA_LANC(:wLivro, :wChave, :wEmp, :wRef, :wFormula);
    END
  END
  DELETE FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP WHERE BDSESSAO = :PSESSAO;
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
END^

-- Replaces 842. Posts the accounting rows staged (TMP_TLANC_CONTABILIZACAO_TEMP) for company
-- PCODEMP's readings of session PSESSAO that will be stored (staged, without inconsistency rows):
-- keys are the block of that company ending at PCHAVE, transactions (one per reading) the block
-- ending at PTRANSACAO. Every posting carries kind 100, the date staged and the reading's last
-- coupon as document, and gets its link to the reading's per-CFOP line (BDORDEM of the staged row)
-- naming the company's books, and its account-update row; the former postings of a reading stored
-- again leave with their links. The rows posted leave the staging table; rows of readings that
-- stay staged are kept.
CREATE OR ALTER PROCEDURE SP_CONTABILIZAR_LANC_REDZ (PSESSAO INTEGER, PCODEMP INTEGER, PCHAVE INTEGER,
  PCODUSU INTEGER, PTRANSACAO INTEGER)
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wQtdTrans INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wTrans INTEGER;
  DECLARE VARIABLE wLanc INTEGER;
  DECLARE VARIABLE wLancAnt INTEGER = -1;
  DECLARE VARIABLE wDcto INTEGER;
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wDeb INTEGER;
  DECLARE VARIABLE wCred INTEGER;
  DECLARE VARIABLE wHist INTEGER;
  DECLARE VARIABLE wData DATE;
  DECLARE VARIABLE wValor NUMERIC(18,4);
  DECLARE VARIABLE wCompl VARCHAR(250);
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
BEGIN
  SELECT COUNT(*), COUNT(DISTINCT T.BDCHAVE) FROM TMP_TLANC_CONTABILIZACAO_TEMP T
    JOIN TMP_OKA_EMP_TREDZ_TEMP R ON (R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE)
   WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMP = :PCODEMP
     AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                      WHERE I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE)
    INTO :wQtd, :wQtdTrans;
  EXECUTE PROCEDURE SP_CONFERE_CHAVES_LIVRO(:PSESSAO, :PCODEMP, :PCHAVE, :PTRANSACAO, :wQtd, NULL);
  -- The former postings of the readings stored again.
  DELETE FROM TOL_OKA_EMP_TREDZVARCFOP V WHERE V.BDCODEMP = :PCODEMP AND EXISTS (SELECT 1
    FROM TMP_OKA_EMP_TREDZ_TEMP R JOIN TMP_TLANC_CONTABILIZACAO_TEMP T ON (T.BDSESSAO = R.BDSESSAO
      AND T.BDCODEMP = R.BDCODEMP AND T.BDCHAVE = R.BDCHAVE)
    WHERE R.BDSESSAO = :PSESSAO AND R.BDCODEMP = V.BDCODEMP AND COALESCE(R.BDEDITCHAVE, R.BDCHAVE) = V.BDCHAVECFOP
      AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                       WHERE I.BDSESSAO = R.BDSESSAO AND I.BDCODEMP = R.BDCODEMP AND I.BDCHAVE = R.BDCHAVE));
  wChave = PCHAVE - wQtd;
  wTrans = PTRANSACAO - wQtdTrans;
  FOR SELECT COALESCE(R.BDEDITCHAVE, R.BDCHAVE), R.BDNUMCUPFIN, T.BDCODPLAPADRAO, T.BDDEBITO, T.BDCREDITO,
             T.BDCODHIST, T.BDDATA, T.BDVALOR, T.BDCOMPL, T.BDREFERENCIA, T.BDORDEM, T.BDFORMULA
        FROM TMP_TLANC_CONTABILIZACAO_TEMP T
        JOIN TMP_OKA_EMP_TREDZ_TEMP R ON (R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE)
       WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMP = :PCODEMP
         AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                          WHERE I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE)
       ORDER BY T.BDCHAVE, T.BDORDEM
        INTO :wLanc, :wDcto, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, :wRef, :wOrdem, :wFormula
  DO
  BEGIN
    IF (wLanc <> wLancAnt) THEN
    BEGIN
      wTrans = wTrans + 1;
      wLancAnt = wLanc;
    END
    wChave = wChave + 1;
    INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDDATA, BDVALOR,
                                    BDCOMPL, BDDATALAN, BDHORALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO, BDDCTO,
                                    BDCODUSU, BDREFERENCIA)
    VALUES (:PCODEMP, :wChave, :wPlano, :wDeb, :wCred, :wHist, :wData, :wValor, :wCompl, CURRENT_DATE, CURRENT_TIME,
            100, 'TRUE', :wTrans, COALESCE(:wDcto, 0), :PCODUSU, :wRef);
    INSERT INTO TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDORDEMVARCFOP, BDCODEMP, BDCHAVE, BDFORMULA, BDCODEMPNAB)
      VALUES (:wLanc, :wOrdem, :PCODEMP, :wChave, :wFormula, :PCODEMP);
    EXECUTE PROCEDURE SP_GRAVA_UPDATE_CONTA_LANC(:PCODEMP, :wChave, :PCODEMP, :wRef, :wFormula);
  END
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP T
   WHERE T.BDSESSAO = :PSESSAO AND T.BDCODEMP = :PCODEMP
     AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TREDZ_TEMP R
                  WHERE R.BDSESSAO = T.BDSESSAO AND R.BDCODEMP = T.BDCODEMP AND R.BDCHAVE = T.BDCHAVE)
     AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TREDZ I
                      WHERE I.BDSESSAO = T.BDSESSAO AND I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE);
END^

SET TERM ; ^
