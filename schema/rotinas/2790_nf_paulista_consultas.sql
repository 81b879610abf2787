-- The product lines the NF Paulista files read: the company's products as registered at the
-- competence set on the connection (W_ANOMES; the latest registration when none is set), and the
-- product lines of the exits with the ICMS CST text. Exercised by
-- tests/export/sp/SelecaoNFPaulistaTest.cpp and, with the product lines of imported notes, by
-- tests/app/ExportarNFPaulistaComandoTest.cpp.

SET TERM ^ ;

-- A company's product with the description it had at the competence (the registry's own when it
-- has no earlier one) and its unit.
CREATE OR ALTER VIEW VW_TCADPRO_ATUAL (BDCODEMP, BDCODPROD, BDDESCPROD, BDNCMPROD, BDCODUNIMED, BDAPEUNIMED) AS
  SELECT V.BDCODEMP, V.BDCODPROD,
         COALESCE((SELECT FIRST 1 R.BDDESCPROD FROM TCADPRO_REF R
                    WHERE R.BDCODEMP = V.BDCODEMP AND R.BDCODPROD = V.BDCODPROD
                      AND RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') IS NOT NULL
                      AND R.BDREFPROD <= CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER)
                    ORDER BY R.BDREFPROD DESC), V.BDDESCPROD),
         V.BDNCMPROD, V.BDCODUNIMED, U.BDAPEUNIMED
  FROM TCADPRO_VINC V
  LEFT JOIN TUNIDADEMEDIDA U ON (U.BDCODUNIMED = V.BDCODUNIMED)^

-- The product lines of the exits as the NF Paulista files take them.
CREATE OR ALTER VIEW VW_OKA_EMP_TMOVSAI_PRO_EXPNFP (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM,
                                                   BDVLRITEM, BDVLRDESC, BDALIQICMS, BDALIQIPI, BDVLRIPI, BDCSTICMS) AS
  SELECT P.BDCODEMP, P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO, P.BDCODPROD, P.BDQTDITEM, P.BDVLRITEM, P.BDVLRDESC,
         P.BDALIQICMS, P.BDALIQIPI, P.BDVLRIPI, C.BDCSTICMS
  FROM OKA_EMP_TMOVPROSAI P
  LEFT JOIN OKA_BASE_TTABCSTICMS C ON (C.BDCODCSTICMS = P.BDCODCSTICMS)^

SET TERM ; ^
