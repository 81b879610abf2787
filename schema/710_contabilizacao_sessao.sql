-- Set-based accounting of stored entries: the session tables the copy of the entries fills (every
-- table the accounting procedures read, tagged with the session number), the company settings the
-- procedures take (presumed-profit and DIME configurations) and the posting keys and transactions
-- reserved for each SCP company of a session.

-- @sessao OKA_EMP_TMOVSERITENS
-- @sessao OKA_EMP_TA170
-- @sessao OKA_EMP_TMOVENTDED
-- @sessao OKA_EMP_TMOVSERDED
-- @sessao OKA_EMP_TMOVCCENT
-- @sessao OKA_EMP_TMOVRATENT
-- @sessao OKA_EMP_TMOVRATSAI
-- @sessao OKA_EMP_TMOVENTDIFALIQ
-- @sessao OKA_EMP_TMOVENTDIFPR
-- @sessao OKA_EMP_TMOVENTANTIMP
-- @sessao OKA_EMP_TMOVENTANTPR
-- @sessao OKA_EMP_TC100ENT
-- @sessao OKA_EMP_TC100SAI
-- @sessao OKA_EMP_TC500ENT
-- @sessao OKA_EMP_TD100ENT
-- @sessao OKA_EMP_TD100SAI
-- @sessao OKA_EMP_TD500ENT
-- @sessao OKA_EMP_TMOVENTPR
-- @sessao OKA_EMP_TMOVSAIPR
-- @sessao OKA_EMP_TMOVSERPR

EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TEMPRESAS', 'BDCODCONFIRLP', 'INTEGER');
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TEMPRESAS', 'BDCODCONFDIMESC', 'INTEGER');

-- Posting key and transaction reserved for each SCP company of a session (the ends of the blocks
-- the application server reserved); read by the posting of the session's SCP rows.
CREATE GLOBAL TEMPORARY TABLE TMP_TLANC_CONTAB_CODEMPSCP_TEMP (
  BDCODEMPSCP INTEGER NOT NULL,
  BDSESSAO INTEGER NOT NULL,
  BDCHAVECONT INTEGER,
  BDTRANSACAO INTEGER,
  CONSTRAINT PK_TMP_TLANC_CONTAB_CODEMPSCP PRIMARY KEY (BDSESSAO, BDCODEMPSCP)
) ON COMMIT PRESERVE ROWS;
