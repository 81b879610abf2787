-- What the CIAP registers of the EFD ICMS/IPI export read beyond the worksheet: the number of the
-- collection document of an asset's ICMS (field NUM_DA of G130 from 2020), and the movement kinds
-- whose mnemonics the file carries (kinds 2, 3, 5 and 7 are those that come with a document).

ALTER TABLE EMPRESAS_TBEM ADD BDNUMDOCARREC VARCHAR(60);

UPDATE OR INSERT INTO OKA_BASE_TTABTIPOMOVCIAP (BDCODTIPOMOV, BDTIPO, BDDESCRICAO)
  VALUES (4, 'CI', 'Conclusão de imobilização em andamento - bem resultante') MATCHING (BDCODTIPOMOV);
UPDATE OR INSERT INTO OKA_BASE_TTABTIPOMOVCIAP (BDCODTIPOMOV, BDTIPO, BDDESCRICAO)
  VALUES (5, 'MC', 'Imobilização oriunda do ativo circulante') MATCHING (BDCODTIPOMOV);
UPDATE OR INSERT INTO OKA_BASE_TTABTIPOMOVCIAP (BDCODTIPOMOV, BDTIPO, BDDESCRICAO)
  VALUES (7, 'AT', 'Alienação ou transferência') MATCHING (BDCODTIPOMOV);
UPDATE OR INSERT INTO OKA_BASE_TTABTIPOMOVCIAP (BDCODTIPOMOV, BDTIPO, BDDESCRICAO)
  VALUES (8, 'PE', 'Perecimento, extravio ou deterioração') MATCHING (BDCODTIPOMOV);
UPDATE OR INSERT INTO OKA_BASE_TTABTIPOMOVCIAP (BDCODTIPOMOV, BDTIPO, BDDESCRICAO)
  VALUES (9, 'OT', 'Outras saídas do imobilizado') MATCHING (BDCODTIPOMOV);
