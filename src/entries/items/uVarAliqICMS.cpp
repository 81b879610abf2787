#include "entries/items/uVarAliqICMS.h"

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TVarAliqICMSMGR* TVarAliqICMSMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao, TTipoMov prTipoMov) {
  const std::string wPrefixo = prTipoMov == ttmSai ? "SAI" : (prTipoMov == ttmSer ? "SER" : "ENT");
  const std::string wTabela = "OKA_EMP_TMOV" + wPrefixo + "VARALIQ";
  const bool wBulk = prIntegracao && prHugeFileForTpIntegracao && prTipoMov != ttmSer;
  const TTypePost wPost = prMemory ? tpMemory : (prIntegracao ? tpIntegracao : tpTable);
  auto* w = TDAOFactory::CriaDAO<TVarAliqICMSMGR>(prOwner, prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                                  (prTipoMov == ttmSer ? "tb" : "TB") + wTabela,
                                                  wBulk ? "TMP_" + wTabela + "_TEMP" : wTabela, 0, wPost,
                                                  prMemory ? "BDORDEMICMS" : "");
  if (wBulk)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("SELECT FIRST 0 BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDBASEICMS, BDREDBCICMS,                "
                   "BDBASEREDICMS, BDALIQICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS FROM " + wTabela);
  return w;
}

TVarAliqICMSMGR::~TVarAliqICMSMGR() { FVarAliqICMSDAOConsulta = nullptr; }

bool TVarAliqICMSMGR::Inicializa() {
  TVarAliqICMS::Inicializa();
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = FVLRCONTAB_MGR = FCODNAT_MGR = nullptr;
  FNOMEEMPRESA_MGR = nullptr;
  FBASEICMS = FVLRICMS = FREDBCICMS = nullptr;
  FALIQICMS = nullptr;
  FVarAliqICMSDAOConsulta = nullptr;
  return true;
}

void TVarAliqICMSMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TVarAliqICMS::Notification(prComponent, prOperation);
  if (prOperation == opRemove && static_cast<TComponent*>(FVarAliqICMSDAOConsulta) == prComponent)
    FVarAliqICMSDAOConsulta = nullptr;
}

std::string TVarAliqICMSMGR::GetIndexFieldNamesEspecifico() {
  return FIsMemoryIntegracao ? "BDCODEMP;BDCHAVE;BDORDEM;BDORDEMICMS" : "BDCODEMP;BDCHAVE;BDORDEM";
}

namespace uVarAliqICMS_ {
// The whole number typed in an edit, 0 when blank or not a number.
int Inteiro(TCustomEdit* prEdit) {
  if (!prEdit) return 0;
  const std::string w = Trim(prEdit->Text());
  if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(w);
}
}  // namespace uVarAliqICMS_

void TVarAliqICMSMGR::CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave, TCustomEdit* prOrdem,
                                                 TCustomEdit* prVlrContab, TCustomEdit* prCodNat,
                                                 TPanel* prNomeEmpresa) {
  using uVarAliqICMS_::Inteiro;
  if (prCodEmp) prCodEmp->SetText(std::to_string(Inteiro(FCODEMP_MGR)));
  if (prChave) prChave->SetText(std::to_string(Inteiro(FCHAVE_MGR)));
  if (prOrdem) prOrdem->SetText(std::to_string(Inteiro(FORDEM_MGR)));
  if (prVlrContab && FVLRCONTAB_MGR) prVlrContab->SetText(FVLRCONTAB_MGR->Text());
  if (prCodNat && FCODNAT_MGR) prCodNat->SetText(FCODNAT_MGR->Text());
  if (prNomeEmpresa && FNOMEEMPRESA_MGR) prNomeEmpresa->SetCaption(FNOMEEMPRESA_MGR->Caption());
}

void TVarAliqICMSMGR::SelectConsultaAliquotaICMS(const Variant& prCodEmp, const Variant& prChave,
                                                 const Variant& prOrdem) {
  auto wInteiro = [](const Variant& v) { return std::to_string(v.IsNull() ? 0 : v.AsInteger()); };
  CommandText(" Select BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDBASEICMS,   BDREDBCICMS, BDBASEREDICMS, BDALIQICMS,  "
              "BDVLRICMS, BDISENTASICMS , BDOUTRASICMS  FROM " + GetTableNamePhysicist() + " where bdCodEmp = " +
              wInteiro(prCodEmp) + " and bdchave = " + wInteiro(prChave) + " and bdordem = " + wInteiro(prOrdem));
}

