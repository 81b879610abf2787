/*
 * Loads a company's Simples Nacional set-up and uses it to decide whether an entry item has a
 * configuration that applies to it. The load reads the company row first, because the annexes,
 * activities and plan found there shape the later configuration queries.
 * GetParametrizadoEnqFedSimplesNacional then searches those datasets in memory, so the load must
 * come before it; AtualizaDaoSimplesNacionalExistentes repeats the load when the company or the
 * side of 2018 changes. The incoming, outgoing and service managers add their own table, screen
 * and index, and the service one also loads the company's existing rows.
 */
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "core/uOKA_BASE_TPLANOCONFSNDBMGR.h"

namespace escrita {

namespace uOKA_EMP_TMOVPADRAOSN_int {


// A null dataset or an absent column counts as not marked, so callers need no test of their own.
bool Marcado(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO ? prDAO->FindField(prCampo) : nullptr;
  return f && f->AsBoolean();
}

// Digits as "3, 4, 5": each followed by a comma and a blank, trimmed, last character dropped.
std::string ListaDigitos(const std::string& prDigitos) {
  std::string w;
  for (char c : prDigitos) {
    w += c;
    w += ", ";
  }
  while (!w.empty() && w.back() == ' ') w.pop_back();
  // "345" has become "3, 4, 5," here and loses its last comma. The test keeps an empty list from
  // reaching pop_back, which is undefined on an empty string.
  if (!w.empty()) w.pop_back();
  return w;
}

// Year 0, the value before any year is given, falls on the side before 2018.
bool Aspas2018(int prAno) { return prAno >= 2018; }

}  // namespace uOKA_EMP_TMOVPADRAOSN_int

using namespace uOKA_EMP_TMOVPADRAOSN_int;

TOKA_EMP_TMOVPADRAOSNMGR::~TOKA_EMP_TMOVPADRAOSNMGR() {
  // The natures manager belongs to the consultation list; the plan manager, when made here, is a
  // child component freed with this object.
  FDAONaturezaOperacao = nullptr;
}

bool TOKA_EMP_TMOVPADRAOSNMGR::Inicializa() {
  const bool w = TOKA_EMP_TMOVPADRAOSN::Inicializa();
  // Pointers are cleared here, not freed: the edits belong to the screen, and managers created
  // with this object as owner are freed along with it.
  FEditOrdemlan = FEditChavelan = FEditVlrContabil = FEditNat = nullptr;
  FEditEmpresa = FEditAtvm = FEditCodCid = nullptr;
  FEditDataLan = nullptr;
  FDAOEmpresas = nullptr;
  FDAONaturezaOperacao = nullptr;
  FDAOConfNatOpeSNExistentes = nullptr;
  FDAOConfAtivSNExistentes = nullptr;
  FDAOPlanoConfSN = nullptr;
  FDAOSimplesNacionalExistentes = nullptr;
  FAno = 0;
  FAnexoIII = FAnexoIV = FAnexoV = FAnexoVI = false;
  return w;
}

std::string TOKA_EMP_TMOVPADRAOSNMGR::GetClassForm() { return std::string(); }

void TOKA_EMP_TMOVPADRAOSNMGR::Show(TComponent* prSender) {
  const std::string wTela = GetClassForm();
  // The base class names no screen, so Show does nothing unless a derived manager overrides
  // GetClassForm.
  if (wTela.empty()) return;
  // A manager without a parent is not held back by this test.
  if (GetParent() && static_cast<int>(GetParent()->GetState()) == 2) return;
  TPackagesUtil::CarregaFormParamsObj(
      wTela, prSender ? prSender : Owner(),
      {TObjetoTela(this), TObjetoTela(FEditEmpresa), TObjetoTela(FEditChavelan), TObjetoTela(FEditOrdemlan),
       TObjetoTela(FEditVlrContabil), TObjetoTela(FEditNat), TObjetoTela(FEditCodCid), TObjetoTela(FEditAtvm),
       TObjetoTela(FEditDataLan)});
}

void TOKA_EMP_TMOVPADRAOSNMGR::SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL&) {
  // Rows of the previous load go first. As a component child the old dataset would otherwise stay
  // alive until this manager is destroyed; the base load leaves the pointer null and the service
  // manager fills it again.
  if (FDAOSimplesNacionalExistentes) {
    delete FDAOSimplesNacionalExistentes;
    FDAOSimplesNacionalExistentes = nullptr;
  }
  FDAONaturezaOperacao = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(Owner(), GetObjListaDaoConsulta(), TTextoSQL());
  if (!FDAOConfNatOpeSNExistentes) FDAOConfNatOpeSNExistentes = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
  if (!FDAOEmpresas) FDAOEmpresas = TSQLMGR::CreateMgr(this);

  const int wEmpresa = prCODEMP.IsNull() ? 0 : prCODEMP.AsInteger();
  FEmpresaCarregada = wEmpresa;
  FDAOEmpresas->CommandText(
      "Select bdCODEMP,bdCNPJEMP,bdNOMEMP,bdCODCID,bdCODENQFED,bdCOMERCIO,bdINDUSTRIA,bdSERVICO,bdANEXOIII,bdANEXOIV,"
      "bdANEXOV,bdANEXOVI,bdANEXOIII_2018,bdANEXOIV_2018,bdANEXOV_2018,BDCODPLANOCONFSN from SP_CONSULTAEMPRESAS_SIS(" +
      std::to_string(TAmbiente::GetReferenciaAtual()) + "," + std::to_string(wEmpresa) + ",0)");

  // The side of 2018 comes from FAno, so the year has to be stored before this method runs. Digits
  // 3 to 6 stand for annexes III to VI: marks on III and V give "35", passed on as "3, 5". Annex
  // VI is read only before 2018.
  const bool w2018 = Aspas2018(FAno);
  std::string wAnexos;
  if (w2018) {
    if (Marcado(FDAOEmpresas, "BDANEXOIII_2018")) wAnexos += '3';
    if (Marcado(FDAOEmpresas, "BDANEXOIV_2018")) wAnexos += '4';
    if (Marcado(FDAOEmpresas, "BDANEXOV_2018")) wAnexos += '5';
  } else {
    if (Marcado(FDAOEmpresas, "BDANEXOIII")) wAnexos += '3';
    if (Marcado(FDAOEmpresas, "BDANEXOIV")) wAnexos += '4';
    if (Marcado(FDAOEmpresas, "BDANEXOV")) wAnexos += '5';
    if (Marcado(FDAOEmpresas, "BDANEXOVI")) wAnexos += '6';
  }

  if (!FDAOConfAtivSNExistentes) FDAOConfAtivSNExistentes = TOKA_BASE_TCONFATVMSNMGR::CreateMgr(this, false);
  // No company row, or a plan code below 1, falls back to plan 1.
  int wPlano = FDAOEmpresas->IsEmpty() ? 0 : FDAOEmpresas->FieldByName("BDCODPLANOCONFSN").AsInteger();
  if (wPlano < 1) wPlano = 1;

  // The municipal-activity configuration is read whole: every item's search runs on it in memory.
  TTextoSQL wAtvm("select C.*, A.BDCODMUNATVM from OKA_SP_BASE_CONFBASESNATVM(");
  wAtvm.Literal(ListaDigitos(wAnexos));
  // The left join keeps configurations whose activity has no row in TATVMUNICIPAL. It also
  // supplies BDCODMUNATVM, which the search by municipal code in
  // GetParametrizadoEnqFedSimplesNacional relies on.
  wAtvm << ",0,0," << wPlano
        << ") C LEFT OUTER JOIN TATVMUNICIPAL A ON (A.BDCODATVM = C.bdcodatvm)  ORDER BY C.BDCODBASESN ";
  FDAOConfAtivSNExistentes->CommandText(wAtvm.Texto());

  // These flags are derived again on each load, so values given through the setters last only
  // until the next one.
  FAnexoIII = wAnexos.find('3') != std::string::npos;
  FAnexoIV = wAnexos.find('4') != std::string::npos;
  FAnexoV = wAnexos.find('5') != std::string::npos;
  FAnexoVI = !w2018 && wAnexos.find('6') != std::string::npos;

  // The query by nature takes the activities ahead of the annexes, 1 for commerce and 2 for
  // industry: a trading company in annexes III and IV gives "134", passed on as "1, 3, 4".
  std::string wAtividades;
  if (Marcado(FDAOEmpresas, "BDCOMERCIO")) wAtividades += '1';
  if (Marcado(FDAOEmpresas, "BDINDUSTRIA")) wAtividades += '2';
  wAtividades += wAnexos;
  TTextoSQL wNat("select * from OKA_SP_BASE_CONFBASESNNATOP(");
  wNat.Literal(ListaDigitos(wAtividades));
  wNat << ",0,0," << wPlano << ")";
  FDAOConfNatOpeSNExistentes->CommandText(wNat.Texto());

  // A plan manager handed in through SetDAOPlanoConfSN is reused, and its query is replaced below.
  if (!FDAOPlanoConfSN) FDAOPlanoConfSN = TOKA_BASE_TPLANOCONFSNMGR::CreateMgr(this, false);
  TTextoSQL wPlanoSQL("SELECT * FROM OKA_BASE_TPLANOCONFSN WHERE BDCODPLANOCONFSN = ");
  wPlanoSQL << wPlano;
  FDAOPlanoConfSN->CommandText(wPlanoSQL.Texto());
}

