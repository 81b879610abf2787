-- The tax situation (CST of the ICMS, the code of OKA_BASE_TTABCSTICMS, as the item line's
-- BDCODCSTICMS) of a row by rate, where the document gave one per rate: a transport, communication
-- or utility document whose analytic lines of one nature come at two situations (CST 000 at 12 % and
-- 090 at 7 %) keeps each rate's own situation. Empty in the rows of a source without it (a Sintegra
-- file) and in the rows stored before: those take the item line's situation, as before.
-- @sessao OKA_EMP_TMOVENTVARALIQ
-- @sessao OKA_EMP_TMOVSAIVARALIQ
ALTER TABLE OKA_EMP_TMOVENTVARALIQ ADD BDCODCSTICMS INTEGER;
ALTER TABLE OKA_EMP_TMOVSAIVARALIQ ADD BDCODCSTICMS INTEGER;
