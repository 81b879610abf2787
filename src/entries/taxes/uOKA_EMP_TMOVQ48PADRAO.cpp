#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"

#include "entries/headers/NaturezaOperacao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/taxes/EditsValores.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

using namespace editsvalores;

namespace q48_padrao {
void Habilita(TCustomEdit* prEdit, bool prHabilita) {
  if (prEdit) prEdit->SetEnabled(prHabilita);
}
void MostraValor(TCustomEdit* prEdit, Currency prValor) { MostraCurr(prEdit, prValor); }
}  // namespace q48_padrao

TOKA_EMP_TMOVQ48PADRAOMGR::~TOKA_EMP_TMOVQ48PADRAOMGR() { Inicializa(); }

bool TOKA_EMP_TMOVQ48PADRAOMGR::Inicializa() {
  TOKA_EMP_TMOVQ48PADRAO::Inicializa();
  FCodChave = FCodOrdem = FCodNat = 0;
  FCodExp.clear();
  setEditCODEMP(nullptr);
  FEditCODTER = nullptr;
  return true;
}

void TOKA_EMP_TMOVQ48PADRAOMGR::CarregarDados() {
  if (!getEditCODEMP()) return;
  using q48_padrao::Habilita;
  TCustomEdit* wSete[] = {FEditVLRESTORNOS,    FEditVLRREMESSA,      FEditVLRRETORNO,  FEditVLRANULACOES,
                          FEditVLRDEVOLUCOES, FEditVLRCANCELAMENTOS, FEditVLRREGDUPLICI};
  for (TCustomEdit* e : wSete) Habilita(e, true);
  Habilita(FEditVLROUTRENTRADAS, true);
  Habilita(FEditVLRTOTALLIQUIDO, true);
  if (Copy(IntToStr(FCodNat), 1, 4) == "5415") {
    for (TCustomEdit* e : wSete) Habilita(e, false);
  } else if (FCodExp != "506") {
    for (TCustomEdit* e : wSete) Habilita(e, false);
    Habilita(FEditVLROUTRENTRADAS, false);
    Habilita(FEditVLRTOTALLIQUIDO, false);
  }

  if (GetState() == sdInsertDAO) {
    int wCidade = 0;
    const int wTer = GetInteiroEdit(FEditCODTER, 0);
    if (FCodExp == "501" && FEditCODTER)
      wCidade = static_cast<int>(
          Conexao().ValorSQL("SELECT BDCODCID FROM TTERCEIRO WHERE BDCODTER = " + IntToStr(wTer)).AsInt64Def());
    else
      wCidade = static_cast<int>(Conexao()
                                     .ValorSQL("SELECT BDCODCID FROM TEMPRESAS WHERE BDCODEMP = " +
                                               IntToStr(GetInteiroEdit(getEditCODEMP(), 0)))
                                     .AsInt64Def());
    SetValorEdit(FEditCODCID, wCidade);
    SearchEdit(FEditCODCID);
    if (FEditVLRCONTAB && FEditVLRSAIDA) FEditVLRSAIDA->SetText(FEditVLRCONTAB->Text());
    return;
  }
  if (IsEmpty()) return;
  if (GetCODCID() > 0) {
    SetValorEdit(FEditCODCID, GetCODCID());
    SearchEdit(FEditCODCID);
  }
  using q48_padrao::MostraValor;
  MostraValor(FEditVLRSAIDA, GetVLRSAIDA());
  MostraValor(FEditVLRESTORNOS, GetVLRESTORNOS());
  MostraValor(FEditVLRREMESSA, GetVLRREMESSA());
  MostraValor(FEditVLRRETORNO, GetVLRRETORNO());
  MostraValor(FEditVLRANULACOES, GetVLRANULACOES());
  MostraValor(FEditVLRCANCELAMENTOS, GetVLRCANCELAMENTOS());
  MostraValor(FEditVLRDEVOLUCOES, GetVLRDEVOLUCOES());
  MostraValor(FEditVLRREGDUPLICI, GetVLRREGDUPLICI());
  MostraValor(FEditVLROUTRENTRADAS, GetVLROUTRENTRADAS());
  MostraValor(FEditVLRTOTALLIQUIDO, GetVLRTOTALLIQUIDO());
}

void TOKA_EMP_TMOVQ48PADRAOMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  if (getEditCODEMP()) SetCODEMP(GetInteiroEdit(getEditCODEMP()));
  const Variant wChave = GetValorEdit(getEditCHAVE());
  SetCHAVE(wChave.IsNull() ? FCodChave : static_cast<int>(wChave.AsInt64()));
  const Variant wOrdem = GetValorEdit(getEditORDEM());
  SetORDEM(wOrdem.IsNull() ? FCodOrdem : static_cast<int>(wOrdem.AsInt64()));
  SetCODCID(GetInteiroEdit(FEditCODCID, 0));
  SetVLRSAIDA(ValorCurr(FEditVLRSAIDA));
  SetVLRESTORNOS(ValorCurr(FEditVLRESTORNOS));
  SetVLRREMESSA(ValorCurr(FEditVLRREMESSA));
  SetVLRRETORNO(ValorCurr(FEditVLRRETORNO));
  SetVLRANULACOES(ValorCurr(FEditVLRANULACOES));
  SetVLRCANCELAMENTOS(ValorCurr(FEditVLRCANCELAMENTOS));
  SetVLRDEVOLUCOES(ValorCurr(FEditVLRDEVOLUCOES));
  SetVLRREGDUPLICI(ValorCurr(FEditVLRREGDUPLICI));
  SetVLROUTRENTRADAS(ValorCurr(FEditVLROUTRENTRADAS));
  SetVLRTOTALLIQUIDO(ValorCurr(FEditVLRTOTALLIQUIDO));
}

