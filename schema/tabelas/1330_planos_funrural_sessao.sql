-- The Funrural rows a product-line exchange plan adds to the import session's copies name the entry
-- they were made for, as the other session copies of an entry's rows do.

-- @sessao-coluna OKA_EMP_TMOVENTFUNRURAL BDEDITCHAVE INTEGER
-- @sessao-coluna OKA_EMP_TMOVSAIFUNRURAL BDEDITCHAVE INTEGER
