-- The ISS layout (OKA_BASE_TTIPOISS) whose files write a note type under its export code: the NFS-e
-- import finds a note's type by the layouts of the company's city and the code in the file.
ALTER TABLE OKA_BASE_TTABTPNF ADD BDCODTIPOISS INTEGER;
