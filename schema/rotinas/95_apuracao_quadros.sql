-- Routines of the declaration configurations: the on-line account configurations of every
-- reference (the SPED precedence of the state worksheets' postings looks for prepared accounts in a
-- month), and the trees of a plan's quadros and fields that the formula consultation screens load.
-- Exercised by tests/assessment/ApuracaoPadraoTest.cpp and tests/assessment/ConfiguracaoQuadrosTest.cpp (the DFC
-- tree by tests/export/dfc/ExportacaoDFCTest.cpp).
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

-- Every account configuration of the on-line plans with its validity range (BDREFINI/BDREFFIM, null:
-- open) and its provision and payment accounts, whatever reference the connection is set to.
CREATE OR ALTER VIEW VW_TCONF_CONTAS_TODAS_REF (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCLASSIFBUSCA, BDATIVA,
                                                BDCODVER, BDREFINI, BDREFFIM, BDCONTADEBPROV, BDCONTACREDPROV,
                                                BDCONTADEBPGTO, BDCONTACREDPGTO) AS
  SELECT C.BDCHAVE, C.BDCODPLANOONLINE, C.BDFORMULA, C.BDCLASSIFBUSCA, C.BDATIVA, C.BDCODVER, C.BDREFINI, C.BDREFFIM,
         C.BDCONTADEBPROV, C.BDCONTACREDPROV, C.BDCONTADEBPGTO, C.BDCONTACREDPGTO
  FROM TCONF_CONTAS_ONLINE C;

SET TERM ^ ;

-- The tree of a state declaration plan PPLANO for the formula consultation: its quadros (NIVEL 0,
-- BDNUMCAMPO null) and, unless PGRUPO is 1, the fields of each quadro (NIVEL 1), ordered by
-- classification and field. PCLASSIFICACAO, when not empty, keeps the quadros whose classification
-- begins with it. PUF names the declaration by its state: 'SC' is the DIME; SP, ES, MG, MS, MT, PR,
-- RJ, RN, RO, RS, DF and TO their GIA (OKA_ESTADOS_TCONFGIA + state + Q and FORM); any other state
-- answers no rows. The GIA tables are named from that fixed list only.
CREATE OR ALTER PROCEDURE SP_TREEVIEW_CONS_GIA_FORMULA (PPLANO INTEGER, PCLASSIFICACAO VARCHAR(10),
                                                       PGRUPO INTEGER, PUF VARCHAR(2))
RETURNS (NIVEL INTEGER, BDCODQUADRO INTEGER, BDCLASSIFICACAO VARCHAR(10), BDTIPO INTEGER, BDNUMCAMPO INTEGER,
         BDNUMITEM INTEGER, BDDESCRICAO VARCHAR(80), BDFORMULA VARCHAR(10000))
AS
  DECLARE VARIABLE wClass VARCHAR(10);
  DECLARE VARIABLE wUF VARCHAR(2);
  DECLARE VARIABLE wQuadros VARCHAR(40);
  DECLARE VARIABLE wFormulas VARCHAR(40);
