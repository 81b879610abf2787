// Remote methods of the transfer of entries between companies.

#include "platform/enlace/servidor/MetodosClient.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosTransferencia_ {
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
}  // namespace MetodosTransferencia_

std::vector<TKVTMetodosClient::TBlocoChavesContabeis> TKVTMetodosClient::TransferirLancamentos(
    int prTerminal, int prCodEmp, int prCodEmpDestino, int prReferencia, const std::string& prTipo, int prCodUsuario,
    int prSessaoOrigem, int prSessaoDestino) {
  using namespace MetodosTransferencia_;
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
  for (const auto& [wSessao, wEmpresa] : wSessoes) {
    const std::string s = std::to_string(wSessao);
    const std::string wCond = " FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = " + s;
    const int wChaves = Inteiro(c.ValorSQL("SELECT COUNT(*)" + wCond));
    if (wChaves <= 0) continue;
    const int wTransacoes =
        Inteiro(c.ValorSQL("SELECT COUNT(*) FROM (SELECT DISTINCT BDSESSAO, BDCODEMP, BDCHAVE" + wCond + ")"));
    const auto wEmp = c.ConsultaSQL("SELECT COALESCE(SP.BDCODMATRIZ, SP.BDCODEMP) FROM SP_CONSULTAEMPRESAS_SIS(" + wRef +
                                    ", " + std::to_string(wEmpresa) + ", NULL) SP");
    const int wMatriz = wEmp.empty() || Inteiro(wEmp[0][0]) == 0 ? wEmpresa : Inteiro(wEmp[0][0]);
    const int wChave = wContab.GetChaveLancamentoContabil(wEmpresa, wChaves, "TKVTMetodosClient.TransferirLancamentos");
    const int wTrans = wContab.GetTransacaoContabil(wMatriz, wTransacoes > 0 ? wTransacoes : 1);
    c.ExecSQL("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(" + s + ", " + std::to_string(wChave) + ", " +
              std::to_string(prCodUsuario) + ", " + std::to_string(wTrans) + ", " + wTipo + ")");
    wBlocos.push_back({wEmpresa, wChave - wChaves + 1, wChaves});
  }
  wTransacao.Commit();
  return wBlocos;
}

}  // namespace escrita
