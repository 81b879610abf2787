#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"

#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TOKA_EMP_TMOVCCPADRAOMGR::GravaLinhas(TContabilizacaoMGR& prContab) const {
  TTextoSQL d("delete from ");
  d.Identificador(GetTableName());
  d << " where BDCODEMP = " << FEmpresa << " and BDCHAVE = " << FChave;
  prContab.AddInsert_Adicional(d.Texto());
  for (const auto& l : FLinhas) {
    if (l.BDCODEMP != FEmpresa || l.BDCHAVE != FChave) continue;
    TTextoSQL w("insert into ");
    w.Identificador(GetTableName());
    w << " (BDCODEMP, BDCHAVE, BDORDEMCC, BDCODCENTRO, BDDEBCRED, BDVALOR, BDPERCENTUAL, BDCHAVEONLINE, BDCODSCP) "
         "values ("
      << l.BDCODEMP << ", " << l.BDCHAVE << ", " << l.BDORDEMCC << ", " << l.BDCODCENTRO << ", "
      << (l.BDDEBCRED == 'C' ? 2 : 1) << ", " << l.BDVALOR << ", " << l.BDPERCENTUAL << ", " << l.BDCHAVEONLINE
      << ", " << l.BDCODSCP << ")";
    prContab.AddInsert_Adicional(w.Texto());
  }
}

TOKA_EMP_TMOVCCPADRAO& TOKA_EMP_TMOVCCPADRAOMGR::AdicionaLinha(int prCodCentro, char prDebCred,
                                                               Currency prPercentual) {
  TOKA_EMP_TMOVCCPADRAO l;
  l.BDCODEMP = FEmpresa;
  l.BDCHAVE = FChave;
  l.BDORDEMCC = static_cast<int>(FLinhas.size()) + 1;
  l.BDCODCENTRO = prCodCentro;
  l.BDDEBCRED = prDebCred;
  l.BDPERCENTUAL = prPercentual;
  FLinhas.push_back(l);
  return FLinhas.back();
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCC(char prLado, TContabilizacaoMGR& prContab, Currency prValor,
                                             int prEmpresaSCP, bool /*prValorPrincipal*/, char /*prLadoCC*/) {
  if (FChaveLanOnline <= 0 || prValor.IsZero()) return 0;
  std::vector<TOKA_EMP_TMOVCCPADRAO*> wLado;
  Currency wSomaPerc;
  for (auto& l : FLinhas) {
    if (l.BDDEBCRED != prLado || l.BDPERCENTUAL <= Currency()) continue;
    // Lines of another entry (a manager loaded with the lines of many entries).
    if (l.BDCHAVE != 0 && FChave != 0 && (l.BDCHAVE != FChave || l.BDCODEMP != FEmpresa)) continue;
    wLado.push_back(&l);
    wSomaPerc += l.BDPERCENTUAL;
  }
  if (wLado.empty()) return 0;
  // The part of the value the lines cover (all of it when they add up to 100 %).
  const Currency wCoberto =
      wSomaPerc == Currency(100) ? prValor : RoundCurrency(prValor * wSomaPerc / Currency(100), 2);
  const int wEmpresa = prEmpresaSCP > 0 ? prEmpresaSCP : FEmpresa;
  Currency wDistribuido;
  for (size_t i = 0; i < wLado.size(); ++i) {
    TOKA_EMP_TMOVCCPADRAO& l = *wLado[i];
    const Currency wParte = i + 1 == wLado.size()
                                ? wCoberto - wDistribuido
                                : RoundCurrency(prValor * l.BDPERCENTUAL / Currency(100), 2);
    wDistribuido += wParte;
    l.BDVALOR = wParte;
    l.BDCHAVEONLINE = FChaveLanOnline;
    TTextoSQL w("insert into QNAB_EMPRESAS_TLANCC (BDCODEMP, BDCHAVE, BDORDEM, BDCODCENTRO, BDDEBCRED, BDVALOR) "
                "values (");
    w << wEmpresa << ", " << FChaveLanOnline << ", " << static_cast<int>(i + 1) << ", " << l.BDCODCENTRO << ", ";
    w.Literal(std::string(1, prLado));
    w << ", " << wParte << ")";
    prContab.AddInsert_Adicional(w.Texto());
  }
  return static_cast<int>(wLado.size());
}

}  // namespace escrita