void TOKA_EMP_TMOVPADRAOSNMGR::AtualizaDaoSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere,
                                                                     int prAno) {
  // Only crossing 2018 matters. With FAno at 2019, a call for 2021 changes nothing and FAno stays
  // 2019; a call for 2017 stores 2017 and reloads. The store must precede the reload, which picks
  // the annex columns by FAno. The first call loads in any case, since FEmpresaCarregada starts at
  // -1 and a null company counts as 0.
  const bool wOutroLado = Aspas2018(prAno) != Aspas2018(FAno);
  if (wOutroLado) FAno = prAno;
  const int wEmpresa = prCODEMP.IsNull() ? 0 : prCODEMP.AsInteger();
  if (wOutroLado || wEmpresa != FEmpresaCarregada) SetDAOSimplesNacionalExistentes(prCODEMP, prWhere);
}

bool TOKA_EMP_TMOVPADRAOSNMGR::GetParametrizadoEnqFedSimplesNacional(int prCodEmp, int prCodNat,
                                                                     TTipoLancamentoYK prTipoLanc, int prCodCid,
                                                                     int prCodATVM, const std::string& prCODMUNATVMLay,
                                                                     TDateTime prDataLan) {
  if (!FDAOEmpresas || !FDAOEmpresas->Active()) return false;
  // The entry date picks the annex marks tested here, while the configuration rows are those
  // loaded for FAno. The caller should therefore have refreshed the data for the same company and
  // year beforehand.
  const bool w2018 = YearOf(prDataLan) >= 2018;
  // Must precede the reads below, which take the enrolment and the marks from the row found here.
  if (!NaLinhaDoCodigo(FDAOEmpresas, "BDCODEMP"_dao, prCodEmp)) return false;
  const int wEnq = FDAOEmpresas->FieldByName("BDCODENQFED").AsInteger();
  if (wEnq != 1 && wEnq != 2) return false;

  bool wNatureza = false;
  if (prTipoLanc == tlServicoEmitido || prTipoLanc == tlServicoRecebido) {
    bool wAnexo = false;
    if (Marcado(FDAOEmpresas, "BDSERVICO")) {
      wAnexo = w2018 ? (Marcado(FDAOEmpresas, "BDANEXOIII_2018") || Marcado(FDAOEmpresas, "BDANEXOIV_2018") ||
                        Marcado(FDAOEmpresas, "BDANEXOV_2018"))
                     : (Marcado(FDAOEmpresas, "BDANEXOIII") || Marcado(FDAOEmpresas, "BDANEXOIV") ||
                        Marcado(FDAOEmpresas, "BDANEXOV") || Marcado(FDAOEmpresas, "BDANEXOVI"));
    }
    if (!wAnexo) return false;
    // Services are matched by city and activity first, trying the municipal code of the layout
    // before the internal activity code. Both attempts need prCodATVM above 0. A miss is not
    // final: the item may still qualify through its nature.
    if (prCodCid > 0 && prCodATVM > 0 && FDAOConfAtivSNExistentes && FDAOConfAtivSNExistentes->Active()) {
      bool wAchou = false;
      if (!prCODMUNATVMLay.empty())
        wAchou = FDAOConfAtivSNExistentes->SearchKey("BDCODCID;BDCODMUNATVM;BDPREPONDERANTE",
                                                     {Variant(prCodCid), Variant(prCODMUNATVMLay), Variant("TRUE")});
      if (!wAchou)
        wAchou = FDAOConfAtivSNExistentes->SearchKey("BDCODCID;BDCODATVM;BDPREPONDERANTE",
                                                     {Variant(prCodCid), Variant(prCodATVM), Variant("TRUE")});
      if (wAchou) return true;
    }
    wNatureza = true;
  } else if (prTipoLanc == tlEntrada || prTipoLanc == tlSaida) {
    // Goods depend on the commerce or industry mark alone; the annexes are not consulted. Other
    // entry types leave wNatureza false and end in the next test.
    wNatureza = Marcado(FDAOEmpresas, "BDCOMERCIO") || Marcado(FDAOEmpresas, "BDINDUSTRIA");
  }
  if (!wNatureza || prCodNat <= 0) return false;
  // The natures manager's list of existing natures.
  TDAOFactory* wNat = FDAONaturezaOperacao ? FDAONaturezaOperacao->GetDAONaturezaOperacaoExistentes() : nullptr;
  if (!wNat || !wNat->Active()) return false;
  if (!NaLinhaDoCodigo(wNat, "BDCODNAT"_dao, prCodNat)) return false;
  // A nature marked this way is refused even when a configuration exists for it.
  if (Marcado(wNat, "BDNAOLEVARSN")) return false;
  if (!FDAOConfNatOpeSNExistentes || !FDAOConfNatOpeSNExistentes->Active()) return false;
  return FDAOConfNatOpeSNExistentes->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(prCodNat), Variant("TRUE")});
}

