-- Links of postings made in a partnership's (SCP) books, as earlier versions left them, brought to
-- the rule every path now follows: a link row belongs to its fiscal row's company (BDCODEMP) and
-- names the books its posting was made in (BDCODEMPNAB: the SCP's company, or the link's own company,
-- written 0 by the apportionment and other-document links), so that deleting the link deletes that
-- posting. Only rows whose posting is found in the other books are changed; the others stay as they
-- are. Running the file again changes nothing.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE wTabela VARCHAR(63);
BEGIN
  -- Item postings staged by an import for the item's SCP: the posting and its account update went to
  -- the SCP's books while the link named the entry's company.
  FOR SELECT NOME FROM (SELECT 'TOL_OKA_EMP_TMOVENT' AS NOME FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVSAI' FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVSER' FROM RDB$DATABASE) T
      INTO :wTabela
  DO
  BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTabela)) THEN
    BEGIN
      EXECUTE STATEMENT
        'UPDATE ' || wTabela || ' t SET t.BDCODEMPNAB = (SELECT FIRST 1 s.BDCODEMPSCP FROM TEMPRESAS_SCP s ' ||
        'JOIN QNAB_EMPRESAS_TLAN l ON (l.BDCODEMP = s.BDCODEMPSCP AND l.BDCHAVE = t.BDCHAVE) ' ||
        'WHERE s.BDCODEMP = t.BDCODEMP AND s.BDCODEMPSCP <> t.BDCODEMP) ' ||
        'WHERE COALESCE(NULLIF(t.BDCODEMPNAB, 0), t.BDCODEMP) = t.BDCODEMP ' ||
        'AND NOT EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN l WHERE l.BDCODEMP = t.BDCODEMP AND l.BDCHAVE = t.BDCHAVE) ' ||
        'AND EXISTS (SELECT 1 FROM TEMPRESAS_SCP s JOIN QNAB_EMPRESAS_TLAN l ON (l.BDCODEMP = s.BDCODEMPSCP ' ||
        'AND l.BDCHAVE = t.BDCHAVE) WHERE s.BDCODEMP = t.BDCODEMP AND s.BDCODEMPSCP <> t.BDCODEMP)';
      -- Their account updates go to the books of the posting.
      EXECUTE STATEMENT
        'UPDATE TOL_UPDATE_CONTA u SET u.BDCODEMP = (SELECT FIRST 1 t.BDCODEMPNAB FROM ' || wTabela || ' t ' ||
        'WHERE t.BDCODEMP = u.BDCODEMP AND t.BDCHAVE = u.BDCHAVELAN AND t.BDCODEMPNAB > 0 ' ||
        'AND t.BDCODEMPNAB <> t.BDCODEMP) ' ||
        'WHERE NOT EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN l WHERE l.BDCODEMP = u.BDCODEMP AND l.BDCHAVE = u.BDCHAVELAN) ' ||
        'AND EXISTS (SELECT 1 FROM ' || wTabela || ' t JOIN QNAB_EMPRESAS_TLAN l ON (l.BDCODEMP = t.BDCODEMPNAB ' ||
        'AND l.BDCHAVE = t.BDCHAVE) WHERE t.BDCODEMP = u.BDCODEMP AND t.BDCHAVE = u.BDCHAVELAN ' ||
        'AND t.BDCODEMPNAB > 0 AND t.BDCODEMPNAB <> t.BDCODEMP ' ||
        'AND NOT EXISTS (SELECT 1 FROM TOL_UPDATE_CONTA d WHERE d.BDCODEMP = t.BDCODEMPNAB ' ||
        'AND d.BDCHAVELAN = u.BDCHAVELAN AND d.BDCODPLAPADRAO = u.BDCODPLAPADRAO AND d.BDCODTPLA = u.BDCODTPLA))';
    END
  END

  -- Apportionment lines of an SCP row: the posting was made in the row's own books while the link
  -- named the SCP.
  FOR SELECT NOME FROM (SELECT 'TOL_OKA_EMP_TMOVRATENT' AS NOME FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSAI' FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATSER' FROM RDB$DATABASE
            UNION ALL SELECT 'TOL_OKA_EMP_TMOVRATDEMDOC' FROM RDB$DATABASE) T
      INTO :wTabela
  DO
    IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :wTabela)) THEN
      EXECUTE STATEMENT
        'UPDATE ' || wTabela || ' t SET t.BDCODEMPNAB = 0 ' ||
        'WHERE t.BDCODEMPNAB > 0 AND t.BDCODEMPNAB <> t.BDCODEMP ' ||
        'AND NOT EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN l WHERE l.BDCODEMP = t.BDCODEMPNAB AND l.BDCHAVE = t.BDCHAVE) ' ||
        'AND EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN l WHERE l.BDCODEMP = t.BDCODEMP AND l.BDCHAVE = t.BDCHAVE)';

  -- Other-document entries posted by SCP: their links were written under the SCP's company. They go
  -- to the entry's company (the only entry of that key whose SCP is that company, and none of the SCP
  -- company itself), naming the SCP's books.
  IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TOL_OKA_EMP_TMOVDEMAISDOC')) THEN
    UPDATE TOL_OKA_EMP_TMOVDEMAISDOC t
       SET t.BDCODEMPNAB = t.BDCODEMP,
           t.BDCODEMP = (SELECT FIRST 1 f.BDCODEMP FROM OKA_EMP_TMOVDEMAISDOC_F100 f
                           JOIN TEMPRESAS_SCP s ON (s.BDCODEMP = f.BDCODEMP AND s.BDCODSCP = f.BDCODSCP)
                          WHERE f.BDCHAVE = t.BDCHAVEDEMDOC AND s.BDCODEMPSCP = t.BDCODEMP
                            AND f.BDCODEMP <> t.BDCODEMP)
     WHERE EXISTS (SELECT 1 FROM QNAB_EMPRESAS_TLAN l WHERE l.BDCODEMP = t.BDCODEMP AND l.BDCHAVE = t.BDCHAVE)
       AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVDEMAISDOC_F100 f
                        WHERE f.BDCODEMP = t.BDCODEMP AND f.BDCHAVE = t.BDCHAVEDEMDOC)
       AND (SELECT COUNT(DISTINCT f.BDCODEMP) FROM OKA_EMP_TMOVDEMAISDOC_F100 f
              JOIN TEMPRESAS_SCP s ON (s.BDCODEMP = f.BDCODEMP AND s.BDCODSCP = f.BDCODSCP)
             WHERE f.BDCHAVE = t.BDCHAVEDEMDOC AND s.BDCODEMPSCP = t.BDCODEMP AND f.BDCODEMP <> t.BDCODEMP) = 1
       AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVDEMAISDOC d
                        JOIN OKA_EMP_TMOVDEMAISDOC_F100 f ON (f.BDCODEMP = d.BDCODEMP AND f.BDCHAVE = t.BDCHAVEDEMDOC)
                        JOIN TEMPRESAS_SCP s ON (s.BDCODEMP = f.BDCODEMP AND s.BDCODSCP = f.BDCODSCP)
                       WHERE d.BDCHAVE = t.BDCHAVE AND s.BDCODEMPSCP = t.BDCODEMP AND d.BDCODEMP <> t.BDCODEMP);
END^

SET TERM ; ^
