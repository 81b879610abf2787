-- The company sells to its cooperative members: the web import by access key posts such exits
-- with the cooperative-sale nature. (The keys of its stored-key filter go to the
-- connection-private TMP_OKA_EMP_TCHAVESNFE.)
ALTER TABLE TEMPRESAS ADD BDVENDACOOP VARCHAR(5);
