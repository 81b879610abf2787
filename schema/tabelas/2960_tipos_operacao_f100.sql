-- The operation types of the other documents (register F100 of the EFD Contribuições): the key a
-- document keeps (BDIND_OPER, the file's indicator plus one, as the imports store it) and the
-- indicator the file writes (IND_OPER). A database without them left every other document out of
-- the file; an office's table that already has rows keeps them.
-- Exercised by tests/app/ImportarDemaisDocumentosComandoTest.cpp.

INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO)
  SELECT 1, 0, '0 - Operação representativa de aquisição, custos, despesa ou encargos, sujeita à incidência de crédito de PIS/Pasep ou Cofins'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TAB_TIPO_OPERACAO);
INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO)
  SELECT 2, 1, '1 - Operação representativa de receita auferida sujeita ao pagamento da contribuição para o PIS/Pasep e da Cofins'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TAB_TIPO_OPERACAO WHERE BDIND_OPER <> 1);
INSERT INTO OKA_BASE_TAB_TIPO_OPERACAO (BDIND_OPER, BDINDICADOR, BDDESCRICAO)
  SELECT 3, 2, '2 - Operação representativa de receita auferida não sujeita ao pagamento da contribuição para o PIS/Pasep e da Cofins'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM OKA_BASE_TAB_TIPO_OPERACAO WHERE BDIND_OPER NOT IN (1, 2));
