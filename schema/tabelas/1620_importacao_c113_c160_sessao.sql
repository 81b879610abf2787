-- What the writers of referenced documents (C113) and carried volumes (C160) stage with the exits
-- of a bulk import beside the row: the participant's CNPJ and name (the participant is linked by them
-- at confirmation) and the marker that its code is already final.

-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDCNPJ VARCHAR(18)
-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDNOMETER VARCHAR(100)
-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDALTCODTER INTEGER

-- The carrier's CNPJ the volumes writer stages with the exit's C160 row.
-- @sessao-coluna OKA_EMP_TMOVSAIVLTRAN BDCNPJ VARCHAR(18)
