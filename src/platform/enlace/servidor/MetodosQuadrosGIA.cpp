// Codes of the declaration configurations: plan codes of the state configuration tables, quadro
// codes of the state quadro tables and field numbers of the state formula tables. The table and column come from the caller: only the pairs of
// the key table are accepted.

#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosQuadrosGIA_ {

// The key of the pair, among the keys whose name starts with prFamilia; raises for any other pair.
const char* ChaveDoPar(const char* prFamilia, const std::string& prTabela, const std::string& prCampo) {
  const std::string wFamilia(prFamilia);
  for (const TChaveTabela& c : ChavesTabelas())
    if (std::string(c.Nome).rfind(wFamilia, 0) == 0 && SameText(c.Tabela, prTabela) && SameText(c.CampoChave, prCampo))
      return c.Nome;
  throw Exception("Tabela ou campo não aceito para a chave do servidor: " + prTabela + "." + prCampo + ".");
}

}  // namespace MetodosQuadrosGIA_

int TYKMetodosClient::GetChave_CodQuadroGIA(const std::string& prNomeTabela, const std::string& prNomeCampo,
                                            int /*prChave*/) {
  return ReservaChaves(MetodosQuadrosGIA_::ChaveDoPar("Quadro", prNomeTabela, prNomeCampo), 0, 1);
}

int TYKMetodosClient::GetChave_NumCampoGIA(const std::string& prNomeTabela, const std::string& prNomeCampo,
                                           int /*prChave*/) {
  return ReservaChaves(MetodosQuadrosGIA_::ChaveDoPar("Campo", prNomeTabela, prNomeCampo), 0, 1);
}

int TYKMetodosClient::GetChave_CodConfGIA(const std::string& prNomeTabela, const std::string& prNomeCampo,
                                          int /*prChave*/) {
  return ReservaChaves(MetodosQuadrosGIA_::ChaveDoPar("Conf", prNomeTabela, prNomeCampo), 0, 1);
}

}  // namespace escrita
