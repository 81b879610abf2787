-- Transfer of entries between companies: what follows a service entry moved whole into the
-- destination company besides its own rows, and what of it leaves the origin's books.
--
-- Payroll links: the entry's INSS note (TOL_OKA_EMP_TSERINSS -> HDWF_EMP_TNOTASFISCAIS), its
-- contributory note (TOL_OKA_EMP_TSERINSSCONT -> HDWF_EMP_TNFCONT) and the services of the
-- self-employed worker of each item (TOL_OKA_EMP_TSERAUTOFOLHA -> HDW_BASE_TSERVTERC) move with the
-- entry: note and link take the destination company and a key of the block the caller reserved
-- for it (TMP_TCHAVE_TRANSFERENCIA: the highest key of each block, per link table and, for the
-- services, per participant). A note the payroll already took into a guide or a reimbursement, or
-- a service it already calculated, belongs to the origin's payroll: the transfer is refused. The
-- links of a partial entry stay with the part that stays.
--
-- Postings: the postings of an entry moved whole that are not its items' (apportionment lines,
-- settlements of its installments, its members of grouped settlements) leave the origin with their
-- links (deleting a link deletes its posting).

-- Per payroll link table and participant, the new key of each note or service that moves.
CREATE GLOBAL TEMPORARY TABLE TMP_TRANSF_CHAVE_FOLHA (
  BDTABELA VARCHAR(31) NOT NULL,
  BDCODTER INTEGER NOT NULL,
  BDCHAVERH INTEGER NOT NULL,
  BDNOVACHAVE INTEGER NOT NULL,
  CONSTRAINT PK_TMP_TRANSF_CHAVE_FOLHA PRIMARY KEY (BDTABELA, BDCODTER, BDCHAVERH)
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

-- Gives the notes or services of link table PVINC (participant PCODTER; 0 for the notes) of the
-- links selected by PMOVIDOS (a condition on link alias L) their new keys: the top keys of the
-- block reserved for the table and participant, in the order of their keys in the origin.
CREATE OR ALTER PROCEDURE SP_TRANSF_CHAVES_FOLHA (PVINC VARCHAR(31), PCODTER INTEGER, PMOVIDOS VARCHAR(2000))
AS
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wUltima INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wRH INTEGER;
BEGIN
  EXECUTE STATEMENT 'SELECT COUNT(DISTINCT L.BDCHAVERH) FROM ' || PVINC || ' L WHERE ' || PMOVIDOS INTO :wQtd;
  IF (COALESCE(wQtd, 0) = 0) THEN EXIT;
  SELECT MAX(BDULTCHAVE) FROM TMP_TCHAVE_TRANSFERENCIA WHERE TRIM(BDTABLE) = :PVINC AND BDCODTER = :PCODTER
    INTO :wUltima;
  IF (wUltima IS NULL OR wUltima < wQtd) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Chaves da folha não reservadas na empresa de destino para ' || PVINC
      || IIF(PCODTER = 0, '', ', participante ' || PCODTER) || '.';
  wChave = wUltima - wQtd + 1;
  FOR EXECUTE STATEMENT 'SELECT DISTINCT L.BDCHAVERH FROM ' || PVINC || ' L WHERE ' || PMOVIDOS || ' ORDER BY 1'
      INTO :wRH
  DO
  BEGIN
    INSERT INTO TMP_TRANSF_CHAVE_FOLHA (BDTABELA, BDCODTER, BDCHAVERH, BDNOVACHAVE) VALUES (:PVINC, :PCODTER, :wRH, :wChave);
    wChave = wChave + 1;
  END
END^

-- Whether table PTAB exists (1) or not (0).
CREATE OR ALTER PROCEDURE SP_TRANSF_EXISTE_TABELA (PTAB VARCHAR(63))
RETURNS (EXISTE SMALLINT)
AS
BEGIN
  EXISTE = IIF(EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :PTAB), 1, 0);
  SUSPEND;
END^

-- Moves the payroll links of the service entries of company PCODEMP moved whole into company
-- PCODEMPDESTINO (see the head of this file). The payroll's tables are named only in statement
-- texts: a database without some of them moves what it has.
CREATE OR ALTER PROCEDURE SP_TRANSF_MOVE_VINCULOS_FOLHA (PCODEMP INTEGER, PCODEMPDESTINO INTEGER)
AS
  DECLARE VARIABLE wMovidos VARCHAR(2000);
  DECLARE VARIABLE wNovaEntrada VARCHAR(500);
  DECLARE VARIABLE wVinc VARCHAR(31);
  DECLARE VARIABLE wNota VARCHAR(31);
  DECLARE VARIABLE wCampoNota VARCHAR(31);
  DECLARE VARIABLE wTer VARCHAR(31);
  DECLARE VARIABLE wTerNota VARCHAR(31);
  DECLARE VARIABLE wUsos VARCHAR(200);
  DECLARE VARIABLE wUsoCampo VARCHAR(31);
  DECLARE VARIABLE wMensagem VARCHAR(100);
  DECLARE VARIABLE wUso VARCHAR(63);
  DECLARE VARIABLE wCond VARCHAR(2000);
  DECLARE VARIABLE wCodTer INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wRH INTEGER;
  DECLARE VARIABLE wExiste SMALLINT;