double TOKA_EMP_TMOVPADRAOSNMGR::GetTotalBase() {
  // The walk moves the cursor and leaves it after the last row, so a caller that needs its current
  // row must find it again. Without rows the sum is 0.
  double w = 0;
  for (First(); !Eof(); Next()) w += FieldByName("BDVLRBASE").AsFloat();
  return w;
}

void TOKA_EMP_TMOVPADRAOSNMGR::ClickSimplesFormGer(TComponent* prSender, TDAOFactory* prDAOMaster) {
  // This object only supplies the class name; the rows shown are those of the manager of that
  // class aggregated under prDAOMaster, which may be another instance.
  auto* wSN = prDAOMaster ? dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(prDAOMaster->GetDaoAgregado(ClassName())) : nullptr;
  if (!wSN || prDAOMaster->IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  // Staged rows are read back for the current item; rows held in memory are shown as they are
  // (reading them again from the table would drop what was not saved yet).
  if (wSN->GetHugeFileForTpIntegracao()) wSN->SelectRegGrid(prDAOMaster);
  // Emptiness is tested again there, because the read above may have brought no rows.
  wSN->ShowGridImportacao(prSender);
}

void TOKA_EMP_TMOVPADRAOSNMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoSimplesNacional", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

void TOKA_EMP_TMOVPADRAOSNMGR::SelectRegGrid(TDAOFactory* prDao) {
  TTextoSQL w("SELECT * FROM ");
  w.Identificador(GetTableName());
  w << " WHERE ";
  // The session condition keeps apart staged rows of different imports that share company, key and
  // order. BDCHAVESN is left out of the filter so that all rows of the item are shown.
  if (GetHugeFileForTpIntegracao()) w << "BDSESSAO = " << GetSessaoImp() << " AND ";
  w << "BDCODEMP = " << prDao->FieldByName("BDCODEMP").AsInteger()
    << " AND BDCHAVE = " << prDao->FieldByName("BDCHAVE").AsInteger()
    << " AND BDORDEM = " << prDao->FieldByName("BDORDEM").AsInteger();
  CommandText(w.Texto());
}

// ---- incoming ----------------------------------------------------------------------------------

bool TOKA_EMP_TMOVENTSN::Inicializa() { return TOKA_EMP_TMOVPADRAOSNMGR::Inicializa(); }

TOKA_EMP_TMOVENTSNMGR* TOKA_EMP_TMOVENTSNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  // The numbering column is passed only outside imports; the false before it means no session
  // table for incoming rows.
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTSN", prCad, prIntegracao, false, prIntegracao ? "" : "BDCHAVESN",
                             "TBOKA_EMP_TMOVENTSN"));
  w->SetCarregaTodosRegistrosCadastro(true);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVENTSNMGR::Inicializa() { return TOKA_EMP_TMOVENTSN::Inicializa(); }

