#pragma once
// The CFOPs a report takes from the selection screen of the CFOP edit, kept for the connection in
// the work table oka_select_cfop, which the report statements join.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TSQLMGR;

// The CFOPs chosen in the selection screen, kept for the connection's next report.
class TControlaConsultaSelectCFOP : public TComponent {
  KVT_CLASS(TControlaConsultaSelectCFOP, TComponent)

public:
  // Empties the work table.
  explicit TControlaConsultaSelectCFOP(TComponent* prOwner);

  // The codes the selection screen chose (BDCODNAT).
  std::vector<int>& Selected() { return FSelected; }
  void SetSelected(std::vector<int> prCodigos) { FSelected = std::move(prCodigos); }
  // True while the selection screen is open (the screen sets it false when it closes).
  bool Ativo() const { return FAtivo; }
  void SetAtivo(bool prValor) { FAtivo = prValor; }

  // Empties the connection's work table; ClearAll also forgets the chosen codes.
  void Clear();
  void ClearAll();
  // Opens the selection screen "TfrConsultaSelecionaCFOP" with the controller.
  void Execute();
  // The chosen codes into the work table, title CFOPs left out, in one script; a failure is shown as
  // "Erro ao guardar CFOPs para o relatório!" with the database's text, and answers false.
  bool Load();

private:
  TSQLMGR* FSQL = nullptr;  // a component of the controller
  std::vector<int> FSelected;
  bool FAtivo = false;
};

}  // namespace escrita
