// The options frame of the EFD ICMS/IPI import: see the header.

#include "import/sped/uFrmDadosSpedICMS.h"

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/EditsMaster.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uFrmDadosSpedICMS_ {

TPanel* GrupoSped(TWinControl* prTela, const std::string& prNome, const std::string& prCaption, TWinControl* prParent) {
  auto* w = CriaControle<TPanel>(prTela, prNome, prParent);
  w->SetCaption(prCaption);
  return w;
}

TCheckBox_Padrao_KVT* OpcaoSped(TWinControl* prTela, const std::string& prNome, const std::string& prCaption,
                                TWinControl* prParent) {
  auto* w = CriaControle<TCheckBox_Padrao_KVT>(prTela, prNome, prParent);
  w->SetCaption(prCaption);
  w->SetChecked(false);
  return w;
}

// The participant of the edit's code: its name, and its state in prEstado when given; an unknown
// code marks the edit and clears the panels. No code: nothing looked up.
void BuscaParticipanteSped(TEdit_Codigo_Search_KVT& e, TSQLMGR* prDAO, TPanel* prEstado) {
  auto wPaineis = [&](const std::string& prNome, const std::string& prUF) {
    if (e.Panel()) e.Panel()->SetCaption(prNome);
    if (prEstado) prEstado->SetCaption(prUF);
  };
  e.SetDaoFactory(nullptr);
  const int wCodigo = e.GetCodigo();
  if (wCodigo <= 0) {
    wPaineis("", "");
    return;
  }
  TTextoSQL w("SELECT T.BDCODTER, T.BDNOMETER, T.BDCGCTER, T.BDIETER, UF.BDSIGLAUF FROM TTERCEIRO T LEFT JOIN TCIDADE C "
              "ON C.BDCODCID = T.BDCODCID LEFT JOIN TUF UF ON UF.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
  w << wCodigo;
  prDAO->CommandText(w.Texto());
  if (prDAO->IsEmpty()) {
    wPaineis("", "");
    e.pInconsistencia("Participante não cadastrado.");
    return;
  }
  e.SetDaoFactory(prDAO);
  wPaineis(prDAO->FN("BDNOMETER").AsString(), prDAO->FN("BDSIGLAUF").IsNull() ? "" : prDAO->FN("BDSIGLAUF").AsString());
}

// The observation of the edit's code: a shared one or one of the company of the edit's master
// (no master: no company filter). An unknown code marks the edit.
void BuscaObservacaoSped(TEdit_Codigo_Search_KVT& e, TSQLMGR* prDAO) {
  e.SetDaoFactory(nullptr);
  const int wCodigo = e.GetCodigo();
  if (wCodigo <= 0) return;
  TTextoSQL w("SELECT O.BDCODOBS, O.BDNOMEOBS FROM OKA_BASE_TOBSERVACAO O WHERE O.BDCODOBS = ");
  w << wCodigo;
  if (e.MasterControlCount() > 0)
    if (auto* m = dynamic_cast<TEdit_Codigo_Search_KVT*>(e.MasterControl(0)))
      w << " AND (O.BDCODEMP IS NULL OR O.BDCODEMP = " << m->GetCodigo() << ")";
  prDAO->CommandText(w.Texto());
  if (prDAO->IsEmpty()) {
    e.pInconsistencia("Observação não cadastrada.");
    return;
  }
  e.SetDaoFactory(prDAO);
}

TPanel* PainelSped(TWinControl* prTela, const std::string& prNome, TWinControl* prParent) {
  return CriaControle<TPanel>(prTela, prNome, prParent);
}

}  // namespace uFrmDadosSpedICMS_

using namespace uFrmDadosSpedICMS_;

TFrmDadosSpedICMS::TFrmDadosSpedICMS(TComponent* prOwner) : TFrame(prOwner) {
  SetName("FrmDadosSpedICMS");
  pnPrincipal = GrupoSped(this, "pnPrincipal", "", this);
  gbImportacao = GrupoSped(this, "gbImportacao", "Importação", pnPrincipal);
  gbCadastros = GrupoSped(this, "gbCadastros", "Cadastros", gbImportacao);
  ckParticipantes = OpcaoSped(this, "ckParticipantes", "Participantes", gbCadastros);
  ckProdutos = OpcaoSped(this, "ckProdutos", "Produtos", gbCadastros);
  ckInformacoesComplementares = OpcaoSped(this, "ckInformacoesComplementares", "Informações Complementares", gbCadastros);
  ckObservacoes = OpcaoSped(this, "ckObservacoes", "Observações", gbCadastros);
  ckAtivoImob = OpcaoSped(this, "ckAtivoImob", "Ativo imobilizado", gbCadastros);
  gbLancamentos = GrupoSped(this, "gbLancamentos", "Lançamentos", gbImportacao);
  ckEntrada = OpcaoSped(this, "ckEntrada", "Entrada", gbLancamentos);
  ckSaida = OpcaoSped(this, "ckSaida", "Saída", gbLancamentos);
  ckLancamentoProduto = OpcaoSped(this, "ckLancamentoProduto", "Produto de entrada/saída", gbLancamentos);
  ckMRC = OpcaoSped(this, "ckMRC", "Mapa resumo de caixa (redução Z)", gbLancamentos);
  ckCTR = OpcaoSped(this, "ckCTR", "Conhecimento de transporte rodoviário (CTR)", gbLancamentos);
  ckInventario = OpcaoSped(this, "ckInventario", "Inventário", gbLancamentos);
  ckParcelamento = OpcaoSped(this, "ckParcelamento", "Parcelamento/duplicata", gbLancamentos);
  ckCombustivel = OpcaoSped(this, "ckCombustivel", "Combustível", gbLancamentos);
  ckProdutoEstoque = OpcaoSped(this, "ckProdutoEstoque", "Produção e estoque", gbLancamentos);
  ck1100 = OpcaoSped(this, "ck1100", "Informações sobre exportações", gbLancamentos);
  ckApurICMS = OpcaoSped(this, "ckApurICMS", "Dados de apuração do ICMS", gbImportacao);
  ckOpeCartao = OpcaoSped(this, "ckOpeCartao", "Operações com cartões", gbImportacao);

  gbLancamentoSaidaMod2 = GrupoSped(this, "gbLancamentoSaidaMod2",
                                    "Informações do lançamento de saídas - modelo 2/13/14/15/16/59/63/65", pnPrincipal);
  lbCodTerMod2 = CriaRotulo(this, "lbCodTerMod2", "Participante:", gbLancamentoSaidaMod2);
  edCodTerMod2 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCodTerMod2", gbLancamentoSaidaMod2);
  edCodTerMod2->SetTipoCodigo(42);
  pnTerceiro = PainelSped(this, "pnTerceiro", gbLancamentoSaidaMod2);
  pnEstado = PainelSped(this, "pnEstado", gbLancamentoSaidaMod2);
  edCodTerMod2->SetPanel(pnTerceiro);

  gbMRC = GrupoSped(this, "gbMRC", "Informações MRC - redução Z", pnPrincipal);
  lbESPECIEMRC = CriaRotulo(this, "lbESPECIEMRC", "Espécie:", gbMRC);
  edESPECIEMRC = CriaControle<TEdit>(this, "edESPECIEMRC", gbMRC);
  edESPECIEMRC->SetMaxLength(4);
  lbSERIEMRC = CriaRotulo(this, "lbSERIEMRC", "Série:", gbMRC);
  edSERIEMRC = CriaControle<TEdit>(this, "edSERIEMRC", gbMRC);
  edSERIEMRC->SetMaxLength(3);
  lbCONDPGTOMRC = CriaRotulo(this, "lbCONDPGTOMRC", "Pagamento:", gbMRC);
  cbCONDPGTOMRC = CriaControle<TComboBox>(this, "cbCONDPGTOMRC", gbMRC);
  for (const char* i : {"1-Vista", "2-Prazo", "3-Outras"}) cbCONDPGTOMRC->AddItem(i, nullptr);
  cbCONDPGTOMRC->SetItemIndex(0);
  lbTIPOMAQMRC = CriaRotulo(this, "lbTIPOMAQMRC", "Tipo da máquina:", gbMRC);
  cbTIPOMAQMRC = CriaControle<TComboBox>(this, "cbTIPOMAQMRC", gbMRC);
  // The passenger-ticket machine (2E) is not offered: its readings come from block D.
  for (const char* i : {"1 - Ponto de venda", "2 - Maquina registradora", "3 - Emissão de cupom fiscal"})
    cbTIPOMAQMRC->AddItem(i, nullptr);
  cbTIPOMAQMRC->SetItemIndex(0);
  lbCODTERMRC = CriaRotulo(this, "lbCODTERMRC", "Participante:", gbMRC);
  edCODTERMRC = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODTERMRC", gbMRC);
  edCODTERMRC->SetTipoCodigo(42);
  pnTerceiroMRC = PainelSped(this, "pnTerceiroMRC", gbMRC);
  edCODTERMRC->SetPanel(pnTerceiroMRC);
  lbCODOBSMRC = CriaRotulo(this, "lbCODOBSMRC", "Observação:", gbMRC);
  edCODOBSMRC = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODOBSMRC", gbMRC);
  edCODOBSMRC->SetAceitaVazio(true);
  edOBSERVACAOMRC = CriaControle<TEdit>(this, "edOBSERVACAOMRC", gbMRC);
  edOBSERVACAOMRC->SetMaxLength(100);

  gbNotasCanceladas = GrupoSped(this, "gbNotasCanceladas", "Informações de notas canceladas/inutilizadas/denegadas",
                                pnPrincipal);
  lbCodNat = CriaRotulo(this, "lbCodNat", "CFOP:", gbNotasCanceladas);
  edCodNat = CriaControle<TMaskEdit_Search>(this, "edCodNat", gbNotasCanceladas);
  lbCodTerNotasCanc = CriaRotulo(this, "lbCodTerNotasCanc", "Participante:", gbNotasCanceladas);
  edCodTerNotasCanc = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCodTerNotasCanc", gbNotasCanceladas);
  edCodTerNotasCanc->SetTipoCodigo(42);
  pnCodNatNotasCanc = PainelSped(this, "pnCodNatNotasCanc", gbNotasCanceladas);
  pnCodTerNotasCanc = PainelSped(this, "pnCodTerNotasCanc", gbNotasCanceladas);
  pnEstadoNotasCanc = PainelSped(this, "pnEstadoNotasCanc", gbNotasCanceladas);
  edCodTerNotasCanc->SetPanel(pnCodTerNotasCanc);

  // The look-ups of the edits.
  FTerceiroMod2 = TSQLMGR::CreateMgr(this);
  FTerceiroMRC = TSQLMGR::CreateMgr(this);
  FTerceiroNotasCanc = TSQLMGR::CreateMgr(this);
  FObservacaoMRC = TSQLMGR::CreateMgr(this);
  FNatureza = TSQLMGR::CreateMgr(this);
  edCodTerMod2->OnSearch = [this](TEdit_Codigo_Search_KVT& e) { BuscaParticipanteSped(e, FTerceiroMod2, pnEstado); };
  edCODTERMRC->OnSearch = [this](TEdit_Codigo_Search_KVT& e) { BuscaParticipanteSped(e, FTerceiroMRC, nullptr); };
  edCodTerNotasCanc->OnSearch = [this](TEdit_Codigo_Search_KVT& e) {
    BuscaParticipanteSped(e, FTerceiroNotasCanc, pnEstadoNotasCanc);
  };
  edCODOBSMRC->OnSearch = [this](TEdit_Codigo_Search_KVT& e) { BuscaObservacaoSped(e, FObservacaoMRC); };

  ckEntrada->OnClick = [this](TComponent*) { ControleEdits(); };
  ckSaida->OnClick = [this](TComponent*) { ControleEdits(); };
  ckMRC->OnClick = [this](TComponent*) { ControleMRC(); };
  edCODOBSMRC->OnExit = [this](TComponent*) { edCODOBSMRCExit(); };
  edCODTERMRC->OnExit = [this](TComponent*) { edCODTERMRCExit(); };
  edOBSERVACAOMRC->OnEnter = [this](TComponent*) { edOBSERVACAOMRCEnter(); };
  ControleEdits();
  ControleMRC();
  // The values a stored layout may bring: the CFOP and the cancelled-notes participant.
  if (!SoNumeros(edCodNat->Text()).empty()) BuscaNatureza();
  edCodTerNotasCanc->Search();
  EdCodObsSetEditMaster(prOwner);
}

void TFrmDadosSpedICMS::BuscaNatureza() {
  pnCodNatNotasCanc->SetCaption("");
  const int wCFOP = StrToIntDef(SoNumeros(edCodNat->Text()), 0);
  if (wCFOP <= 0) return;
  TTextoSQL w("SELECT N.BDNOMENAT FROM OKA_BASE_TNATOP N WHERE N.BDCODNAT = ");
  w << wCFOP;
  FNatureza->CommandText(w.Texto());
  if (FNatureza->IsEmpty()) {
    edCodNat->pInconsistencia("CFOP não cadastrado.");
    return;
  }
  pnCodNatNotasCanc->SetCaption(FNatureza->FN("BDNOMENAT").AsString());
}

void TFrmDadosSpedICMS::edCODTERMRCExit() { edCODTERMRC->Search(); }

void TFrmDadosSpedICMS::edOBSERVACAOMRCEnter() {
  if (edCODOBSMRC->GetCodigo() <= 0 || edOBSERVACAOMRC->Text().empty()) return;
  edOBSERVACAOMRC->SetSelLength(0);
  edOBSERVACAOMRC->SetSelStart(static_cast<int>(edOBSERVACAOMRC->Text().size()));
}

void TFrmDadosSpedICMS::ControleEdits() {
  const bool wSaida = ckSaida->Checked();
  for (TControl* c : {static_cast<TControl*>(gbLancamentoSaidaMod2), static_cast<TControl*>(lbCodTerMod2),
                      static_cast<TControl*>(edCodTerMod2)})
    c->SetEnabled(wSaida);
  const bool wNotas = ckEntrada->Checked() || wSaida;
  for (TControl* c : {static_cast<TControl*>(gbNotasCanceladas), static_cast<TControl*>(lbCodNat),
                      static_cast<TControl*>(edCodNat), static_cast<TControl*>(lbCodTerNotasCanc),
                      static_cast<TControl*>(edCodTerNotasCanc)})
    c->SetEnabled(wNotas);
}

void TFrmDadosSpedICMS::ControleMRC() {
  const bool w = ckMRC->Checked();
  for (TControl* c : {static_cast<TControl*>(gbMRC), static_cast<TControl*>(lbESPECIEMRC),
                      static_cast<TControl*>(edESPECIEMRC), static_cast<TControl*>(lbSERIEMRC),
                      static_cast<TControl*>(edSERIEMRC), static_cast<TControl*>(lbCONDPGTOMRC),
                      static_cast<TControl*>(cbCONDPGTOMRC), static_cast<TControl*>(lbTIPOMAQMRC),
                      static_cast<TControl*>(cbTIPOMAQMRC), static_cast<TControl*>(lbCODTERMRC),
                      static_cast<TControl*>(edCODTERMRC)})
    c->SetEnabled(w);
}

void TFrmDadosSpedICMS::EdCodObsSetEditMaster(TComponent* prOwner) {
  edCODOBSMRC->ClearMasterControls();
  if (!prOwner) return;
  for (int i = 0; i < prOwner->ComponentCount(); ++i) {
    auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(prOwner->Components(i));
    if (!e || UpperCase(e->Name()) != "EDCODEMP") continue;
    edCODOBSMRC->AddEditsMaster(e).NomeCampoTabela = "BDCODEMP";
    return;
  }
}

void TFrmDadosSpedICMS::edCODOBSMRCExit() {
  if (StrToIntDef(Trim(edCODOBSMRC->Text()), 0) <= 0) return;
  edCODOBSMRC->Search();
  TDAOFactory* d = edCODOBSMRC->DaoFactoryAtual();
  if (edCODOBSMRC->GetInconsistente() || !d || d->IsEmpty() || !d->FindField("BDNOMEOBS")) return;
  edOBSERVACAOMRC->SetText(d->FN("BDNOMEOBS").AsString());
}

}  // namespace escrita
