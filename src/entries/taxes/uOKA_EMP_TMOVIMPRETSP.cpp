#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"

#include <cmath>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/taxes/EditsValores.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

using namespace editsvalores;

TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::~TOKA_EMP_TMOVIMPRETSPPADRAODBMGR() {
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FIMPSUBSTITUTOMGR = FIMPSUBSTITUIDOMGR = nullptr;
}

bool TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::Inicializa() {
  TOKA_EMP_TMOVIMPRETSPPADRAODB::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FIMPSUBSTITUTOMGR = FIMPSUBSTITUIDOMGR = nullptr;
  FVlrBaseICMS = FVlrIsentas = FVlrOutras = FVlrOutrosImpostos = FVlrContabil = 0;
  return true;
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO) Append();
  if (FCODEMPMGR) SetCODEMP(GetInteiroEdit(FCODEMPMGR));
  SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  SetORDEM(GetInteiroEdit(FORDEMMGR, 0));
  if (FIMPSUBSTITUTOMGR) SetIMPSUBSTITUTO(ValorFloat(FIMPSUBSTITUTOMGR));
  if (FIMPSUBSTITUIDOMGR) SetIMPSUBSTITUIDO(ValorFloat(FIMPSUBSTITUIDOMGR));
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::CarregarDados() {
  if (IsEmpty()) return;
  MostraFloat(FIMPSUBSTITUTOMGR, GetIMPSUBSTITUTO());
  MostraFloat(FIMPSUBSTITUIDOMGR, GetIMPSUBSTITUIDO());
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::Show(TComponent* prSender) {
  SetNomeForm("TFrImpostoRetidoSP");
  TDadosComplementaresPadraoMGR::Show(prSender);
  CarregarDados();
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::Confirmar() { TDadosComplementaresPadraoMGR::Confirmar(); }

bool TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::GetPodeConfirmar() {
  // Compared in cents, after rounding to 2 places.
  const long double wSoma = static_cast<long double>(ValorCurr(FIMPSUBSTITUTOMGR).ToDouble()) +
                            (FVlrBaseICMS + FVlrIsentas + FVlrOutras + FVlrOutrosImpostos) +
                            static_cast<long double>(ValorCurr(FIMPSUBSTITUIDOMGR).ToDouble());
  const long long wSomaCent = std::llround(wSoma * 100.0L);
  const long long wContabilCent = std::llround(FVlrContabil * 100.0L);
  if (wSomaCent == wContabilCent) return true;
  DlgWarOk("Base de ICMS + isentas + outras + outros impostos + imposto substituído + imposto substituto devem ser "
           "igual ao valor contábil da nota.");
  return false;
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::ClickImpostoRetidoSP(TComponent* prSender, TDAOFactory* prItem) {
  auto* wDao = prItem ? dynamic_cast<TOKA_EMP_TMOVIMPRETSPPADRAODBMGR*>(
                            prItem->GetDaoAgregado("TOKA_EMP_TMOVIMPRETSPPADRAODBMGR"))
                      : nullptr;
  if (!wDao || prItem->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  if (wDao->GetHugeFileForTpIntegracao()) {
    wDao->CommandText("SELECT S.* FROM " + wDao->GetTableName() + " S WHERE S.BDSESSAO = " +
                      IntToStr(wDao->GetSessaoImp()) + " AND S.BDCODEMP = " +
                      IntToStr(prItem->FieldByName("BDCODEMP").AsInteger()) + " AND S.BDCHAVE = " +
                      IntToStr(prItem->FieldByName("BDCHAVE").AsInteger()) + " AND S.BDORDEM = " +
                      IntToStr(prItem->FieldByName("BDORDEM").AsInteger()));
  } else {
    wDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(prItem->FieldByName("BDCODEMP").AsInteger()),
                                                 Variant(prItem->FieldByName("BDCHAVE").AsInteger()),
                                                 Variant(prItem->FieldByName("BDORDEM").AsInteger())});
  }
  wDao->ShowGridImportacao(prSender);
}

void TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_ImpostoRetidoSP", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

TOKA_EMP_TMOVENTIMPRETSPMGR* TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTIMPRETSPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTIMPRETSP", prCad, prIntegracao, false, "", "TBOKA_EMP_TMOVENTIMPRETSP"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

void TOKA_EMP_TMOVENTIMPRETSPMGR::Show(TComponent* prSender) {
  if (GetParent() && GetParent()->GetState() == sdBrowserDAO) return;
  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR::Show(prSender);
}

TOKA_EMP_TMOVSAIIMPRETSPMGR* TOKA_EMP_TMOVSAIIMPRETSPMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIIMPRETSPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIIMPRETSP", prCad, prIntegracao, prIntegracao && prHugeFileForTpIntegracao,
                             "", "TBOKA_EMP_TMOVSAIIMPRETSP"));
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVSAIIMPRETSPMGR::GravaTemporarioNaBase() {
  // The last packet goes to the session table; the exits commit copies it with its exits.
  if (GetHugeFileForTpIntegracao()) CommitRetanning();
  return true;
}

// ---- writers -------------------------------------------------------------------------------

void TImportacaoMovImpRetSPPadrao::InicializaVariaveis() {
  FCodEmp = FChave = FOrdem = FCodNat = -1;
  FImpSubstituto = Currency(-1);
  FImpSubstituido = Currency(-1);
}

bool TImportacaoMovImpRetSPPadrao::ExisteRegistro() {
  if (!FDao) return false;
  return FDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(FChave), Variant(FOrdem)});
}

bool TImportacaoMovImpRetSPPadrao::ImportaDados() {
  if (!(FImpSubstituto > Currency() || FImpSubstituido > Currency())) return false;
  if (!FImportacaoItemPadrao || FImportacaoItemPadrao->GetSiglaUFEmpresa() != "SP") return false;
  return FImportacaoItemPadrao->NaturezaSubstituicaoTributaria(FCodNat);
}

void TImportacaoMovImpRetSPPadrao::SetRegistro() {
  if (!FDao) throw Exception("Importação do ICMS-ST retido sem a tabela de destino.");
  if (ExisteRegistro())
    FDao->Edit();
  else
    FDao->Append();
  FDao->SetCODEMP(FCodEmp);
  FDao->SetCHAVE(FChave);
  FDao->SetORDEM(FOrdem);
  // Amounts are summed in fixed point so that repeated additions stay exact to the cent.
  if (FImpSubstituto > Currency(-1))
    FDao->SetIMPSUBSTITUTO((Currency(FDao->GetIMPSUBSTITUTO()) + FImpSubstituto).ToDouble());
  if (FImpSubstituido > Currency(-1))
    FDao->SetIMPSUBSTITUIDO((Currency(FDao->GetIMPSUBSTITUIDO()) + FImpSubstituido).ToDouble());
}

void TImportacaoMovImpRetSPSai::InicializaVariaveis() { TImportacaoMovImpRetSPPadrao::InicializaVariaveis(); }

void TImportacaoMovImpRetSPSai::SetRegistro() {
  if (!ImportaDados()) return;
  TImportacaoMovImpRetSPPadrao::SetRegistro();
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->Post();
}

void TImportacaoMovImpRetSPEnt::SetRegistro() {
  if (!ImportaDados()) return;
  TImportacaoMovImpRetSPPadrao::SetRegistro();
  FDao->Post();
}

}  // namespace escrita
