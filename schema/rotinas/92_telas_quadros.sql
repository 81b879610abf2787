-- What the assessment screens read of a company: the view of its parameters as of the reference set
-- on the connection, through which a screen checks that a parameter enables its assessment. Exercised
-- by tests/ui/frames/uApuracao_Empresa_Padrao_YKTest.cpp. Applied whole by every creation and
-- update of a database (CREATE OR ALTER), after the tables.

SET TERM ^ ;

-- Companies with their state and the configuration parameters of their assessments, one row per
-- company, as of the reference set on the connection (W_ANOMES).
CREATE OR ALTER VIEW VW_EMP_REF_TOTAL (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDREFEMP, BDCODUF, BDCODCID,
  BDCODPLANOINCONS, BDCODCONFICMSSPED, BDCODCONFIRLP, BDCODCONFDIMESC, BDCODPLAE115, BDCODPLANOCONFSN,
  BDFORMATRIBUTACAO, BDCODENQFED, BDCODCLATRI) AS
  SELECT E.BDCODEMP, E.BDNOMEMP, E.BDCNPJEMP, E.BDCODMATRIZ, E.BDREFEMP, COALESCE(E.BDCODUF, C.BDCODUF), E.BDCODCID,
         E.BDCODPLANOINCONS, E.BDCODCONFICMSSPED, E.BDCODCONFIRLP, E.BDCODCONFDIMESC, E.BDCODPLAE115,
         E.BDCODPLANOCONFSN, E.BDFORMATRIBUTACAO, E.BDCODENQFED, E.BDCODCLATRI
  FROM TEMPRESAS E
  LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID)^

SET TERM ; ^
