-- The installment plan an exchange plan gives an entry being imported in bulk: the header rows of
-- such an import live in the session copies, which carry it beside the ones the screens show.

-- @sessao-coluna OKA_EMP_TMOVENT BDCODIGOPLAPLANOTROCA INTEGER
-- @sessao-coluna OKA_EMP_TMOVSAI BDCODIGOPLAPLANOTROCA INTEGER
-- @sessao-coluna OKA_EMP_TMOVSER BDCODIGOPLAPLANOTROCA INTEGER
