-- Transfer of entries between companies: what follows a service entry moved whole into the
-- destination company besides its own rows, and what of it leaves the origin's books.
--
-- Payroll links: the entry's INSS note (TOL_OKA_EMP_TSERINSS -> HDWF_EMP_TNOTASFISCAIS), its
-- contributory note (TOL_OKA_EMP_TSERINSSCONT -> HDWF_EMP_TNFCONT) and the services of the
-- self-employed worker of each item (TOL_OKA_EMP_TSERAUTOFOLHA -> HDW_BASE_TSERVTERC) move with the
-- entry: note and link take the destination company and a key of the block the caller reserved
-- for it (TMP_TCHAVE_TRANSFERENCIA: the highest key of each block, per link table and, for the
-- services, per participant). A note the payroll already took into a guide or a reimbursement, or
-- a service it already calculated, belongs to the origin's payroll: the transfer is refused. The
-- links of a partial entry stay with the part that stays.
--
-- Postings: the postings of an entry moved whole that are not its items' (apportionment lines,
-- settlements of its installments, its members of grouped settlements) leave the origin with their
-- links (deleting a link deletes its posting).

-- Per payroll link table and participant, the new key of each note or service that moves.
CREATE GLOBAL TEMPORARY TABLE TMP_TRANSF_CHAVE_FOLHA (
  BDTABELA VARCHAR(31) NOT NULL,
  BDCODTER INTEGER NOT NULL,
  BDCHAVERH INTEGER NOT NULL,
  BDNOVACHAVE INTEGER NOT NULL,
  CONSTRAINT PK_TMP_TRANSF_CHAVE_FOLHA PRIMARY KEY (BDTABELA, BDCODTER, BDCHAVERH)
) ON COMMIT PRESERVE ROWS;
