-- What the statements of the exchange plans call and read in the database: the EFD Contribuições
-- parameters and the company's general parameters in force at the competence of the connection
-- (SP_SETA_COMPETENCIA), whether a participant passes a plan row's participant filters, an item
-- line's final ICMS exempt and other amounts, a value cut (never rounded) at some decimals, a date as
-- text a DATE column accepts, and the numbering of the order columns that the plans' inserts leave
-- null. Exercised by tests/plans/engine/SubstratoPlanosTrocaTest.cpp. Applied whole by every creation and
-- update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- ---- parameters in force at the competence ------------------------------------------------------

-- The EFD Contribuições parameters of each company in force at the competence of the connection
-- (W_ANOMES): the row of the highest BDREFERENCIA not after it (the highest code among rows of one
-- reference); the latest row when no competence is set. A company without such a row has none.
-- The columns in the order the export's SCP union repeats them, with the criterion's exported code.
CREATE OR ALTER VIEW VW_INT_SPEDPISCOFINS_REF (BDCODEMP, BDCODIGO, BDINCTRIB, BDMETODOAPRO, BDTPCONTAPU,
    BDSOMENTEBLOCOP, BDEXPNFCOMVALENT, BDEXPNFCOMVALSAI, BDCODCRIT, BDCODCRITEXP, BDREFERENCIA, BDNAOEXPORTARPF,
    BDDESONREDZPERFILB, BDRBNCUMTRIBMI, BDRBNCUMNTMI, BDRBNCUMEXP, BDRBCUM, BDRETPISCOFPERANT, BDCREDITOSPERANT,
    BDSEMDADOS, BDINFCOMP, BDCREDITODEV, BDF525RECEITAF500, BDF550TOTCST, BDCONTACONTABF120, BDEXPCONTACONTAB,
    BDNAOCRED5ANOS, BDEXPCPFCNPJA100, BDEXPORTAPORSCP, BDCONTROLCRED, BDCREDANTERIOR, BDABATERESSARCIM,
    BDORDENACRED, BDNAOUTILIZARCRE, BDNAOUTILIZARCRED_201_208) AS
  SELECT S.BDCODEMP, S.BDCODIGO, S.BDINCTRIB, S.BDMETODOAPRO, S.BDTPCONTAPU,
         S.BDSOMENTEBLOCOP, S.BDEXPNFCOMVALENT, S.BDEXPNFCOMVALSAI, S.BDCODCRIT, C.BDCODCRITEXP, S.BDREFERENCIA,
         S.BDNAOEXPORTARPF, S.BDDESONREDZPERFILB, S.BDRBNCUMTRIBMI, S.BDRBNCUMNTMI, S.BDRBNCUMEXP, S.BDRBCUM,
         S.BDRETPISCOFPERANT, S.BDCREDITOSPERANT, S.BDSEMDADOS, S.BDINFCOMP, COALESCE(S.BDCREDITODEV, FALSE),
         S.BDF525RECEITAF500, S.BDF550TOTCST, S.BDCONTACONTABF120, S.BDEXPCONTACONTAB, S.BDNAOCRED5ANOS,
         S.BDEXPCPFCNPJA100, S.BDEXPORTAPORSCP, S.BDCONTROLCRED, S.BDCREDANTERIOR, S.BDABATERESSARCIM,
         S.BDORDENACRED, S.BDNAOUTILIZARCRE, S.BDNAOUTILIZARCRED_201_208
  FROM OKA_INT_TSPED_PIS_COFINS S
  LEFT JOIN OKA_BASE_TTABCRITESCRIT C ON (C.BDCODCRIT = S.BDCODCRIT)
  WHERE S.BDCODIGO = (SELECT FIRST 1 X.BDCODIGO FROM OKA_INT_TSPED_PIS_COFINS X
                      WHERE X.BDCODEMP = S.BDCODEMP
                        AND (RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') IS NULL
                             OR X.BDREFERENCIA <= CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER))
                      ORDER BY X.BDREFERENCIA DESC, X.BDCODIGO DESC)^