void TVarAliqICMSMGR::TotaisAliquotasICMS(double& prBase, double& prReducao, double& prBaseRed, double& prAliquota,
                                          double& prValor, double& prIsentas, double& prOutras) {
  prBase = prReducao = prBaseRed = prAliquota = prValor = prIsentas = prOutras = 0;
  const int wRecNo = GetRecNo();
  for (First(); !Eof(); Next()) {
    prBase += GetBASEICMS();
    prReducao += GetREDBCICMS();
    prBaseRed += GetBASEREDICMS();
    prAliquota += GetALIQICMS();
    prValor += GetVLRICMS();
    prIsentas += GetISENTASICMS();
    prOutras += GetOUTRASICMS();
  }
  if (wRecNo > 0) SetRecNo(wRecNo);
}

double TVarAliqICMSMGR::SomaColuna(const char* prCampo) {
  double w = 0;
  for (First(); !Eof(); Next()) w += FieldByName(prCampo).AsFloat();
  First();
  return w;
}

void TVarAliqICMSMGR::SetValoresTotaisParaLancamento() {
  TVarAliqICMSMGR* c = FVarAliqICMSDAOConsulta;
  if (!c) return;
  const double wBase = c->GetTotDivAliqBaseRedICMS();
  if (FBASEICMS && wBase != 0) FBASEICMS->SetVale(Currency(wBase));
  const double wValor = c->GetTotDivAliqVlrICMS();
  if (FVLRICMS && wValor != 0) FVLRICMS->SetVale(Currency(wValor));
  // With rate rows the value comes from them; without rows the rate edit computes it again.
  TEdit_Numerico_Padrao_KVT* wResultado = RecordCount() > 0 ? nullptr : FVLRICMS;
  if (FALIQICMS) FALIQICMS->SetEditVlrResultado(wResultado);
  if (FREDBCICMS && FREDBCICMS->InheritsFrom("TEdit_Percentual_Padrao_KVT"))
    static_cast<TEdit_Percentual_Padrao_KVT*>(FREDBCICMS)->SetEditVlrResultado(wResultado);
}

void TVarAliqICMSMGR::Show() {
  if (!FParent || FParent->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrAliquotasICMS", Owner(), {TObjetoTela(this)});
}

void TVarAliqICMSMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_AliquotasICMS", prSender, {TObjetoTela(this)});
}

void TVarAliqICMSMGR::ClickAliquotaICMS(TComponent* prSender, TDAOFactory* prItem) {
  auto* w = prItem ? static_cast<TVarAliqICMSMGR*>(prItem->GetDaoAgregado("TVarAliqICMSMGR")) : nullptr;
  if (!w || prItem->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  if (w->FHugeFileForTpIntegracao) {
    w->CommandText("SELECT * FROM " + w->GetTableName() + " WHERE BDSESSAO = " + std::to_string(w->FSessao) +
                   " AND BDCODEMP = " + std::to_string(prItem->FieldByName("BDCODEMP").AsInteger()) +
                   " AND BDCHAVE = " + std::to_string(prItem->FieldByName("BDCHAVE").AsInteger()) +
                   " AND BDORDEM = " + std::to_string(prItem->FieldByName("BDORDEM").AsInteger()));
  }
  // Otherwise the rows shown are already those of the item's current row (child of the item).
  w->ShowGridImportacao(prSender);
}

TOKA_EMP_TMOVENTVARALIQMGR* TOKA_EMP_TMOVENTVARALIQMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                  bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTVARALIQMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTVARALIQ", prCad, prIntegracao, false, "", "tbOKA_EMP_TMOVENTVARALIQ"));
  if (prIntegracao) w->SetTipoAgregacaoTreeView(2);
  return w;
}

TOKA_EMP_TMOVSAIVARALIQMGR* TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                  bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIVARALIQMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIVARALIQ", prCad, prIntegracao, prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIVARALIQ", 2000));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAIVARALIQMGR::GravaTemporarioNaBase() {
  // The framework's copy of the staged rows; a failed copy is reported, never taken as done.
  return TOKA_EMP_TMOVSAIVARALIQ::GravaTemporarioNaBase();
}

}  // namespace escrita
