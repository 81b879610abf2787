// Unattended completion of the SPED importer: the unit keys of the product lines' tax values as
// read, from the units the run staged.

#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoMovProPadrao.h"

namespace escrita {

void TImportacaoSpedMGR::AtualizarDadosTabelasTemporarias() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::AtualizarDadosTabelasTemporarias();
  const int wSessaoUnidades = FUnidadeMedidaDAO ? FUnidadeMedidaDAO->GetSessaoImp() : 0;
  if (wSessaoUnidades <= 0) return;
  const std::pair<TImportacaoMovProPadrao*, bool> wEscritores[] = {{FImportacaoMovProSai, true},
                                                                   {FImportacaoMovProEnt, false}};
  for (const auto& [wEscritor, wSaida] : wEscritores) {
    TImportacaoImpostoOriginal* o = wEscritor ? wEscritor->GetImportacaoImpostoOriginal() : nullptr;
    if (TOKA_EMP_TMOVPROPADRAOIMPORIMGR* d = o ? o->GetDAOImpOri() : nullptr)
      d->AtualizaChavesUnidadeMedida(wSessaoUnidades, wSaida);
  }
}

}  // namespace escrita
