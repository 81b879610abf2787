-- Transfer of entries between companies: the copy of the chosen entries into the origin and the
-- destination sessions, the routines the move of the copies into the stored tables uses
-- (SP_TRANSFERENCIA_LAN, with the payroll links, is made by the next transfer file), and the
-- pre-accounting of both sessions once the destination keys are known.
--
-- A whole item moves as it is. A partial entry moves a value P: each of its partial items moves a
-- share of P in proportion to its accounting value (rounded to the cent, the residue on the last
-- item), and every amount of the item, of the header, of its withholdings and of its INSS
-- deductions moves in that proportion (rates are kept); PIS, COFINS, CSLL, income tax and INSS
-- withheld are taken at the rates of the connection (W_PER_*) on the value moved, never above
-- what the entry withholds. The origin keeps the rest, so origin and destination add up to the
-- stored amounts to the cent.

-- Per session, the share that moves of each chosen entry (BDORDEM 0) and item: value moved,
-- fraction of the stored amounts, 0 whole / 1 partial.
CREATE GLOBAL TEMPORARY TABLE TMP_TRANSF_FRACAO_TEMP (
  BDSESSAO INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDTIPO INTEGER NOT NULL,
  BDVALOR NUMERIC(18,4),
  BDFRACAO DOUBLE PRECISION,
  CONSTRAINT PK_TMP_TRANSF_FRACAO_TEMP PRIMARY KEY (BDSESSAO, BDCHAVE, BDORDEM)
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

-- Whether a column of a table holds an amount that is split with the value moved: a numeric
-- column with decimals or a floating one, other than rates, percentages and exchange rates.
CREATE OR ALTER PROCEDURE SP_TRANSF_COLUNA_VALOR (PTAB VARCHAR(63), PCOL VARCHAR(63))
RETURNS (VALOR SMALLINT)
AS
  DECLARE VARIABLE wTipo SMALLINT;
  DECLARE VARIABLE wEscala SMALLINT;
BEGIN
  VALOR = 0;
  SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS R
    JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE
    WHERE R.RDB$RELATION_NAME = :PTAB AND R.RDB$FIELD_NAME = :PCOL
    INTO :wTipo, :wEscala;
  IF (((wTipo IN (7, 8, 16) AND wEscala < 0) OR wTipo IN (10, 27))
      AND PCOL NOT CONTAINING 'ALIQ' AND PCOL NOT CONTAINING 'PERC' AND PCOL NOT CONTAINING 'MOEDA'
      AND PCOL NOT CONTAINING 'FRACAO') THEN
    VALOR = 1;
  SUSPEND;
END^

-- Copies the rows of table PTAB of the chosen entries of company PCODEMP into its session table:
-- the destination copy (PORIGEM 0) under company PDESTINO with the amounts moved, the origin copy
-- (PORIGEM 1) of the partial entries and items with the amounts kept. PITEM 1 joins the shares by
-- item order, 0 by entry.
CREATE OR ALTER PROCEDURE SP_TRANSF_COPIA_TABELA (PTAB VARCHAR(63), PSESSAO INTEGER, PCODEMP INTEGER,
  PDESTINO INTEGER, PORIGEM SMALLINT, PITEM SMALLINT)
AS
  DECLARE VARIABLE wSessao VARCHAR(63);
  DECLARE VARIABLE wCol VARCHAR(63);
  DECLARE VARIABLE wCols VARCHAR(8000) = '';
  DECLARE VARIABLE wSel VARCHAR(16000) = '';
  DECLARE VARIABLE wMovido VARCHAR(500);
  DECLARE VARIABLE wValor SMALLINT;
BEGIN
  wSessao = 'TMP_' || PTAB || '_TEMP';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :PTAB)
      OR NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wSessao)) THEN
    EXIT;
  FOR SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F
      WHERE F.RDB$RELATION_NAME = :PTAB
        AND F.RDB$FIELD_NAME NOT IN ('BDCODEMP', 'BDCHAVE', 'BDSESSAO', 'BDEDITCHAVE', 'BDCODEMP_OLD')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS T WHERE T.RDB$RELATION_NAME = :wSessao
                    AND T.RDB$FIELD_NAME = F.RDB$FIELD_NAME)
      ORDER BY F.RDB$FIELD_POSITION
      INTO :wCol
  DO
  BEGIN
    SELECT VALOR FROM SP_TRANSF_COLUNA_VALOR(:PTAB, :wCol) INTO :wValor;
    wCols = wCols || ', ' || wCol;
    IF (wValor = 0) THEN
      wSel = wSel || ', S.' || wCol;
    ELSE
    BEGIN
      IF (PITEM = 1 AND wCol = 'BDVLRCONTAB') THEN
        wMovido = 'IIF(F.BDTIPO = 0, S.BDVLRCONTAB, F.BDVALOR)';
      ELSE
        wMovido = 'IIF(F.BDTIPO = 0, S.' || wCol || ', ROUND(CAST(S.' || wCol || ' * F.BDFRACAO AS NUMERIC(18,6)), 2))';
      IF (PORIGEM = 1) THEN
        wSel = wSel || ', S.' || wCol || ' - ' || wMovido;
      ELSE
        wSel = wSel || ', ' || wMovido;
    END
  END
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :wSessao AND RDB$FIELD_NAME = 'BDEDITCHAVE')) THEN
  BEGIN
    wCols = wCols || ', BDEDITCHAVE';
    wSel = wSel || IIF(PORIGEM = 1, ', S.BDCHAVE', ', CAST(NULL AS INTEGER)');
  END
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :wSessao AND RDB$FIELD_NAME = 'BDCODEMP_OLD')) THEN
  BEGIN
    wCols = wCols || ', BDCODEMP_OLD';
    wSel = wSel || ', ' || PCODEMP;
  END
  EXECUTE STATEMENT 'INSERT INTO ' || wSessao || ' (BDSESSAO, BDCODEMP, BDCHAVE' || wCols || ') SELECT '
    || PSESSAO || ', ' || IIF(PORIGEM = 1, PCODEMP, PDESTINO) || ', S.BDCHAVE' || wSel || ' FROM ' || PTAB
    || ' S JOIN TMP_TRANSF_FRACAO_TEMP F ON (F.BDSESSAO = ' || PSESSAO || ' AND F.BDCHAVE = S.BDCHAVE AND F.BDORDEM = '
    || IIF(PITEM = 1, 'S.BDORDEM', '0') || ') WHERE S.BDCODEMP = ' || PCODEMP
    || IIF(PORIGEM = 1, ' AND F.BDTIPO = 1', '');
