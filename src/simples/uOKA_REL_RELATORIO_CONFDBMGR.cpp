/*
 * Writes the result rows of configurable reports to their work table. CreateMgr sets the column
 * names through which GravarReg reads the formula row, so they must be set before any row is
 * written. Rows are posted one at a time and committed together by CompletaGravaracao.
 */
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"

#include <memory>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

TOKA_REL_RELATORIO_CONF* TOKA_REL_RELATORIO_CONF::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = TDAOFactory::CriaDAO<TOKA_REL_RELATORIO_CONF>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta",
                                                          "tbTCONSULTACONFIGURAVEL", "OKA_REL_CONS_ANUAL_CONF", 0,
                                                          tpTable, "");
  w->NomeCampoOrdem = "BDORDEM";
  w->NomeCampoDescricao = "BDDESCRICAO";
  w->CodigoConfiguracao = "BDCODPLACONSCONF";
  w->CodigoQuadro = "BDCODQPLACONSCONF";
  return w;
}

// The third parameter is unnamed because the row does not record it. prDao must stand on the
// formula row that produced the value.
void TOKA_REL_RELATORIO_CONF::GravarReg(int prEmp, int prRef, int, TDAOFactory* prDao, const Variant& prValor,
                                        int prMatriz, const std::string& prOrdenacao) {
  Append();
  SetCODEMP(prEmp);
  SetREF(prRef);
  SetORDEM(prDao->FieldByName(NomeCampoOrdem).AsInteger());
  SetDESCRICAO(prDao->FieldByName(NomeCampoDescricao).AsString());
  SetCODPLACONSCONF(prDao->FieldByName(CodigoConfiguracao).AsInteger());
  SetCODQPLACONSCONF(prDao->FieldByName(CodigoQuadro).AsInteger());
  SetCODMATRIZ(prMatriz);
  SetORDENACAO(prOrdenacao);
  // Text is stored as text even when it looks like a number. A null value fills neither column,
  // yet the row is still posted with its description and order.
  if (prValor.TextPtr()) {
    SetRETORNOFORMULA(*prValor.TextPtr());
  } else if (!prValor.IsNull()) {
    // A failed conversion to a number is an expected case: the value's text is kept instead and
    // the row is not lost.
    try {
      SetVALOR(Variant(prValor.AsFloat()));
    } catch (const std::exception&) {
      SetRETORNOFORMULA(prValor.AsStringDef());
    }
  }
  Post();
}

void TOKA_REL_RELATORIO_CONF::LimpaTabela() {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("delete from OKA_REL_CONS_ANUAL_CONF", eaExecute);
}

void TOKA_REL_RELATORIO_CONF::CompletaGravaracao() { CommitRetanning(); }

}  // namespace escrita
