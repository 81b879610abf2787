#include "platform/kvt/dao/CodigoNovoImportacao.h"

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

int CodigoNovoImportacao(TDAOFactory& prRegistro, const std::string& prSequencia, const TTabelaChave& prTabela) {
  for (;;) {
    const int wCodigo = static_cast<int>(ReservaBlocoChaves(prRegistro.Conexao(), prSequencia, prTabela, 0, 1));
    if (!prRegistro.SearchKey(prTabela.CampoChave, {Variant(wCodigo)})) return wCodigo;
  }
}

}  // namespace escrita
