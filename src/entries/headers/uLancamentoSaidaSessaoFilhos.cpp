#include "entries/headers/uLancamentoSaidaSessaoFilhos.h"

#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

std::string ApagaFilhosCopiadosSessaoSaida(const std::vector<TDAOFactory*>& prNodos) {
  for (TDAOFactory* s : prNodos) {
    auto* wSaidas = dynamic_cast<TLancamentoSaidaMGR*>(s);
    if (!wSaidas || !wSaidas->GetHugeFileForTpIntegracao() || wSaidas->GetSessaoImp() <= 0) continue;
    // The exits' own statement ran before their commit; each child's after its copy, never before
    // another child's copy that still reads it (the details read their summary's staged rows).
    std::vector<std::string> wScript;
    for (TDAOFactory* d : prNodos) {
      if (!d || d == s || !d->GetHugeFileForTpIntegracao() || d->GetSessaoImp() != wSaidas->GetSessaoImp()) continue;
      std::string w = d->GetDeleteHugeFileForTpIntegracao();
      if (!w.empty()) wScript.push_back(std::move(w));
    }
    if (wScript.empty()) continue;
    std::string wErro = wSaidas->Executa_Script(wScript);
    if (!wErro.empty()) return wErro;
  }
  return std::string();
}

void DescartaCopiasSessaoSaida(const std::vector<TDAOFactory*>& prNodos) {
  for (TDAOFactory* s : prNodos) {
    auto* wSaidas = dynamic_cast<TLancamentoSaidaMGR*>(s);
    if (!wSaidas || !wSaidas->GetHugeFileForTpIntegracao() || wSaidas->GetSessaoImp() <= 0) continue;
    TTextoSQL w("EXECUTE PROCEDURE SP_DESCARTA_SESSAO_SAIDA(");
    w << wSaidas->GetSessaoImp() << ")";
    wSaidas->Conexao().ExecSQL(w.Texto());
  }
}

}  // namespace escrita
