#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"

#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"

#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/Conexao.h"

#include <algorithm>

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
    w << " (BDCODEMP, BDCHAVE, BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDDEBCRED, BDVALOR, BDPERCENTUAL, BDCHAVEONLINE, "
         "BDCODSCP) values ("
      << l.BDCODEMP << ", " << l.BDCHAVE << ", " << l.BDORDEMCC << ", " << l.BDCODCENTRO << ", " << l.BDCODTPCC << ", "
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
      wSomaPerc == Currency(100) ? prValor : TNumeric_KVT::GetArredondaPercentual(prValor, wSomaPerc, 2);
  Currency wDistribuido;
  for (size_t i = 0; i < wLado.size(); ++i) {
    TOKA_EMP_TMOVCCPADRAO& l = *wLado[i];
    const Currency wParte = i + 1 == wLado.size()
                                ? wCoberto - wDistribuido
                                : TNumeric_KVT::GetArredondaPercentual(prValor, l.BDPERCENTUAL, 2);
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
    // The line's account of the cost-centre plan and share, as a posting saved on the screen keeps them.
    if (TField* f = prDestino.FindField("BDCODTPCC"); f && wPartes[i].first->BDCODTPCC > 0)
      f->SetAsInteger(wPartes[i].first->BDCODTPCC);
    if (TField* f = prDestino.FindField("BDPERCENTUAL")) f->SetAsCurrency(wPartes[i].first->BDPERCENTUAL);
    prDestino.FN("BDDEBCRED").SetAsString(std::string(1, prLado));
    prDestino.FN("BDVALOR").SetAsCurrency(wPartes[i].second);
    prDestino.Post();
  }
  return static_cast<int>(wPartes.size());
}

}  // namespace escrita

