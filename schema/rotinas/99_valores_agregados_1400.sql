-- The values of the GIA-SP register 30 (DIPAM) of company PCODEMP for the reference months PREFINI to
-- PREFFIM: the accounting values of the company's counted exits (situation not 2 to 5) of those
-- months (BDREFLAN), on items whose nature points to a DIPAM code of OKA_BASE_TDIPAMSP, summed per
-- company, month, DIPAM code and the participant's municipality (VW_TTERCEIRO, at the reference set on
-- the connection),
-- with that municipality's state, its code in the state's own table (BDCODEST, written by register
-- 30) and the DIPAM-B flag of the code ('TRUE'/'FALSE'). The 1400 generation keeps the code '2.2' of
-- these rows.
-- Exercised by tests/import/stock/GeracaoValoresAgregados1400Test.cpp.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_OKA_EXPREG30_GIASP (PCODEMP INTEGER, PREFINI INTEGER, PREFFIM INTEGER)
RETURNS (BDCODEMP INTEGER, BDREFERENCIA INTEGER, BDCODUF INTEGER, BDCODDIPAM VARCHAR(10), BDCODCID INTEGER,
         BDVALOR NUMERIC(18, 4), BDCODEST INTEGER, BDDIPAMB VARCHAR(5))
AS
BEGIN
  FOR SELECT M.BDCODEMP, M.BDREFLAN, C.BDCODUF, D.BDCODDIPAM, T.BDCODCID, SUM(COALESCE(I.BDVLRCONTAB, 0)),
             C.BDCODEST, COALESCE(UPPER(D.BDDIPAMB), 'FALSE')
          FROM OKA_EMP_TMOVSAI M
          JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = M.BDCODEMP AND I.BDCHAVE = M.BDCHAVE)
          JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = I.BDCODNAT)
          JOIN OKA_BASE_TDIPAMSP D ON (D.BDDIPAMSP = N.BDDIPAMSP)
          JOIN VW_TTERCEIRO T ON (T.BDCODTER = M.BDCODTER)
          JOIN TCIDADE C ON (C.BDCODCID = T.BDCODCID)
         WHERE M.BDCODEMP = :PCODEMP AND M.BDREFLAN BETWEEN :PREFINI AND :PREFFIM AND COALESCE(M.BDCODSITNF, 0) NOT IN (2, 3, 4, 5)
         GROUP BY M.BDCODEMP, M.BDREFLAN, C.BDCODUF, D.BDCODDIPAM, T.BDCODCID, C.BDCODEST, D.BDDIPAMB
          INTO :BDCODEMP, :BDREFERENCIA, :BDCODUF, :BDCODDIPAM, :BDCODCID, :BDVALOR, :BDCODEST, :BDDIPAMB
    DO
      SUSPEND;
END^

SET TERM ; ^
