#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"

#include <memory>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"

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

TOKA_BASE_TPLANOCFOPCONFMGR* TOKA_BASE_TPLANOCFOPCONFMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TPLANOCFOPCONF", prCad, false, false, "", "tbOKA_BASE_TPLANOCFOPCONF");
  w.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TPLANOCFOPCONFMGR>(prOwner, w);
}

bool TOKA_BASE_TPLANOCFOPCONFMGR::Inicializa() {
  const bool r = TOKA_BASE_TPLANOCFOPCONF::Inicializa();
  FDAOAcoesExistentes = nullptr;
  FDAONatOpe = nullptr;
  FDAONCM = nullptr;
  FDaoNatOpConf = nullptr;
  return r;
}

void TOKA_BASE_TPLANOCFOPCONFMGR::Select_Consulta(int prCodPlaCFOP) {
  SetCompentencia(GetRefMicro());
  TTextoSQL w("select conf.BDCODPLACFOP, conf.BDCHAVE, conf.BDMOVIMENTO, conf.BDCODTER, ter.bdnome, "
              "conf.BDCODCSTICMS, cst.bdcsticms, conf.BDNCMPROD, ncm.BDCLASSIFICACAO, ncm.BDNOMENCM, "
              "conf.BDCODNATDE, conf.BDCODNATPARA, atv.BDCODMUNATVM BDCODATVM, cid.BDNOMCID "
              "from OKA_BASE_TPLANOCFOPCONF conf "
              "left join VW_TTERCEIRO_SIMPLES ter on (ter.bdCODTER = conf.bdCODTER) "
              "left join OKA_BASE_TTABCSTICMS cst on (cst.bdcodcsticms = conf.bdcodcsticms) "
              "left join TNCM ncm on (ncm.BDNCMPROD = conf.BDNCMPROD) "
              "left join TATVMUNICIPAL atv on (atv.BDCODATVM = conf.BDCODATVM) "
              "left join tcidade cid on (cid.BDCODCID = atv.BDCODCID)");
  if (prCodPlaCFOP > 0) w << " where " << " BDCODPLACFOP = " << prCodPlaCFOP << " ";
  CommandText(w.Texto());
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
  if (!FDAONCM) {
    FDAONCM = TNCMMGR::CreateMgr(this, false);
    RemoveAggregateDAO(FDAONCM);
    FDAONCM->SetDAONCMExistentes();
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
    // NCM and CST are product-line filters: an item line matches such a row on the others.
    if (prProduto) {
      // A row on an NCM heading matches every NCM under it; an NCM the registry does not hold
      // restricts nothing.
      if (const int wNCM = CampoInteiro(A, "BDNCMPROD"); wNCM > 0 && FDAONCM && FDAONCM->Localiza(wNCM)) {
        const std::string wClass = CampoTexto(FDAONCM, "BDCLASSIFICACAO");
        if (prParametro.sCLASSNCM.compare(0, wClass.size(), wClass) != 0) continue;
      }
      if (const int wCST = CampoInteiro(A, "BDCODCSTICMS"); wCST > 0 && wCST != prParametro.iCODCSTICMSFIL) continue;
    }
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

void TOKA_BASE_TPLANOCFOPCONFMGR::AplicaAcoesRedZC470(TOKA_EMP_TITEMDOCECFMGR* prDAO,
                                                      const TParametroFiltroTrocaCFOP& prParametro) {
  if (!prDAO) return;
  const int wChave = GetChaveAcoes(prParametro, true);
  if (wChave <= 0) return;
  prDAO->FieldByName("BDCODNAT").SetAsVariant(GetCodNat(wChave, prDAO->CampoInteiro("BDCODNAT")));
}

void TOKA_BASE_TPLANOCFOPCONFMGR::AplicaAcoesMovProd(TOKA_EMP_TMOVPROPADRAOMGR* prDAO,
                                                     const TParametroFiltroTrocaCFOP& prParametro, int& prChave) {
  prChave = 0;
  if (!prDAO) return;
  prChave = GetChaveAcoes(prParametro, true);
  TField* f = prDAO->FindField("BDCODNAT");
  if (prChave <= 0 || !f) return;
  f->SetAsVariant(GetCodNat(prChave, f->AsInteger()));
  // The header manager: the first ancestor of the line's manager whose children hold an item manager.
  TOKA_EMP_TMOVPADRAOSNMGR* S = nullptr;
  for (TDAOFactory* d = prDAO->GetParent(); d && !S; d = d->GetParent()) S = GetDaoSN(d);
  if (!S || f->IsNull()) return;
  const int wNat = f->AsInteger();
  if (!GetBasePreponderante(wNat)) return;
  const int wEmp = prDAO->CampoInteiro("BDCODEMP"), wChaveLan = prDAO->CampoInteiro("BDCHAVE");
  // Every row of the entry the manager shows (not only those after a keyed search: the rows of
  // one entry need not be adjacent in an import's dataset).
  for (S->First(); !S->Eof(); S->Next()) {
    if (S->CampoInteiro("BDCODEMP") != wEmp || S->CampoInteiro("BDCHAVE") != wChaveLan) continue;
    if (S->CampoInteiro("BDCODNAT") != wNat) continue;
    S->Edit();
    S->FieldByName("BDCODCONFSN").SetAsInteger(FDaoNatOpConf->CampoInteiro("BDCODCONFSN"));
    S->FieldByName("BDCODBASESN").SetAsInteger(FDaoNatOpConf->CampoInteiro("BDCODBASESN"));
    S->Post();
  }
}

bool TOKA_BASE_TPLANOCFOPCONFMGR::GetBasePreponderante(int prCodNat) {
  if (!FDaoNatOpConf) {
    FDaoNatOpConf = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
    RemoveAggregateDAO(FDaoNatOpConf);
    FDaoNatOpConf->CommandText("select * from OKA_BASE_TNATOPCONFSN where bdpreponderante = 'TRUE'");
  }
  return FDaoNatOpConf->SearchKey("BDCODNAT", {Variant(prCodNat)});
}

TOKA_EMP_TMOVPADRAOSNMGR* TOKA_BASE_TPLANOCFOPCONFMGR::GetDaoSN(TDAOFactory* prDAO) {
  if (!prDAO) return nullptr;
  auto* I = dynamic_cast<TLancamentoItemPadraoMGR*>(prDAO->GetDaoAgregado("TLancamentoItemPadraoMGR"));
  if (!I) return nullptr;
  return dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(I->GetDaoAgregado("TOKA_EMP_TMOVPADRAOSNMGR"));
}

TOKA_BASE_TNATOPSERMGR* TOKA_BASE_TNATOPSERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TNATOPSERMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TNATOPSER", prCad, false, false, "", "tbOKA_BASE_TNATOPSER"));
}

void TOKA_BASE_TNATOPSERMGR::GetDadosComboboxLookup(int prCodCid, int prReferencia, int prSerEmitidoRecebido,
                                                    TDAOFactory* prDAOFactory, TComponent* /*prOwner*/,
                                                    const std::vector<TControl*>& prControles, int prCodTipoISS) {
  if (!prDAOFactory) return;
  static constexpr char cColunas[] =
      "select n.BDORDEMNATOPSER, n.BDCODNATOPSER, n.BDCODCID, n.BDREFERENCIA, n.BDDESCNATOPSER, n.BDTIPLAN, "
      "n.BDCODTIPOISS from OKA_BASE_TNATOPSER n where ";
  auto wTipo = [&](TTextoSQL& s) { s << " and (n.BDTIPLAN is null or n.BDTIPLAN = " << prSerEmitidoRecebido << ")"; };
  bool wAchouCidade = false;
  TTextoSQL wLista;
  if (prCodCid > 0 && prReferencia > 0) {
    // 1: the city's list of the latest reference on or before the one asked, else its earliest later.
    std::unique_ptr<TOKA_BASE_TNATOPSERMGR> wRef(CreateMgr(nullptr, false));
    wRef->SetConexao(&prDAOFactory->Conexao());
    TTextoSQL s(
        "select first 1 r.BDCODCID, r.BDREFERENCIA, v.BDCODTIPOISSEXP from (select distinct x.BDCODCID, "
        "x.BDREFERENCIA from OKA_BASE_TNATOPSER x where x.BDCODCID = ");
    s << prCodCid << ") r join OKA_BASE_TVINCULOISS v on v.BDCODCID = r.BDCODCID";
    if (prCodCid == 2913) s << " and v.BDREFVINCISS = " << prReferencia;
    s << " order by case when r.BDREFERENCIA <= " << prReferencia << " then 0 else 1 end, case when r.BDREFERENCIA <= "
      << prReferencia << " then -r.BDREFERENCIA else r.BDREFERENCIA end, v.BDREFVINCISS desc";
    wRef->CommandText(s.Texto(), eaOpen);
    if (!wRef->IsEmpty()) {
      wAchouCidade = true;
      const int C = CampoInteiro(wRef.get(), "BDCODCID");
      const int R = CampoInteiro(wRef.get(), "BDREFERENCIA");
      const int S = CampoInteiro(wRef.get(), "BDCODTIPOISSEXP");
      // 2
      wLista = TTextoSQL(cColunas);
      wLista << "n.BDCODCID = " << C << " and n.BDREFERENCIA = " << R;
      wTipo(wLista);
      if (S != 0) {
        wLista << " and not exists (select 1 from OKA_BASE_TNATOPSER t where t.BDCODTIPOISS = " << S << ") union ";
        wLista << cColunas << "n.BDCODTIPOISS = " << S;
        wTipo(wLista);
      }
      wLista << " order by 2";
    }
  }
  if (!wAchouCidade) {
    // 3
    if (prCodTipoISS > 0) {
      wLista = TTextoSQL(cColunas);
      wLista << "n.BDCODTIPOISS = " << prCodTipoISS;
      wTipo(wLista);
      wLista << " order by 2";
    } else {
      wLista = TTextoSQL("select first 0 * from OKA_BASE_TNATOPSER");
    }
  }
  // 4
  prDAOFactory->CommandText(wLista.Texto(), eaOpen);
  const bool wHabilita = wAchouCidade && !prDAOFactory->IsEmpty();
  for (TControl* c : prControles)
    if (c) c->SetEnabled(wHabilita);
}

}  // namespace escrita
