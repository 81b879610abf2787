-- A D195 row of an exit staged in an import session whose observation the state plan generated in
-- the same run names it by its provisional code: the session copy keeps the mark (1) until the
-- confirmation gives it the registry's code (0 once keyed, and for a registered observation).

-- @sessao-coluna OKA_EMP_TD195SAI BDALTCODOBS INTEGER
