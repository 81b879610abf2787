#include "simples/uOKA_BASE_TCONF_SNDBMGR.h"

#include <memory>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "simples/uOKA_BASE_TTAB_SNDBMGR.h"

namespace escrita {

// ---- TItensConfiguracaoSimplesNacional -----------------------------------------------------------

bool TItensConfiguracaoSimplesNacional::Inicializa() {
  FCODCONFSIMPNAC = 0;
  return TDadosComplementaresPadraoMGR::Inicializa();
}

void TItensConfiguracaoSimplesNacional::SetCODCONFSIMPNAC(int prValor) {
  FCODCONFSIMPNAC = prValor;
  if (FState == sdInsertDAO || FState == sdEditDAO) FieldByName("BDCODCONFSIMPNAC").SetAsInteger(prValor);
}

int TItensConfiguracaoSimplesNacional::GetCODCONFSIMPNAC() {
  FCODCONFSIMPNAC = FieldByName("BDCODCONFSIMPNAC").AsInteger();
  return FCODCONFSIMPNAC;
}

TItensConfiguracaoSimplesNacionalMGR::~TItensConfiguracaoSimplesNacionalMGR() {
  FEditCODCONFSIMPNAC = nullptr;
  FEditCODATIVSIMPNAC = nullptr;
  FEditREFSIMPNAC = nullptr;
}

bool TItensConfiguracaoSimplesNacionalMGR::Inicializa() {
  bool w = TItensConfiguracaoSimplesNacional::Inicializa();
  FEditCODCONFSIMPNAC = nullptr;
  FEditCODATIVSIMPNAC = nullptr;
  FEditREFSIMPNAC = nullptr;
  return w;
}

void TItensConfiguracaoSimplesNacionalMGR::Show(TComponent* AOwner, bool prCarregar) {
  if (Trim(FNomeForm).empty()) {
    DlgWarOk("Falta implementar o método SetNomeForm!");
    return;
  }
  AbreTela(AOwner);
  if (prCarregar) CarregarDados();
}

// ---- General formulas ----------------------------------------------------------------------------

TOKA_BASE_TCONF_SN_FORM_GERAISMGR::~TOKA_BASE_TCONF_SN_FORM_GERAISMGR() {
  FRECEITABRUTATOTAL_MGR = FVLRRECBRUTAEXTERNO_MGR = FFOLHASALARIO_MGR = nullptr;
  FRECBRUTATOTALENQ_MGR = FBASECALCRECBRUTA_MGR = FRECBRUTATOTALENQEXTERNO_MGR = nullptr;
}

TOKA_BASE_TCONF_SN_FORM_GERAISMGR* TOKA_BASE_TCONF_SN_FORM_GERAISMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONF_SN_FORM_GERAISMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_SN_FORM_GERAIS", prCad, false, false, "", "TBOKA_BASE_TCONF_SN_FORM_GERAIS"));
}

bool TOKA_BASE_TCONF_SN_FORM_GERAISMGR::Inicializa() {
  bool w = TOKA_BASE_TCONF_SN_FORM_GERAIS::Inicializa();
  FRECEITABRUTATOTAL_MGR = FVLRRECBRUTAEXTERNO_MGR = FFOLHASALARIO_MGR = nullptr;
  FRECBRUTATOTALENQ_MGR = FBASECALCRECBRUTA_MGR = FRECBRUTATOTALENQEXTERNO_MGR = nullptr;
  return w;
}

namespace {
void PoeTextoFormulaSN(TCustomEdit* prEdit, const std::string& prTexto) {
  if (prEdit) prEdit->SetText(prTexto);
}
std::string TextoFormulaSN(const TCustomEdit* prEdit) { return prEdit ? prEdit->Text() : std::string(); }
}  // namespace

void TOKA_BASE_TCONF_SN_FORM_GERAISMGR::CarregarDados() {
  if (IsEmpty()) return;
  PoeTextoFormulaSN(FRECEITABRUTATOTAL_MGR, GetRECEITABRUTATOTAL());
  PoeTextoFormulaSN(FVLRRECBRUTAEXTERNO_MGR, GetVLRRECBRUTAEXTERNO());
  PoeTextoFormulaSN(FFOLHASALARIO_MGR, GetFOLHASALARIO());
  PoeTextoFormulaSN(FRECBRUTATOTALENQ_MGR, GetRECBRUTATOTALENQ());
  PoeTextoFormulaSN(FBASECALCRECBRUTA_MGR, GetBASECALCRECBRUTA());
  PoeTextoFormulaSN(FRECBRUTATOTALENQEXTERNO_MGR, GetRECBRUTATOTALENQEXTERNO());
}