BEGIN
  DELETE FROM TMP_TRANSF_CHAVE_FOLHA;
  -- Links (alias L) of an origin entry copied to the destination under its new key, not partial.
  wMovidos = 'L.BDCODEMP = ' || PCODEMP || ' AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSER_TEMP H '
    || 'WHERE H.BDCODEMP = ' || PCODEMPDESTINO || ' AND H.BDCODEMP_OLD = ' || PCODEMP || ' AND H.BDCHAVE = L.BDCHAVEYK '
    || 'AND H.BDEDITCHAVE > 0) AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = L.BDCODEMP '
    || 'AND T.BDCHAVE = L.BDCHAVEYK AND T.BDTIPO = 1)';
  wNovaEntrada = '(SELECT MAX(H.BDEDITCHAVE) FROM TMP_OKA_EMP_TMOVSER_TEMP H WHERE H.BDCODEMP = ' || PCODEMPDESTINO
    || ' AND H.BDCODEMP_OLD = ' || PCODEMP || ' AND H.BDCHAVE = L.BDCHAVEYK)';

  -- Per link table: the payroll table it points at, its key column, the participant columns of
  -- link and payroll row (none for the notes), and the payroll tables whose rows mean the payroll
  -- already took the note or service (with the column naming it).
  FOR SELECT TRIM(V), TRIM(N), TRIM(C), TRIM(TV), TRIM(TN), TRIM(U), TRIM(UC), TRIM(M) FROM (
        SELECT 'TOL_OKA_EMP_TSERINSS' AS V, 'HDWF_EMP_TNOTASFISCAIS' AS N, 'BDCHAVE' AS C, '' AS TV, '' AS TN,
               'HDWF_EMP_THISTNF,HDW_EMP_RNF' AS U, 'BDCHAVENF' AS UC, 'Nota # da folha já recolhida em guia' AS M
          FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TSERINSSCONT', 'HDWF_EMP_TNFCONT', 'BDCHAVE', '', '', 'HDWF_EMP_DARF_TNFCONT',
               'BDCHAVENFCONT', 'Nota # da folha já recolhida em guia' FROM RDB$DATABASE
        UNION ALL SELECT 'TOL_OKA_EMP_TSERAUTOFOLHA', 'HDW_BASE_TSERVTERC', 'BDCODSERV', 'BDCODTERRH', 'BDCODTER',
               'HDWF_BASE_CALC_TERC', 'BDCODSERV', 'Serviço # do autônomo já calculado na folha' FROM RDB$DATABASE)
      INTO :wVinc, :wNota, :wCampoNota, :wTer, :wTerNota, :wUsos, :wUsoCampo, :wMensagem
  DO
  BEGIN
    SELECT EXISTE FROM SP_TRANSF_EXISTE_TABELA(:wVinc) INTO :wExiste;
    IF (wExiste = 1) THEN
    BEGIN
      -- New keys, per participant for the services.
      IF (wTer = '') THEN
        EXECUTE PROCEDURE SP_TRANSF_CHAVES_FOLHA(:wVinc, 0, 'L.BDCHAVERH > 0 AND ' || :wMovidos);
      ELSE
        FOR EXECUTE STATEMENT 'SELECT DISTINCT L.' || wTer || ' FROM ' || wVinc || ' L WHERE L.' || wTer
            || ' IS NOT NULL AND L.BDCHAVERH > 0 AND ' || wMovidos
            INTO :wCodTer
        DO
          EXECUTE PROCEDURE SP_TRANSF_CHAVES_FOLHA(:wVinc, :wCodTer,
            'L.BDCHAVERH > 0 AND L.' || :wTer || ' = ' || :wCodTer || ' AND ' || :wMovidos);
      -- A note or service the payroll already took refuses the transfer.
      wCond = ' FROM ' || wVinc || ' L JOIN TMP_TRANSF_CHAVE_FOLHA W ON (W.BDTABELA = ''' || wVinc || ''' AND W.BDCODTER = '
        || IIF(wTer = '', '0', 'L.' || wTer) || ' AND W.BDCHAVERH = L.BDCHAVERH) WHERE L.BDCODEMP = ' || PCODEMP;
      WHILE (wUsos <> '') DO
      BEGIN
        wUso = IIF(POSITION(',' IN wUsos) > 0, LEFT(wUsos, POSITION(',' IN wUsos) - 1), wUsos);
        wUsos = IIF(POSITION(',' IN wUsos) > 0, SUBSTRING(wUsos FROM POSITION(',' IN wUsos) + 1), '');
        SELECT EXISTE FROM SP_TRANSF_EXISTE_TABELA(:wUso) INTO :wExiste;
        IF (wExiste = 1) THEN
        BEGIN
          wChave = NULL;
          EXECUTE STATEMENT 'SELECT FIRST 1 L.BDCHAVEYK, L.BDCHAVERH' || wCond || ' AND EXISTS (SELECT 1 FROM ' || wUso
            || ' X WHERE X.BDCODEMP = L.BDCODEMP AND X.' || wUsoCampo || ' = L.BDCHAVERH'
            || IIF(wTer = '', '', ' AND X.' || wTerNota || ' = L.' || wTer) || ') ORDER BY 1, 2'
            INTO :wChave, :wRH;
          IF (wChave IS NOT NULL) THEN
            EXCEPTION E_TRANSFERENCIA_LANCAMENTOS REPLACE(wMensagem, '#', wRH) || ': o lançamento ' || wChave
              || ' não pode mudar de empresa.';
        END
      END
      -- The note or service, then the link, take the destination company and the new keys; a link
      -- without a payroll row yet follows the entry as it is.
      SELECT EXISTE FROM SP_TRANSF_EXISTE_TABELA(:wNota) INTO :wExiste;
      IF (wExiste = 1) THEN
        EXECUTE STATEMENT 'UPDATE ' || wNota || ' N SET N.' || wCampoNota || ' = (SELECT W.BDNOVACHAVE FROM '
          || 'TMP_TRANSF_CHAVE_FOLHA W WHERE W.BDTABELA = ''' || wVinc || ''' AND W.BDCODTER = '
          || IIF(wTer = '', '0', 'N.' || wTerNota) || ' AND W.BDCHAVERH = N.' || wCampoNota || '), N.BDCODEMP = '
          || PCODEMPDESTINO || ' WHERE N.BDCODEMP = ' || PCODEMP || ' AND EXISTS (SELECT 1 FROM TMP_TRANSF_CHAVE_FOLHA W '
          || 'WHERE W.BDTABELA = ''' || wVinc || ''' AND W.BDCODTER = ' || IIF(wTer = '', '0', 'N.' || wTerNota)
          || ' AND W.BDCHAVERH = N.' || wCampoNota || ')';
      EXECUTE STATEMENT 'UPDATE ' || wVinc || ' L SET L.BDCHAVERH = COALESCE((SELECT W.BDNOVACHAVE FROM '
        || 'TMP_TRANSF_CHAVE_FOLHA W WHERE W.BDTABELA = ''' || wVinc || ''' AND W.BDCODTER = '
        || IIF(wTer = '', '0', 'L.' || wTer) || ' AND W.BDCHAVERH = L.BDCHAVERH), L.BDCHAVERH), L.BDCHAVEYK = '
        || wNovaEntrada || ', L.BDCODEMP = ' || PCODEMPDESTINO || ' WHERE ' || wMovidos;
    END
  END
  DELETE FROM TMP_TRANSF_CHAVE_FOLHA;
END^

-- Replaced by 963. Deletes the links (and so the postings) of the apportionment lines, installment
-- settlements and grouped-settlement members of the chosen entries of company PCODEMP of kind PTIPO
-- that no longer exist in it.
CREATE OR ALTER PROCEDURE SP_TRANSF_EXCLUI_LANC_MOVIDOS (PTIPO VARCHAR(5), PCODEMP INTEGER)
AS
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wTab VARCHAR(63);
  DECLARE VARIABLE wMovido VARCHAR(1000);
BEGIN
  wCab = DECODE(PTIPO, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER');
  wMovido = ' V WHERE V.BDCODEMP = ' || PCODEMP || ' AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE '
    || 'T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN) AND NOT EXISTS (SELECT 1 FROM ' || wCab
    || ' C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN)';
  FOR SELECT TRIM(T) FROM (SELECT 'TOL_OKA_EMP_TMOVRAT' || :PTIPO AS T FROM RDB$DATABASE
                           UNION ALL SELECT 'TOL_OKA_EMP_TMOV' || :PTIPO || 'PARPGTO' FROM RDB$DATABASE)
      INTO :wTab
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTab)) THEN
      EXECUTE STATEMENT 'DELETE FROM ' || wTab || wMovido;
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TOL_OKA_EMP_TCONTABAGRUPBXPARC')) THEN
    EXECUTE STATEMENT 'DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBXPARC' || wMovido || ' AND V.BDTIPOMOV IN ('
      || DECODE(PTIPO, 'ENT', '0', 'SAI', '1', '2, 3') || ')';
END^

-- Moves the copied entries: the destination copies become entries of the destination company
-- (header, items, withholdings and INSS deductions under the header's new key), the partial
-- entries of the origin keep what stays, and the items moved whole leave the origin (a header
-- without items left leaves with its withholdings and deductions; the other rows of an entry moved
-- whole follow it, those of a partial entry stay). The postings of every chosen
-- entry in the origin go with their links; the pre-accounting of both sessions posts them again.
-- The payroll links of a service entry moved whole follow it under keys reserved for the
-- destination, and the postings of its apportionment lines and settlements leave the origin.
CREATE OR ALTER PROCEDURE SP_TRANSFERENCIA_LAN (PTERMINAL INTEGER, PCODEMP INTEGER, PCODEMPDESTINO INTEGER,
  PREFERENCIA INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wIte VARCHAR(63);
  DECLARE VARIABLE wVinc VARCHAR(63);
  DECLARE VARIABLE wCampo VARCHAR(31);
  DECLARE VARIABLE wTab VARCHAR(63);
BEGIN
  IF (PTIPO NOT IN ('ENT', 'SAI', 'SER') OR PTIPO IS NULL) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Tipo de lançamento inválido para a transferência: ' || COALESCE(PTIPO, '') || '.';
  wCab = DECODE(PTIPO, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER');
  wIte = wCab || 'ITENS';
  wVinc = 'TOL_' || wCab;
  wCampo = DECODE(PTIPO, 'ENT', 'BDCHAVEENT', 'SAI', 'BDCHAVESAI', 'BDCHAVESER');
  EXECUTE PROCEDURE SP_TRANSF_GRAVA_TABELA(:wCab, :wCab, :PCODEMP, :PCODEMPDESTINO, 0);
  EXECUTE PROCEDURE SP_TRANSF_GRAVA_TABELA(:wIte, :wCab, :PCODEMP, :PCODEMPDESTINO, 1);
  EXECUTE PROCEDURE SP_TRANSF_GRAVA_TABELA(:wCab || 'RET', :wCab, :PCODEMP, :PCODEMPDESTINO, 0);
  EXECUTE PROCEDURE SP_TRANSF_GRAVA_TABELA(:wCab || 'DED', :wCab, :PCODEMP, :PCODEMPDESTINO, 0);

  -- Old postings of the chosen entries (deleting a link deletes its posting).
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wVinc)) THEN
    EXECUTE STATEMENT 'DELETE FROM ' || wVinc || ' V WHERE V.BDCODEMP = ' || PCODEMP
      || ' AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.'
      || wCampo || ')';

  EXECUTE PROCEDURE SP_TRANSF_MOVE_DETALHES(:PTIPO, :PCODEMP, :PCODEMPDESTINO);
  IF (PTIPO = 'SER') THEN
    EXECUTE PROCEDURE SP_TRANSF_MOVE_VINCULOS_FOLHA(:PCODEMP, :PCODEMPDESTINO);

  -- Items moved whole leave the origin.
  EXECUTE STATEMENT 'DELETE FROM ' || wIte || ' I WHERE I.BDCODEMP = ' || PCODEMP
    || ' AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE '
    || 'AND T.BDORDEM = I.BDORDEM AND T.BDTIPO = 0)'
    || ' AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE '
    || 'AND T.BDORDEM = I.BDORDEM AND T.BDTIPO = 1)';
  -- Chosen entries left without items leave with their withholdings and deductions.
  FOR SELECT T FROM (SELECT :wCab || 'RET' AS T FROM RDB$DATABASE UNION ALL SELECT :wCab || 'DED' FROM RDB$DATABASE
                     UNION ALL SELECT :wCab FROM RDB$DATABASE)
      INTO :wTab
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTab)) THEN
      EXECUTE STATEMENT 'DELETE FROM ' || wTab || ' C WHERE C.BDCODEMP = ' || PCODEMP
        || ' AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = C.BDCODEMP AND T.BDCHAVE = C.BDCHAVE)'
        || ' AND NOT EXISTS (SELECT 1 FROM ' || wIte || ' I WHERE I.BDCODEMP = C.BDCODEMP AND I.BDCHAVE = C.BDCHAVE)';
  -- Nothing of the origin's books is left pointing at an entry that left it.
  EXECUTE PROCEDURE SP_TRANSF_EXCLUI_LANC_MOVIDOS(:PTIPO, :PCODEMP);
END^

SET TERM ; ^
