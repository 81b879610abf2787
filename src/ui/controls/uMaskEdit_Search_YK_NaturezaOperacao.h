#pragma once
// Operation-nature edit: a CFOP typed as d.ddd-ddd (the four-digit CFOP and the company's own
// three-digit variation), found in the natures registry. It knows the kind of movement typed and the
// participant's and the company's states, and refuses a CFOP whose first digit does not suit them
// (1, 2, 3 incoming within the state, with other states, from abroad; 5, 6, 7 outgoing), a title
// CFOP and one not registered. Reports take several CFOPs through a selection screen, kept for the
// connection in the work table oka_select_cfop.

#include <memory>
#include <string>
#include <vector>

#include "core/uControlaConsultaSelectCFOP.h"
#include "core/uYKTypes.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/rtl/Component.h"
#include "ui/controls/uMaskEdit_Search_Padrao_YK.h"

namespace escrita {

class TCheckBox;
class TComboBox;
class TComboBox_Loockup_Padrao_YK;
class TEdit_Codigo_Search_KVT;
class TEdit_Codigo_Search_YK;
class TEdit_Date_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;
class TSQLMGR;
class TOKA_BASE_TNATOPCONFSNMGR;

class TMaskEdit_Search_YK_NaturezaOperacao : public TMaskEdit_Search_Padrao_YK {
  KVT_CLASS(TMaskEdit_Search_YK_NaturezaOperacao, TMaskEdit_Search_Padrao_YK)

public:
  // Mask "9.999-999;1; ", maximum length 9, width fitted to the mask plus 7 pixels.
  explicit TMaskEdit_Search_YK_NaturezaOperacao(TComponent* prOwner);
  ~TMaskEdit_Search_YK_NaturezaOperacao() override;

  // ---- the screen's controls (handed, not owned; one freed first is forgotten) ----
  TComboBox* ComboModelo() const { return FComboModelo; }
  void SetComboModelo(TComboBox* p);
  TEdit_Codigo_Search_YK* EditCodObservacao() const { return FEditCodObservacao; }
  void SetEditCodObservacao(TEdit_Codigo_Search_YK* p);
  TEdit_Percentual_Padrao_KVT* EditReducaoBCICMS() const { return FEditReducaoBCICMS; }
  void SetEditReducaoBCICMS(TEdit_Percentual_Padrao_KVT* p);
  TEdit_Codigo_Search_KVT* EditEmpresa() const { return FEditEmpresa; }
  void SetEditEmpresa(TEdit_Codigo_Search_KVT* p);
  TEdit_Codigo_Search_KVT* EditTerceiro() const { return FEditTerceiro; }
  void SetEditTerceiro(TEdit_Codigo_Search_KVT* p);
  TEdit_Codigo_Search_KVT* EditCidPrest() const { return FEditCidPrest; }
  void SetEditCidPrest(TEdit_Codigo_Search_KVT* p);
  TComboBox_Loockup_Padrao_YK* EditModelo() const { return FEditModelo; }
  void SetEditModelo(TComboBox_Loockup_Padrao_YK* p);
  TEdit_Codigo_Search_KVT* EditAtividadeMunicipal() const { return FEditAtividadeMunicipal; }
  void SetEditAtividadeMunicipal(TEdit_Codigo_Search_KVT* p);
  TEdit_Date_Padrao_KVT* EditDataLan() const { return FEditDataLan; }
  void SetEditDataLan(TEdit_Date_Padrao_KVT* p);
  TEdit_Codigo_Search_KVT* EditCodigoCidadeSer() const { return FEditCodigoCidadeSer; }
  void SetEditCodigoCidadeSer(TEdit_Codigo_Search_KVT* p);
  TCheckBox* EditOperacaoInterna() const { return FEditOperacaoInterna; }
  void SetEditOperacaoInterna(TCheckBox* p);

  // ---- plain properties ----
  TTipoMovimento TipoMovimento() const { return FTipoMovimento; }
  void SetTipoMovimento(TTipoMovimento prTipo) { FTipoMovimento = prTipo; }
  // The group of the kind: tmSaidas, tmServicoEmitidos, tmServicoRecebidos or tmEntradas.
  TTipoMovimento getTipoMovimento() const;
  bool AceitaTitulo() const { return FAceitaTitulo; }
  void SetAceitaTitulo(bool prValor) { FAceitaTitulo = prValor; }
  TTipoListaMultiCFOP TipoListaMultiCFOP() const { return FTipoListaMultiCFOP; }
  void SetTipoListaMultiCFOP(TTipoListaMultiCFOP prTipo) { FTipoListaMultiCFOP = prTipo; }
  const std::string& SiglaUFTerceiro() const { return FSiglaUFTerceiro; }
  void SetSiglaUFTerceiro(const std::string& prSigla) { FSiglaUFTerceiro = prSigla; }
  bool MensagemInvalida() const { return FMensagemInvalida; }
  void SetMensagemInvalida(bool prValor) { FMensagemInvalida = prValor; }
  TControlaConsultaSelectCFOP* ControlaSelectCFOP() const { return FControlaSelect; }
  TOKA_BASE_TNATOPCONFSNMGR* DAOFactorySN() const { return FDAOFactorySN; }

