-- The copy of the E115 values an import session stages (the E115 records of a SPED file, and values
-- generated from a staged line) into the company's values, under keys of the reservation every
-- writer of E115 values shares (SP_RESERVA_CHAVES_E115, of 64_e115_sessao_entradas.sql). Called by
-- the staged values' manager (TOKA_EMP_TAJUICMSE115MGR::GravaTemporarioNaBase). Exercised by
-- tests/import/sped/E115ImpostosSessaoTest.cpp and tests/entries/taxes/ValoresE115Test.cpp.

SET TERM ^ ;

CREATE OR ALTER EXCEPTION E_E115_CHAVE_OCUPADA 'Valor declaratório E115 não gravado.'^

-- Copies the session's staged E115 rows whose exit, when they name one, is copied by this commit
-- (listed by the exits' commit of the transaction or, without that list, no longer staged) and
-- that have no finding of their own in OKA_INCON_TMOVBLOCOE into OKA_EMP_TAJUICMSE115. A value
-- generated from a line (type 100) keeps its key: it was reserved on the server and the line's link
-- row carries it. When the company already stores that key, the row is this value's own if it
-- holds the same value (copied before: left as it is); a row of another value is never overwritten:
-- the copy stops with an error and the stored value stays. A value of the file (any other type) has
-- a local count as its order and takes a new key of the company from SP_RESERVA_CHAVES_E115. The
-- staged rows stay; the import's delete removes exactly these.
CREATE OR ALTER PROCEDURE SP_GRAVA_AJUSTE_E115 (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wOrdem INTEGER;
  DECLARE VARIABLE wRef INTEGER;
  DECLARE VARIABLE wOrdem52 INTEGER;
  DECLARE VARIABLE wValor DOUBLE PRECISION;
  DECLARE VARIABLE wDesc VARCHAR(1000);
  DECLARE VARIABLE wTipo INTEGER;
  DECLARE VARIABLE wChave BIGINT;
BEGIN
  FOR SELECT T.BDCODEMP, T.BDORDEME115, T.BDREFERENCIA, T.BDORDEM52, T.BDVLRINFADI, T.BDDESCINFADI, T.BDCODTIPO
      FROM TMP_OKA_EMP_TAJUICMSE115_TEMP T WHERE T.BDSESSAO = :PSESSAO
      AND (T.BDCHAVESAI IS NULL OR EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA KS WHERE KS.BDSESSAO = T.BDSESSAO AND
        KS.BDCODEMP = T.BDCODEMP AND KS.BDCHAVESESSAO = T.BDCHAVESAI)
        OR (NOT EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA KT WHERE KT.BDSESSAO = T.BDSESSAO)
            AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP HS WHERE HS.BDSESSAO = T.BDSESSAO AND
              HS.BDCODEMP = T.BDCODEMP AND HS.BDCHAVE = T.BDCHAVESAI)))
      AND NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVBLOCOE B WHERE B.BDCODEMP = T.BDCODEMP AND
        B.BDORDEME115 = T.BDORDEME115 AND B.BDSESSAO = T.BDSESSAO)
      ORDER BY IIF(COALESCE(T.BDCODTIPO, 0) = 100, 0, 1), T.BDCODEMP, T.BDORDEME115
      INTO :wEmp, :wOrdem, :wRef, :wOrdem52, :wValor, :wDesc, :wTipo
  DO
  BEGIN
    IF (COALESCE(wTipo, 0) = 100) THEN
    BEGIN
      IF (NOT EXISTS (SELECT 1 FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = :wEmp AND A.BDORDEME115 = :wOrdem)) THEN
        INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDORDEM52, BDVLRINFADI, BDDESCINFADI,
          BDCODTIPO) VALUES (:wEmp, :wOrdem, :wRef, :wOrdem52, :wValor, :wDesc, :wTipo);
      ELSE IF (NOT EXISTS (SELECT 1 FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = :wEmp AND A.BDORDEME115 = :wOrdem
          AND A.BDCODTIPO = 100 AND A.BDREFERENCIA IS NOT DISTINCT FROM :wRef
          AND A.BDORDEM52 IS NOT DISTINCT FROM :wOrdem52 AND A.BDVLRINFADI IS NOT DISTINCT FROM :wValor
          AND A.BDDESCINFADI IS NOT DISTINCT FROM :wDesc)) THEN
        EXCEPTION E_E115_CHAVE_OCUPADA 'Valor declaratório E115 não gravado: a ordem ' || wOrdem || ' da empresa ' ||
          wEmp || ' já pertence a outro valor.';
    END
    ELSE
    BEGIN
      SELECT PMAIOR FROM SP_RESERVA_CHAVES_E115(:wEmp, 1) INTO :wChave;
      INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDORDEM52, BDVLRINFADI, BDDESCINFADI,
        BDCODTIPO) VALUES (:wEmp, :wChave, :wRef, :wOrdem52, :wValor, :wDesc, :wTipo);
    END
  END
END^

SET TERM ; ^
