-- Internal ICMS rate of each state and the share of the rate differential it keeps.
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TUF', 'BDALIQINT', 'NUMERIC(18,4)');
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TUF', 'BDDIFALIQPOR', 'NUMERIC(18,4)');

-- Whether a cost-centre plan apportions the discounts of the postings too.
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCENTROS', 'BDRATEIODESCONTOS', 'VARCHAR(5)');
