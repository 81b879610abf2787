#pragma once
// The code-search edit of the framework: an edit holding a code of one kind (the application's
// code-kind number), which may have master controls: the controls whose values restrict what
// the search offers (the CSTs of a line restrict its natures of revenue, for example). Masters are
// handed, not owned; a master freed before the edit leaves the list.

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// Framework code types that tell the managers what the code of an edit is (a company, a state).
enum TTypeCode : int { tcNenhum, tcEmpresas, tcUf };

class TEdit_Codigo_Search_KVT : public TEdit {
  KVT_CLASS(TEdit_Codigo_Search_KVT, TEdit)

public:
  explicit TEdit_Codigo_Search_KVT(TComponent* prOwner);
  ~TEdit_Codigo_Search_KVT() override;

  // The kind of code the edit holds (the ordinal of the application's code-kind enumeration).
  int TipoCodigo() const { return FTipoCodigo; }
  void SetTipoCodigo(int prTipo) { FTipoCodigo = prTipo; }

  // The framework's code type of the edit.
  TTypeCode GetCodeType() const { return FCodeType; }
  void SetCodeType(TTypeCode prTipo) { FCodeType = prTipo; }

  // The code typed, as an integer: 0 when the trimmed text is not a whole number.
  int GetCodigo() const;
  // The code typed, Null when the trimmed text is empty or not a whole number.
  Variant Valor() const;
  void SetValor(int prValor);

  // ---- Multiple selection ----
  // With multiple selection the edit keeps a list of chosen codes; without it the list is the
  // code typed (when above 0).
  bool MultiplaSelecao() const { return FMultiplaSelecao; }
  void SetMultiplaSelecao(bool prValor) { FMultiplaSelecao = prValor; }
  void SetSelecionados(std::vector<int> prCodigos) { FSelecionados = std::move(prCodigos); }
  std::vector<int> GetListaSelecionados() const;

  // Accepting codes that are not registered, and the search that reloads the code's data.
  bool AceitaNaoCadastrado() const { return FAceitaNaoCadastrado; }
  void SetAceitaNaoCadastrado(bool prValor) { FAceitaNaoCadastrado = prValor; }
  // Runs OnSearch (the host's reload of the code's description and data) when set.
  void ExecutaSearch();
  std::function<void(TEdit_Codigo_Search_KVT&)> OnSearch;

  // ---- Plans the account searches of the edit use (on-line plan, chart of accounts, history plan) ----
  void SetCodigoPlanoOnline(int prCodigo) { FCodigoPlanoOnline = prCodigo; }
  int GetCodigoPlanoOnline() const { return FCodigoPlanoOnline; }
  void SetCodigoPlanoContas(int prCodigo) { FCodigoPlanoContas = prCodigo; }
  int GetCodigoPlanoContas() const { return FCodigoPlanoContas; }
  // The chart of accounts of an account edit: the one of its plan edit (its first master, when
  // that is a code-search edit), else its own.
  int GetCodigoPlanoContasMestre() const;
  void SetCodigoPlanoHistoricos(int prCodigo) { FCodigoPlanoHistoricos = prCodigo; }
  int GetCodigoPlanoHistoricos() const { return FCodigoPlanoHistoricos; }

  // ---- Master controls ----
  void AddMasterControl(TControl* prControl);
  void ClearMasterControls();
  int MasterControlCount() const { return static_cast<int>(FMasters.size()); }
  bool TemMasterControls() const { return !FMasters.empty(); }
  TControl* MasterControl(int prIndex) const { return FMasters.at(static_cast<size_t>(prIndex)); }
  // The text of the master control prIndex (an edit or a combo box; other controls give "").
  std::string GetTextoMaster(int prIndex) const;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  int FTipoCodigo = 0;
  TTypeCode FCodeType = tcNenhum;
  std::vector<TControl*> FMasters;
  bool FMultiplaSelecao = false;
  std::vector<int> FSelecionados;
  bool FAceitaNaoCadastrado = false;
  int FCodigoPlanoOnline = 0;
  int FCodigoPlanoContas = 0;
  int FCodigoPlanoHistoricos = 0;
};

}  // namespace escrita
