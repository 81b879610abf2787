-- A170 items of service item lines: every column of the register, the service code of the
-- products and of the municipal activities (which product answers for an activity), the city and
-- flags of a municipal activity, and the previdenciary activities of a product.

CREATE TABLE TCADPRO_ATVCONPREV (
  BDCODPROD INTEGER NOT NULL,
  BDORDENATVPREV INTEGER NOT NULL,
  CONSTRAINT PK_TCADPRO_ATVCONPREV PRIMARY KEY (BDCODPROD, BDORDENATVPREV)
);
