-- Daily movement summaries met in an import are staged in the session copy of the registry under a
-- code local to the run (BDEDITCHAVE: the stored summary a staged row stands for); the confirmation
-- moves them with SP_IMPORTA_RMD. Final codes come from the company's key sequence.
-- @sessao OKA_EMP_TRESMOVDIARIO
CREATE SEQUENCE GEN_CHAVE_OKA_EMP_TRESMOVDIARIO;