-- The general parameters of every company at the competence of the connection (W_ANOMES): the
-- flags telling which withheld taxes are deducted from the installments ('TRUE'), which this system
-- keeps with the company itself and so answer alike at every month, and the reference and columns
-- of the company's general-parameter row in force then (the highest BDREFEMP not after it; the
-- latest one when no competence is set; NULL when the company has none). The configurations of the
-- block P and of the IRPJ/CSLL worksheet are the company's own; the CPRB's of the Reinf, the row's.
CREATE OR ALTER VIEW VW_OKA_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDRETPARPIS, BDRETPARCOFINS, BDRETPARCSLL,
                                             BDRETPARIRRF, BDRETPARINSS, BDRETPARISSQN, BDTIPOAPURACAORETIR,
                                             BDTIPOAPURACAORETIRTOM, BDBAIXARETINTEGRAL, BDCODCONFATIVO,
                                             BDCODCONFDACON, BDCODCONFBLOCOP, BDCODCONFCPRBREINF,
                                             BDCODCONFIRLP) AS
  SELECT E.BDCODEMP, P.BDREFEMP,
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARPIS, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARCOFINS, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARCSLL, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARIRRF, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARINSS, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         IIF(UPPER(TRIM(COALESCE(E.BDRETPARISSQN, ''))) = 'TRUE', 'TRUE', 'FALSE'),
         P.BDTIPOAPURACAORETIR, P.BDTIPOAPURACAORETIRTOM, P.BDBAIXARETINTEGRAL, P.BDCODCONFATIVO, P.BDCODCONFDACON,
         E.BDCODCONFBLOCOP, P.BDCODCONFCPRBREINF, E.BDCODCONFIRLP
  FROM TEMPRESAS E
  LEFT JOIN OKA_BASE_TEMPPARGER P
    ON (P.BDCODEMP = E.BDCODEMP
        AND P.BDREFEMP = (SELECT MAX(X.BDREFEMP) FROM OKA_BASE_TEMPPARGER X
                          WHERE X.BDCODEMP = E.BDCODEMP
                            AND (RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') IS NULL
                                 OR X.BDREFEMP <= CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER))))^

-- ---- participant filters of a plan row ----------------------------------------------------------

-- One row, whatever the participant (NULL or 0 included): BDVALID 'TRUE' when participant PCODTER passes
-- the participant filters of plan row (PCODPLATROCA, PCHAVE), else 'FALSE'. The filters: the row's
-- participant and its participant list, taken together (the participant must be one of them); and
-- the person kind (1 legal person, 2 natural person), told by the letters and digits of the
-- participant's CNPJ/CPF (14 or 11), not by how it is written. A row without participant filters
-- (or a row that does not exist) lets every participant through.
CREATE OR ALTER PROCEDURE SP_FILTRA_PART_TROCA_PLANO (PCODPLATROCA INTEGER, PCHAVE INTEGER, PCODTER INTEGER)
RETURNS (BDVALID VARCHAR(5))
AS
  DECLARE wCodTer INTEGER;
  DECLARE wTipo INTEGER;
  DECLARE wDoc VARCHAR(200);
BEGIN
  BDVALID = 'TRUE';
  wCodTer = NULL;
  wTipo = NULL;
  SELECT P.BDCODTER, P.BDTERPJPF FROM OKA_BASE_TPLANOACOESTROCA P
  WHERE P.BDCODPLATROCA = :PCODPLATROCA AND P.BDCHAVE = :PCHAVE
  INTO :wCodTer, :wTipo;
  IF (COALESCE(wCodTer, 0) > 0
      OR EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESTROCA_TER L
                 WHERE L.BDCODPLATROCA = :PCODPLATROCA AND L.BDCHAVE = :PCHAVE)) THEN
  BEGIN
    IF (PCODTER IS NULL
        OR NOT ((COALESCE(wCodTer, 0) > 0 AND PCODTER = wCodTer)
                OR EXISTS (SELECT 1 FROM OKA_BASE_TPLANOACOESTROCA_TER L
                           WHERE L.BDCODPLATROCA = :PCODPLATROCA AND L.BDCHAVE = :PCHAVE
                             AND L.BDCODTER = :PCODTER))) THEN
      BDVALID = 'FALSE';
  END
  IF (BDVALID = 'TRUE' AND wTipo IN (1, 2)) THEN
  BEGIN
    wDoc = '';
    IF (PCODTER IS NOT NULL) THEN
      SELECT S.RESULT FROM TTERCEIRO T
      CROSS JOIN SP_TIRATODOSSINAIS(T.BDCGCTER) S
      WHERE T.BDCODTER = :PCODTER
      INTO :wDoc;
    IF (CHAR_LENGTH(COALESCE(wDoc, '')) IS DISTINCT FROM IIF(wTipo = 1, 14, 11)) THEN
      BDVALID = 'FALSE';
  END
  SUSPEND;
END^

-- ---- exempt and other ICMS amounts of an item line ----------------------------------------------

