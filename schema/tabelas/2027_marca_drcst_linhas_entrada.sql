-- The DRCST mark of an incoming product line (TTipoDRCST2134: 0 none, 1 the item had no ICMS-ST
-- group): the NF-e imports set 1 on a line of CST 060 whose note shows no ST withheld earlier.
ALTER TABLE OKA_EMP_TMOVPROENT ADD BDTIPO2134 INTEGER;
