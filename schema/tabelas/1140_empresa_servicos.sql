-- Whether a company moves services (issues or takes service notes): the import of service notes is
-- refused for a company that does not ("TRUE"/"FALSE"; empty counts as not).
ALTER TABLE TEMPRESAS ADD BDMOVSER VARCHAR(5);
