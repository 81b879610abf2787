#include "entries/costcentres/uAplicaPlanoCCAuto.h"

#include <memory>

#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TDadosNotaPlanoTrocaCC GetNotaPlanoCC(const TDadosItemPlanoCC& i, const std::string& prMov) {
  TDadosNotaPlanoTrocaCC n;
  n.Referencia = DateToRef(prMov == "E" ? i.DataEntrada : i.DataEmissao);
  n.Terceiro = i.Terceiro;
  n.CNPJTerceiro = i.CNPJ;
  n.CondPgto = i.CondPgto;
  n.Empresa = i.Empresa;
  n.EditEmpresa = std::to_string(i.Empresa);
  n.Chave = i.Chave;
  n.Ordem = i.Ordem;
  n.Natureza = i.CFOP;
  n.ValorContabil = i.VlrContabil;
  n.Sessao = i.Sessao;
  if (prMov == "E")
    n.Movimento = tmEntradas;
  else if (prMov == "S")
    n.Movimento = tmSaidas;
  else if (prMov == "R") {
    n.CodCid = i.CodCid;
    n.CodATVM = i.CodATVM;
    n.Movimento = i.TipLan != 0 ? tmServicoRecebidos : tmServicoEmitidos;
  }
  return n;
}

bool AplicaPlanoCCAuto(const TItemLancamentoPlanoCC& prItem, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                       TOKA_BASE_TPLANOACOESCCAUTOMGR* prPlano, TImportacaoMovCCPadrao* prMovCC) {
  if (!prMovCC) return false;
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wProprio;
  if (!prPlano) {
    wProprio.reset(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    prPlano = wProprio.get();
  }
  return prPlano->AplicaPlanoCCImportacoes(GetNotaPlanoCC(prItem.GetDadosItemPlanoCC(), prMov), prMovCC,
                                           prExcluirMesmoSemAplicar, true);
}

std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const std::string& prMov, int prCodEmp,
                                                    int prRef, int prSessao, int prChave, int prOrdem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  TTextoSQL w("SELECT BDLINHA FROM SP_APLICA_PLANO_CC_AUTO(");
  w.Literal(prMov);
  w << ", " << prCodEmp << ", " << prRef << ", " << prSessao << ", " << prChave << ", " << prOrdem << ", "
    << (prExcluirMesmoSemAplicar ? 1 : 0) << ")";
  std::vector<std::string> wLinhas;
  for (const auto& r : prConexao.ConsultaSQL(w.Texto())) wLinhas.push_back(r[0].AsStringDef());
  if (prLog)
    for (const auto& l : wLinhas) prLog->AddLinhaLog(l);
  return wLinhas;
}

std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, const TItemLancamentoPlanoCC& prItem,
                                                    bool prExcluirMesmoSemAplicar, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  const TDadosItemPlanoCC i = prItem.GetDadosItemPlanoCC();
  return AplicaPlanoCCAutoPeloBanco(prConexao, "SAI", i.Empresa, DateToRef(i.DataEmissao), i.Sessao, i.Chave, i.Ordem,
                                    prExcluirMesmoSemAplicar, prLog);
}

}  // namespace escrita
