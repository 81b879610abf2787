-- Numbers of the factoring agreements of a company, issued by the application server.

CREATE SEQUENCE GEN_CHAVE_OKA_EMP_TCADFACORING;
