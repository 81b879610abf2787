-- Postings of settlements: the payment side of an on-line account configuration (history,
-- complement template, participant marks, classification of the settlement titles), the on-line
-- plans with their chart of accounts, history plan and whether withheld PIS, COFINS and CSLL must
-- carry a revenue code, and the company's settlement parameters by reference (how withholdings and
-- presumed-profit PIS and COFINS are accounted; whether withheld ISS and INSS are settled in full
-- with the first settlement).

CREATE SEQUENCE GEN_CHAVE_CONTABAGRUPBAIXAPARC;
