#pragma once
// The screen's edits a command fills before it runs an export or an assessment, each owned by
// prDono: the companies chosen, a date, a text (a folder, a file).

#include <string>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

inline TEdit_Codigo_Search_KVT* EditEmpresas(TComponent* prDono, const std::vector<int>& prEmpresas) {
  auto* w = new TEdit_Codigo_Search_KVT(prDono);
  w->SetMultiplaSelecao(true);
  w->SetSelecionados(prEmpresas);
  return w;
}

inline TEdit_Date_Padrao_KVT* EditData(TComponent* prDono, TDateTime prData) {
  auto* w = new TEdit_Date_Padrao_KVT(prDono);
  w->SetData(prData);
  return w;
}

inline TEdit* EditTexto(TComponent* prDono, const std::string& prTexto) {
  auto* w = new TEdit(prDono);
  w->SetText(prTexto);
  return w;
}

}  // namespace escrita::app