-- The final ICMS exempt (BDVALORISE) and other (BDVALOROUT) amounts of item PORDEM of entry PCHAVE of
-- company PCODEMP, PTIPO 'ENT' for an incoming entry, anything else for an outgoing one; PRESERVADO
-- is accepted and not read. One row, NULL amounts when the item does not exist.
-- The rule: exempt plus other is the part of the accounting value that is not ICMS base, less the ST
-- amounts (ST, withheld FCP and, on an incoming item, ICMS withheld at entry) when the item's nature does not add ST to them
-- (BDNAOSOMARSTISEOUT 'TRUE'), never below 0. When the stored amounts (negative ones taken as 0)
-- already add up to that part they are kept. Otherwise the difference goes to the side that holds
-- the larger amount (exempt on a tie of two non-zero amounts); when both are 0, to the side the
-- nature names (BDLANEMISENTASOUTRASNAT 1 exempt, 2 other) or, when it names none, the side the
-- company's entry parameters in force at the entry's reference name (BDLANBCICMSISEOUT 0 or none
-- exempt, any other value other). Should the other side alone exceed the part, it is cut to it and
-- the receiving side gets 0.
CREATE OR ALTER PROCEDURE SP_AJUSTE_ISE_OUT (PCODEMP INTEGER, PCHAVE INTEGER, PORDEM INTEGER, PTIPO VARCHAR(3),
                                             PRESERVADO INTEGER)
RETURNS (BDVALORISE NUMERIC(18, 4), BDVALOROUT NUMERIC(18, 4))
AS
  DECLARE wAchou INTEGER;
  DECLARE wContab NUMERIC(18, 4);
  DECLARE wBase NUMERIC(18, 4);
  DECLARE wST NUMERIC(18, 4);
  DECLARE wNat INTEGER;
  DECLARE wRef INTEGER;
  DECLARE wNaoSomaST VARCHAR(5);
  DECLARE wLadoNat INTEGER;
  DECLARE wLadoEmp INTEGER;
  DECLARE wParte NUMERIC(18, 4);
  DECLARE wIsentas BOOLEAN;
BEGIN
  BDVALORISE = NULL;
  BDVALOROUT = NULL;
  wAchou = 0;
  IF (PTIPO = 'ENT') THEN
    SELECT 1, I.BDVLRCONTAB, I.BDBASEICMS,
           COALESCE(I.BDVLRST, 0) + COALESCE(I.BDFCPRETIDO, 0) + COALESCE(I.BDICMSRETENT, 0),
           I.BDISENTASICMS, I.BDOUTRASICMS, I.BDCODNAT, L.BDREFLAN
    FROM OKA_EMP_TMOVENTITENS I
    LEFT JOIN OKA_EMP_TMOVENT L ON (L.BDCODEMP = I.BDCODEMP AND L.BDCHAVE = I.BDCHAVE)
    WHERE I.BDCODEMP = :PCODEMP AND I.BDCHAVE = :PCHAVE AND I.BDORDEM = :PORDEM
    INTO :wAchou, :wContab, :wBase, :wST, :BDVALORISE, :BDVALOROUT, :wNat, :wRef;
  ELSE
    SELECT 1, I.BDVLRCONTAB, I.BDBASEICMS,
           COALESCE(I.BDVLRST, 0) + COALESCE(I.BDFCPRETIDO, 0),
           I.BDISENTASICMS, I.BDOUTRASICMS, I.BDCODNAT, L.BDREFLAN
    FROM OKA_EMP_TMOVSAIITENS I
    LEFT JOIN OKA_EMP_TMOVSAI L ON (L.BDCODEMP = I.BDCODEMP AND L.BDCHAVE = I.BDCHAVE)
    WHERE I.BDCODEMP = :PCODEMP AND I.BDCHAVE = :PCHAVE AND I.BDORDEM = :PORDEM
    INTO :wAchou, :wContab, :wBase, :wST, :BDVALORISE, :BDVALOROUT, :wNat, :wRef;
  IF (wAchou = 0) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END

  SELECT N.BDNAOSOMARSTISEOUT, N.BDLANEMISENTASOUTRASNAT FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = :wNat
  INTO :wNaoSomaST, :wLadoNat;
  wParte = COALESCE(wContab, 0) - COALESCE(wBase, 0);
  IF (UPPER(TRIM(COALESCE(wNaoSomaST, ''))) = 'TRUE') THEN wParte = wParte - wST;
  IF (wParte < 0) THEN wParte = 0;
  BDVALORISE = IIF(COALESCE(BDVALORISE, 0) < 0, 0, COALESCE(BDVALORISE, 0));
  BDVALOROUT = IIF(COALESCE(BDVALOROUT, 0) < 0, 0, COALESCE(BDVALOROUT, 0));
  IF (BDVALORISE + BDVALOROUT <> wParte) THEN
  BEGIN
    IF (BDVALORISE > 0 OR BDVALOROUT > 0) THEN
      wIsentas = BDVALORISE >= BDVALOROUT;
    ELSE IF (wLadoNat IN (1, 2)) THEN
      wIsentas = wLadoNat = 1;
    ELSE
    BEGIN
      wLadoEmp = NULL;
      SELECT FIRST 1 P.BDLANBCICMSISEOUT FROM OKA_EMP_TPARLANCAMENTOS P
      WHERE P.BDCODEMP = :PCODEMP AND P.BDREFERENCIA <= COALESCE(:wRef, 999999)
      ORDER BY P.BDREFERENCIA DESC
      INTO :wLadoEmp;
      wIsentas = COALESCE(wLadoEmp, 0) = 0;
    END
    IF (wIsentas) THEN
    BEGIN
      IF (BDVALOROUT > wParte) THEN BDVALOROUT = wParte;
      BDVALORISE = wParte - BDVALOROUT;
    END
    ELSE
    BEGIN
      IF (BDVALORISE > wParte) THEN BDVALORISE = wParte;
      BDVALOROUT = wParte - BDVALORISE;
    END
  END
  SUSPEND;