END^

-- Withheld tax PCOL of table PTAB (withholdings or deductions) of the partial entries of the
-- session: the amount moved is the rate of context variable PVAR on the value moved, never above
-- the stored amount; the origin keeps the rest. Without the variable the proportional split stays.
CREATE OR ALTER PROCEDURE SP_TRANSF_RETENCAO_TAXA (PTAB VARCHAR(63), PCOL VARCHAR(63), PVAR VARCHAR(30),
  PSESSAO INTEGER, PCODEMP INTEGER, PORIGEM SMALLINT)
AS
  DECLARE VARIABLE wTaxa DOUBLE PRECISION;
  DECLARE VARIABLE wMovido VARCHAR(1000);
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TMP_' || :PTAB || '_TEMP'
                  AND RDB$FIELD_NAME = :PCOL)) THEN
    EXIT;
  wTaxa = CAST(RDB$GET_CONTEXT('USER_SESSION', PVAR) AS DOUBLE PRECISION);
  IF (wTaxa IS NULL OR wTaxa < 0) THEN EXIT;
  wMovido = 'MINVALUE(O.' || PCOL || ', ROUND(CAST(F.BDVALOR * CAST(''' || wTaxa || ''' AS DOUBLE PRECISION) AS NUMERIC(18,6)), 2))';
  EXECUTE STATEMENT 'UPDATE TMP_' || PTAB || '_TEMP R SET R.' || PCOL || ' = (SELECT '
    || IIF(PORIGEM = 1, 'O.' || PCOL || ' - ', '') || wMovido || ' FROM ' || PTAB || ' O JOIN TMP_TRANSF_FRACAO_TEMP F '
    || 'ON (F.BDSESSAO = R.BDSESSAO AND F.BDCHAVE = O.BDCHAVE AND F.BDORDEM = 0) WHERE O.BDCODEMP = ' || PCODEMP
    || ' AND O.BDCHAVE = R.BDCHAVE) WHERE R.BDSESSAO = ' || PSESSAO || ' AND EXISTS (SELECT 1 FROM ' || PTAB
    || ' O JOIN TMP_TRANSF_FRACAO_TEMP F ON (F.BDSESSAO = R.BDSESSAO AND F.BDCHAVE = O.BDCHAVE AND F.BDORDEM = 0 '
    || 'AND F.BDTIPO = 1) WHERE O.BDCODEMP = ' || PCODEMP || ' AND O.BDCHAVE = R.BDCHAVE AND O.' || PCOL || ' > 0)';
END^

-- Copies the entries of company PCODEMP chosen in TMP_OKA_EMP_TTRANSF_NF into session PSESSAO:
-- PORIGEM 'True' the origin copy (the partial entries with what stays, under their stored keys),
-- 'False' the destination copy (what moves, under company PCODEMPDESTINO, the origin company in
-- BDCODEMP_OLD and the new key still to be given in BDEDITCHAVE). Refuses a partial value not above
-- zero or above the value of the entry's partial items.
CREATE OR ALTER PROCEDURE SP_COPIAR_LANCAMENTO (PSESSAO INTEGER, PCODUSU INTEGER, PCODEMP INTEGER,
  PCODEMPDESTINO INTEGER, PTIPO VARCHAR(5), PORIGEM VARCHAR(5))
AS
  DECLARE VARIABLE wTipo VARCHAR(5);
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wIte VARCHAR(63);
  DECLARE VARIABLE wTab VARCHAR(63);
  DECLARE VARIABLE wOrigem SMALLINT;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wValorItem NUMERIC(18,4);
  DECLARE VARIABLE wParcial NUMERIC(18,4);
  DECLARE VARIABLE wTotalParc NUMERIC(18,4);
  DECLARE VARIABLE wTotal NUMERIC(18,4);
  DECLARE VARIABLE wMovido NUMERIC(18,4);
  DECLARE VARIABLE wResto NUMERIC(18,4);
  DECLARE VARIABLE wAcum NUMERIC(18,4);
  DECLARE VARIABLE wQtd INTEGER;
  DECLARE VARIABLE wN INTEGER;
  DECLARE VARIABLE wTipoItem INTEGER;
  DECLARE VARIABLE wShare NUMERIC(18,4);
BEGIN
  wTipo = UPPER(TRIM(PTIPO));
  IF (wTipo NOT IN ('ENT', 'SAI', 'SER') OR wTipo IS NULL) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Tipo de lançamento inválido para a transferência: ' || COALESCE(PTIPO, '') || '.';
  wOrigem = IIF(UPPER(TRIM(PORIGEM)) = 'TRUE', 1, 0);
  wCab = DECODE(wTipo, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER');
  wIte = wCab || 'ITENS';

  -- A new transfer starts with no copies of an earlier one on the connection, the session empty.
  IF (wOrigem = 1) THEN
  BEGIN
    FOR SELECT T FROM (SELECT :wIte AS T FROM RDB$DATABASE UNION ALL SELECT :wCab || 'RET' FROM RDB$DATABASE
                       UNION ALL SELECT :wCab || 'DED' FROM RDB$DATABASE)
        INTO :wTab
    DO
      IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_' || :wTab || '_TEMP')) THEN
        EXECUTE STATEMENT 'DELETE FROM TMP_' || wTab || '_TEMP S WHERE EXISTS (SELECT 1 FROM TMP_' || wCab
          || '_TEMP H WHERE H.BDSESSAO = S.BDSESSAO AND H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE '
          || 'AND H.BDCODEMP_OLD IS NOT NULL)';
    EXECUTE STATEMENT 'DELETE FROM TMP_' || wCab || '_TEMP WHERE BDCODEMP_OLD IS NOT NULL';
    DELETE FROM TMP_TRANSF_FRACAO_TEMP;
  END
  FOR SELECT T FROM (SELECT :wCab AS T FROM RDB$DATABASE UNION ALL SELECT :wIte FROM RDB$DATABASE
                     UNION ALL SELECT :wCab || 'RET' FROM RDB$DATABASE UNION ALL SELECT :wCab || 'DED' FROM RDB$DATABASE)
      INTO :wTab
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_' || :wTab || '_TEMP')) THEN
      EXECUTE STATEMENT 'DELETE FROM TMP_' || wTab || '_TEMP WHERE BDSESSAO = ' || PSESSAO;
  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  DELETE FROM TMP_TRANSF_FRACAO_TEMP WHERE BDSESSAO = :PSESSAO;

  -- Shares of the chosen entries of the origin company that are stored.
  FOR EXECUTE STATEMENT ('SELECT C.BDCHAVE FROM ' || wCab || ' C WHERE C.BDCODEMP = ? AND EXISTS (SELECT 1 FROM '
      || 'TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = C.BDCODEMP AND L.BDCHAVE = C.BDCHAVE) ORDER BY C.BDCHAVE')
      (:PCODEMP)
      INTO :wChave
  DO
  BEGIN
    wParcial = NULL;
    SELECT MAX(L.BDVLRNOTA) FROM TMP_OKA_EMP_TTRANSF_NF L
      WHERE L.BDCODEMP = :PCODEMP AND L.BDCHAVE = :wChave AND L.BDTIPO = 1 INTO :wParcial;
    wTotal = 0; wTotalParc = 0; wQtd = 0;
    -- Items listed whole (a type-0 row of their order and none partial) move whole; the other
    -- items of an entry with a partial row share its value.
    FOR EXECUTE STATEMENT ('SELECT I.BDORDEM, COALESCE(I.BDVLRCONTAB, 0), '
        || 'IIF(EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = I.BDCODEMP AND L.BDCHAVE = I.BDCHAVE '
        || 'AND L.BDORDEM = I.BDORDEM AND L.BDTIPO = 1) OR (' || IIF(wParcial IS NULL, '0', '1') || ' = 1 AND NOT EXISTS (SELECT 1 FROM '
        || 'TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = I.BDCODEMP AND L.BDCHAVE = I.BDCHAVE AND L.BDORDEM = I.BDORDEM '
        || 'AND L.BDTIPO = 0)), 1, 0) FROM ' || wIte || ' I WHERE I.BDCODEMP = ? AND I.BDCHAVE = ? '
        || 'ORDER BY I.BDORDEM') (:PCODEMP, :wChave)
        INTO :wOrdem, :wValorItem, :wTipoItem
    DO
    BEGIN
      wTotal = wTotal + wValorItem;
      IF (wTipoItem = 1) THEN
      BEGIN
        wTotalParc = wTotalParc + wValorItem;
        wQtd = wQtd + 1;
      END
      INSERT INTO TMP_TRANSF_FRACAO_TEMP (BDSESSAO, BDCHAVE, BDORDEM, BDTIPO, BDVALOR, BDFRACAO)
        VALUES (:PSESSAO, :wChave, :wOrdem, :wTipoItem, IIF(:wTipoItem = 0, :wValorItem, NULL), IIF(:wTipoItem = 0, 1, NULL));
    END
    IF (wQtd > 0) THEN
    BEGIN
      IF (COALESCE(wParcial, 0) <= 0) THEN
        EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Valor parcial não informado para o lançamento ' || wChave || '.';
      IF (wParcial > wTotalParc) THEN
        EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Valor parcial ' || CAST(wParcial AS NUMERIC(18,2))
          || ' maior que o valor dos itens do lançamento ' || wChave || ': ' || CAST(wTotalParc AS NUMERIC(18,2)) || '.';
      -- Shares in proportion to the items' values, the residue on the last item.
      wN = 0; wAcum = 0;
      FOR SELECT F.BDORDEM FROM TMP_TRANSF_FRACAO_TEMP F
          WHERE F.BDSESSAO = :PSESSAO AND F.BDCHAVE = :wChave AND F.BDTIPO = 1 ORDER BY F.BDORDEM
          INTO :wOrdem
      DO
      BEGIN
        wN = wN + 1;
        EXECUTE STATEMENT ('SELECT COALESCE(BDVLRCONTAB, 0) FROM ' || wIte || ' WHERE BDCODEMP = ? AND BDCHAVE = ? AND BDORDEM = ?')
          (:PCODEMP, :wChave, :wOrdem) INTO :wValorItem;
        IF (wN = wQtd) THEN
          wShare = wParcial - wAcum;
        ELSE IF (wTotalParc = 0) THEN
          wShare = 0;
        ELSE
          wShare = ROUND(CAST(wParcial * wValorItem AS NUMERIC(18,6)) / wTotalParc, 2);
        wAcum = wAcum + wShare;
        UPDATE TMP_TRANSF_FRACAO_TEMP SET BDVALOR = :wShare,
            BDFRACAO = IIF(:wValorItem = 0, 0, CAST(:wShare AS DOUBLE PRECISION) / :wValorItem)
          WHERE BDSESSAO = :PSESSAO AND BDCHAVE = :wChave AND BDORDEM = :wOrdem;
      END
    END
    -- The entry's own row (also for an entry without items).
    SELECT COALESCE(SUM(F.BDVALOR), 0) FROM TMP_TRANSF_FRACAO_TEMP F WHERE F.BDSESSAO = :PSESSAO AND F.BDCHAVE = :wChave
      INTO :wMovido;
    INSERT INTO TMP_TRANSF_FRACAO_TEMP (BDSESSAO, BDCHAVE, BDORDEM, BDTIPO, BDVALOR, BDFRACAO)
      VALUES (:PSESSAO, :wChave, 0, IIF(:wQtd > 0, 1, 0), :wMovido,
              IIF(:wQtd = 0 OR :wTotal = 0, 1, CAST(:wMovido AS DOUBLE PRECISION) / :wTotal));
  END

  EXECUTE PROCEDURE SP_TRANSF_COPIA_TABELA(:wCab, :PSESSAO, :PCODEMP, :PCODEMPDESTINO, :wOrigem, 0);
  EXECUTE PROCEDURE SP_TRANSF_COPIA_TABELA(:wIte, :PSESSAO, :PCODEMP, :PCODEMPDESTINO, :wOrigem, 1);
  EXECUTE PROCEDURE SP_TRANSF_COPIA_TABELA(:wCab || 'RET', :PSESSAO, :PCODEMP, :PCODEMPDESTINO, :wOrigem, 0);
  EXECUTE PROCEDURE SP_TRANSF_COPIA_TABELA(:wCab || 'DED', :PSESSAO, :PCODEMP, :PCODEMPDESTINO, :wOrigem, 0);
  EXECUTE PROCEDURE SP_TRANSF_RETENCAO_TAXA(:wCab || 'RET', 'BDVLRPIS', 'W_PER_PIS', :PSESSAO, :PCODEMP, :wOrigem);
  EXECUTE PROCEDURE SP_TRANSF_RETENCAO_TAXA(:wCab || 'RET', 'BDVLRCOFINS', 'W_PER_COFINS', :PSESSAO, :PCODEMP, :wOrigem);
  EXECUTE PROCEDURE SP_TRANSF_RETENCAO_TAXA(:wCab || 'RET', 'BDVLRCSOCIAL', 'W_PER_CSOCIAL', :PSESSAO, :PCODEMP, :wOrigem);
  EXECUTE PROCEDURE SP_TRANSF_RETENCAO_TAXA(:wCab || 'RET', 'BDVLRIR', 'W_PER_IRRET', :PSESSAO, :PCODEMP, :wOrigem);
  EXECUTE PROCEDURE SP_TRANSF_RETENCAO_TAXA(:wCab || 'DED', 'BDRETINSS', 'W_PER_INSSRET', :PSESSAO, :PCODEMP, :wOrigem);
  -- The copies are the user's.
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TMP_' || :wCab || '_TEMP'
              AND RDB$FIELD_NAME = 'BDCODUSU')) THEN
    EXECUTE STATEMENT 'UPDATE TMP_' || wCab || '_TEMP SET BDCODUSU = ' || COALESCE(PCODUSU, 0) || ' WHERE BDSESSAO = ' || PSESSAO;
END^

-- Stored table PTAB takes the rows of the transfer's session copies: the destination copies are
-- inserted under the destination company with the header's new key, the origin copies (partial
-- entries) overwrite the amounts of the stored rows they came from.
CREATE OR ALTER PROCEDURE SP_TRANSF_GRAVA_TABELA (PTAB VARCHAR(63), PCAB VARCHAR(63), PCODEMP INTEGER,
  PCODEMPDESTINO INTEGER, PITEM SMALLINT)
AS
  DECLARE VARIABLE wSessao VARCHAR(63);
  DECLARE VARIABLE wCol VARCHAR(63);
  DECLARE VARIABLE wCols VARCHAR(8000) = '';
  DECLARE VARIABLE wSel VARCHAR(8000) = '';
  DECLARE VARIABLE wSet VARCHAR(8000) = '';
  DECLARE VARIABLE wValor SMALLINT;
  DECLARE VARIABLE wJunta VARCHAR(500);
BEGIN
  wSessao = 'TMP_' || PTAB || '_TEMP';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :PTAB)
      OR NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wSessao)) THEN
    EXIT;
  FOR SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F
      WHERE F.RDB$RELATION_NAME = :PTAB AND F.RDB$FIELD_NAME NOT IN ('BDCODEMP', 'BDCHAVE')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS T WHERE T.RDB$RELATION_NAME = :wSessao
                    AND T.RDB$FIELD_NAME = F.RDB$FIELD_NAME)
      ORDER BY F.RDB$FIELD_POSITION
      INTO :wCol
  DO
  BEGIN
    wCols = wCols || ', ' || wCol;
    wSel = wSel || ', S.' || wCol;
    SELECT VALOR FROM SP_TRANSF_COLUNA_VALOR(:PTAB, :wCol) INTO :wValor;
    IF (wValor = 1) THEN
      wSet = wSet || IIF(wSet = '', '', ', ') || wCol || ' = S.' || wCol;
  END
  wJunta = ' JOIN TMP_' || PCAB || '_TEMP H ON (H.BDSESSAO = S.BDSESSAO AND H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE)';
  EXECUTE STATEMENT 'INSERT INTO ' || PTAB || ' (BDCODEMP, BDCHAVE' || wCols || ') SELECT H.BDCODEMP, H.BDEDITCHAVE'
    || wSel || ' FROM ' || wSessao || ' S' || wJunta || ' WHERE H.BDCODEMP = ' || PCODEMPDESTINO
    || ' AND H.BDCODEMP_OLD = ' || PCODEMP;
  IF (wSet <> '') THEN
    EXECUTE STATEMENT 'MERGE INTO ' || PTAB || ' X USING (SELECT S.*' || ' FROM ' || wSessao || ' S' || wJunta
      || ' WHERE H.BDCODEMP = ' || PCODEMP || ' AND H.BDCODEMP_OLD = ' || PCODEMP || ') S ON (X.BDCODEMP = S.BDCODEMP '
      || 'AND X.BDCHAVE = S.BDCHAVE' || IIF(PITEM = 1, ' AND X.BDORDEM = S.BDORDEM', '') || ') WHEN MATCHED THEN UPDATE SET '
      || wSet;
END^

-- The other rows of the entries moved whole (product lines, cost centres, apportionments,
-- installments and their settlements, SPED and tax details, status history, every per-entry table
-- of the kind) follow them: they take the destination company and the header's new key.
CREATE OR ALTER PROCEDURE SP_TRANSF_MOVE_DETALHES (PTIPO VARCHAR(5), PCODEMP INTEGER, PCODEMPDESTINO INTEGER)
AS
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wTab VARCHAR(63);
BEGIN
  wCab = DECODE(PTIPO, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER');
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
      WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 AND R.RDB$VIEW_BLR IS NULL
        AND ((R.RDB$RELATION_NAME STARTING WITH :wCab
              AND TRIM(R.RDB$RELATION_NAME) NOT IN (:wCab, :wCab || 'ITENS', :wCab || 'RET', :wCab || 'DED'))
             OR TRIM(R.RDB$RELATION_NAME) IN ('OKA_EMP_TMOVPRO' || :PTIPO, 'OKA_EMP_TMOVCC' || :PTIPO,
               'OKA_EMP_TMOVRAT' || :PTIPO, 'OKA_EMP_TMOVRATCC' || :PTIPO, 'OKA_EMP_TC100' || :PTIPO,
               'OKA_EMP_TC500' || :PTIPO, 'OKA_EMP_TD100' || :PTIPO, 'OKA_EMP_TD500' || :PTIPO)
             OR (:PTIPO = 'SER' AND R.RDB$RELATION_NAME = 'OKA_EMP_TA170'))
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND F.RDB$FIELD_NAME = 'BDCODEMP')
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME
                    AND F.RDB$FIELD_NAME = 'BDCHAVE')
      ORDER BY 1
      INTO :wTab
  DO
    EXECUTE STATEMENT 'UPDATE ' || wTab || ' X SET X.BDCODEMP = ' || PCODEMPDESTINO || ', X.BDCHAVE = (SELECT '
      || 'MAX(H.BDEDITCHAVE) FROM TMP_' || wCab || '_TEMP H WHERE H.BDCODEMP = ' || PCODEMPDESTINO
      || ' AND H.BDCODEMP_OLD = ' || PCODEMP || ' AND H.BDCHAVE = X.BDCHAVE) WHERE X.BDCODEMP = ' || PCODEMP
      || ' AND EXISTS (SELECT 1 FROM TMP_' || wCab || '_TEMP H WHERE H.BDCODEMP = ' || PCODEMPDESTINO
      || ' AND H.BDCODEMP_OLD = ' || PCODEMP || ' AND H.BDCHAVE = X.BDCHAVE AND H.BDEDITCHAVE > 0)'
      || ' AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = X.BDCODEMP AND T.BDCHAVE = X.BDCHAVE'
      || ' AND T.BDTIPO = 1)';
END^

-- Pre-accounting of a transfer session once its entries are stored: the destination copies take
-- their new keys (the session then holds the entries as the destination stores them), and the
-- session's postings are prepared in company PCODEMP's on-line plan of reference PREFERENCIA. An
-- entry item without accounts refuses the transfer: the entry would move without its postings.
CREATE OR ALTER PROCEDURE SP_TRANSFERENCIA_PRE_CONTABIL (PSESSAO INTEGER, PCODEMP INTEGER, PREFERENCIA INTEGER,
  PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wCab VARCHAR(63);
  DECLARE VARIABLE wTab VARCHAR(63);
  DECLARE VARIABLE wPlano INTEGER;
  DECLARE VARIABLE wEnq INTEGER;
  DECLARE VARIABLE wIrlp INTEGER;
  DECLARE VARIABLE wDime INTEGER;
  DECLARE VARIABLE wForma INTEGER;
  DECLARE VARIABLE wChave INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wFormula VARCHAR(60);
BEGIN
  IF (PTIPO NOT IN ('ENT', 'SAI', 'SER') OR PTIPO IS NULL) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Tipo de lançamento inválido para a transferência: ' || COALESCE(PTIPO, '') || '.';
  wCab = DECODE(PTIPO, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER');
  -- New keys through negative ones, so that no two rows of the session meet on the way.
  FOR SELECT T FROM (SELECT :wCab || 'ITENS' AS T FROM RDB$DATABASE UNION ALL SELECT :wCab || 'RET' FROM RDB$DATABASE
                     UNION ALL SELECT :wCab || 'DED' FROM RDB$DATABASE)
      INTO :wTab
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_' || :wTab || '_TEMP')) THEN
      EXECUTE STATEMENT 'UPDATE TMP_' || wTab || '_TEMP S SET S.BDCHAVE = -(SELECT H.BDEDITCHAVE FROM TMP_' || wCab
        || '_TEMP H WHERE H.BDSESSAO = S.BDSESSAO AND H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE) WHERE S.BDSESSAO = '
        || PSESSAO || ' AND EXISTS (SELECT 1 FROM TMP_' || wCab || '_TEMP H WHERE H.BDSESSAO = S.BDSESSAO AND '
        || 'H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE AND H.BDEDITCHAVE > 0 AND H.BDEDITCHAVE <> H.BDCHAVE)';
  EXECUTE STATEMENT 'UPDATE TMP_' || wCab || '_TEMP H SET H.BDCHAVE = -H.BDEDITCHAVE WHERE H.BDSESSAO = ' || PSESSAO
    || ' AND H.BDEDITCHAVE > 0 AND H.BDEDITCHAVE <> H.BDCHAVE';
  FOR SELECT T FROM (SELECT :wCab AS T FROM RDB$DATABASE UNION ALL SELECT :wCab || 'ITENS' FROM RDB$DATABASE
                     UNION ALL SELECT :wCab || 'RET' FROM RDB$DATABASE UNION ALL SELECT :wCab || 'DED' FROM RDB$DATABASE)
      INTO :wTab
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_' || :wTab || '_TEMP')) THEN
      EXECUTE STATEMENT 'UPDATE TMP_' || wTab || '_TEMP S SET S.BDCHAVE = -S.BDCHAVE WHERE S.BDSESSAO = ' || PSESSAO
        || ' AND S.BDCHAVE < 0';

  DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = :PSESSAO;
  wPlano = NULL; wEnq = NULL;
  -- The company procedure is redefined by later files of the schema: its columns are read by name.
  EXECUTE STATEMENT ('SELECT FIRST 1 SP.BDCODPLANOONLINE, SP.BDCODENQFED FROM SP_CONSULTAEMPRESAS_SIS(?, ?, NULL) SP')
    (:PREFERENCIA, :PCODEMP) INTO :wPlano, :wEnq;
  IF (COALESCE(wPlano, 0) <= 0) THEN EXIT;
  SELECT BDCODCONFIRLP, BDCODCONFDIMESC, BDFORMATRIBUTACAO FROM TEMPRESAS WHERE BDCODEMP = :PCODEMP
    INTO :wIrlp, :wDime, :wForma;
  wChave = NULL;
  SELECT FIRST 1 CHAVE, ORDEM, FORMULA FROM SP_ITENS_CONTABEIS_SESSAO(:wPlano, :PSESSAO, :PTIPO)
    WHERE TEMCONFIG = 0 OR COALESCE(DEBITO, 0) <= 0 OR COALESCE(CREDITO, 0) <= 0
    INTO :wChave, :wOrdem, :wFormula;
  IF (wChave IS NOT NULL) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Conta contábil não configurada para ' || COALESCE(wFormula, '')
      || ' no plano on-line ' || wPlano || ' da empresa ' || PCODEMP || ' (lançamento ' || wChave || ', item '
      || wOrdem || ').';
  EXECUTE PROCEDURE SP_INSERE_COMPLEMENTO_HIST(:wPlano, :PSESSAO, :PTIPO);
  EXECUTE PROCEDURE SP_CRIA_PRE_CONTABILIZACAO(:PSESSAO, :wPlano, COALESCE(:wEnq, 0), COALESCE(:wIrlp, 0), :PTIPO,
                                               COALESCE(:wDime, 0), COALESCE(:wForma, 0));
END^

SET TERM ; ^
