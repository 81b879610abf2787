#pragma once
// The module's search mask edits: the base that keeps the data-access object of the last search
// (looked up on demand when a typed code was never checked) and the plain search mask edit, whose
// check only refuses an empty value; descendants that read a table override Search.

#include "core/uYKTypes.h"
#include "platform/kvt/controles/MaskEdit_Search.h"

namespace escrita {

class TDAOFactory;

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

protected:
  void DoEnter() override;
  // Clears the inconsistency mark, then checks the value again.
  void DoExit() override;
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool FEstaNoSearch = false;
  TDAOFactory* FDAOFactory = nullptr;  // owned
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
