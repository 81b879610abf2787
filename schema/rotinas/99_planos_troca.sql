-- Routines of the exchange plans: the classifications of a plan row's nature list as one text, and
-- a value floored at zero for the composed bases of the plan statements.
-- Exercised by tests/plans/engine/uOKA_BASE_TPLANOACOESTROCATest.cpp.

SET TERM ^ ;

-- The classifications of the natures listed for row (PCODPLATROCA, PCHAVE), separated by ", " in
-- the order of their codes; NULL when the row has no list.
CREATE OR ALTER PROCEDURE OKA_SP_PLANO_TROCA_LISTA_CFOPS (PCODPLATROCA INTEGER, PCHAVE INTEGER)
RETURNS (BDCODPLATROCA INTEGER, BDCHAVE INTEGER, BDCFOPS VARCHAR(8000))
AS
BEGIN
  BDCODPLATROCA = :PCODPLATROCA;
  BDCHAVE = :PCHAVE;
  SELECT LIST(X.BDCLASSIFICACAO, ', ') FROM (
      SELECT N.BDCLASSIFICACAO FROM OKA_BASE_TPLANOACOESTROCACFOPS C
        JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = C.BDCODNAT)
       WHERE C.BDCODPLATROCA = :PCODPLATROCA AND C.BDCHAVE = :PCHAVE
       ORDER BY C.BDCODNAT) X
    INTO :BDCFOPS;
  SUSPEND;
END^

-- PVALOR, or 0 when it is negative (NULL stays NULL).
CREATE OR ALTER PROCEDURE SP_RETORNA_MAIOR_ZERO (PVALOR NUMERIC(18, 4))
RETURNS (BDVALOR NUMERIC(18, 4))
AS
BEGIN
  BDVALOR = IIF(:PVALOR < 0, 0, :PVALOR);
  SUSPEND;
END^

SET TERM ; ^
