#pragma once
// TImportacaoPadraoYK: the module's import facade over the framework's import run. It chooses the
// importer by document type, hands it the company's import options (nature, participant, freight
// modes, from the host's controls or built from the plan of inconsistency actions), reads back what
// the importer learnt and gives the review utility of the kinds that have none.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/NF_SERV.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_BASE_TACOESINCONSMGR;
class TMaskEdit_Search;
class TEdit_Codigo_Search_KVT;
class TComboBox_Padrao_KVT;
class TEditData;

class TImportacaoPadraoYK : public TImportacaoPadraoKVT {
  KVT_CLASS(TImportacaoPadraoYK, TImportacaoPadraoKVT)

public:
  // The options row is the plan of the company prCodEmp (read on first use).
  explicit TImportacaoPadraoYK(TComponent* prOwner, TTipoDocumentoXML prTipo = tdNFe, bool prPulvoKVT = false,
                               bool prTrovo = false, bool prChamarTreeview = true, int prTipoProcesso = 0);
  ~TImportacaoPadraoYK() override;

  // Partner processes of NFS-e runs.
  static constexpr int tpOmie = 1;
  static constexpr int tpNibo = 4;

  // The host's controls (not owned).
  void SetEditCodNat(TMaskEdit_Search* prEdit) { FEditCodNat = prEdit; }
  void SetEditParticipante(TEdit_Codigo_Search_KVT* prEdit) { FEditParticipante = prEdit; }
  void SetEditModFreteEnt(TComboBox_Padrao_KVT* prCombo) { FEditModFreteEnt = prCombo; }
  void SetEditModFreteSai(TComboBox_Padrao_KVT* prCombo) { FEditModFreteSai = prCombo; }
  void SetEditDataExtemporanea(TEditData* prEdit) { FEditDataExtemporanea = prEdit; }
  void SetPagamento(int prPagamento) { FPagamento = prPagamento; }

  // The host's control, or one built once from the options row. A missing nature (CF-e) or
  // participant (NFC-e, CF-e) raises EInformativo in capture-service runs and is told through the
  // responder otherwise (the control built empty); a missing freight mode (CT-e) always raises.
  // nullptr for the document types without that option.
  TMaskEdit_Search* GetEditCodNat();
  TEdit_Codigo_Search_KVT* GetEditParticipante();
  TComboBox_Padrao_KVT* GetComboModFreteEnt();
  TComboBox_Padrao_KVT* GetComboModFreteSai();

  // The importer by document type, created once and owned by the facade (an importer the run
  // already holds wins); nullptr for the types without one.
  TComponent* GetImportadorCriado();
  IImportacaoKVT* GetClasseImportacao() override;
  void SetDadosEspecificos() override;
  // What the importer learnt: issuer and recipient CNPJ, the DF-e date, the note's side (NF-e).
  void GetDadosEspecificos() override;
  std::string FCNPJEmitente;
  std::string FCNPJDestinatario;
  TDateTime FDataDFE;
  int FTipoNFe = 0;
  TUtilImportacao_Padrao_Treeview* GetUtilImportacao() override;
  // The persons and NFS-e notes of the JSON form of parsed notes (no company CNPJ).
  virtual void ChamaUnMarshallObj(const nlohmann::json& prJSON, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prNotas);
  // The CF-e importer's access-key dictionary (JSON object text; "{}" for other importers).
  std::string GetDicionarioChaves();

  TOKA_BASE_TACOESINCONSMGR* GetOKA_BASE_TACOESINCONSMGR();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  // The options row's column as text ("" when the row or the column is missing, or it is null).
  std::string Opcao(const char* prColuna);
  // Raises or tells, by kind of run.
  void ConfiguracaoAusente(const std::string& prMensagem);
  TComboBox_Padrao_KVT* ComboFrete(TComboBox_Padrao_KVT*& prHost, TComboBox_Padrao_KVT*& prConstruido,
                                   const char* prColuna);

  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;
  bool FOpcoesLidas = false;
  TMaskEdit_Search* FEditCodNat = nullptr;
  TEdit_Codigo_Search_KVT* FEditParticipante = nullptr;
  TComboBox_Padrao_KVT* FEditModFreteEnt = nullptr;
  TComboBox_Padrao_KVT* FEditModFreteSai = nullptr;
  TMaskEdit_Search* _FEditCodNat = nullptr;
  TEdit_Codigo_Search_KVT* _FEditParticipante = nullptr;
  TComboBox_Padrao_KVT* _FEditModFreteEnt = nullptr;
  TComboBox_Padrao_KVT* _FEditModFreteSai = nullptr;
  TEditData* FEditDataExtemporanea = nullptr;
  int FPagamento = -1;
  TComponent* FImportadorCriado = nullptr;
  TUtilImportacao_Padrao_Treeview* FUtilCriado = nullptr;
};

}  // namespace escrita
