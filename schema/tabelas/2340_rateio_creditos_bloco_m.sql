-- Credits of several kinds of revenue are apportioned by the month's revenue: problem 5 is left for
-- a month without revenue of those kinds.
UPDATE TINCONSISTENCIAS_BLOCOM SET BDDESCRICAO =
  'Crédito com CST #Replace1# não apurado: o mês não tem receita dos tipos a que o crédito se vincula para o rateio.'
  WHERE BDCODINC = 5;
