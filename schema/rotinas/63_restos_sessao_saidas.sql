-- What the commit of an exits import session leaves of its exits and of the exits it stores again:
-- the findings of the exits that left the session, the held exits of earlier runs that this commit
-- stored mended, and the staged copies the review never writes. Exercised by
-- tests/import/sped/SessaoSaidasRestosTest.cpp. Applied whole by every creation and update of a database
-- (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The staged rows of session PSESSAO in the exits' session tables (every table the registry
-- TCOMMIT_IMP_SAIDA_TABELAS lists for exits, then the header's) and the session's findings: of the
-- exit of company PCODEMP staged under key PCHAVE, or, with both null, of the whole session.
CREATE OR ALTER PROCEDURE SP_EXCLUI_ENCENADOS_SAIDA (PSESSAO INTEGER, PCODEMP INTEGER, PCHAVE INTEGER)
AS
  DECLARE VARIABLE wSessaoTab VARCHAR(63);
BEGIN
  IF (PSESSAO IS NULL OR PSESSAO <= 0) THEN EXIT;
  FOR SELECT DISTINCT TRIM(R.BDTABELASESSAO) FROM TCOMMIT_IMP_SAIDA_TABELAS R
      WHERE COALESCE(R.BDTIPODOC, 'SAI') = 'SAI' AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''
        AND TRIM(R.BDTABELASESSAO) <> 'TMP_OKA_EMP_TMOVSAI_TEMP'
        AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = TRIM(R.BDTABELASESSAO)
                    AND F.RDB$FIELD_NAME = 'BDSESSAO')
      INTO :wSessaoTab
  DO
    EXECUTE STATEMENT ('DELETE FROM ' || wSessaoTab || ' S WHERE S.BDSESSAO = ? AND (CAST(? AS INTEGER) IS NULL OR '
      || '(S.BDCODEMP = ? AND S.BDCHAVE = ?))') (PSESSAO, PCODEMP, PCODEMP, PCHAVE);
  DELETE FROM OKA_INCON_TMOVSAI I WHERE I.BDSESSAO = :PSESSAO
    AND (:PCODEMP IS NULL OR (I.BDCODEMP = :PCODEMP AND I.BDCHAVE = :PCHAVE));
  DELETE FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDSESSAO = :PSESSAO
    AND (:PCODEMP IS NULL OR (H.BDCODEMP = :PCODEMP AND H.BDCHAVE = :PCHAVE));
END^

-- After the commit of session PSESSAO (in its transaction: TMP_COMMIT_IMP_SAIDA lists the exits it
-- copied, under their staged and final keys):
-- 1. the findings (OKA_INCON_TMOVSAI, every code) of the session's exits that are no longer staged
--    leave with them; the findings of the exits still staged (held for a later run) stay, and so do
--    the session's notices that name no exit (key 0 or none: the cancellation pass reads and clears
--    them itself);
-- 2. an exit held back by an earlier run (staged in another session, marked BDINCONSISTENTE) that
--    is the same document as an exit this commit copied (same company; the same access key when
--    both have one, else both without one and the same model, series, first number and issue date)
--    was imported again and stored: it leaves its session with every staged row of its tree (the
--    session tables the registry TCOMMIT_IMP_SAIDA_TABELAS lists for exits) and its findings, so
--    it stays neither staged for ever nor to be stored a second time. Nothing stored is touched; a
--    second call removes nothing more.
CREATE OR ALTER PROCEDURE SP_RESTOS_SESSAO_SAIDA (PSESSAO INTEGER)
AS
  DECLARE VARIABLE wSessao INTEGER;
  DECLARE VARIABLE wEmp INTEGER;
  DECLARE VARIABLE wChave INTEGER;
BEGIN
  IF (PSESSAO IS NULL OR PSESSAO <= 0) THEN EXIT;
  DELETE FROM OKA_INCON_TMOVSAI I
    WHERE I.BDSESSAO = :PSESSAO AND COALESCE(I.BDCHAVE, 0) <> 0
      AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP H WHERE H.BDSESSAO = I.BDSESSAO
                      AND H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE);
  FOR SELECT DISTINCT V.BDSESSAO, V.BDCODEMP, V.BDCHAVE
      FROM TMP_COMMIT_IMP_SAIDA C
      JOIN OKA_EMP_TMOVSAI S ON (S.BDCODEMP = C.BDCODEMP AND S.BDCHAVE = C.BDCHAVE)
      JOIN TMP_OKA_EMP_TMOVSAI_TEMP V ON (V.BDCODEMP = S.BDCODEMP AND V.BDSESSAO <> C.BDSESSAO)
      WHERE C.BDSESSAO = :PSESSAO AND COALESCE(V.BDINCONSISTENTE, 0) <> 0
        AND ((TRIM(COALESCE(S.BDCHAVENFE, '')) <> '' AND TRIM(V.BDCHAVENFE) = TRIM(S.BDCHAVENFE))
          OR (TRIM(COALESCE(S.BDCHAVENFE, '')) = '' AND TRIM(COALESCE(V.BDCHAVENFE, '')) = ''
              AND V.BDMODELO IS NOT DISTINCT FROM S.BDMODELO AND V.BDSERIE IS NOT DISTINCT FROM S.BDSERIE
              AND V.BDNUMDOCINI = S.BDNUMDOCINI AND V.BDDATAEMISSAO = S.BDDATAEMISSAO))
      INTO :wSessao, :wEmp, :wChave
  DO
    EXECUTE PROCEDURE SP_EXCLUI_ENCENADOS_SAIDA(:wSessao, :wEmp, :wChave);
END^

-- The staged copies of stored exits that only carried a run's cancellations or voided ranges to its
-- review (session PSESSAO, a session the review never writes: the stored exits were updated in
-- place) leave their session once the review is confirmed: every staged row of the session in the
-- exits' session tables (the header's and those the registry lists) and its findings.
CREATE OR ALTER PROCEDURE SP_DESCARTA_SESSAO_SAIDA (PSESSAO INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_EXCLUI_ENCENADOS_SAIDA(:PSESSAO, NULL, NULL);
END^

SET TERM ; ^
