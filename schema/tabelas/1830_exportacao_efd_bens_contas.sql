-- What the goods register of the EFD ICMS/IPI file (0300 and its use, 0305) reads of a company's
-- fixed-asset goods: the main good a component belongs to, the good's account in the company's
-- chart, its cost centre (a plan and a type of that plan, or else the kind of area of the file),
-- what it does and its useful life in months.

ALTER TABLE EMPRESAS_TBEM
  ADD BDCODORIGBEM INTEGER,
  ADD BDCODPLAPADRAO INTEGER,
  ADD BDCODTPLA INTEGER,
  ADD BDCODCENTRO INTEGER,
  ADD BDCODTPCC INTEGER,
  ADD BDCODCCSPED INTEGER,
  ADD BDFUNCIONALIDADE VARCHAR(255),
  ADD BDVIDAUTIL INTEGER;
