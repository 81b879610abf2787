-- The company's assessment regime in the registry (BDTIPOAPURACAO), which the DIPJ hands to the
-- accounting integration (0 and 1 are the two regimes it tells apart; empty: neither).
ALTER TABLE TEMPRESAS ADD BDTIPOAPURACAO INTEGER;
