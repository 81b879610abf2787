#pragma once
// The options frame of the EFD ICMS/IPI import: what the import takes from the file and the values
// the file lacks (participant of consumer-sale exits, CFOP and participant of cancelled notes, the
// data of cash-register summaries). The host hands its controls to the importer's option setters;
// the frame itself imports nothing. Made of the headless controls: its enabling rules work without
// a parent form.

#include "platform/vcl/Forms.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TEdit;
class TEdit_Codigo_Search_KVT;
class TLabel;
class TMaskEdit_Search;
class TPanel;
class TSQLMGR;

class TFrmDadosSpedICMS : public TFrame {
  KVT_CLASS(TFrmDadosSpedICMS, TFrame)

public:
  // Builds the controls, applies the enabling rules and binds the observation edit to the owner's
  // company edit (a code edit named "EDCODEMP").
  explicit TFrmDadosSpedICMS(TComponent* prOwner);

  // The consumer-sale participant follows "Saída"; the cancelled-notes CFOP and participant follow
  // "Entrada" or "Saída".
  void ControleEdits();
  // The cash-register group follows "Mapa resumo de caixa (redução Z)".
  void ControleMRC();
  // The first code edit of prOwner whose upper-cased name is "EDCODEMP" becomes the master of the
  // observation edit (column BDCODEMP); without one the observation edit has no master.
  void EdCodObsSetEditMaster(TComponent* prOwner);
  // Leaving the observation code: an existing code replaces the text by the registry's; none keeps it.
  void edCODOBSMRCExit();
  // Leaving the cash-register participant: the code is looked up (an unknown one marks the edit).
  void edCODTERMRCExit();
  // Entering the observation text of an observation code: the caret goes to the end of the text.
  void edOBSERVACAOMRCEnter();
  // The CFOP of cancelled notes: its name in its panel (an unknown one marks the edit).
  void BuscaNatureza();

  TPanel* pnPrincipal = nullptr;
  TPanel *gbImportacao = nullptr, *gbCadastros = nullptr, *gbLancamentos = nullptr;
  TCheckBox_Padrao_KVT *ckParticipantes = nullptr, *ckProdutos = nullptr, *ckInformacoesComplementares = nullptr,
                       *ckObservacoes = nullptr, *ckAtivoImob = nullptr;
  TCheckBox_Padrao_KVT *ckEntrada = nullptr, *ckSaida = nullptr, *ckLancamentoProduto = nullptr, *ckMRC = nullptr,
                       *ckCTR = nullptr, *ckInventario = nullptr, *ckParcelamento = nullptr, *ckCombustivel = nullptr,
                       *ckProdutoEstoque = nullptr, *ck1100 = nullptr, *ckApurICMS = nullptr, *ckOpeCartao = nullptr;
  TPanel* gbLancamentoSaidaMod2 = nullptr;
  TLabel* lbCodTerMod2 = nullptr;
  TEdit_Codigo_Search_KVT* edCodTerMod2 = nullptr;
  TPanel *pnTerceiro = nullptr, *pnEstado = nullptr;
  TPanel* gbMRC = nullptr;
  TLabel *lbESPECIEMRC = nullptr, *lbSERIEMRC = nullptr, *lbCONDPGTOMRC = nullptr, *lbTIPOMAQMRC = nullptr,
         *lbCODTERMRC = nullptr, *lbCODOBSMRC = nullptr;
  TEdit *edESPECIEMRC = nullptr, *edSERIEMRC = nullptr, *edOBSERVACAOMRC = nullptr;
  TComboBox *cbCONDPGTOMRC = nullptr, *cbTIPOMAQMRC = nullptr;
  TEdit_Codigo_Search_KVT *edCODTERMRC = nullptr, *edCODOBSMRC = nullptr;
  TPanel* pnTerceiroMRC = nullptr;
  TPanel* gbNotasCanceladas = nullptr;
  TLabel *lbCodNat = nullptr, *lbCodTerNotasCanc = nullptr;
  TMaskEdit_Search* edCodNat = nullptr;
  TEdit_Codigo_Search_KVT* edCodTerNotasCanc = nullptr;
  TPanel *pnCodNatNotasCanc = nullptr, *pnCodTerNotasCanc = nullptr, *pnEstadoNotasCanc = nullptr;

private:
  // The rows of the look-ups (owned by the frame): each edit's query object.
  TSQLMGR *FTerceiroMod2 = nullptr, *FTerceiroMRC = nullptr, *FTerceiroNotasCanc = nullptr, *FObservacaoMRC = nullptr,
          *FNatureza = nullptr;
};

}  // namespace escrita