void TOKA_BASE_TCONF_SN_FORM_GERAISMGR::SetDados() {
  if (IsEmpty())
    Append();
  else
    Edit();
  // A new row takes the configuration code the caller set (SetCODCONFSIMPNAC).
  if (FieldByName("BDCODCONFSIMPNAC").IsNull() && FCODCONFSIMPNAC > 0) SetCODCONFSIMPNAC(FCODCONFSIMPNAC);
  SetCODFORGER(1);
  SetRECEITABRUTATOTAL(TextoFormulaSN(FRECEITABRUTATOTAL_MGR));
  SetVLRRECBRUTAEXTERNO(TextoFormulaSN(FVLRRECBRUTAEXTERNO_MGR));
  SetFOLHASALARIO(TextoFormulaSN(FFOLHASALARIO_MGR));
  SetRECBRUTATOTALENQ(TextoFormulaSN(FRECBRUTATOTALENQ_MGR));
  SetBASECALCRECBRUTA(TextoFormulaSN(FBASECALCRECBRUTA_MGR));
  SetRECBRUTATOTALENQEXTERNO(TextoFormulaSN(FRECBRUTATOTALENQEXTERNO_MGR));
  Post();
  CommitRetanning();
}

void TOKA_BASE_TCONF_SN_FORM_GERAISMGR::Show(TComponent* AOwner, bool /*prCarregar*/) {
  SetNomeForm("TfrDadosSimplesFormulaGeral");
  TItensConfiguracaoSimplesNacionalMGR::Show(AOwner, true);
}

// ---- Configurations ------------------------------------------------------------------------------

namespace {
// Both sides forget each other (a free notification is kept on both).
void DesligaFaixaSN(TComponent* prConf, TComponent* prFaixa) {
  if (!prFaixa) return;
  prFaixa->RemoveFreeNotification(prConf);
  prConf->RemoveFreeNotification(prFaixa);
}
}  // namespace

TOKA_BASE_TCONF_SNMGR::~TOKA_BASE_TCONF_SNMGR() {
  DesligaFaixaSN(this, FDAOFaixaSimples);
  FDAOFaixaSimples = nullptr;
}

TOKA_BASE_TCONF_SNMGR* TOKA_BASE_TCONF_SNMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TCONF_SNMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_SN", prCad, false, false, "", "TBOKA_BASE_TCONF_SN"));
  if (prCad) {
    auto* wFormulas = TOKA_BASE_TCONF_SN_FORM_GERAISMGR::CreateMgr(w, false);
    w->SetDAOFormulasGerais(wFormulas);
    wFormulas->SetPostAggregate(false);
  }
  return w;
}

bool TOKA_BASE_TCONF_SNMGR::Inicializa() {
  bool w = TOKA_BASE_TCONF_SN::Inicializa();
  FDAOFormulasGerais = nullptr;
  FDAOFaixaSimples = nullptr;
  return w;
}

void TOKA_BASE_TCONF_SNMGR::GetConsulta() {
  CommandText(
      "select TCONFSN.bdCODCONFSIMPNAC, TCONFSN.bdREFSIMPNAC, TCONFSN.bdCODATIVSIMPNAC, TATIVSN.bdDESCATIV from "
      "OKA_BASE_TCONF_SN TCONFSN inner join OKA_BASE_TATIVIDADE_SN TATIVSN on (TATIVSN.bdCODATIVSIMPNAC = "
      "TCONFSN.bdCODATIVSIMPNAC) order by TCONFSN.bdCODCONFSIMPNAC");
}

bool TOKA_BASE_TCONF_SNMGR::ExisteUnique(const Variant& prCODCONFSIMPNAC, int prCODATIVSIMPNAC, int prREFSIMPNAC) {
  // A scratch manager of its own (one owned by this object would be its child, filtered by the
  // current configuration).
  std::unique_ptr<TOKA_BASE_TCONF_SNMGR> w(CreateMGR(nullptr, false));
  TTextoSQL wSQL("select bdCODCONFSIMPNAC, bdCODATIVSIMPNAC, bdREFSIMPNAC from OKA_BASE_TCONF_SN where bdCODATIVSIMPNAC = ");
  wSQL << prCODATIVSIMPNAC << " and bdREFSIMPNAC = " << prREFSIMPNAC << " ";
  if (!prCODCONFSIMPNAC.IsNull() && prCODCONFSIMPNAC.AsInteger() > 0)
    wSQL << " and bdCODCONFSIMPNAC <> " << prCODCONFSIMPNAC.AsInteger();
  w->CommandText(wSQL.Texto());
  return !w->IsEmpty();
}

