-- Options of the CT-e import: the plan column that takes as entries only the documents the company
-- took (as the other taker or in the taker role), the company columns that import the documents of
-- other companies as subcontracted exits and choose the ICMS anticipation of incoming CT-e
-- (2 none, 1 in-state, any other the PR variant).
ALTER TABLE OKA_BASE_TACOESINCONS ADD BDENTNAOIMPCTETOM VARCHAR(5);
ALTER TABLE TEMPRESAS ADD BDIMPORTARCTESAI VARCHAR(5);
ALTER TABLE TEMPRESAS ADD BDANTECIPICMSCT INTEGER;

-- The nature an exit's item line was read with, by which the item writer of an import finds the
-- line again (its session rows).
-- @sessao-coluna OKA_EMP_TMOVSAIITENS BDCODNATORIGINAL INTEGER
