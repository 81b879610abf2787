#pragma once
// Participant data the postings depend on.

namespace escrita {

class TConexaoBanco;

class TContabilizaTerc {
public:
  // Whether the participant is a public body in the reference month (its registration of that
  // month, else its earliest one). Public bodies withhold income tax on a cash basis.
  static bool GetTerOrgaoPublico(TConexaoBanco& prConexao, int prCodTer, int prReferencia);
};

}  // namespace escrita