void TOKA_BASE_TCONF_SNMGR::ExcluirFaixasAntigas(const Variant& prCODCONFSIMPNAC, int prCODATIVEXCLUIR) {
  if (prCODCONFSIMPNAC.IsNull()) return;
  TTextoSQL wSQL;
  switch (prCODATIVEXCLUIR) {
    case 1: wSQL << "delete from OKA_BASE_TTAB_SN_COMERCIO"; break;
    case 2: wSQL << "delete from OKA_BASE_TTAB_SN_INDUSTRIA"; break;
    case 3: wSQL << "delete from OKA_BASE_TTAB_SN_SERVICO_III"; break;
    case 4: wSQL << "delete from OKA_BASE_TTAB_SN_SERVICO_IV"; break;
    default: return;
  }
  wSQL << " where BDCODCONFSIMPNAC = " << prCODCONFSIMPNAC.AsInteger();
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(this));
  w->CommandText(wSQL.Texto(), eaExecute);
}

void TOKA_BASE_TCONF_SNMGR::SetDAOFaixaSimples(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* prDAO) {
  if (FDAOFaixaSimples == prDAO) return;
  DesligaFaixaSN(this, FDAOFaixaSimples);
  FDAOFaixaSimples = prDAO;
  if (FDAOFaixaSimples) FDAOFaixaSimples->FreeNotification(this);
}

void TOKA_BASE_TCONF_SNMGR::DestroyDAOFaixaSimples() {
  if (!FDAOFaixaSimples) return;
  auto* w = FDAOFaixaSimples;
  DesligaFaixaSN(this, w);
  FDAOFaixaSimples = nullptr;
  delete w;
}

void TOKA_BASE_TCONF_SNMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_BASE_TCONF_SN::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOFaixaSimples) FDAOFaixaSimples = nullptr;
}

// ---- Field formulas, boxes, activities -----------------------------------------------------------

TOKA_BASE_TCONF_SN_FORMMGR* TOKA_BASE_TCONF_SN_FORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONF_SN_FORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_SN_FORM", prCad, false, false, "", "TBOKA_BASE_TCONF_SN_FORM"));
}

void TOKA_BASE_TCONF_SN_FORMMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select bdCODCONFSIMPNAC,bdCODQSIMPNAC,bdNUMCAMPOSIMPNAC,bdDECFORMSIMPNAC,BDFORMULASIMPNAC,bdCAMPOINATIVO from "
      "OKA_BASE_TCONF_SN_FORM");
  w << prWhere << " order by bdCODCONFSIMPNAC,bdCODQSIMPNAC,bdNUMCAMPOSIMPNAC";
  CommandText(w.Texto());
}

TOKA_BASE_TCONF_SN_QMGR* TOKA_BASE_TCONF_SN_QMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONF_SN_QMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONF_SN_Q", prCad, false, false, "", "TBOKA_BASE_TCONF_SN_Q"));
}

void TOKA_BASE_TCONF_SN_QMGR::GetConsulta() { CommandText("select * from OKA_BASE_TCONF_SN_Q"); }

TOKA_BASE_TATIVIDADE_SNMGR* TOKA_BASE_TATIVIDADE_SNMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TATIVIDADE_SNMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TATIVIDADE_SN", prCad, false, false, "", "TBOKA_BASE_TATIVIDADE_SN"));
}

void TOKA_BASE_TATIVIDADE_SNMGR::GetConsulta() {
  CommandText("select BDCODATIVSIMPNAC, BDDESCATIV from OKA_BASE_TATIVIDADE_SN");
}

// ---- Revenue bases -------------------------------------------------------------------------------

TOKA_BASE_TCADBASESNMGR* TOKA_BASE_TCADBASESNMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCADBASESNMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCADBASESN", prCad, false, false, "", "TBOKA_BASE_TCADBASESN"));
}

void TOKA_BASE_TCADBASESNMGR::GetConsulta(const std::string& prAtv, const std::string& prBaseExc) {
  const std::string wAtv = ListaCodigosSN(prAtv);
  const std::string wExc = ListaCodigosSN(prBaseExc);
  // The lists hold only decimal codes and commas (rebuilt above).
  std::string w = "select * from OKA_BASE_TCADBASESN";
  bool wCondicao = false;
  if (!wAtv.empty()) {
    w += " where BDCODATIVSIMPNAC in(" + wAtv + ")";
    wCondicao = true;
  }
  if (!wExc.empty()) w += std::string(wCondicao ? " and " : " where ") + " bdCODBASESN NOT IN (" + wExc + ")";
  w += " order by BDCODBASESN";
  CommandText(w);
}

std::string TOKA_BASE_TCADBASESNMGR::GetBasesExclusao(int prAtv) { return prAtv == 1 ? "1,2,3" : ""; }

}  // namespace escrita
