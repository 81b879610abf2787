-- CFOP conversion plans (de-para): the plan headers and the columns of their rows, each of which
-- converts a source nature of operation into a target one, optionally restricted to a participant,
-- an ICMS CST, an NCM and a movement kind (0 entry, 1 exit, 2 and 3 the return kinds).

CREATE TABLE OKA_BASE_TPLANOCFOP (
  BDCODPLACFOP INTEGER NOT NULL,
  BDDESCPLACFOP VARCHAR(200),
  CONSTRAINT PK_OKA_BASE_TPLANOCFOP PRIMARY KEY (BDCODPLACFOP)
);

ALTER TABLE OKA_BASE_TPLANOCFOPCONF
  ADD BDCODNATDE INTEGER,
  ADD BDCODTER INTEGER,
  ADD BDCODNATPARA INTEGER,
  ADD BDCODATVM INTEGER,
  ADD BDCODCSTICMS INTEGER,
  ADD BDNCMPROD INTEGER,
  ADD BDQTDFILTRO INTEGER,
  ADD BDMOVIMENTO INTEGER;

-- Keys of new rows of a CFOP conversion plan and codes of new plans (issued by the application server).
CREATE SEQUENCE GEN_CHAVE_ACOESTROCACFOP;
CREATE SEQUENCE GEN_CHAVE_PLANOTROCACFOP;

-- The description of a freight indicator, shown next to its code in the plans' consultation.
ALTER TABLE OKA_BASE_TTABINFRETE ADD BDDESCRICAO VARCHAR(200);
