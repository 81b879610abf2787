#pragma once
// The base of the module's code-search edits: the framework's code-search edit with neutral answers
// to the questions its descendants answer (the field a registry screen positions on, the code of a
// master edit, whether a grid selection screen was shown).

#include <string>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

class TEdit_Codigo_Search_Padrao_YK : public TEdit_Codigo_Search_KVT {
  KVT_CLASS(TEdit_Codigo_Search_Padrao_YK, TEdit_Codigo_Search_KVT)

public:
  explicit TEdit_Codigo_Search_Padrao_YK(TComponent* prOwner) : TEdit_Codigo_Search_KVT(prOwner) {}

  virtual std::string GetCampoCadastro() { return std::string(); }
  virtual int GetCodigoMaster() { return 0; }
  virtual bool GetFormGridSelect() { return false; }
};

}  // namespace escrita