namespace escrita {

namespace uCCPadrao {
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
std::string ChaveLinha(const TOKA_EMP_TMOVCCPADRAO& l, char prLado) {
  return std::to_string(l.BDCODEMP) + "|" + std::to_string(l.BDCHAVE) + "|" + std::to_string(l.BDORDEM) + "|" +
         std::to_string(l.BDORDEMRAT) + "|" + std::to_string(l.BDORDEMCC) + "|" + prLado;
}
}  // namespace uCCPadrao

int LadoCCParaBanco(char prLado) {
  switch (prLado) {
    case 'D': return 0;
    case 'C': return 1;
    case 'T': return 2;
    default: return -1;
  }
}

char LadoCCDoBanco(int prLado) {
  switch (prLado) {
    case 0: return 'D';
    case 1: return 'C';
    case 2: return 'T';
    default: return '\0';
  }
}

void TOKA_EMP_TMOVCCPADRAOMGR::ExcluiLinha(size_t prIndice) {
  if (prIndice >= FLinhas.size()) return;
  FListaDel.push_back(FLinhas[prIndice]);
  FLinhas.erase(FLinhas.begin() + static_cast<std::ptrdiff_t>(prIndice));
}

bool TOKA_EMP_TMOVCCPADRAOMGR::isOnListaDel(int prCODEMP, int prCHAVE, int prORDEM, int prORDEMCC) const {
  for (const auto& l : FListaDel)
    if (l.BDCODEMP == prCODEMP && l.BDCHAVE == prCHAVE && l.BDORDEMCC == prORDEMCC &&
        (prORDEM < 1 || l.BDORDEM == prORDEM))
      return true;
  return false;
}

void TOKA_EMP_TMOVCCPADRAOMGR::CarregaLinhasBanco(TConexaoBanco& prConexao, int prCodEmp, int prChave, int prOrdem,
                                                  int prOrdemRat) {
  FLinhas.clear();
  FListaDel.clear();
  TTextoSQL w("select ");
  if (TemColunaOrdem())
    w.Identificador(GetCampoOrdem());
  else
    w << "0";
  if (TemColunaOrdemRat())
    w << ", BDORDEMRAT";
  else
    w << ", 0";
  w << ", BDORDEMCC, BDCODCENTRO, BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED from ";
  w.Identificador(GetTableName());
  w << " where BDCODEMP = " << prCodEmp << " and BDCHAVE = " << prChave;
  if (prOrdem > 0 && TemColunaOrdem()) {
    w << " and ";
    w.Identificador(GetCampoOrdem());
    w << " = " << prOrdem;
  }
  if (prOrdemRat > 0 && TemColunaOrdemRat()) w << " and BDORDEMRAT = " << prOrdemRat;
  w << " order by 1, 2, 3";
  for (const auto& r : prConexao.ConsultaSQL(w.Texto())) {
    TOKA_EMP_TMOVCCPADRAO l;
    l.BDCODEMP = prCodEmp;
    l.BDCHAVE = prChave;
    l.BDORDEM = uCCPadrao::Inteiro(r[0]);
    l.BDORDEMRAT = uCCPadrao::Inteiro(r[1]);
    l.BDORDEMCC = uCCPadrao::Inteiro(r[2]);
    l.BDCODCENTRO = uCCPadrao::Inteiro(r[3]);
    l.BDCODTPCC = uCCPadrao::Inteiro(r[4]);
    if (!r[5].IsNull()) l.BDVALOR = r[5].AsCurrency();
    if (!r[6].IsNull()) l.BDPERCENTUAL = r[6].AsCurrency();
    l.BDDEBCRED = r[7].IsNull() ? '\0' : LadoCCDoBanco(uCCPadrao::Inteiro(r[7]));
    FLinhas.push_back(l);
  }
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCC(char prDC, TContabilizacaoMGR* prContab, TDAOFactory* prStaging,
                                             Currency prVlrImp, int prCodEmpSCP, bool prTDCFixo, char prApenasDC) {
  if (!FContabilizaCFOP) return 0;
  int wEscritos = 0;
  Currency wResto;
  const bool wReparte = prVlrImp > Currency();
  for (auto& l : FLinhas) {
    if (isOnListaDel(l.BDCODEMP, l.BDCHAVE, l.BDORDEM, l.BDORDEMCC)) continue;
    if (l.BDCHAVE != FChave) continue;
    if (TemColunaOrdem() && l.BDORDEM != FBDOrdem) continue;
    if (FOrdemRat > 0 && l.BDORDEMRAT != FOrdemRat) continue;
    Currency wValor = l.BDVALOR;
    if (wReparte) {
      const Currency wParte = RoundCurrency(prVlrImp * l.BDPERCENTUAL / Currency(100), 4) + wResto;
      wValor = TNumeric_KVT::GetArredonda(wParte, 2);
      wResto = wParte - wValor;
    }
    char wLado = '\0';
    if (wReparte && !prTDCFixo) wLado = l.BDDEBCRED == 'D' ? 'C' : l.BDDEBCRED == 'C' ? 'D' : l.BDDEBCRED;
    if (l.BDDEBCRED == '\0')
      wLado = prDC;
    else if (wLado == '\0')
      wLado = l.BDDEBCRED;
    for (char s : {'D', 'C'}) {
      if (wLado != s && wLado != 'T') continue;
      if (prApenasDC != 'T' && prApenasDC != s) continue;
      bool wEscreveu = false;
      if (wValor > Currency() && prContab) {
        prContab->AddReteioCC(l.BDCODEMP, FChaveLanOnline, l.BDCODCENTRO, l.BDCODTPCC, s, wValor, l.BDPERCENTUAL, "",
                              prCodEmpSCP);
        wEscreveu = true;
      }
      if (prStaging) {
        EncenaLado(*prStaging, l, s, wValor, FChaveLanOnline, prCodEmpSCP > 0 ? prCodEmpSCP : l.BDCODEMP);
        wEscreveu = true;
      }
      if (wEscreveu) ++wEscritos;
    }
  }
  return wEscritos;
}

void TOKA_EMP_TMOVCCPADRAO_YKMGR::EncenaLado(TDAOFactory& prStaging, const TOKA_EMP_TMOVCCPADRAO& l, char s,
                                             Currency prValor, int prChaveLan, int prLivros) {
  // Rows of the posting's side are numbered one after another.
  int wOrdem = 0;
  for (prStaging.First(); !prStaging.Eof(); prStaging.Next())
    if (prStaging.FN("BDCODEMP").AsInteger() == prLivros && prStaging.FN("BDCHAVE").AsInteger() == prChaveLan &&
        prStaging.FN("BDDEBCRED").AsString() == std::string(1, s))
      wOrdem = std::max(wOrdem, prStaging.FN("BDORDEM").AsInteger());
  prStaging.Append();
  prStaging.FN("BDCODEMP").SetAsInteger(prLivros);
  prStaging.FN("BDCHAVE").SetAsInteger(prChaveLan);
  prStaging.FN("BDORDEM").SetAsInteger(wOrdem + 1);
  prStaging.FN("BDCODCENTRO").SetAsInteger(l.BDCODCENTRO);
  prStaging.FN("BDCODTPCC").SetAsInteger(l.BDCODTPCC);
  prStaging.FN("BDDEBCRED").SetAsString(std::string(1, s));
  prStaging.FN("BDVALOR").SetAsCurrency(prValor);
  prStaging.FN("BDPERCENTUAL").SetAsCurrency(l.BDPERCENTUAL);
  prStaging.Post();
  FListaChaves[uCCPadrao::ChaveLinha(l, s)] = {prLivros, prChaveLan, wOrdem + 1};
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::lancaTLCCIntegracao(const TOKA_EMP_TMOVCCPADRAO& l, int prChaveLan,
                                                     TDAOFactory& prStaging) {
  int n = 0;
  for (char s : {'D', 'C'})
    if (l.BDDEBCRED == s || l.BDDEBCRED == 'T') {
      EncenaLado(prStaging, l, s, l.BDVALOR, prChaveLan, l.BDCODEMP);
      ++n;
    }
  return n;
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCCRat(char prDC, TContabilizacaoMGR* prContab, int prCodEmpSCP,
                                                char prLadoLinha) {
  return ADDOnlineCC(prDC, prContab, nullptr, Currency(), prCodEmpSCP, false, prLadoLinha);
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ADDOnlineCCRatImp(char prDC, TDAOFactory* prStaging, char prLadoLinha,
                                                   int prCodEmpSCP, int prChaveLan, Currency prVlrImp,
                                                   TContabilizacaoMGR* prContab) {
  SetChaveLanOnline(prChaveLan);
  return ADDOnlineCC(prDC, prContab, prStaging, prVlrImp, prCodEmpSCP, true, prLadoLinha);
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::GetInconsistenciaRegistroDAO(TComponent* prOwner) {
  if (prOwner && prOwner->ClassNameIs("TImportacaoCentroCustoMGR")) return 0;
  // Totals per owning row, in the order the rows first appear; the last line of a row is marked.
  struct Totais {
    Currency Debito, Credito;
    TOKA_EMP_TMOVCCPADRAO* Ultima = nullptr;
  };
  std::vector<std::pair<std::string, Totais>> wRows;
  for (auto& l : FLinhas) {
    const std::string wId = std::to_string(l.BDCODEMP) + "|" + std::to_string(l.BDCHAVE) + "|" +
                            std::to_string(l.BDORDEM) + "|" + std::to_string(l.BDORDEMRAT);
    auto it = std::find_if(wRows.begin(), wRows.end(), [&](const auto& p) { return p.first == wId; });
    if (it == wRows.end()) it = wRows.insert(wRows.end(), {wId, Totais{}});
    if (l.BDDEBCRED == 'D' || l.BDDEBCRED == 'T') it->second.Debito += l.BDPERCENTUAL;
    if (l.BDDEBCRED == 'C' || l.BDDEBCRED == 'T') it->second.Credito += l.BDPERCENTUAL;
    it->second.Ultima = &l;
  }
  int wMarcadas = 0;
  const Currency wCem(100);
  for (auto& [wId, t] : wRows) {
    const bool wErrado = (t.Debito > Currency() && t.Debito != wCem) || (t.Credito > Currency() && t.Credito != wCem);
    if (wErrado && t.Ultima->BDINCONSISTENCIA != 1) {
      t.Ultima->BDINCONSISTENCIA = 1;
      ++wMarcadas;
    }
  }
  return wMarcadas;
}

int TOKA_EMP_TMOVCCPADRAO_YKMGR::ExcluiLancOnLineInconsistente(const TOKA_EMP_TMOVCCPADRAO& prLinha,
                                                               TDAOFactory* prStaging) {
  if (!prStaging || FListaChaves.empty()) return 0;
  int wRemovidas = 0;
  const char wLado = prLinha.BDDEBCRED;
  for (char s : {'D', 'C'}) {
    if (wLado != s && wLado != 'T') continue;
    const auto it = FListaChaves.find(uCCPadrao::ChaveLinha(prLinha, s));
    if (it == FListaChaves.end()) continue;
    const auto [wLivros, wChave, wOrdem] = it->second;
    for (prStaging->First(); !prStaging->Eof();) {
      if (prStaging->FN("BDCODEMP").AsInteger() == wLivros && prStaging->FN("BDCHAVE").AsInteger() == wChave &&
          prStaging->FN("BDORDEM").AsInteger() == wOrdem && prStaging->FN("BDDEBCRED").AsString() == std::string(1, s)) {
        prStaging->Delete();
        ++wRemovidas;
      } else {
        prStaging->Next();
      }
    }
    FListaChaves.erase(it);
  }
  return wRemovidas;
}

void TOKA_EMP_TMOVCCPADRAO_YKMGR::Inicializa() {
  FLinhas.clear();
  FListaDel.clear();
  FListaChaves.clear();
  FEmpresa = FChave = FChaveLanOnline = FBDOrdem = FOrdemRat = 0;
  FContabilizaCFOP = false;
}

}  // namespace escrita

namespace escrita {

void TOKA_EMP_TMOVCCPADRAOMGR::getCCRatBanco(TConexaoBanco& prConexao, int prCodEmp, int prChave, int prOrdemMantida) {
  std::vector<TOKA_EMP_TMOVCCPADRAO> wMantidas;
  for (const auto& l : FLinhas)
    if (l.BDCODEMP == prCodEmp && l.BDCHAVE == prChave && l.BDORDEM == prOrdemMantida) wMantidas.push_back(l);
  const auto wExcluidas = FListaDel;
  CarregaLinhasBanco(prConexao, prCodEmp, prChave);
  FListaDel = wExcluidas;
  if (wMantidas.empty()) return;
  std::erase_if(FLinhas, [&](const TOKA_EMP_TMOVCCPADRAO& l) { return l.BDORDEM == prOrdemMantida; });
  FLinhas.insert(FLinhas.end(), wMantidas.begin(), wMantidas.end());
}

}  // namespace escrita
