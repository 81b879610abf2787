-- The participant of staged exits known only by their document: an importer that stages exits in
-- bulk writes the participant's CNPJ/CPF (BDCNPJ, masked as the registry keeps it) instead of a code,
-- since a participant new in the run has its code only once the registry is written. Before the
-- session's exits are copied, each exit without a participant code takes the registered participant
-- of its document (the lowest code when several). Exercised by
-- tests/import/XMLImportNFeParticipanteTest.cpp.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_VINCULA_PARTICIPANTES_SAIDA (PSESSAO INTEGER)
AS
BEGIN
  UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S
     SET S.BDCODTER = (SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T WHERE T.BDCGCTER = S.BDCNPJ ORDER BY T.BDCODTER)
   WHERE S.BDSESSAO = :PSESSAO AND S.BDCODTER IS NULL AND COALESCE(TRIM(S.BDCNPJ), '') <> ''
     AND EXISTS (SELECT 1 FROM TTERCEIRO T WHERE T.BDCGCTER = S.BDCNPJ);
END^

SET TERM ; ^