void TOKA_EMP_TMOVQ48PADRAOMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrLancamentoQ48Padrao");
  TDadosComplementaresPadraoSpedMGR::Show(prSender);
}

void TOKA_EMP_TMOVQ48PADRAOMGR::GuardaNaturezaItem(TDAOFactory* prItem) {
  auto* wItem = dynamic_cast<TLancamentoItemPadraoMGR*>(prItem);
  TNaturezaOperacaoMGR* wNat = wItem ? wItem->GetDAONaturezaOperacao() : nullptr;
  const int wCodNat = prItem->FieldByName("BDCODNAT").AsInteger();
  if (!wNat || !wNat->SearchKey("BDCODNAT", {Variant(wCodNat)})) return;
  FCodNat = wCodNat;
  if (TField* f = wNat->FindField("BDCODEXPQ48"))
    FCodExp = Trim(f->AsString());
  else
    FCodExp = Trim(Conexao()
                       .ValorSQL("SELECT A.BDCODEXP FROM OKA_BASE_TNATOP N JOIN OKA_BASE_TTABATIVQ48 A ON "
                                 "(A.BDCODATIVQ48 = N.BDCODATIVQ48) WHERE N.BDCODNAT = " + IntToStr(wCodNat))
                       .AsString());
}

void TOKA_EMP_TMOVQ48PADRAOMGR::ClickQ48Padrao(TComponent* prSender, TDAOFactory* prItem,
                                               TCustomEdit* prEditEmpresa, bool prSaida) {
  auto* wDao = prItem ? dynamic_cast<TOKA_EMP_TMOVQ48PADRAOMGR*>(prItem->GetDaoAgregado(
                            prSaida ? "TOKA_EMP_TMOVSAIQ48MGR" : "TOKA_EMP_TMOVENTQ48MGR"))
                      : nullptr;
  if (!wDao || prItem->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prItem->FieldByName("BDCHAVE").AsInteger();
  const int wOrdem = prItem->FieldByName("BDORDEM").AsInteger();
  bool wTem = false;
  if (prSaida && wDao->GetHugeFileForTpIntegracao()) {
    const int wSessao = prItem->GetSessaoImp() > 0 ? prItem->GetSessaoImp() : wDao->GetSessaoImp();
    wDao->CommandText("SELECT * FROM " + wDao->GetTableName() + " WHERE BDSESSAO = " + IntToStr(wSessao) +
                      " AND BDCODEMP = " + IntToStr(wEmp) + " AND BDCHAVE = " + IntToStr(wChave) +
                      " AND BDORDEM = " + IntToStr(wOrdem));
    wTem = !wDao->IsEmpty();
  } else {
    wTem = wDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)});
  }
  if (!wTem) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  if (prSaida) wDao->Edit();
  wDao->setEditCODEMP(prEditEmpresa);
  wDao->SetCodChave(wChave);
  wDao->SetCodOrdem(wOrdem);
  wDao->GuardaNaturezaItem(prItem);
  wDao->Show(prSender);
}

TOKA_EMP_TMOVENTQ48MGR* TOKA_EMP_TMOVENTQ48MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTQ48MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTQ48", prCad || prIntegracao, prIntegracao, false, "", "tbOKA_EMP_TMOVENTQ48"));
}

TOKA_EMP_TMOVENTQ48MGR* TOKA_EMP_TMOVENTQ48MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVENTQ48", prCad, false, false, "", "tbOKA_EMP_TMOVENTQ48");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVENTQ48MGR>(prOwner, l);
}

void TOKA_EMP_TMOVENTQ48MGR::ClickQ48(TComponent* prSender, TDAOFactory* prItem, TCustomEdit* prEditEmpresa) {
  ClickQ48Padrao(prSender, prItem, prEditEmpresa, false);
}

TOKA_EMP_TMOVSAIQ48MGR* TOKA_EMP_TMOVSAIQ48MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                          bool prHugeFileForTpIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSAIQ48MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIQ48", prCad, prIntegracao, prIntegracao && prHugeFileForTpIntegracao, "",
                             "tbOKA_EMP_TMOVSAIQ48"));
}

TOKA_EMP_TMOVSAIQ48MGR* TOKA_EMP_TMOVSAIQ48MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVSAIQ48", prCad, false, false, "", "tbOKA_EMP_TMOVSAIQ48");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVSAIQ48MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVSAIQ48MGR::GravaTemporarioNaBase() {
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  return true;
}

void TOKA_EMP_TMOVSAIQ48MGR::ClickQ48(TComponent* prSender, TDAOFactory* prItem, TCustomEdit* prEditEmpresa) {
  ClickQ48Padrao(prSender, prItem, prEditEmpresa, true);
}

// ---- writer -------------------------------------------------------------------------------------

void TImportacaoQ48Padrao::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FCodCid = FCodCidTer = FCodExp = -1;
  FVlrContab = Currency(-1);
}

void TImportacaoQ48Padrao::SetRegistro() {
  if (!FDao) throw Exception("Importação do quadro 48 sem a tabela de destino.");
  if (FDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(FChave), Variant(FOrdem)}))
    FDao->Edit();
  else
    FDao->Append();
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  FDao->SetORDEM(FOrdem);
  FDao->SetCODCID(FCodExp == 501 && FCodCidTer > 0 ? FCodCidTer : FCodCid);
  FDao->SetVLRSAIDA(FVlrContab);
  FDao->SetVLRTOTALLIQUIDO(FVlrContab);
  FDao->Post();
}

}  // namespace escrita