std::string TOKA_EMP_TMOVENTSNMGR::GetClassForm() { return "TfrLancamentoBaseSimplesNacionalEntrada"; }

// BDORDEM singles out the item within the entry, and BDCHAVESN tells apart several rows of that
// same item.
std::string TOKA_EMP_TMOVENTSNMGR::GetIndiceEspecialImportacao() { return "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"; }

// ---- outgoing ----------------------------------------------------------------------------------

bool TOKA_EMP_TMOVSAISN::Inicializa() { return TOKA_EMP_TMOVPADRAOSNMGR::Inicializa(); }

TOKA_EMP_TMOVSAISNMGR* TOKA_EMP_TMOVSAISNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                        bool prHugeFileForTpIntegracao) {
  // Unlike the incoming and service managers, this one passes the session table choice on from its
  // caller.
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAISNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAISN", prCad, prIntegracao, prHugeFileForTpIntegracao,
                             prIntegracao ? "" : "BDCHAVESN", "TBOKA_EMP_TMOVSAISN", 2000));
  w->SetCarregaTodosRegistrosCadastro(true);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAISNMGR::Inicializa() { return TOKA_EMP_TMOVSAISN::Inicializa(); }

std::string TOKA_EMP_TMOVSAISNMGR::GetClassForm() { return "TfrLancamentoBaseSimplesNacionalSaida"; }

