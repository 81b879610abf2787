#pragma once
// The module's search mask edits: the base that keeps the data-access object of the last search
// (looked up on demand when a typed code was never checked) and the plain search mask edit, whose
// check only refuses an empty value; descendants that read a table override Search.

#include <functional>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/kvt/controles/MaskEdit_Search.h"

namespace escrita {

class TDAOFactory;
class TPanel;

class TMaskEdit_Search_Padrao_YK : public TMaskEdit_Search {
  KVT_CLASS(TMaskEdit_Search_Padrao_YK, TMaskEdit_Search)

public:
  explicit TMaskEdit_Search_Padrao_YK(TComponent* prOwner);
  // Frees the data-access object it holds.
  ~TMaskEdit_Search_Padrao_YK() override;

  // The data-access object the last search left on the found row; a typed code not checked yet
  // is searched first. nullptr when nothing was typed or found.
  TDAOFactory* GetDaoFactory();
  TDAOFactory* DAOFactory() const { return FDAOFactory; }
  // The edit takes the object over: the one it held before is freed (unless it is the same), and
  // an object freed elsewhere first is forgotten, so nothing is freed twice.
  void SetDAOFactory(TDAOFactory* prDao);
  // True while a search runs on behalf of GetDaoFactory.
  bool EstaNoSearch() const { return FEstaNoSearch; }

  // The description panel (handed, not owned; one freed first is forgotten).
  TPanel* Panel() const { return FPanel; }
  void SetPanel(TPanel* prPanel);
  // Accepting codes that are not registered.
  bool AceitaNaoCadastrado() const { return FAceitaNaoCadastrado; }
  void SetAceitaNaoCadastrado(bool prValor) { FAceitaNaoCadastrado = prValor; }
  // Multi-selection: the chosen codes instead of one typed code; whether an empty selection is
  // acceptable (the panel then shows nothing).
  bool AceitaMultiSelecao() const { return FAceitaMultiSelecao; }
  void SetAceitaMultiSelecao(bool prValor) { FAceitaMultiSelecao = prValor; }
  bool AceitaMultiSelecaoVazio() const { return FAceitaMultiSelecaoVazio; }
  void SetAceitaMultiSelecaoVazio(bool prValor) { FAceitaMultiSelecaoVazio = prValor; }
  const std::vector<int>& ListaMultiSelecao() const { return FListaMultiSelecao; }
  void LimpaListaMultiSelecao() { FListaMultiSelecao.clear(); }
  void AddMultiSelecao(int prCodigo) { FListaMultiSelecao.push_back(prCodigo); }

  // The last key was Shift+Tab or the Up arrow (a new text clears them).
  bool TeclouShiftTab() const { return FTeclouShiftTab; }
  bool TeclouSetaParaCima() const { return FTeclouSetaParaCima; }
  // Callbacks of the grids that edit values in place: the key handled, and the exit with whether
  // the value was consistent.
  TKeyEvent OnKeyDownGrid;
  std::function<void(TComponent* prSender, bool prConsistente)> OnExitGrid;
  // The width of the mask's positions in the standard letter width, plus a margin.
  void AjustaWidthMask();

  void KeyDown(uint16_t& prKey, TShiftState prShift) override;

protected:
  void DoEnter() override;
  // Clears the inconsistency mark, then checks the value again.
  void DoExit() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  void Change() override;

private:
  bool FEstaNoSearch = false;
  TDAOFactory* FDAOFactory = nullptr;  // owned
  TPanel* FPanel = nullptr;
  bool FAceitaNaoCadastrado = false;
  bool FAceitaMultiSelecao = false;
  bool FAceitaMultiSelecaoVazio = false;
  std::vector<int> FListaMultiSelecao;
  bool FTeclouShiftTab = false;
  bool FTeclouSetaParaCima = false;
};

class TMaskEdit_Search_YK : public TMaskEdit_Search_Padrao_YK {
  KVT_CLASS(TMaskEdit_Search_YK, TMaskEdit_Search_Padrao_YK)

public:
  explicit TMaskEdit_Search_YK(TComponent* prOwner) : TMaskEdit_Search_Padrao_YK(prOwner) {}

  TTypeMask_Search_YK TipoMascara() const { return FTipoMascara; }
  void SetTipoMascara(TTypeMask_Search_YK prTipo) { FTipoMascara = prTipo; }

  void KeyDown(uint16_t& prKey, TShiftState prShift) override { TMaskEdit_Search_Padrao_YK::KeyDown(prKey, prShift); }
  // Refuses an empty value when empty values are not accepted ("Código não pode estar vazio.");
  // silent after Escape or while an inconsistency is pending. Looks nothing up.
  void Search() override;

private:
  TTypeMask_Search_YK FTipoMascara = tmNenhum_Mask_YK;
};

}  // namespace escrita
