#pragma once
// Bases of the complementary-data tables of an entry: small detail tables (one row, or a few, per
// entry, item or product line) edited in a host detail screen opened from the entry screen.
//
// The ladder, each class deriving from the one above it:
//   TDadosComplementaresPadrao                  (TDAOFactory) nothing of its own
//   TDadosComplementaresPadraoMGR               host screen name; SetDados, CarregarDados, Show,
//                                               Confirmar, Excluir
//   TDadosComplementaresPadraoSpedDB            BDCODEMP, BDCHAVE (cached)
//   TDadosComplementaresPadraoSpedMGR           company and entry-key edits; BDCHAVESPED; Show that
//                                               also loads the screen
//   TDadosComplementaresPadraoItemSped          BDORDEM (cached)
//   TDadosComplementaresPadraoItemSpedMGR       item-order edit
//   TDadosComplementaresPadraoProdutoSpedDB     BDORDEMPRO (cached)
//   TDadosComplementaresPadraoProdutoSpedDBMGR  product-order edit
//
// A table derives its column class from the level that carries its key, adds one line per column
// (TabelaPadrao.h), and in its manager implements SetDados (linked edits -> current row) and
// CarregarDados (current row -> linked edits) and a Show that names its screen:
//
//   void Show(TComponent* prSender) override {
//     SetNomeForm("TfrMinhaTela");
//     TDadosComplementaresPadraoSpedMGR::Show(prSender);
//   }
//
// The edit links are controls owned by the host screen: the manager never frees them, and they
// are cleared by Inicializa and by the destructor. Every helper below accepts an absent edit.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;

// A code edit that looks its code up in its registry (the code-search edits of the screens
// implement it); a plain edit has nothing to look up.
class IEditCodigoPesquisa {
public:
  virtual ~IEditCodigoPesquisa() = default;
  virtual void Search() = 0;
};

class TDadosComplementaresPadrao : public TDAOFactory {
  KVT_CLASS(TDadosComplementaresPadrao, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
};

class TDadosComplementaresPadraoMGR : public TDadosComplementaresPadrao {
  KVT_CLASS(TDadosComplementaresPadraoMGR, TDadosComplementaresPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadrao)

  // Linked edits -> current row. A table without a screen binding has nothing to copy.
  virtual void SetDados() {}
  // Current row -> linked edits. A table without a screen binding has nothing to show.
  virtual void CarregarDados() {}
  // Opens the host screen named by SetNomeForm with this manager as its only object, owned by
  // prSender or else by this manager's owner. Warns and opens nothing when no screen was named,
  // or when there is no sender and the owner has no name.
  virtual void Show(TComponent* prSender);
  // Copies the screen into the row (SetDados). Overrides check first, then call this one.
  virtual void Confirmar();
  // Deletes the current row after the user confirms; true when a row was deleted.
  virtual bool Excluir();

  // The class name of the host detail screen; kept from one Show to the next.
  void SetNomeForm(const std::string& prNome) { FNomeForm = prNome; }
  const std::string& GetNomeForm() const { return FNomeForm; }

  bool Inicializa() override;

  // Helpers of SetDados and CarregarDados over the linked edits (nullptr: nothing to do).
  // The code of an edit: Null when it is empty (blanks only); EConvertError when it is not a number.
  static Variant GetValorEdit(const TCustomEdit* prEdit);
  // The code of an edit, prVazio when it is empty.
  static int GetInteiroEdit(const TCustomEdit* prEdit, int prVazio = 0);
  // Shows a code: its digits when above 0, nothing otherwise.
  static void SetValorEdit(TCustomEdit* prEdit, int prValor);
  static void SetTextoEdit(TCustomEdit* prEdit, const std::string& prTexto);
  // Looks up the code of a code-search edit (IEditCodigoPesquisa); other edits are left as they are.
  static void SearchEdit(TCustomEdit* prEdit);
  // Shows a code in a code-search edit and looks it up: the edit's own search when it has one,
  // else the search the host attached to it (nullptr: nothing to do).
  static void MostraCodigoEdit(TEdit_Codigo_Search_KVT* prEdit, int prValor);
  // For tables of one row per entry: puts that row in edit mode, appending it on the entry's first
  // save; nothing when a row is already being written.
  void EditaOuIncluiLinha();

protected:
  // Opens the screen named FNomeForm (step shared by every level's Show).
  void AbreTela(TComponent* prSender);