END^

-- ---- values and dates ---------------------------------------------------------------------------

-- PVALOR cut (toward zero, never rounded) to PDECIMAIS decimals (0 when NULL or negative); NULL
-- stays NULL. The value is taken with 8 decimals.
CREATE OR ALTER PROCEDURE TRUNCAR (PVALOR NUMERIC(18, 8), PDECIMAIS INTEGER)
RETURNS (BDVALOR NUMERIC(18, 8))
AS
BEGIN
  BDVALOR = TRUNC(PVALOR, IIF(COALESCE(PDECIMAIS, 0) < 0, 0, IIF(PDECIMAIS > 8, 8, COALESCE(PDECIMAIS, 0))));
  SUSPEND;
END^

-- PDATA as the text 'MM/DD/YYYY', which a DATE column accepts as that same date; NULL for NULL.
CREATE OR ALTER PROCEDURE MMDDAAAA (PDATA DATE)
RETURNS (BDMMDDAAAA VARCHAR(10))
AS
BEGIN
  SELECT D.BDDATA FROM SP_PARSE_DATE(:PDATA, 'MM/DD/YYYY') D INTO :BDMMDDAAAA;
  SUSPEND;
END^

-- ---- order columns numbered by the database -----------------------------------------------------
-- An insert that leaves its order column null gets the number after the highest of the row's parent
-- (the entry, the item line, the reading, the observation or the by-CFOP row); the rows of one
-- INSERT ... SELECT come one after another, since each sees the rows inserted before it. A written
-- order is kept. The C195 observations are numbered by their own trigger (30_itens_ajustes.sql).

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TD195ENT_ORD FOR OKA_EMP_TD195ENT ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(X.BDORDEMOBS) FROM OKA_EMP_TD195ENT X
                               WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TD195SAI_ORD FOR OKA_EMP_TD195SAI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(X.BDORDEMOBS) FROM OKA_EMP_TD195SAI X
                               WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE), 0) + 1;
END^