BEGIN
  wClass = TRIM(COALESCE(PCLASSIFICACAO, ''));
  wUF = UPPER(TRIM(COALESCE(PUF, '')));
  IF (wUF = 'SC') THEN
  BEGIN
    FOR SELECT Q.BDCODQDIME, Q.BDCLASSIFICACAO, Q.BDTIPO, Q.BDDESCQDIME
        FROM OKA_ESTADOS_TCONFDIMEQ Q
        WHERE (:wClass = '' OR Q.BDCLASSIFICACAO STARTING WITH :wClass)
        ORDER BY Q.BDCLASSIFICACAO
        INTO :BDCODQUADRO, :BDCLASSIFICACAO, :BDTIPO, :BDDESCRICAO
    DO
    BEGIN
      NIVEL = 0;
      BDNUMCAMPO = NULL;
      BDNUMITEM = NULL;
      BDFORMULA = NULL;
      SUSPEND;
      IF (COALESCE(PGRUPO, 0) <> 1) THEN
        FOR SELECT F.BDNUMCAMPODIME, F.BDNUMITEM, F.BDDESCFORMDIME, F.BDFORMULADIME
            FROM OKA_ESTADOS_TCONFDIMEFORM F
            WHERE F.BDCODCONFDIMESC = :PPLANO AND F.BDCODQDIME = :BDCODQUADRO
            ORDER BY F.BDNUMCAMPODIME
            INTO :BDNUMCAMPO, :BDNUMITEM, :BDDESCRICAO, :BDFORMULA
        DO
        BEGIN
          NIVEL = 1;
          SUSPEND;
        END
    END
    EXIT;
  END
  IF (wUF NOT IN ('SP', 'ES', 'MG', 'MS', 'MT', 'PR', 'RJ', 'RN', 'RO', 'RS', 'DF', 'TO')) THEN EXIT;
  wQuadros = 'OKA_ESTADOS_TCONFGIA' || wUF || 'Q';
  wFormulas = 'OKA_ESTADOS_TCONFGIA' || wUF || 'FORM';
  FOR EXECUTE STATEMENT ('SELECT Q.BDCODQUADRO, Q.BDCLASSIFICACAO, Q.BDTIPO, Q.BDDESCQUADRO FROM ' || wQuadros ||
                         ' Q WHERE (CAST(:C AS VARCHAR(10)) = '''' OR Q.BDCLASSIFICACAO STARTING WITH :C) ' ||
                         'ORDER BY Q.BDCLASSIFICACAO, Q.BDCODQUADRO') (C := wClass)
      INTO :BDCODQUADRO, :BDCLASSIFICACAO, :BDTIPO, :BDDESCRICAO
  DO
  BEGIN
    NIVEL = 0;
    BDNUMCAMPO = NULL;
    BDNUMITEM = NULL;
    BDFORMULA = NULL;
    SUSPEND;
    IF (COALESCE(PGRUPO, 0) <> 1) THEN
      FOR EXECUTE STATEMENT ('SELECT F.BDNUMCAMPO, F.BDNUMITEM, F.BDDESCFORM, F.BDFORMULA FROM ' || wFormulas ||
                             ' F WHERE F.BDCODCONF = :P AND F.BDCODQUADRO = :Q ORDER BY F.BDNUMCAMPO')
                            (P := PPLANO, Q := BDCODQUADRO)
          INTO :BDNUMCAMPO, :BDNUMITEM, :BDDESCRICAO, :BDFORMULA
      DO
      BEGIN
        NIVEL = 1;
        SUSPEND;
      END
  END
END^

-- The same tree for a declaration's plan, PTIPO naming the declaration ('DASN', 'DACON', 'DFC');
-- the other declarations' formula tables answer no rows here.
CREATE OR ALTER PROCEDURE SP_TREEVIEW_CONS_FORM_PAD_YK (PPLANO INTEGER, PCLASSIFICACAO VARCHAR(10),
                                                       PGRUPO INTEGER, PTIPO VARCHAR(20))
RETURNS (NIVEL INTEGER, BDCODQUADRO INTEGER, BDCLASSIFICACAO VARCHAR(10), BDTIPO INTEGER, BDNUMCAMPO INTEGER,
         BDNUMITEM VARCHAR(10), BDDESCRICAO VARCHAR(300), BDFORMULA VARCHAR(10000))
AS
  DECLARE VARIABLE wClass VARCHAR(10);
  DECLARE VARIABLE wTipo VARCHAR(20);
BEGIN
  wClass = TRIM(COALESCE(PCLASSIFICACAO, ''));
  wTipo = UPPER(TRIM(COALESCE(PTIPO, '')));
  IF (wTipo = 'DASN') THEN
    FOR SELECT Q.BDCODQDASN, Q.BDCLASSIFICACAO, Q.BDTIPO, Q.BDDESCQDASN
        FROM OKA_BASE_TCONFDASNQ Q
        WHERE (:wClass = '' OR Q.BDCLASSIFICACAO STARTING WITH :wClass)
        ORDER BY Q.BDCLASSIFICACAO, Q.BDCODQDASN
        INTO :BDCODQUADRO, :BDCLASSIFICACAO, :BDTIPO, :BDDESCRICAO
    DO
    BEGIN
      NIVEL = 0;
      BDNUMCAMPO = NULL;
      BDNUMITEM = NULL;
      BDFORMULA = NULL;
      SUSPEND;
      IF (COALESCE(PGRUPO, 0) <> 1) THEN
        FOR SELECT F.BDNUMCAMPODASN, F.BDNUMITEM, F.BDDESCFORMDASN, F.BDFORMULADASN
            FROM OKA_BASE_TCONFDASNFORM F
            WHERE F.BDCODCONFDASN = :PPLANO AND F.BDCODQDASN = :BDCODQUADRO
            ORDER BY F.BDNUMCAMPODASN
            INTO :BDNUMCAMPO, :BDNUMITEM, :BDDESCRICAO, :BDFORMULA
        DO
        BEGIN
          NIVEL = 1;
          SUSPEND;
        END
    END
  -- DACON: a quadro without configuration belongs to every configuration.
  ELSE IF (wTipo = 'DACON') THEN
    FOR SELECT Q.BDCODQDACON, Q.BDCLASSIFICACAO, Q.BDTIPO, Q.BDDESCQDACON
        FROM OKA_BASE_TCONFDACONQ Q
        WHERE (Q.BDCODCONFDACON IS NULL OR Q.BDCODCONFDACON = :PPLANO)
          AND (:wClass = '' OR Q.BDCLASSIFICACAO STARTING WITH :wClass)
        ORDER BY Q.BDCLASSIFICACAO, Q.BDCODQDACON
        INTO :BDCODQUADRO, :BDCLASSIFICACAO, :BDTIPO, :BDDESCRICAO
    DO
    BEGIN
      NIVEL = 0;
      BDNUMCAMPO = NULL;
      BDNUMITEM = NULL;
      BDFORMULA = NULL;
      SUSPEND;
      IF (COALESCE(PGRUPO, 0) <> 1) THEN
        FOR SELECT F.BDNUMCAMPODACON, F.BDNUMITEM, F.BDDESCFORMDACON, F.BDFORMULADACON
            FROM OKA_BASE_TCONFDACONFORM F
            WHERE F.BDCODCONFDACON = :PPLANO AND F.BDCODQDACON = :BDCODQUADRO
            ORDER BY F.BDNUMCAMPODACON
            INTO :BDNUMCAMPO, :BDNUMITEM, :BDDESCRICAO, :BDFORMULA
        DO
        BEGIN
          NIVEL = 1;
          SUSPEND;
        END
    END
  -- DFC: the quadros that hold formulas of the plan, each followed by its formulas in item and
  -- field order.
  ELSE IF (wTipo = 'DFC') THEN
    FOR SELECT Q.BDCODQDFC, Q.BDCLASSIFICACAO, Q.BDTIPO, Q.BDDESCQDFC
        FROM OKA_BASE_TCONFDFCQ Q
        WHERE (:wClass = '' OR Q.BDCLASSIFICACAO STARTING WITH :wClass)
          AND EXISTS (SELECT 1 FROM OKA_BASE_TCONFDFCFORM F
                      WHERE F.BDCODCONFDFC = :PPLANO AND F.BDCODQDFC = Q.BDCODQDFC)
        ORDER BY Q.BDCODQDFC
        INTO :BDCODQUADRO, :BDCLASSIFICACAO, :BDTIPO, :BDDESCRICAO
    DO
    BEGIN
      NIVEL = 0;
      BDNUMCAMPO = NULL;
      BDNUMITEM = NULL;
      BDFORMULA = NULL;
      SUSPEND;
      IF (COALESCE(PGRUPO, 0) <> 1) THEN
        FOR SELECT F.BDNUMCAMPODFC, CAST(F.BDNUMITEM AS VARCHAR(10)), F.BDDESCFORMDFC, F.BDFORMULADFC
            FROM OKA_BASE_TCONFDFCFORM F
            WHERE F.BDCODCONFDFC = :PPLANO AND F.BDCODQDFC = :BDCODQUADRO
            ORDER BY F.BDNUMITEM, F.BDNUMCAMPODFC
            INTO :BDNUMCAMPO, :BDNUMITEM, :BDDESCRICAO, :BDFORMULA
        DO
        BEGIN
          NIVEL = 1;
          SUSPEND;
        END
    END
END^

SET TERM ; ^
