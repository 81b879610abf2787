// The options frame of the EFD ICMS/IPI import: see the header.

#include "import/uFrmDadosSpedICMS.h"

#include "platform/kvt/controles/EditsMaster.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uFrmDadosSpedICMS_ {

// The caption is a separate argument because some panels only hold others: pnPrincipal passes an
// empty one and shows no title.
TPanel* GrupoSped(TWinControl* prTela, const std::string& prNome, const std::string& prCaption, TWinControl* prParent) {
  auto* w = CriaControle<TPanel>(prTela, prNome, prParent);
  w->SetCaption(prCaption);
  return w;
}

// Each option starts unticked, so the groups that depend on one start disabled once the
// constructor has run its two Controle methods.
TCheckBox_Padrao_KVT* OpcaoSped(TWinControl* prTela, const std::string& prNome, const std::string& prCaption,
                                TWinControl* prParent) {
  auto* w = CriaControle<TCheckBox_Padrao_KVT>(prTela, prNome, prParent);
  w->SetCaption(prCaption);
  w->SetChecked(false);
  return w;
}

}  // namespace uFrmDadosSpedICMS_

using namespace uFrmDadosSpedICMS_;

// Controls are built from the outside in, because each one takes its parent as an argument and
// that parent must already exist. The handlers, the first enabling pass and the company link come
// last, since they use controls from several groups.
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
  // These two options hang directly from gbImportacao, outside both inner groups, and no handler
  // is attached to them here.
  ckApurICMS = OpcaoSped(this, "ckApurICMS", "Dados de apuração do ICMS", gbImportacao);
  ckOpeCartao = OpcaoSped(this, "ckOpeCartao", "Operações com cartões", gbImportacao);

  // This group follows ckSaida alone; ticking ckEntrada does not open it.
  gbLancamentoSaidaMod2 = GrupoSped(this, "gbLancamentoSaidaMod2",
                                    "Informações do lançamento de saídas - modelo 2/13/14/15/16/59/63/65", pnPrincipal);
  lbCodTerMod2 = CriaRotulo(this, "lbCodTerMod2", "Participante:", gbLancamentoSaidaMod2);
  edCodTerMod2 = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCodTerMod2", gbLancamentoSaidaMod2);
  edCodTerMod2->SetTipoCodigo(42);

  gbMRC = GrupoSped(this, "gbMRC", "Informações MRC - redução Z", pnPrincipal);
  lbESPECIEMRC = CriaRotulo(this, "lbESPECIEMRC", "Espécie:", gbMRC);
  edESPECIEMRC = CriaControle<TEdit>(this, "edESPECIEMRC", gbMRC);
  lbSERIEMRC = CriaRotulo(this, "lbSERIEMRC", "Série:", gbMRC);
  edSERIEMRC = CriaControle<TEdit>(this, "edSERIEMRC", gbMRC);
  lbCONDPGTOMRC = CriaRotulo(this, "lbCONDPGTOMRC", "Pagamento:", gbMRC);
  cbCONDPGTOMRC = CriaControle<TComboBox>(this, "cbCONDPGTOMRC", gbMRC);
  // The list position is one less than the digit shown: "1-Vista" is index 0 and "3-Outras" is
  // index 2. Code that reads the index depends on this order.
  for (const char* i : {"1-Vista", "2-Prazo", "3-Outras"}) cbCONDPGTOMRC->AddItem(i, nullptr);
  // Selected only after the items exist; without it the combo would start with no item chosen
  // (index -1).
  cbCONDPGTOMRC->SetItemIndex(0);
  lbTIPOMAQMRC = CriaRotulo(this, "lbTIPOMAQMRC", "Tipo da máquina:", gbMRC);
  cbTIPOMAQMRC = CriaControle<TComboBox>(this, "cbTIPOMAQMRC", gbMRC);
  // The passenger-ticket machine (2E) is not offered: its readings come from block D.
  for (const char* i : {"1 - Ponto de venda", "2 - Maquina registradora", "3 - Emissão de cupom fiscal"})
    cbTIPOMAQMRC->AddItem(i, nullptr);
  // As with the payment combo, index 0 is the item numbered 1, so a new item belongs at the end if
  // the existing positions are to hold.
  cbTIPOMAQMRC->SetItemIndex(0);
  lbCODTERMRC = CriaRotulo(this, "lbCODTERMRC", "Participante:", gbMRC);
  edCODTERMRC = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODTERMRC", gbMRC);
  edCODTERMRC->SetTipoCodigo(42);
  lbCODOBSMRC = CriaRotulo(this, "lbCODOBSMRC", "Observação:", gbMRC);
  // The code and the text beside it work as a pair: leaving the code editor with a known code
  // fills edOBSERVACAOMRC.
  edCODOBSMRC = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCODOBSMRC", gbMRC);
  edOBSERVACAOMRC = CriaControle<TEdit>(this, "edOBSERVACAOMRC", gbMRC);

  // Either direction can bring cancelled notes, so this group opens with ckEntrada or with
  // ckSaida.
  gbNotasCanceladas = GrupoSped(this, "gbNotasCanceladas", "Informações de notas canceladas/inutilizadas/denegadas",
                                pnPrincipal);
  lbCodNat = CriaRotulo(this, "lbCodNat", "CFOP:", gbNotasCanceladas);
  edCodNat = CriaControle<TMaskEdit_Search>(this, "edCodNat", gbNotasCanceladas);
  lbCodTerNotasCanc = CriaRotulo(this, "lbCodTerNotasCanc", "Participante:", gbNotasCanceladas);
  edCodTerNotasCanc = CriaControle<TEdit_Codigo_Search_KVT>(this, "edCodTerNotasCanc", gbNotasCanceladas);
  edCodTerNotasCanc->SetTipoCodigo(42);

  // Both boxes call the same method, which reads the two states afresh, so the order of the clicks
  // does not matter. The lambdas hold the frame by plain pointer, so the controls must not outlive
  // it.
  ckEntrada->OnClick = [this](TComponent*) { ControleEdits(); };
  ckSaida->OnClick = [this](TComponent*) { ControleEdits(); };
  ckMRC->OnClick = [this](TComponent*) { ControleMRC(); };
  edCODOBSMRC->OnExit = [this](TComponent*) { edCODOBSMRCExit(); };
  // The boxes were unticked before any handler was attached, so no click has set the groups yet.
  // These two calls bring them into line with the boxes.
  ControleEdits();
  ControleMRC();
  // Looks through the components the owner has at this moment, so its company editor must have
  // been created before this frame to be found.
  EdCodObsSetEditMaster(prOwner);
}

