-- The search classification of an account configuration of the on-line plan: the accounting engine
-- keeps it in the account-update row of each posting it makes with that configuration, so that a
-- re-accounting finds the postings of the families it regenerates.

EXECUTE PROCEDURE SP_ADICIONA_COLUNA_FALTANTE('TCONF_CONTAS_ONLINE', 'BDCLASSIFBUSCA', 'VARCHAR(60)');
