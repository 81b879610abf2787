-- The ticket rows (D400, D411, D420) a SPED import stages with their exits take, when the commit of
-- the exits' session maps a staged exit to the key it is stored under (TMP_COMMIT_IMP_SAIDA), that
-- key in BDEDITCHAVE: their managers copy them under it after the exits' commit. The documents' commit
-- (SP_COMMIT_IMP_DOCUMENTOS) maps a whole session in one statement and gives the ticket rows their
-- keys itself, once (context ESCRITA_MAPA_SESSAO set): the trigger leaves those rows to it. Exercised by
-- tests/import/sped/ImportacaoSpedConsumidorTest.cpp.

SET TERM ^ ;

CREATE OR ALTER TRIGGER TRG_TMP_COMMIT_SAIDA_BILHETES FOR TMP_COMMIT_IMP_SAIDA AFTER INSERT AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'ESCRITA_MAPA_SESSAO') IS NOT NULL) THEN EXIT;
  UPDATE TMP_OKA_EMP_TD400SAI_TEMP T SET T.BDEDITCHAVE = NEW.BDCHAVE
   WHERE T.BDSESSAO = NEW.BDSESSAO AND T.BDCODEMP = NEW.BDCODEMP AND T.BDCHAVE = NEW.BDCHAVESESSAO;
  UPDATE TMP_OKA_EMP_TD411SAI_TEMP T SET T.BDEDITCHAVE = NEW.BDCHAVE
   WHERE T.BDSESSAO = NEW.BDSESSAO AND T.BDCODEMP = NEW.BDCODEMP AND T.BDCHAVE = NEW.BDCHAVESESSAO;
  UPDATE TMP_OKA_EMP_TD420SAI_TEMP T SET T.BDEDITCHAVE = NEW.BDCHAVE
   WHERE T.BDSESSAO = NEW.BDSESSAO AND T.BDCODEMP = NEW.BDCODEMP AND T.BDCHAVE = NEW.BDCHAVESESSAO;
END^

SET TERM ; ^
