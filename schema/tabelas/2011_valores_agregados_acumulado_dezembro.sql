-- Register 1400 of the EFD ICMS/IPI: the option of a company's 1400 configuration (value type 3)
-- that makes a December file carry the values added of the whole year, summed by municipality and
-- item, instead of the month's rows.

ALTER TABLE OKA_INT_TSPEDICMSCONF1400
  ADD BDEXPACUMULADODEZ BOOLEAN DEFAULT FALSE;
