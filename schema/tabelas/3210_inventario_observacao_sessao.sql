-- The observation text an inventory file gives a row is staged whole: the registry holds texts of up
-- to 8,000 characters, and a longer text than the staged column held refused the whole run.
-- Exercised by tests/app/ImportarInventarioComandoTest.cpp.

-- @sessao-coluna OKA_EMP_TMOVINV BDNOMEOBS VARCHAR(8000)
