-- Replaces SP_TRANSF_EXCLUI_LANC_MOVIDOS of 744. A document moved whole to another company leaves
-- nothing of itself in the origin: after the transfer has copied it and deleted its header and
-- items, whatever else of its tree is registered (E115 links with their values, Simples Nacional
-- rows, complements) goes with the registry's delete, links first so that their postings and
-- values go with them. Without it the origin's E115 figure still counted the moved note and the
-- rows stayed without their parent. Documents moved in part keep their trees.

SET TERM ^ ;

-- Deletes the links (and so the postings) of the apportionment lines, installment settlements and
-- grouped-settlement members of the chosen entries of company PCODEMP of kind PTIPO that no longer
-- exist in it, and what is left of those entries' trees in it.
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

  -- The chosen entries whose header left the origin: the rest of their trees there.
  DELETE FROM TMP_ARVORE_EXCLUSAO;
  EXECUTE STATEMENT ('INSERT INTO TMP_ARVORE_EXCLUSAO (BDCODEMP, BDCHAVE) SELECT DISTINCT T.BDCODEMP, T.BDCHAVE '
    || 'FROM TMP_OKA_EMP_TTRANSF_NF T WHERE T.BDCODEMP = ? AND NOT EXISTS (SELECT 1 FROM ' || wCab
    || ' C WHERE C.BDCODEMP = T.BDCODEMP AND C.BDCHAVE = T.BDCHAVE)') (PCODEMP);
  EXECUTE PROCEDURE SP_EXCLUI_ARVORE(:wCab, 0);
  DELETE FROM TMP_ARVORE_EXCLUSAO;
END^

SET TERM ; ^
