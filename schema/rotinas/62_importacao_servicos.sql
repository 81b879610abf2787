-- The commit of an import session of service entries: the server's keys for the session's new
-- service entries and the copy of the staged tables the registry lists for them into the stored
-- ones, replacing the service entries imported again. Exercised by
-- tests/import/framework/ImportacaoServicosSessaoTest.cpp and tests/import/sped/ImportacaoSpedServicosPacotesTest.cpp.
-- Applied whole by every creation and update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- The staged service entries of company PCODEMP in session PSESSAO take their final keys (the rule
-- of SP_CHAVEIA_SESSAO_DOCUMENTOS).
CREATE OR ALTER PROCEDURE SP_CHAVEIA_SESSAO_SERVICO (PSESSAO INTEGER, PCODEMP INTEGER, PPRIMEIRA INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE SP_CHAVEIA_SESSAO_DOCUMENTOS('SER', 'TMP_OKA_EMP_TMOVSER_TEMP', :PSESSAO, :PCODEMP, :PPRIMEIRA);
END^

-- Commit of the staged service entries of a session, keyed by SP_CHAVEIA_SESSAO_SERVICO, by the
-- rule of the entries and exits (SP_COMMIT_IMP_DOCUMENTOS for 'SER'): the consistent ones are
-- copied under their final keys, a stored service entry the session edits replaced with its whole
-- registered tree (items, A170 lines, Simples Nacional rows, posting links; A110 and A120 lines,
-- withholdings, installments); with PMANTEM 1 the inconsistent ones stay staged with their rows.
CREATE OR ALTER PROCEDURE SP_COMMIT_IMP_SERVICO (PSESSAO INTEGER, PMANTEM SMALLINT = 0)
AS
BEGIN
  EXECUTE PROCEDURE SP_COMMIT_IMP_DOCUMENTOS('SER', :PSESSAO, :PMANTEM);
END^

SET TERM ; ^
