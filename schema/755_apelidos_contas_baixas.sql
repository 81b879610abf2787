-- Accounts of a chart named by an imported settlement: its classification (the account typed as a
-- code) and its alias (typed as an alias), by which the bank or cash account of the settlement is
-- found. (The chart is the accounting product's; the columns are added when missing.)

EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('PLANOS_TPLA', 'BDCLASSIFICACAO', 'VARCHAR(60)');
EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('PLANOS_TPLA', 'BDAPELIDO', 'VARCHAR(20)');
