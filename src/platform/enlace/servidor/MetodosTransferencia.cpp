// Remote methods of the transfer of entries between companies.

#include "platform/enlace/servidor/MetodosClient.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

std::vector<TKVTMetodosClient::TBlocoChavesContabeis> TKVTMetodosClient::TransferirLancamentos(
    int prTerminal, int prCodEmp, int prCodEmpDestino, int prReferencia, const std::string& prTipo, int prCodUsuario,
    int prSessaoOrigem, int prSessaoDestino) {
  if (prTipo != "ENT" && prTipo != "SAI" && prTipo != "SER")
    throw Exception("Tipo de lançamento inválido para a transferência: " + prTipo + ".");
  const std::string wTipo = "'" + prTipo + "'";
  const std::string wRef = std::to_string(prReferencia);
  TConexaoBanco& c = Conexao();
  std::vector<TBlocoChavesContabeis> wBlocos;
  TEscopoTransacao wTransacao(c);
  c.ExecSQL("EXECUTE PROCEDURE SP_TRANSFERENCIA_LAN(" + std::to_string(prTerminal) + ", " + std::to_string(prCodEmp) +
            ", " + std::to_string(prCodEmpDestino) + ", " + wRef + ", " + wTipo + ")");
  TContabilidadeMetodosClient wContab(&c);
  const std::pair<int, int> wSessoes[] = {{prSessaoOrigem, prCodEmp}, {prSessaoDestino, prCodEmpDestino}};
  // Both sessions hold the entries as stored now; their postings are prepared before any is posted.
  for (const auto& [wSessao, wEmpresa] : wSessoes)
    c.ExecSQL("EXECUTE PROCEDURE SP_TRANSFERENCIA_PRE_CONTABIL(" + std::to_string(wSessao) + ", " +
              std::to_string(wEmpresa) + ", " + wRef + ", " + wTipo + ")");
  // Each books of a session's rows (its company's, an SCP company's) posts with blocks of its own.
  for (const auto& wSessao : {prSessaoOrigem, prSessaoDestino}) {
    auto wReserva = wContab.ReservaLivrosSessao(wSessao);
    if (wReserva.Blocos.empty()) continue;
    for (const std::string& r : wReserva.Script) c.ExecSQL(r);
    c.ExecSQL("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(" + std::to_string(wSessao) + ", 0, " +
              std::to_string(prCodUsuario) + ", 0, " + wTipo + ")");
    for (const auto& b : wReserva.Blocos) wBlocos.push_back(b);
  }
  wTransacao.Commit();
  return wBlocos;
}

}  // namespace escrita
