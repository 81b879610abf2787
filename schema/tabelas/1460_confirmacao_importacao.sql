-- Keys of the server for the tanks and pumps staged by an import (the review confirms them).
CREATE SEQUENCE GEN_CHAVE_TANQUE;
CREATE SEQUENCE GEN_CHAVE_BOMBA;
CREATE SEQUENCE GEN_CHAVE_LACRE;
