-- The long code of an account of the chart is text with its level points ("1.01.02"), as the
-- referential charts keep it: the accounts declared in the EFD ICMS/IPI take their level from it.
ALTER TABLE PLANOS_TPLA ALTER BDCTALON TYPE VARCHAR(40);
