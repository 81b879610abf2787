-- The participant of staged exits that have none, asked by the CF-e SAT import (with the session's
-- default participant, the consumer of the coupons) and by the Convênio ICMS 115/03 import (with 0).
-- Rule: each exit of session PSESSAO without a participant code (null or 0) takes the participant
-- registered with its document (BDCNPJ, the lowest code when several), else the participant staged
-- with that document by an import (the lowest code); an exit still without one then takes
-- PPARTICIPANTE when it is above 0, and keeps none with 0. The document of the exit (BDCNPJ) is left
-- as it is. No other session is touched. Exercised by
-- tests/import/other/ImportacaoSATCFeTest.cpp and tests/import/other/ImportacaoSemParticipanteTest.cpp.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_IMPORTACAO_SEM_PART (PSESSAO INTEGER, PPARTICIPANTE INTEGER)
AS
BEGIN
  IF (COALESCE(PSESSAO, 0) <= 0) THEN EXIT;
  UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S
       SET S.BDCODTER = COALESCE((SELECT MIN(T.BDCODTER + 0) FROM TTERCEIRO T WHERE T.BDCGCTER = S.BDCNPJ),
                                 (SELECT MIN(P.BDCODTER + 0) FROM TMP_TTERCEIRO_TEMP P WHERE P.BDCGCTER = S.BDCNPJ))
     WHERE S.BDSESSAO = :PSESSAO AND COALESCE(S.BDCODTER, 0) = 0 AND COALESCE(TRIM(S.BDCNPJ), '') <> ''
       AND (EXISTS (SELECT 1 FROM TTERCEIRO T WHERE T.BDCGCTER = S.BDCNPJ)
         OR EXISTS (SELECT 1 FROM TMP_TTERCEIRO_TEMP P WHERE P.BDCGCTER = S.BDCNPJ));
  IF (COALESCE(PPARTICIPANTE, 0) > 0) THEN
    UPDATE TMP_OKA_EMP_TMOVSAI_TEMP S SET S.BDCODTER = :PPARTICIPANTE
     WHERE S.BDSESSAO = :PSESSAO AND COALESCE(S.BDCODTER, 0) = 0;
END^

SET TERM ; ^
