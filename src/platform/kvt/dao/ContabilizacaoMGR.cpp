#include "platform/kvt/dao/ContabilizacaoMGR.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TContabilizacaoMGR::TContabilizacaoMGR(TDAOFactory* prDAO, int prTipoIntegracao)
    : TComponent(prDAO), FDAO(prDAO), FTipoIntegracao(prTipoIntegracao) {}

void TContabilizacaoMGR::AddInsert_Adicional(const std::string& prSQL) {
  if (!prSQL.empty()) FInsertAdicional.push_back(prSQL);
}

void TContabilizacaoMGR::ExecutaInsert_Adicional() {
  std::vector<std::string> wFila;
  wFila.swap(FInsertAdicional);
  TConexaoBanco& wCon = FDAO->Conexao();
  for (const std::string& s : wFila) wCon.ExecSQL(s);
}

TContabilizacaoMGR* TDAOFactory::Criar_Contabilizacao(int prTipoIntegracao) {
  if (!FContabilizacao) FContabilizacao = new TContabilizacaoMGR(this, prTipoIntegracao);
  return FContabilizacao;
}

void TDAOFactory::ExecutaOnLineGravacao() {
  // The on-line step of the row being saved (typed entries; imports post through their sessions),
  // then what it queued, all in the save's transaction.
  if (!FContabilizacao) return;
  try {
    if (FTypePost != tpIntegracao && RecordCount() > 0 && !OnLine())
      throw Exception("Contabilização on-line do registro não concluída: gravação cancelada.");
    FContabilizacao->ExecutaInsert_Adicional();
  } catch (...) {
    FContabilizacao->LimpaInsert_Adicional();
    throw;
  }
}

}  // namespace escrita
