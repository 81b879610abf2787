-- A goods document (exit or entry) and the service entry written from the same note are tied by a
-- link row (TOL_OKA_EMP_TMOVSAI_SER, TOL_OKA_EMP_TMOVENT_SER); deleting either document removes
-- its links, by whatever path the document goes. A document that a commit replaces is deleted and
-- written again under the same key in one transaction: its links are held here meanwhile and come
-- back with it (a note imported again whose service entry is already stored writes no link of its
-- own). The rows of another transaction are never taken back.
CREATE GLOBAL TEMPORARY TABLE TMP_VINCULOS_SERVICO_RETIDOS (
  BDTIPO VARCHAR(3) NOT NULL,
  BDCODEMP INTEGER NOT NULL,
  BDCHAVEDOC INTEGER NOT NULL,
  BDCHAVESER INTEGER NOT NULL,
  BDTRANSACAO BIGINT NOT NULL
) ON COMMIT DELETE ROWS;
CREATE INDEX IX_TMP_VINCSER_RETIDOS_DOC ON TMP_VINCULOS_SERVICO_RETIDOS (BDCODEMP, BDCHAVEDOC);
CREATE INDEX IX_TMP_VINCSER_RETIDOS_SER ON TMP_VINCULOS_SERVICO_RETIDOS (BDCODEMP, BDCHAVESER);

-- The links of a service entry, found by its key when the entry goes.
CREATE INDEX IX_TOL_TMOVSAI_SER_SERVICO ON TOL_OKA_EMP_TMOVSAI_SER (BDCODEMP, BDCHAVESER);
CREATE INDEX IX_TOL_TMOVENT_SER_SERVICO ON TOL_OKA_EMP_TMOVENT_SER (BDCODEMP, BDCHAVESER);
