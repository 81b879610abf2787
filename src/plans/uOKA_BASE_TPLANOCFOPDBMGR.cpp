#include "plans/uOKA_BASE_TPLANOCFOPDBMGR.h"

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TOKA_BASE_TPLANOCFOPMGR* TOKA_BASE_TPLANOCFOPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOCFOPMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCFOP", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOCFOP"));
  if (prIntegracao) w->SetCriarNodoTreeView(true);
  return w;
}

void TOKA_BASE_TPLANOCFOPMGR::SetDAOPLATROCAExistente() {
  if (!FExistentes) {
    FExistentes = CreateMgr(this, false, false);
    // Owned, not a child: it shows every stored plan whatever row this object is on.
    RemoveAggregateDAO(FExistentes);
  }
  FExistentes->CommandText("select P.* from OKA_BASE_TPLANOCFOP P order by P.BDCODPLACFOP");
}

bool TOKA_BASE_TPLANOCFOPMGR::ExistePlano(int prCodPlaCFOP) {
  return FExistentes && FExistentes->SearchKey("BDCODPLACFOP", {Variant(prCodPlaCFOP)});
}

int TOKA_BASE_TPLANOCFOPMGR::GetCodigoPlanoTroca() {
  return TYKMetodosClient(&Conexao()).GetCodigoPlanoTrocaCFOP();
}

TOKA_BASE_TPLANOCFOPCONFMGR* TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                   bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TPLANOCFOPCONFMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TPLANOCFOPCONF", prCad, prIntegracao, false, "", "tbOKA_BASE_TPLANOCFOPCONF"));
  if (prIntegracao) w->SetCriarNodoTreeView(true);
  return w;
}

int TOKA_BASE_TPLANOCFOPCONFMGR::GetNovaChave(int prCodPlaCFOP) {
  return TYKMetodosClient(&Conexao()).GetChaveAcoesTrocaCFOP(prCodPlaCFOP);
}

void TOKA_BASE_TPLANOCFOPCONFMGR::SetDAOAcoesExistentes(int prCodPlaCFOP, int /*prCodEmp*/,
                                                        const std::string& prClassName) {
  if (!FDAOAcoesExistentes) {
    FDAOAcoesExistentes = CreateMgr(this, false, false);
    RemoveAggregateDAO(FDAOAcoesExistentes);
  }
  if (!FDAONatOpe) {
    FDAONatOpe = TNaturezaOperacaoMGR::CreateMGR(this, false);
    RemoveAggregateDAO(FDAONatOpe);
    FDAONatOpe->CommandText("select * from OKA_BASE_TNATOP");
  }
  TTextoSQL w("select cfop.*,ter.BDCGCTER BDCNPJTER ,ter.BDNOME bdnometer from ");
  w.Identificador(GetTableNamePhysicist().empty() ? GetTableName() : GetTableNamePhysicist());
  w << " cfop"
    << " left outer join VW_TTERCEIRO_SIMPLES ter on (ter.bdcodter = cfop.bdcodter) "
    << " where (BDCODPLACFOP = " << prCodPlaCFOP;
  if (SameText(prClassName, "TImportacaoItemLancamentoEntrada") || SameText(prClassName, "TImportacaoMovProEnt"))
    w << ") and (BDMOVIMENTO = 0)";
  else if (SameText(prClassName, "TImportacaoItemLancamentoSaida") || SameText(prClassName, "TImportacaoMovProSai"))
    w << ") and (BDMOVIMENTO = 1)";
  else
    w << ") and (BDMOVIMENTO in (2,3))";
  w << " order by cfop.BDQTDFILTRO desc";
  FDAOAcoesExistentes->CommandText(w.Texto());
}

bool TOKA_BASE_TPLANOCFOPCONFMGR::PossuiAcoes() const {
  return FDAOAcoesExistentes && FDAOAcoesExistentes->Active() && !FDAOAcoesExistentes->IsEmpty();
}

int TOKA_BASE_TPLANOCFOPCONFMGR::GetChaveAcoes(const TParametroFiltroTrocaCFOP& prParametro, bool prProduto) {
  if (!PossuiAcoes()) return 0;
  TOKA_BASE_TPLANOCFOPCONFMGR* A = FDAOAcoesExistentes;
  for (A->First(); !A->Eof(); A->Next()) {
    const int wDe = CampoInteiro(A, "BDCODNATDE");
    if (!FDAONatOpe->SearchKey("BDCODNAT", {Variant(wDe)})) continue;
    if (CampoTexto(FDAONatOpe, "BDCLASSIFICACAO") != prParametro.sCLASSNAT) continue;
    if (CampoInteiro(A, "BDCODTER") > 0 && CampoTexto(A, "BDCNPJTER") != prParametro.sCNPJTER &&
        !(Trim(prParametro.sCNPJTER).empty() && CampoTexto(A, "BDNOMETER") == prParametro.sNOMETER))
      continue;
    if (const int wAtv = CampoInteiro(A, "BDCODATVM"); wAtv > 0 && wAtv != prParametro.iCODATVM) continue;
    // The NCM and CST filters are product-line filters: at item level such a row does not apply.
    if (prProduto && CampoInteiro(A, "BDCODCSTICMS") > 0 && CampoInteiro(A, "BDCODCSTICMS") != prParametro.iCODCSTICMSFIL)
      continue;
    if (!prProduto && (CampoInteiro(A, "BDCODCSTICMS") > 0 || CampoInteiro(A, "BDNCMPROD") > 0)) continue;
    return CampoInteiro(A, "BDCHAVE");
  }
  return 0;
}

Variant TOKA_BASE_TPLANOCFOPCONFMGR::GetCodNat(int prChave, int prCodNat) {
  int wNat = prCodNat;
  if (prChave != 0 && FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOCFOPCONFMGR* A = FDAOAcoesExistentes;
    if ((CampoInteiro(A, "BDCHAVE") == prChave || A->SearchKey("BDCHAVE", {Variant(prChave)})) &&
        CampoInteiro(A, "BDCODNATPARA") > 0)
      wNat = CampoInteiro(A, "BDCODNATPARA");
  }
  return wNat == 0 ? Variant() : Variant(wNat);
}

void TOKA_BASE_TPLANOCFOPCONFMGR::AplicaAcoesItemLanc(TLancamentoItemPadraoMGR* prDAO,
                                                      const TParametroFiltroTrocaCFOP& prParametro) {
  if (!prDAO) return;
  const int wChave = GetChaveAcoes(prParametro, false);
  TField* f = prDAO->FindField("BDCODNAT");
  if (wChave <= 0 || !f) return;
  f->SetAsVariant(GetCodNat(wChave, f->AsInteger()));
}

TOKA_BASE_TNATOPSERMGR* TOKA_BASE_TNATOPSERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATOPSERMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TNATOPSER", prCad, false, false, "", "tbOKA_BASE_TNATOPSER"));
}

}  // namespace escrita
