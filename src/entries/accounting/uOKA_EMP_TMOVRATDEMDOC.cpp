#include "entries/accounting/uOKA_EMP_TMOVRATDEMDOC.h"

namespace escrita {

void TOKA_EMP_TMOVRATDEMDOCMGR::GetPreRateio(bool prValidarLancamento) {
  TOKA_EMP_TMOVRATPADRAOMGR::GetPreRateio(prValidarLancamento);
  const TConf_Online_Lista wEnt = GetContas("ENT", ttoLan, FCondPgto, FDataLan);
  if (prValidarLancamento) {
    const Currency wLiquido =
        FVALCONT - FDESCONTO - FRETPIS - FRETCOFINS - FRETCS - FFUNRURAL - FROYALTIES - FRETIR - FRETISS - FRETINSS;
    SetLanPreRateio('D', wEnt, FVALCONT, FDataLan, true);
    SetLanPreRateio('C', wEnt, wLiquido, FDataLan, true);
  }
  struct TDeducao {
    Currency Valor;
    const char* Formula;
    TTipoOnlineNat Tipo;
  };
  const TDeducao wDeducoes[] = {
      {FDESCONTO, "ENTDESC", ttoDESC},          {FRETPIS, "ENTRETPIS", ttoRETPIS},
      {FRETCOFINS, "ENTRETCOFINS", ttoRETCOF},  {FRETCS, "ENTRETCS", ttoRETCS},
      {FFUNRURAL, "ENTRETFUNRURAL", ttoFUNRURAL}, {FROYALTIES, "ENTROYALTIES", ttoROYALTIES},
      {FRETIR, "ENTRETIR", ttoRETIR},           {FRETISS, "ENTRETISS", ttoRETISS},
      {FRETINSS, "ENTRETINSS", ttoRETINSS},
  };
  for (const auto& d : wDeducoes) {
    if (d.Valor <= Currency()) continue;
    const TConf_Online_Lista c = d.Tipo == ttoDESC && FTipoIntImp.FTIPOINTDESCONTO == tiNotaCFOPDesc
                                     ? GetContasNatureza(ttoDESCNAT, FCondPgto, FDataLan)
                                     : GetContas(d.Formula, d.Tipo, FCondPgto, FDataLan);
    SetLanPreRateio('C', c, d.Valor, FDataLan, prValidarLancamento);
  }
  if (prValidarLancamento) ValidateOK();
}

int TOKA_EMP_TMOVRATDEMDOCMGR::ExecutaContabilizacao(int prTerProvD, int prTerProvC, TContabilizacaoMGR& prContab) {
  const int wQtd = TOKA_EMP_TMOVRATPADRAOMGR::ExecutaContabilizacao(prTerProvD, prTerProvC, prContab);
  SetDadosCC('D', prContab);
  return wQtd;
}

}  // namespace escrita
