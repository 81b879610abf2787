#pragma once
// The framework's screens by company, as stand-ins without a screen: they hold the controls the
// module's screens derive from and read (company edit, buttons, reference edits), record what is
// set, shown and enabled, and call the hooks in the order the framework does.
// - TfrApuracao_Empresa_Padrao_KVT: an assessment screen (company edit with its name panel, query
//   and run buttons, a data-access object made by CreateDAO when the screen is created);
// - TfrProcesso_Empresa_Padrao_KVT: a process screen (company edit, OK button on a process bar, a
//   confirmation and then InicioProcesso, Processo and FimProcesso, whose result list the screen that
//   opened it reads);
// - TfrCadastro_Padrao_KVT: a registration screen;
// - TfrDigitacao_Padrao_Detalhe_KVT: a detail-entry screen (header and items);
// - TfrConsulta_Padrao_KVT: a listing screen, whose descendants choose how its cells and rows show;
// - TCriaPlanosCopia: the copy of the formulas of one configuration plan into another.

#include <string>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

class TApuracao_Padrao_MGR;
class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

// A button of a screen's tool bar, with the name of its image in the framework's image library.
class TBotaoBarra_KVT : public TButton {
  KVT_CLASS(TBotaoBarra_KVT, TButton)
  using TButton::TButton;

  const std::string& Imagem() const { return FImagem; }
  void SetImagem(const std::string& prImagem) { FImagem = prImagem; }

private:
  std::string FImagem;
};

// What a report sequence hands to a screen before it exports.
struct TDadosSequencia_KVT {
  int ReferenciaInicial = 0;
  int ReferenciaFinal = 0;
  TDateTime DataInicial{};
  TDateTime DataFinal{};
  // The findings of the whole sequence (not owned): the screens run inside it report there.
  TInconsistencias_KVT* Inconsistencias = nullptr;
};

class TfrApuracao_Empresa_Padrao_KVT : public TForm {
  KVT_CLASS(TfrApuracao_Empresa_Padrao_KVT, TForm)

public:
  explicit TfrApuracao_Empresa_Padrao_KVT(TComponent* prOwner);

  // The objects the screen was opened with.
  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

  // The data-access object of the screen (owned by it; nullptr before CreateDAO).
  TDAOFactory* GetDAO() const { return FDAO; }
  // Makes the screen's data-access object (a consultation object).
  virtual void CreateDAO();
  // Makes the assessment manager of the screen (CriaDaoApuracao) when there is none.
  virtual void SetCriaDaoApuracao();
  // The assessment manager (owned by the screen; nullptr before SetCriaDaoApuracao or when the
  // screen runs none).
  TApuracao_Padrao_MGR* GetDaoApuracao() const { return FDaoApuracao; }
  // The query button: the framework's consultation of the assessments (counted).
  virtual void spConsultaClick() { ++FConsultas; }
  int Consultas() const { return FConsultas; }
  // The run button: the assessment manager (made when there is none) runs.
  virtual void spOKClick();
  // A report sequence is about to export through this screen.
  virtual void BeforeExportarSequencia(const TDadosSequencia_KVT&) {}
  // The user leaves the company edit.
  virtual void edCODEMPExit() {}

  TEdit_Codigo_Search_KVT* edCODEMP = nullptr;
  TPanel* pnNOMEMP = nullptr;
  TBotaoBarra_KVT* spConsulta = nullptr;
  TBotaoBarra_KVT* spOK = nullptr;

protected:
  // Creates the data-access object (CreateDAO).
  void FormCreate(TComponent* prSender) override;
  // The assessment manager of the concrete screen (none in the base), owned by prOwner.
  virtual TApuracao_Padrao_MGR* CriaDaoApuracao(TComponent*) { return nullptr; }

  TDAOFactory* FDAO = nullptr;
  TApuracao_Padrao_MGR* FDaoApuracao = nullptr;  // owned (a component of the screen)

private:
  std::vector<TObjetoTela> FListaObj;
  int FConsultas = 0;
};

class TfrProcesso_Empresa_Padrao_KVT : public TForm {
  KVT_CLASS(TfrProcesso_Empresa_Padrao_KVT, TForm)

public:
  // Slots of the result list.
  static constexpr int cTamanhoResultado = 8;

