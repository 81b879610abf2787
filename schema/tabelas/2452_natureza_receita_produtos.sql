-- The nature of revenue of a product of the company's registry (a row of OKA_BASE_TTAB_NATREC, set
-- with "escrita produtos alterar --natureza-receita"): the assessment of block M details by it, in
-- M410/M810, the revenue without contribution of the exit lines that carry no nature of their own.
ALTER TABLE TCADPRO_VINC ADD BDCODNATREC INTEGER;