-- An adjustment without observation order belongs to the entry's latest observation (1 when the entry
-- has none); its other-obligation order follows the highest of that observation.
CREATE OR ALTER TRIGGER TBI_OKA_EMP_TC197ENT_ORD FOR OKA_EMP_TC197ENT ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(O.BDORDEMOBS) FROM OKA_EMP_TC195ENT O
                               WHERE O.BDCODEMP = NEW.BDCODEMP AND O.BDCHAVE = NEW.BDCHAVE), 1);
  IF (NEW.BDORDEMOUTOBR IS NULL) THEN
    NEW.BDORDEMOUTOBR = COALESCE((SELECT MAX(X.BDORDEMOUTOBR) FROM OKA_EMP_TC197ENT X
                                  WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                    AND X.BDORDEMOBS = NEW.BDORDEMOBS), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TC197SAI_ORD FOR OKA_EMP_TC197SAI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(O.BDORDEMOBS) FROM OKA_EMP_TC195SAI O
                               WHERE O.BDCODEMP = NEW.BDCODEMP AND O.BDCHAVE = NEW.BDCHAVE), 1);
  IF (NEW.BDORDEMOUTOBR IS NULL) THEN
    NEW.BDORDEMOUTOBR = COALESCE((SELECT MAX(X.BDORDEMOUTOBR) FROM OKA_EMP_TC197SAI X
                                  WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                    AND X.BDORDEMOBS = NEW.BDORDEMOBS), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TD197ENT_ORD FOR OKA_EMP_TD197ENT ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(O.BDORDEMOBS) FROM OKA_EMP_TD195ENT O
                               WHERE O.BDCODEMP = NEW.BDCODEMP AND O.BDCHAVE = NEW.BDCHAVE), 1);
  IF (NEW.BDORDEMOUTOBR IS NULL) THEN
    NEW.BDORDEMOUTOBR = COALESCE((SELECT MAX(X.BDORDEMOUTOBR) FROM OKA_EMP_TD197ENT X
                                  WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                    AND X.BDORDEMOBS = NEW.BDORDEMOBS), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TD197SAI_ORD FOR OKA_EMP_TD197SAI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMOBS IS NULL) THEN
    NEW.BDORDEMOBS = COALESCE((SELECT MAX(O.BDORDEMOBS) FROM OKA_EMP_TD195SAI O
                               WHERE O.BDCODEMP = NEW.BDCODEMP AND O.BDCHAVE = NEW.BDCHAVE), 1);
  IF (NEW.BDORDEMOUTOBR IS NULL) THEN
    NEW.BDORDEMOUTOBR = COALESCE((SELECT MAX(X.BDORDEMOUTOBR) FROM OKA_EMP_TD197SAI X
                                  WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                    AND X.BDORDEMOBS = NEW.BDORDEMOBS), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TREDZVARALIQ_ORD FOR OKA_EMP_TREDZVARALIQ ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMICMS IS NULL) THEN
    NEW.BDORDEMICMS = COALESCE((SELECT MAX(X.BDORDEMICMS) FROM OKA_EMP_TREDZVARALIQ X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TREDZVARCFOP_ORD FOR OKA_EMP_TREDZVARCFOP ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMVARCFOP IS NULL) THEN
    NEW.BDORDEMVARCFOP = COALESCE((SELECT MAX(X.BDORDEMVARCFOP) FROM OKA_EMP_TREDZVARCFOP X
                                   WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TMOVENTSN_ORD FOR OKA_EMP_TMOVENTSN ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDCHAVESN IS NULL) THEN
    NEW.BDCHAVESN = COALESCE((SELECT MAX(X.BDCHAVESN) FROM OKA_EMP_TMOVENTSN X
                              WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TMOVSAISN_ORD FOR OKA_EMP_TMOVSAISN ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDCHAVESN IS NULL) THEN
    NEW.BDCHAVESN = COALESCE((SELECT MAX(X.BDCHAVESN) FROM OKA_EMP_TMOVSAISN X
                              WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TMOVSERSN_ORD FOR OKA_EMP_TMOVSERSN ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDCHAVESN IS NULL) THEN
    NEW.BDCHAVESN = COALESCE((SELECT MAX(X.BDCHAVESN) FROM OKA_EMP_TMOVSERSN X
                              WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TREDZSN_ORD FOR OKA_EMP_TREDZSN ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMSNREDZ IS NULL) THEN
    NEW.BDORDEMSNREDZ = COALESCE((SELECT MAX(X.BDORDEMSNREDZ) FROM OKA_EMP_TREDZSN X
                                  WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                    AND X.BDORDEMVARCFOP = NEW.BDORDEMVARCFOP), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TF500SAI_ORD FOR OKA_EMP_TF500SAI ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMF500 IS NULL) THEN
    NEW.BDORDEMF500 = COALESCE((SELECT MAX(X.BDORDEMF500) FROM OKA_EMP_TF500SAI X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE
                                  AND X.BDORDEM = NEW.BDORDEM), 0) + 1;
END^

CREATE OR ALTER TRIGGER TBI_OKA_EMP_TF500REDZ_ORD FOR OKA_EMP_TF500REDZ ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.BDORDEMF500 IS NULL) THEN
    NEW.BDORDEMF500 = COALESCE((SELECT MAX(X.BDORDEMF500) FROM OKA_EMP_TF500REDZ X
                                WHERE X.BDCODEMP = NEW.BDCODEMP AND X.BDCHAVE = NEW.BDCHAVE), 0) + 1;
END^

SET TERM ; ^
