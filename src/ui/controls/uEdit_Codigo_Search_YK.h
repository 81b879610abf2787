#pragma once
// The module's code-search edit: an edit holding a registry code of one kind (TTypeCodeYK). The kind
// decides how a typed code is looked up (the statement run on the edit's own data-access object,
// the description shown in the edit's panel, the message of a code that is not registered) and which
// host screens the registration (F4) and consultation (F9) commands open. Kinds are described in a
// table (uEdit_Codigo_Search_YKTipos.cpp); a kind without a description is a plain code edit.

#include <functional>
#include <string>

#include "core/uYKTypes.h"
#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TDAOFactory;
class TPanel;
class TEdit_Codigo_Search_YK;

// How the edit looks up and handles a code of one kind.
struct TPesquisaCodigoYK {
  // The statement that finds the registry row of the code (the code goes in as a number); empty:
  // the kind has no lookup.
  std::function<TTextoSQL(const TEdit_Codigo_Search_YK& prEdit, int prCodigo)> Consulta;
  // Columns shown in the description panel and in the additional panel ("": nothing).
  std::string CampoDescricao;
  std::string CampoDescricaoAdicional;
  // Shown when no row is found and the edit does not accept codes that are not registered.
  std::string Mensagem;
  // Host screens of the registration and consultation commands ("": none).
  std::string TelaCadastro;
  std::string TelaConsulta;
};

class TEdit_Codigo_Search_YK : public TEdit_Codigo_Search_KVT, public IEditCodigoPesquisa {
  KVT_CLASS(TEdit_Codigo_Search_YK, TEdit_Codigo_Search_KVT)

public:
  explicit TEdit_Codigo_Search_YK(TComponent* prOwner);
  ~TEdit_Codigo_Search_YK() override;

  // The kind of code (stored as the base's code kind).
  TTypeCodeYK TipoCodigoYK() const { return static_cast<TTypeCodeYK>(TipoCodigo()); }
  // Setting tcNenhum_Codigo also drops the master controls.
  void SetTipoCodigoYK(TTypeCodeYK prTipo);

  // Fiscal document model given by the screen (read by lookups that depend on it).
  int ModeloNF() const { return FModeloNF; }
  void SetModeloNF(int prModelo) { FModeloNF = prModelo; }

  // Whether an empty edit is acceptable when the user leaves it.
  bool AceitaVazio() const { return FAceitaVazio; }
  void SetAceitaVazio(bool prValor) { FAceitaVazio = prValor; }

  // The description panels (owned by the screen; forgotten when freed).
  TPanel* Panel() const { return FPanel; }
  void SetPanel(TPanel* prPanel);
  TPanel* PanelAdicional() const { return FPanelAdicional; }
  void SetPanelAdicional(TPanel* prPanel);

  // Looks the code up: runs the kind's statement on the edit's data-access object, shows the
  // description found (or empties the panels) and, when nothing is found and the edit does not
  // accept codes that are not registered, marks the edit inconsistent with the kind's message. An
  // empty edit, or a kind without lookup, looks nothing up; then OnSearch of the base runs.
  void Search() override;
  // The data-access object of the last lookup (owned by the edit; nullptr before the first).
  TDAOFactory* GetDaoFactory() const { return FDao; }

  // Registration (F4) and consultation (F9) commands: open the kind's host screen with the edit as
  // the only object; false when the kind has no such screen.
  virtual bool ChamaCadastro();
  virtual bool ChamaConsulta();

  // Marks the edit inconsistent, showing prMensagem as an information when given; a new text
  // clears the mark.
  void pInconsistencia(const std::string& prMensagem = "");
  bool GetInconsistente() const { return FInconsistente; }

  // The description of a kind (nullptr: none), and the registration of a further one (a host or a
  // test may describe a kind; a new description replaces the one of the same kind).
  static const TPesquisaCodigoYK* PesquisaDoTipo(TTypeCodeYK prTipo);
  static void RegistraPesquisa(TTypeCodeYK prTipo, TPesquisaCodigoYK prPesquisa);
  static void RemovePesquisa(TTypeCodeYK prTipo);

  // Leaving the edit looks the code up, unless it was left with Escape.
  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void DoExit() override;
  void Change() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  void MostraDescricao(const std::string& prDescricao, const std::string& prAdicional);

  int FModeloNF = 0;
  bool FAceitaVazio = true;
  bool FInconsistente = false;
  bool FTeclaEsc = false;
  TPanel* FPanel = nullptr;
  TPanel* FPanelAdicional = nullptr;
  TDAOFactory* FDao = nullptr;
};

}  // namespace escrita
