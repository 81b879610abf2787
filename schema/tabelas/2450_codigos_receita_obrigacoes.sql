-- The official revenue codes of a company's obligations to pay (E116, E250, E316), in force from the
-- month of its EFD ICMS/IPI parameters row ("escrita empresa sped-icms-ipi"): of the ICMS, of the
-- ICMS-ST and of the DIFAL, each either one code or a list of "UF=code" separated by commas (a code
-- without state serves the states not named).
ALTER TABLE OKA_INT_TSPEDICMS ADD BDCODRECICMS VARCHAR(20), ADD BDCODRECST VARCHAR(300), ADD BDCODRECDIFAL VARCHAR(300);
