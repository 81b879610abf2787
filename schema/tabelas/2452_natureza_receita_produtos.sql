-- The nature of revenue of a product of the company's registry (a row of OKA_BASE_TTAB_NATREC, set
-- with "escrita produtos alterar --natureza-receita"): the assessment of block M details by it, in
-- M410/M810, the revenue without contribution of the exit lines that carry no nature of their own.
ALTER TABLE TCADPRO_VINC ADD BDCODNATREC INTEGER;

-- The inconsistency of a line without nature names the command that gives its product one (a text
-- the office changed stays as it is).
UPDATE TINCONSISTENCIAS_BLOCOM SET BDDESCRICAO =
  'Receita sem contribuição (CST #Replace1#) sem natureza da receita: informe-a no produto do documento com "escrita produtos alterar --natureza-receita" e apure de novo.'
  WHERE BDCODINC = 11
    AND BDDESCRICAO = 'Receita sem contribuição (CST #Replace1#) sem natureza da receita: informe-a no produto do documento.';
