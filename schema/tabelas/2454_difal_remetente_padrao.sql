-- The standard DIFAL/FCP configuration's debits of the DIFAL (E310 VL_TOT_DEBITOS_DIFAL, quadros 5
-- and 6) also take, on the company's own state, the sender's share of its sales to consumers of other
-- states (2016 to 2018). A formula the office changed is left as it is.
UPDATE OKA_BASE_TCONFICMSSPEDFORM SET BDFORMULAICMSSPED = 'DIFALSAIDASUF() + DIFALREMETENTEUF()'
  WHERE BDCODCONFICMSSPED = 1 AND BDCODQICMSSPED IN (5, 6) AND BDNUMCAMPOICMSSPED = 2
    AND TRIM(BDFORMULAICMSSPED) = 'DIFALSAIDASUF()';
