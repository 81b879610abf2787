#include "platform/kvt/dao/ContabilizacaoMGR.h"

#include <memory>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/DadosDAO.h"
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

void TDAOFactory::PreparaOnLineGravacao() {
  // The on-line step of the row being saved (a typed entry, inserted or changed, written by its Post
  // or by the save of the rows held in memory; imports post through their sessions). What it queues
  // runs after the rows are written, in the same transaction.
  if (!FContabilizacao) return;
  // A save that rolls back leaves nothing queued for the next one (it queues its statements again).
  std::weak_ptr<char> wVida = FDados->Vida;
  TContabilizacaoMGR* wContab = FContabilizacao;
  Conexao().AoTerminarTransacao([wVida, wContab](bool prConfirmada) {
    if (!prConfirmada && !wVida.expired()) wContab->LimpaInsert_Adicional();
  });
  if (FTypePost == tpIntegracao) return;
  const TRegistro* r = FDados->RegistroAtual();
  if (!r || !r->Pendente) return;
  try {
    if (!OnLine()) throw Exception("Contabilização on-line do registro não concluída: gravação cancelada.");
  } catch (...) {
    FContabilizacao->LimpaInsert_Adicional();
    throw;
  }
}

void TDAOFactory::ExecutaOnLineGravacao() {
  if (FContabilizacao) FContabilizacao->ExecutaInsert_Adicional();
}

}  // namespace escrita