std::string TOKA_EMP_TMOVSAISNMGR::GetIndiceEspecialImportacao() { return "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"; }

// ---- services ----------------------------------------------------------------------------------

bool TOKA_EMP_TMOVSERSN::Inicializa() { return TOKA_EMP_TMOVPADRAOSNMGR::Inicializa(); }

TOKA_EMP_TMOVSERSNMGR* TOKA_EMP_TMOVSERSNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERSN", prCad, prIntegracao, false, prIntegracao ? "" : "BDCHAVESN",
                             "TBOKA_EMP_TMOVSERSN"));
  w->SetCarregaTodosRegistrosCadastro(true);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSERSNMGR::Inicializa() { return TOKA_EMP_TMOVSERSN::Inicializa(); }

std::string TOKA_EMP_TMOVSERSNMGR::GetClassForm() { return "TfrLancamentoBaseSimplesNacionalServico"; }

std::string TOKA_EMP_TMOVSERSNMGR::GetIndiceEspecialImportacao() { return "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"; }

void TOKA_EMP_TMOVSERSNMGR::SetDAOSimplesNacionalExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  // The inherited load comes first because it deletes the previous rows dataset; otherwise the
  // assignment below would lose the pointer to it.
  TOKA_EMP_TMOVPADRAOSNMGR::SetDAOSimplesNacionalExistentes(prCODEMP, prWhere);
  AdicionarListaDAOConsulta();
  // A second manager of this same class holds the existing rows, so reading them does not disturb
  // the rows being edited here.
  FDAOSimplesNacionalExistentes = CriaMgrTabela<TOKA_EMP_TMOVSERSNMGR>(
      this, LigacaoTabela("OKA_EMP_TMOVSERSN", false, false, false, "", "TBOKA_EMP_TMOVSERSN"));
  // The inner join leaves out service rows whose nature, activity and configuration codes match no
  // row of OKA_BASE_TNATOPCONFSN.
  TTextoSQL w(
      "Select sn.*, confSN.bdCODBASESN, sn.BDCODPLANOCONFSN, sn.BDCODTIPOIMPPIS, sn.BDCODTIPOIMPCOFINS, "
      "sn.BDCODTIPOIMPCSLL,  sn.BDCODTIPOIMPICMS, sn.BDCODTIPOIMPINSSCPP, sn.BDCODTIPOIMPIRPJ, sn.BDCODTIPOIMPIPI, "
      "sn.BDCODTIPOIMPISS  from OKA_EMP_TMOVSERSN sn inner join OKA_BASE_TNATOPCONFSN confSN on "
      "(confSN.bdCODNAT = sn.bdCODNAT and confSN.bdCODATIVSIMPNAC = sn.bdCODATIVSIMPNAC and confSN.bdCODCONFSN = "
      "sn.bdCODCONFSN) ");
  // Company 5 with no condition gives "where sn.bdcodemp = 5"; with one, "and" and the condition
  // follow. With neither there is no where, and rows of all companies are read. Columns named in
  // prWhere must resolve against sn and confSN.
  const bool wEmp = !prCODEMP.IsNull();
  if (wEmp || !prWhere.Vazio()) {
    w << "where ";
    if (wEmp) w << "sn.bdcodemp = " << prCODEMP.AsInteger();
    if (wEmp && !prWhere.Vazio()) w << " and ";
    if (!prWhere.Vazio()) w << " " << prWhere << " ";
  }
  w << " order by bdcodemp, bdchave, bdordem ";
  FDAOSimplesNacionalExistentes->CommandText(w.Texto());
}

}  // namespace escrita
