-- The on-line account configurations by the reference from which their settings apply: one row per
-- configuration (plan and key) with its starting reference (that of the configuration it takes its
-- settings from, BDCHAVEVINC, else its own; none: from the start) and the accounts it posts, read
-- through the reference join of the reports (the payment-debit account of a real-estate payment in
-- the PIS/COFINS spreadsheet). Exercised by tests/reports/SQLRelConfValoresPISCofinsTest.cpp.
CREATE OR ALTER VIEW TCONF_CONTAS_ONLINE_REF (BDCODPLANOONLINE, BDCHAVE, BDREFCTA, BDCODPLAPADRAO, BDCONTADEBPROV,
    BDCONTACREDPROV, BDCONTADEBPGTO, BDCONTACREDPGTO, BDHISTORICOPROV, BDHISTORICOPGTO, BDCHAVEVINC) AS
  SELECT C.BDCODPLANOONLINE, C.BDCHAVE, COALESCE(S.BDREFINI, C.BDREFINI, 0), C.BDCODPLAPADRAO, C.BDCONTADEBPROV,
         C.BDCONTACREDPROV, C.BDCONTADEBPGTO, C.BDCONTACREDPGTO, C.BDHISTORICOPROV, C.BDHISTORICOPGTO, C.BDCHAVEVINC
    FROM TCONF_CONTAS_ONLINE C
    LEFT OUTER JOIN TCONF_CONTAS_ONLINE S ON (S.BDCODPLANOONLINE = C.BDCODPLANOONLINE AND S.BDCHAVE = C.BDCHAVEVINC);
