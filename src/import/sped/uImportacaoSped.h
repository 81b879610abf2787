#pragma once
// TImportacaoSped: the EFD ICMS/IPI import without the import screen (files of the document-capture
// service, of the scheduler, of an outside ERP's integration). The import facade creates the SPED
// importer; since the importer reads its options from controls, this front end builds its own set
// of them on a frame it owns, hands them to the importer at creation and, before each run, checks
// the options an unattended run takes and fills the value controls from the company's
// inconsistency actions (read again when a run names another company or month). No control exists for production and stock, exports or fixed
// assets: those families are not imported by such runs (joint production K290 to K302 is).

#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TDAOFactory;
class TEdit;
class TFrame;
class TImportacaoSpedMGR;
class TSQLMGR;

class TImportacaoSped : public TImportacaoPadraoYK {
  KVT_CLASS(TImportacaoSped, TImportacaoPadraoYK)

public:
  // The facade's values; the importer's unattended kind is the capture service's with prPulvoKVT,
  // else the scheduler's with prTrovo.
  explicit TImportacaoSped(TComponent* prOwner, TTipoDocumentoXML prTipo = tdSpedFiscal, bool prPulvoKVT = false,
                           bool prTrovo = false, bool prChamarTreeview = false, int prTipoProcesso = 0);
  ~TImportacaoSped() override;

  // The facade's step, then the options checked, the actions read (first call, or another company
  // or month than the last read) and their values, the period handed.
  void SetDadosEspecificos() override;
  // The period of the run (both 0: the importer ignores the dates of the file).
  void SetPeriodo(TDateTime prDataIni, TDateTime prDataFim);

  TImportacaoSpedMGR* GetImportacaoSped() const { return FImportacaoSped; }
  TFrame* GetFrame() const { return FFrame; }
  // The company's actions with the column BDMRC ('TRUE' when every cash-register value is defined);
  // nullptr before the first run.
  TDAOFactory* GetAcoesInco() const;

  TCheckBox_Padrao_KVT *ckParticipantes = nullptr, *ckProdutos = nullptr, *ckInformacoesComplementares = nullptr,
                       *ckObservacoes = nullptr, *ckEntrada = nullptr, *ckLancamentoProduto = nullptr, *ckCTR = nullptr,
                       *ckParcelamento = nullptr, *ckApurICMS = nullptr, *ckSaida = nullptr, *ckMRC = nullptr,
                       *ckInventario = nullptr, *ckCombustivel = nullptr, *ckOpeCartao = nullptr;
  TEdit_Codigo_Search_KVT *edCodTerMod2 = nullptr, *edCodTerNotasCanc = nullptr, *edCODTERMRC = nullptr;
  TMaskEdit_Search* edCodNat = nullptr;
  // Payment and machine type hold the item index of their lists ("1-Vista", "2-Prazo", "3-Outras";
  // "1 - Ponto de venda", "2 - Maquina registradora", "3 - Emissão de cupom fiscal").
  TEdit *edESPECIEMRC = nullptr, *edSERIEMRC = nullptr, *cbCONDPGTOMRC = nullptr, *cbTIPOMAQMRC = nullptr,
        *edCODOBSMRC = nullptr, *edOBSERVACAOMRC = nullptr;

private:
  void CriaFrameSped();
  void SetDadosTelaSped();
  TImportacaoSpedMGR* FImportacaoSped = nullptr;
  TFrame* FFrame = nullptr;
  TSQLMGR* FAcoesInco = nullptr;
  // The company and month (YYYYMM) FAcoesInco was read for.
  int FAcoesEmpresa = 0, FAcoesReferencia = 0;
  TDateTime FDataIni, FDataFim;
};

}  // namespace escrita
