// The datasets of the EFD Contribuições writers.

#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"

#include "export/efd_contribuicoes/uDarfPadrao.h"

namespace escrita::contribuicoes {

namespace uDaoLanBlocoPadrao_ {

TLigacaoTabela LigacaoDarf() {
  TLigacaoTabela w = LigacaoTabela("TDARFPADRAO", false, false, false, "", "tbTDARFPADRAO");
  w.DataModule = "dmKVTConsulta";
  return w;
}

}  // namespace uDaoLanBlocoPadrao_

TDarfEmitidosPadraoMGR* TDarfEmitidosPadraoMGR::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TDarfEmitidosPadraoMGR>(prOwner, uDaoLanBlocoPadrao_::LigacaoDarf());
}

TDaoM200* TDaoM200::CreateMgr(TComponent* prOwner) {
  return CriaMgrTabela<TDaoM200>(prOwner, uDaoLanBlocoPadrao_::LigacaoDarf());
}

bool TDaoM200::Inicializa() {
  TDaoLanBlocoPadrao::Inicializa();
  FDaoM205 = nullptr;
  FDaoM605 = nullptr;
  return true;
}

void TDaoM200::Abre(TDarfEmitidosPadraoMGR*& prDao, const char* prBDEXP, TDateTime prDataIni, TDateTime prDataFim) {
  if (!prDao) prDao = TDarfEmitidosPadraoMGR::CreateMgr(this);
  FSQL = getSelectStringDarfPadrao(prBDEXP, FWhereEmp, false, prDataIni, prDataFim, dmaAcumuladoAnterior);
  prDao->CommandText(FSQL);
}

void TDaoM200::SetDaoM205(TDateTime prDataIni, TDateTime prDataFim) { Abre(FDaoM205, "06", prDataIni, prDataFim); }

void TDaoM200::SetDaoM605(TDateTime prDataIni, TDateTime prDataFim) { Abre(FDaoM605, "07", prDataIni, prDataFim); }

}  // namespace escrita::contribuicoes
