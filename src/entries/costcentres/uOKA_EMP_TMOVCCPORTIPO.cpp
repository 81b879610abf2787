#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"

#include "entries/costcentres/uAplicaPlanoCCAuto.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TOKA_EMP_TMOVCCTIPO_YKMGR::GravaLinhas(TContabilizacaoMGR& prContab) const {
  TTextoSQL d("delete from ");
  d.Identificador(GetTableName());
  d << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave;
  if (TemColunaOrdem()) {
    d << " and ";
    d.Identificador(GetCampoOrdem());
    d << " = " << FBDOrdem;
  }
  prContab.AddInsert_Adicional(d.Texto());
  for (const auto& l : FLinhas) {
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave || (TemColunaOrdem() && l.BDORDEM != FBDOrdem)) continue;
    TTextoSQL w("insert into ");
    w.Identificador(GetTableName());
    w << " (BDCODEMP, BDCHAVE, ";
    if (TemColunaOrdem()) {
      w.Identificador(GetCampoOrdem());
      w << ", ";
    }
    w << "BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED";
    if (TemValorImportado()) w << ", BDVLRIMP";
    w << ") values (" << l.BDCODEMP << ", " << l.BDCHAVE << ", ";
    if (TemColunaOrdem()) w << l.BDORDEM << ", ";
    w << l.BDORDEMCC << ", " << l.BDCODCENTRO << ", " << l.BDCODTPCC << ", " << l.BDVALOR << ", " << l.BDPERCENTUAL
      << ", ";
    const int wLado = LadoCCParaBanco(l.BDDEBCRED);
    if (wLado < 0)
      w << "null";
    else
      w << wLado;
    if (TemValorImportado()) w << ", " << l.BDVLRIMP;
    w << ")";
    prContab.AddInsert_Adicional(w.Texto());
  }
}

std::vector<std::string> TOKA_EMP_TMOVCCREDZMGR::AplicaPlanoCCAutoPeloBanco(
    TConexaoBanco& prConexao, int prCodEmp, TDateTime prDataRedZ, int prSessao, int prChave, int prOrdemVarCFOP,
    bool prExcluirMesmoSemAplicar, bool prApenasNotaSelecionada, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  return escrita::AplicaPlanoCCAutoPeloBanco(prConexao, "REDZ", prCodEmp, DateToRef(prDataRedZ), prSessao,
                                             prApenasNotaSelecionada ? prChave : 0,
                                             prApenasNotaSelecionada ? prOrdemVarCFOP : 0, prExcluirMesmoSemAplicar,
                                             prLog);
}

}  // namespace escrita
