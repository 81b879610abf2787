-- What the register writers stage with the exits of a bulk import beside the rows: the referenced
-- documents' participant (C113: CNPJ and name, by which the participant is linked at confirmation, and
-- the marker that its code is already final).

-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDCNPJ VARCHAR(18)
-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDNOMETER VARCHAR(100)
-- @sessao-coluna OKA_EMP_TMOVSAIDOCFREF BDALTCODTER INTEGER

-- The carrier's CNPJ the volumes writer stages with the exit's C160 row.
-- @sessao-coluna OKA_EMP_TMOVSAIVLTRAN BDCNPJ VARCHAR(18)

-- What the adjustment writer stages with an exit's C197 row in a bulk import: the product code of
-- the file (the product is linked by it at confirmation), its description, the code's description
-- and the participant.
-- @sessao-coluna OKA_EMP_TC197SAI BDCODSAIDA VARCHAR(60)
-- @sessao-coluna OKA_EMP_TC197SAI BDDESCPROD VARCHAR(200)
-- @sessao-coluna OKA_EMP_TC197SAI BDDESCAJU VARCHAR(300)
-- @sessao-coluna OKA_EMP_TC197SAI BDCODTER INTEGER
-- @sessao-coluna OKA_EMP_TC197SAI BDNOMETER VARCHAR(100)
-- @sessao-coluna OKA_EMP_TC197SAI BDCNPJTER VARCHAR(18)
