-- The conversion factors of a company's products (register 0220): a unit other than the product's
-- own, how many of the product's units one of it holds, and its bar code.
CREATE TABLE TFATCONV (
  BDCODEMP INTEGER NOT NULL,
  BDCODPROD INTEGER NOT NULL,
  BDCODFATCON INTEGER NOT NULL,
  BDCODUNIMED INTEGER,
  BDFATORCONVER NUMERIC(18, 6),
  BDCODIGOEAN VARCHAR(14),
  CONSTRAINT PK_TFATCONV PRIMARY KEY (BDCODEMP, BDCODPROD, BDCODFATCON)
);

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