  // The code 5102000 is shown as 5.102-000.
  void SetText(const std::string& prTexto) override;
  // The code typed (the digits of the text as a number; 0 when none).
  int GetCodigo() const;

  // F4 opens the natures registration, F9 the consultation; then, on this very class only,
  // OnKeyDownGrid.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;
  void ChamaConsulta();
  bool GetIgnoraPopupMenu() const { return true; }

  // The kind of movement from the participant's and the company's states (on entering the edit).
  void SetAutoTipoMovimento();
  // The first-digit check: true when the CFOP does not suit the kind and the states.
  bool GetValidaTipoMovimento();
  // Blanks become zeros; an empty CFOP is cleared when empty values are accepted; then the
  // first-digit check and, unless it failed, the lookup.
  void ValidarCampo();
  // The lookup of the code (run when the user leaves the edit).
  void Search() override;

  // The multi-selection screen: the chosen CFOPs become the edit's selection. Answers false.
  bool GetFormSelect();
  // The listing of the multi-selection screen ("Seleção de CFOPs"): the analytic natures ordered by
  // code, the code with its mask ("Código") and the name ("Nome"); incoming kinds list first digits
  // 1 to 3, outgoing 5 to 7, interstate exits 6 only, the other kinds all.
  void SetConsultaDAO(std::string& prCaption);
  TOKA_BASE_TNATOPCONFSNMGR* ConsultaDAO() const { return FConsultaDAO; }

protected:
  void DoEnter() override;
  void DoExit() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  template <class T>
  void Liga(T*& prCampo, T* prNovo);
  // The participant's state, the company's state ("" when unknown) and the model number.
  std::string UFTerceiro();
  std::string UFEmpresa();
  std::string TextoModelo() const;
  int NumeroModelo() const;
  int TipoTerceiro();
  bool OperacaoInterna() const;
  void CompletaZeros();
  bool DonoEhTelaLancamento() const;
  // The company's registry row holding prCampo: the company edit's own, or read by the company's
  // code into prLida when the edit holds none (or one without that column); nullptr without a
  // company.
  TDAOFactory* DadosEmpresa(std::unique_ptr<TDAOFactory>& prLida, const char* prCampo);
  // Proposes the ICMS base reduction of the nature found (the nature's, or the company's of the
  // side of the movement) in the linked reduction edit.
  void PropoeReducaoBC(TDAOFactory& prNatureza);

  TComboBox* FComboModelo = nullptr;
  TEdit_Codigo_Search_YK* FEditCodObservacao = nullptr;
  TEdit_Percentual_Padrao_KVT* FEditReducaoBCICMS = nullptr;
  TEdit_Codigo_Search_KVT* FEditEmpresa = nullptr;
  TEdit_Codigo_Search_KVT* FEditTerceiro = nullptr;
  TEdit_Codigo_Search_KVT* FEditCidPrest = nullptr;
  TComboBox_Loockup_Padrao_YK* FEditModelo = nullptr;
  TEdit_Codigo_Search_KVT* FEditAtividadeMunicipal = nullptr;
  TEdit_Date_Padrao_KVT* FEditDataLan = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodigoCidadeSer = nullptr;
  TCheckBox* FEditOperacaoInterna = nullptr;
  TTipoMovimento FTipoMovimento = tmTodos;
  bool FAceitaTitulo = false;
  TTipoListaMultiCFOP FTipoListaMultiCFOP = tlmListView;
  std::string FSiglaUFTerceiro;
  bool FMensagemInvalida = true;
  TControlaConsultaSelectCFOP* FControlaSelect = nullptr;  // owned (a component of the edit)
  // The Simples Nacional configurations of the nature (a component of the edit, made on first use).
  TOKA_BASE_TNATOPCONFSNMGR* FDAOFactorySN = nullptr;
  // The listing of the multi-selection screen (a component of the edit, made on first use).
  TOKA_BASE_TNATOPCONFSNMGR* FConsultaDAO = nullptr;
};

}  // namespace escrita