// With only ckEntrada ticked, the cancelled-notes group is enabled and the model 2 group is not;
// with ckSaida ticked both are; with neither, both are disabled. Only the enabled state changes,
// so what was typed stays in the disabled fields.
void TFrmDadosSpedICMS::ControleEdits() {
  const bool wSaida = ckSaida->Checked();
  // The casts give the list one element type, as the controls are of different classes. Labels are
  // included so that they follow their fields.
  for (TControl* c : {static_cast<TControl*>(gbLancamentoSaidaMod2), static_cast<TControl*>(lbCodTerMod2),
                      static_cast<TControl*>(edCodTerMod2)})
    c->SetEnabled(wSaida);
  const bool wNotas = ckEntrada->Checked() || wSaida;
  for (TControl* c : {static_cast<TControl*>(gbNotasCanceladas), static_cast<TControl*>(lbCodNat),
                      static_cast<TControl*>(edCodNat), static_cast<TControl*>(lbCodTerNotasCanc),
                      static_cast<TControl*>(edCodTerNotasCanc)})
    c->SetEnabled(wNotas);
}

// Same pattern as ControleEdits, driven by ckMRC alone. Values and selected items are left as they
// are when the box is unticked.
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

// Links the observation editor to the company editor of the owner. The old links are cleared
// first, so a repeated call does not pile up masters, and a null owner or one without such an
// editor leaves the observation with no master.
void TFrmDadosSpedICMS::EdCodObsSetEditMaster(TComponent* prOwner) {
  edCODOBSMRC->ClearMasterControls();
  if (!prOwner) return;
  for (int i = 0; i < prOwner->ComponentCount(); ++i) {
    // Both the class and the name must match: a component called edCodEmp of another class is
    // passed over. The name is compared in capitals, so "edCodEmp" and "EDCODEMP" are the same.
    auto* e = dynamic_cast<TEdit_Codigo_Search_KVT*>(prOwner->Components(i));
    if (!e || UpperCase(e->Name()) != "EDCODEMP") continue;
    // BDCODEMP is the table column paired with the company editor. The first match ends the
    // search, so there is at most one master.
    edCODOBSMRC->AddEditsMaster(e).NomeCampoTabela = "BDCODEMP";
    return;
  }
}

// Blank text, "abc", "0" and "-3" all end here without a search, and the observation text stays as
// it was; " 15 " is trimmed and searched as 15.
void TFrmDadosSpedICMS::edCODOBSMRCExit() {
  if (StrToIntDef(Trim(edCODOBSMRC->Text()), 0) <= 0) return;
  edCODOBSMRC->Search();
  TDAOFactory* d = edCODOBSMRC->DaoFactoryAtual();
  // Tested after Search, which has to run before the result can be judged. The null test comes
  // before the calls on d. A code that is not found, or a table without the name column, keeps the
  // text already there.
  if (edCODOBSMRC->GetInconsistente() || !d || d->IsEmpty() || !d->FindField("BDNOMEOBS")) return;
  // Replaces whatever the user had typed in the text field.
  edOBSERVACAOMRC->SetText(d->FN("BDNOMEOBS").AsString());
}

}  // namespace escrita
