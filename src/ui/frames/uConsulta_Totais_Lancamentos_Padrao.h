#pragma once
// Totals of the entries a consultation lists: display-only totals, and the conditions of the listed
// entries (fWhere) with their company (fEmpresa) for the screen that computes them.

#include <string>
#include <vector>

#include "entries/headers/frDadosComplementaresPadraoYK.h"

namespace escrita {

class TEdit_Numerico_Padrao_KVT;

class TfrConsulta_Totais_Lancamentos_Padrao : public TfrDadosComplementaresPadraoYK {
  KVT_CLASS(TfrConsulta_Totais_Lancamentos_Padrao, TfrDadosComplementaresPadraoYK)

public:
  explicit TfrConsulta_Totais_Lancamentos_Padrao(TComponent* prOwner);

  // The captions of the totals, in the order of the screen.
  static const std::vector<std::string>& Rotulos();

  // The parent's; then, from the first object (a grid of entry headers): the company of its current
  // row when above 0 and the conditions of its query between WHERE and ORDER BY, quoted as an SQL
  // text. Anything else gives " null " to both.
  void SetListaObj(const std::vector<TObjetoTela>& prLista) override;

  // The conditions of prSQL: the text after WHERE, up to ORDER BY (to the end without one), both
  // found without regard to case; empty without WHERE.
  static std::string CondicoesDaConsulta(const std::string& prSQL);

  std::string fWhere = " null ";
  std::string fEmpresa = " null ";
  // The totals, one a caption of Rotulos.
  std::vector<TEdit_Numerico_Padrao_KVT*> edTotais;

protected:
  // The base's, then the fields panel takes the focus.
  void FormShow(TComponent* prSender) override;
  // The base's, then the owner and the owner's owner are enabled again.
  void FormClose(TComponent* prSender, TCloseAction& prAction) override;
};

}  // namespace escrita
