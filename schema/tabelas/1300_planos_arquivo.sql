-- Plan-file import: participants can be marked inactive (an inactive participant is not taken by a
-- plan row the file names it in).
ALTER TABLE TTERCEIRO ADD BDINATIVO VARCHAR(5);
