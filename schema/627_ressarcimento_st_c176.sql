-- ICMS-ST reimbursement of outgoing product lines (register C176): the last incoming document of
-- the goods, numbered within the product line by BDORDEMC176, and the reason registry it maps to.
-- The session table also carries the participants' data of the import, from which the server links
-- their codes (BDALTCODTER / BDALTCODTER_NFE = 1: to be linked); staged rows are copied when the
-- exits are committed.

CREATE TABLE OKA_BASE_TTABMOTRES (
  BDORDEMMOTRES INTEGER NOT NULL PRIMARY KEY,
  BDCODEXPMOT INTEGER,
  BDDESCMOTRES VARCHAR(255)
);

-- @sessao OKA_EMP_TMOVSTC176
CREATE TABLE OKA_EMP_TMOVSTC176 (
  BDCODEMP INTEGER NOT NULL,
  BDCHAVE INTEGER NOT NULL,
  BDORDEM INTEGER NOT NULL,
  BDORDEMPRO INTEGER NOT NULL,
  BDORDEMC176 INTEGER NOT NULL,
  BDMODELO INTEGER,
  BDNUM_DOC_ULT_E INTEGER,
  BDSER_ULT_E VARCHAR(10),
  BDDT_ULT_E DATE,
  BDCODTER INTEGER,
  BDQUANT_ULT_E NUMERIC(18,4),
  BDVL_UNIT_ULT_E NUMERIC(18,4),
  BDVL_UNIT_BC_ST NUMERIC(18,4),
  BDCHAVE_NFE_ULT_E VARCHAR(60),
  BDNUM_ITEM_ULT_E INTEGER,
  BDVL_UNIT_BC_ICMS_ULT_E NUMERIC(18,4),
  BDALIQ_ICMS_ULT_E NUMERIC(18,4),
  BDVL_UNIT_LIM_BC_ICMS_ULT_E NUMERIC(18,4),
  BDVL_UNIT_ICMS_ULT_E NUMERIC(18,4),
  BDALIQ_ST_ULT_E NUMERIC(18,4),
  BDVL_UNIT_RES NUMERIC(18,4),
  BDCOD_RESP_RET INTEGER,
  BDORDEMMOTRES INTEGER,
  BDCHAVE_NFE_RET VARCHAR(60),
  BDCODTER_NFE INTEGER,
  BDSER_NFE_RET VARCHAR(10),
  BDNUM_NFE_RET INTEGER,
  BDITEM_NFE_RET NUMERIC(18,4),
  BDCOD_DA INTEGER,
  BDNUM_DA VARCHAR(60),
  BDVL_UNIT_RES_FC NUMERIC(18,4),
  CONSTRAINT PK_OKA_EMP_TMOVSTC176 PRIMARY KEY (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDORDEMC176)
);

-- Participants staged by an import, from which the server links the codes of staged rows.
-- @sessao TTERCEIRO

-- The installer makes the session tables after the file's statements: their import columns go in
-- the next file.