  std::string FNomeForm;
};

class TDadosComplementaresPadraoSpedDB : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TDadosComplementaresPadraoSpedDB, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  // Setters keep the value and write the column of the current row; getters read the column and
  // refresh the kept value.
  void SetCODEMP(int prValor);
  int GetCODEMP();
  void SetCHAVE(int prValor);
  int GetCHAVE();

  bool Inicializa() override;

protected:
  int FCODEMP = 0;
  int FCHAVE = 0;
};

class TDadosComplementaresPadraoSpedMGR : public TDadosComplementaresPadraoSpedDB {
  KVT_CLASS(TDadosComplementaresPadraoSpedMGR, TDadosComplementaresPadraoSpedDB)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedDB)
  ~TDadosComplementaresPadraoSpedMGR() override;

  // Opens the screen as the base does (no check of the owner's name), then loads it (CarregarDados).
  void Show(TComponent* prSender) override;

  // The SPED key of the row (BDCHAVESPED), written and read as text.
  void SetChaveSped(const std::string& prValor);
  std::string GetCHAVESPED();

  // The screen's company edit and entry-key edit (handed, not owned).
  void setEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  TCustomEdit* getEditCODEMP() const { return FEditCODEMP; }
  void setEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }
  TCustomEdit* getEditCHAVE() const { return FEditCHAVE; }

  bool Inicializa() override;

protected:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
  std::string FCHAVESPED;
};

class TDadosComplementaresPadraoItemSped : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TDadosComplementaresPadraoItemSped, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  // The item's order in the entry (BDORDEM).
  void SetORDEM(int prValor);
  int GetORDEM();

  bool Inicializa() override;

protected:
  int FORDEM = 0;
};

class TDadosComplementaresPadraoItemSpedMGR : public TDadosComplementaresPadraoItemSped {
  KVT_CLASS(TDadosComplementaresPadraoItemSpedMGR, TDadosComplementaresPadraoItemSped)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoItemSped)
  ~TDadosComplementaresPadraoItemSpedMGR() override;

  void setEditORDEM(TCustomEdit* prEdit) { FEditORDEM = prEdit; }
  TCustomEdit* getEditORDEM() const { return FEditORDEM; }

  bool Inicializa() override;

protected:
  TCustomEdit* FEditORDEM = nullptr;
};

class TDadosComplementaresPadraoProdutoSpedDB : public TDadosComplementaresPadraoItemSpedMGR {
  KVT_CLASS(TDadosComplementaresPadraoProdutoSpedDB, TDadosComplementaresPadraoItemSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoItemSpedMGR)

  // The product line's order (BDORDEMPRO).
  void SetORDEMPRO(int prValor);
  int GetORDEMPRO();

  bool Inicializa() override;

protected:
  int FORDEMPRO = 0;
};

class TDadosComplementaresPadraoProdutoSpedDBMGR : public TDadosComplementaresPadraoProdutoSpedDB {
  KVT_CLASS(TDadosComplementaresPadraoProdutoSpedDBMGR, TDadosComplementaresPadraoProdutoSpedDB)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoProdutoSpedDB)
  ~TDadosComplementaresPadraoProdutoSpedDBMGR() override;

  void setEditORDEMPRO(TCustomEdit* prEdit) { FEditORDEMPRO = prEdit; }
  TCustomEdit* getEditORDEMPRO() const { return FEditORDEMPRO; }

  bool Inicializa() override;

protected:
  TCustomEdit* FEditORDEMPRO = nullptr;
};

}  // namespace escrita
