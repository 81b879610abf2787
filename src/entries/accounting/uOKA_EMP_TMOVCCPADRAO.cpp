#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"

#include "platform/kvt/dao/DAOFactory.h"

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

std::vector<std::pair<TOKA_EMP_TMOVCCPADRAO*, Currency>> TOKA_EMP_TMOVCCPADRAO_YKMGR::Reparte(char prLado,
                                                                                            Currency prValor) {
  std::vector<std::pair<TOKA_EMP_TMOVCCPADRAO*, Currency>> wPartes;
  if (FChaveLanOnline <= 0 || prValor.IsZero()) return wPartes;
  std::vector<TOKA_EMP_TMOVCCPADRAO*> wLado;
  Currency wSomaPerc;
  for (auto& l : FLinhas) {
    if (l.BDDEBCRED != prLado || l.BDPERCENTUAL <= Currency()) continue;
    // Lines of another entry (a manager loaded with the lines of many entries).
    if (l.BDCHAVE != 0 && FChave != 0 && (l.BDCHAVE != FChave || l.BDCODEMP != FEmpresa)) continue;
    wLado.push_back(&l);
    wSomaPerc += l.BDPERCENTUAL;
  }
  if (wLado.empty()) return wPartes;
  // The part of the value the lines cover (all of it when they add up to 100 %).
  const Currency wCoberto =
      wSomaPerc == Currency(100) ? prValor : RoundCurrency(prValor * wSomaPerc / Currency(100), 2);
  Currency wDistribuido;
  for (size_t i = 0; i < wLado.size(); ++i) {
    TOKA_EMP_TMOVCCPADRAO& l = *wLado[i];
    const Currency wParte = i + 1 == wLado.size()
                                ? wCoberto - wDistribuido
                                : RoundCurrency(prValor * l.BDPERCENTUAL / Currency(100), 2);
    wDistribuido += wParte;
    l.BDVALOR = wParte;
    l.BDCHAVEONLINE = FChaveLanOnline;
    wPartes.emplace_back(&l, wParte);
  }
  return wPartes;
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCC(char prLado, TContabilizacaoMGR& prContab, Currency prValor,
                                             int prEmpresaSCP, bool /*prValorPrincipal*/, char /*prLadoCC*/) {
  const auto wPartes = Reparte(prLado, prValor);
  const int wEmpresa = prEmpresaSCP > 0 ? prEmpresaSCP : FEmpresa;
  for (size_t i = 0; i < wPartes.size(); ++i) {
    TTextoSQL w("insert into QNAB_EMPRESAS_TLANCC (BDCODEMP, BDCHAVE, BDORDEM, BDCODCENTRO, BDDEBCRED, BDVALOR) "
                "values (");
    w << wEmpresa << ", " << FChaveLanOnline << ", " << static_cast<int>(i + 1) << ", "
      << wPartes[i].first->BDCODCENTRO << ", ";
    w.Literal(std::string(1, prLado));
    w << ", " << wPartes[i].second << ")";
    prContab.AddInsert_Adicional(w.Texto());
  }
  return static_cast<int>(wPartes.size());
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCCImportacao(char prLado, TDAOFactory& prDestino, Currency prValor,
                                                      int prEmpresaSCP) {
  const auto wPartes = Reparte(prLado, prValor);
  const int wEmpresa = prEmpresaSCP > 0 ? prEmpresaSCP : FEmpresa;
  for (size_t i = 0; i < wPartes.size(); ++i) {
    prDestino.Append();
    prDestino.FN("BDCODEMP").SetAsInteger(wEmpresa);
    prDestino.FN("BDCHAVE").SetAsInteger(FChaveLanOnline);
    prDestino.FN("BDORDEM").SetAsInteger(static_cast<int>(i + 1));
    prDestino.FN("BDCODCENTRO").SetAsInteger(wPartes[i].first->BDCODCENTRO);
    prDestino.FN("BDDEBCRED").SetAsString(std::string(1, prLado));
    prDestino.FN("BDVALOR").SetAsCurrency(wPartes[i].second);
    prDestino.Post();
  }
  return static_cast<int>(wPartes.size());
}

}  // namespace escrita