  explicit TfrProcesso_Empresa_Padrao_KVT(TComponent* prOwner);

  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }
  // What the process leaves for the screen that opened this one (filled by FimProcesso).
  const std::vector<TObjetoTela>& GetListaResultado() const { return FListaResultado; }

  // The OK button: the confirmation (GetMsgConfirmacaoProcesso); on yes InicioProcesso, Processo
  // and FimProcesso.
  void spOKClick();
  virtual std::string GetMsgConfirmacaoProcesso() { return "Deseja realizar o processo?"; }
  virtual void CreateDAO() {}
  virtual void InicioProcesso() {}
  virtual void Processo() {}
  virtual void ChamaProcesso() {}
  virtual void PosicionaFocus() {}
  virtual void SelectProcesso() {}
  // Empties the result list.
  virtual void FimProcesso();
  // The user leaves the company edit.
  virtual void edCODEMPExit() {}

  TEdit_Codigo_Search_KVT* edCODEMP = nullptr;
  TPanel* pnBarraProcesso = nullptr;
  TBotaoBarra_KVT* spOK = nullptr;
  // The consultation button of the process bar and its separator.
  TBotaoBarra_KVT* spConsultaProcesso = nullptr;
  TPanel* spSeparadorConsulta = nullptr;

protected:
  // CreateDAO, then the buttons of the process bar (AfterAddButtons).
  void FormCreate(TComponent* prSender) override;
  virtual void AfterAddButtons() {}

  std::vector<TObjetoTela> FListaResultado;

private:
  std::vector<TObjetoTela> FListaObj;
};

class TfrCadastro_Padrao_KVT : public TForm {
  KVT_CLASS(TfrCadastro_Padrao_KVT, TForm)
  using TForm::TForm;

  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

private:
  std::vector<TObjetoTela> FListaObj;
};

// The framework's detail-entry screen: a header and its items, each described by a field container.
class TfrDigitacao_Padrao_Detalhe_KVT : public TForm {
  KVT_CLASS(TfrDigitacao_Padrao_Detalhe_KVT, TForm)
  using TForm::TForm;

  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

private:
  std::vector<TObjetoTela> FListaObj;
};

// A listing screen: the rows of a data-access object in a grid. Descendants decide the text of a
// cell and the colour of a row's text.
class TfrConsulta_Padrao_KVT : public TForm {
  KVT_CLASS(TfrConsulta_Padrao_KVT, TForm)
  using TForm::TForm;

  // The text the grid shows for column prCampo of prDao's current row: the value's text.
  virtual std::string GetTextoCelula(TDAOFactory& prDao, const std::string& prCampo);
  // The colour of the text of prDao's current row; prSelecionada for the row under the cursor.
  virtual TColor GetCorFonteLinha(TDAOFactory&, bool) { return clWindowText; }

  // The data-access object whose rows the grid shows (not owned; nullptr: none yet).
  void SetDAOConsulta(TDAOFactory* prDAO) { FDAOConsulta = prDAO; }
  TDAOFactory* GetDAOConsulta() const { return FDAOConsulta; }

private:
  TDAOFactory* FDAOConsulta = nullptr;
};

// The copy of the formulas of plan CodigoCopiar into plan CodigoNovoPlano. The declaration screen
// that copies derives from it and writes the copy; this one records the copies asked for.
class TCriaPlanosCopia : public TComponent {
  KVT_CLASS(TCriaPlanosCopia, TComponent)
  using TComponent::TComponent;

  struct TCopia {
    int Novo = 0;
    int Copiar = 0;
    bool operator==(const TCopia&) const = default;
  };

  void SetCodigoNovoPlano(int prCodigo) { FNovo = prCodigo; }
  void SetCodigoCopiar(int prCodigo) { FCopiar = prCodigo; }
  virtual void CriarCopia() { FCopias.push_back({FNovo, FCopiar}); }
  const std::vector<TCopia>& Copias() const { return FCopias; }

private:
  int FNovo = 0;
  int FCopiar = 0;
  std::vector<TCopia> FCopias;
};

}  // namespace escrita
