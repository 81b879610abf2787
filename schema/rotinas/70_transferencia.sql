-- Transfer of entries between companies: validation, copy of the entries and their detail tables into the
-- destination, pre-posting, payroll links and what the moved entries leave in the origin. Exercised by
-- tests/entries/accounting/uTransferenciaLancamentosTest.cpp and
-- tests/entries/accounting/CenarioLivrosTest.cpp. Applied whole by every creation and update of a database
-- (CREATE OR ALTER), after the tables.

SET TERM ^ ;

CREATE OR ALTER EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Transferência de lançamentos recusada.'^

-- Refuses a transfer to the same company, to a company not registered, without chosen entries or
-- in a month locked for either company (locks of the fiscal module, system 3).
CREATE OR ALTER PROCEDURE SP_VALIDAR_TRANSFERENCIA (PTERMINAL INTEGER, PCODEMP INTEGER, PCODEMPDESTINO INTEGER,
  PREFERENCIA INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wIni DATE;
  DECLARE VARIABLE wFim DATE;
  DECLARE VARIABLE wEmp INTEGER;
BEGIN
  IF (PTIPO NOT IN ('ENT', 'SAI', 'SER')) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Tipo de lançamento inválido para a transferência: ' || COALESCE(PTIPO, '') || '.';
  IF (PCODEMP = PCODEMPDESTINO) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Empresa de destino igual à de origem: ' || PCODEMP || '.';
  IF (NOT EXISTS (SELECT 1 FROM TEMPRESAS WHERE BDCODEMP = :PCODEMPDESTINO)) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Empresa de destino não cadastrada: ' || PCODEMPDESTINO || '.';
  IF (NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF WHERE BDCODEMP = :PCODEMP)) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Nenhum lançamento escolhido para a transferência.';
  wIni = CAST((PREFERENCIA / 100) || '-' || MOD(PREFERENCIA, 100) || '-01' AS DATE);
  wFim = DATEADD(-1 DAY TO DATEADD(1 MONTH TO wIni));
  FOR SELECT B.BDCODEMP FROM TBLOQUEIO_LANCAMENTO B
      WHERE B.BDCODEMP IN (:PCODEMP, :PCODEMPDESTINO) AND B.BDSISTEMA = 3
        AND B.BDDATAINI <= :wFim AND B.BDDATAFIM >= :wIni
      ORDER BY B.BDCODEMP
      INTO :wEmp DO
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Período bloqueado na empresa ' || wEmp || ': ' ||
      LPAD(MOD(PREFERENCIA, 100), 2, '0') || '/' || (PREFERENCIA / 100) || '.';
END^

-- The keys reserved for the related tables are kept in TMP_TCHAVE_TRANSFERENCIA by the caller;
-- the headers already carry their new keys. Checks that every copied header got one and that no
-- two share it.
CREATE OR ALTER PROCEDURE SP_TRANSFERENCIA_GET_CHAVES_REL (PTERMINAL INTEGER, PTIPO VARCHAR(5))
AS
  DECLARE VARIABLE wTab VARCHAR(63);
  DECLARE VARIABLE wQtd INTEGER;
BEGIN
  wTab = 'TMP_' || DECODE(PTIPO, 'ENT', 'OKA_EMP_TMOVENT', 'SAI', 'OKA_EMP_TMOVSAI', 'OKA_EMP_TMOVSER') || '_TEMP';
  EXECUTE STATEMENT 'SELECT COUNT(*) FROM ' || wTab || ' S WHERE S.BDCODEMP_OLD IS NOT NULL AND S.BDEDITCHAVE IS NULL'
    INTO :wQtd;
  IF (wQtd > 0) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Lançamentos copiados sem chave na empresa de destino: ' || wQtd || '.';
  EXECUTE STATEMENT 'SELECT COUNT(*) FROM (SELECT S.BDSESSAO, S.BDCODEMP, S.BDEDITCHAVE FROM ' || wTab ||
    ' S WHERE S.BDCODEMP_OLD IS NOT NULL GROUP BY 1, 2, 3 HAVING COUNT(*) > 1)' INTO :wQtd;
  IF (wQtd > 0) THEN
    EXCEPTION E_TRANSFERENCIA_LANCAMENTOS 'Lançamentos copiados com chave repetida na empresa de destino.';
END^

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

-- Deletes the links (and so the postings) of the apportionment lines, installment settlements and
-- grouped-settlement members of the chosen entries of company PCODEMP of kind PTIPO that no longer
-- exist in it, and what is left of those entries' trees in it.
CREATE OR ALTER PROCEDURE SP_TRANSF_EXCLUI_LANC_MOVIDOS (PTIPO VARCHAR(5), PCODEMP INTEGER)
AS
  DECLARE VARIABLE wTipo VARCHAR(5);
BEGIN
  wTipo = DECODE(PTIPO, 'ENT', 'ENT', 'SAI', 'SAI', 'SER');
  -- The links (and so the postings) of the apportionment lines, settlements and grouped-settlement
  -- members of the chosen entries whose header left the origin.
  IF (wTipo = 'ENT') THEN
  BEGIN
    DELETE FROM TOL_OKA_EMP_TMOVRATENT V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TMOVENTPARPGTO V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBXPARC V WHERE V.BDCODEMP = :PCODEMP AND V.BDTIPOMOV IN (0)
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
  END
  ELSE IF (wTipo = 'SAI') THEN
  BEGIN
    DELETE FROM TOL_OKA_EMP_TMOVRATSAI V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TMOVSAIPARPGTO V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBXPARC V WHERE V.BDCODEMP = :PCODEMP AND V.BDTIPOMOV IN (1)
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
  END
  ELSE
  BEGIN
    DELETE FROM TOL_OKA_EMP_TMOVRATSER V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSER C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TMOVSERPARPGTO V WHERE V.BDCODEMP = :PCODEMP
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSER C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
    DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBXPARC V WHERE V.BDCODEMP = :PCODEMP AND V.BDTIPOMOV IN (2, 3)
      AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = V.BDCODEMP AND T.BDCHAVE = V.BDCHAVELAN)
      AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVSER C WHERE C.BDCODEMP = V.BDCODEMP AND C.BDCHAVE = V.BDCHAVELAN);
  END

  -- The chosen entries whose header left the origin: the rest of their trees there.
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) SELECT DISTINCT T.BDCODEMP, T.BDCHAVE
    FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = :PCODEMP
     AND NOT ((:wTipo = 'ENT' AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVENT C WHERE C.BDCODEMP = T.BDCODEMP
                                          AND C.BDCHAVE = T.BDCHAVE))
           OR (:wTipo = 'SAI' AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSAI C WHERE C.BDCODEMP = T.BDCODEMP
                                          AND C.BDCHAVE = T.BDCHAVE))
           OR (:wTipo = 'SER' AND EXISTS (SELECT 1 FROM OKA_EMP_TMOVSER C WHERE C.BDCODEMP = T.BDCODEMP
                                          AND C.BDCHAVE = T.BDCHAVE)));
  EXECUTE PROCEDURE SP_EXCLUI_ARVORE('OKA_EMP_TMOV' || :wTipo, 0);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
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
