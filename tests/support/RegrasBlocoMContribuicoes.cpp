// The validator's cross-register rules of block M of an EFD Contribuições file.

#include "support/RegrasBlocoMContribuicoes.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace escrita::teste {

namespace RegrasBlocoMContribuicoes_ {

using TCampos = std::vector<std::string>;

// A field of a line, counted as the layout counts them (1 is REG); "" when absent.
const std::string& Campo(const TCampos& c, size_t n) {
  static const std::string cVazio;
  return n < c.size() ? c[n] : cVazio;
}

// A decimal field ("1234,56") in units of 10^-prCasas, rounded at that place; an empty field is 0.
long long Numero(const std::string& t, int prCasas) {
  if (t.empty()) return 0;
  const bool wNeg = t[0] == '-';
  long long wInt = 0, wFrac = 0;
  int wCasas = 0;
  bool wDepois = false;
  for (size_t i = wNeg ? 1 : 0; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch == ',') {
      wDepois = true;
    } else if (ch >= '0' && ch <= '9') {
      if (!wDepois) {
        wInt = wInt * 10 + (ch - '0');
      } else if (wCasas < prCasas) {
        wFrac = wFrac * 10 + (ch - '0');
        ++wCasas;
      }
    }
  }
  for (; wCasas < prCasas; ++wCasas) wFrac *= 10;
  long long p = 1;
  for (int i = 0; i < prCasas; ++i) p *= 10;
  const long long v = wInt * p + wFrac;
  return wNeg ? -v : v;
}
long long Centavos(const std::string& t) { return Numero(t, 2); }

std::string Texto(long long prCentavos) {
  char w[40];
  const long long a = prCentavos < 0 ? -prCentavos : prCentavos;
  std::snprintf(w, sizeof w, "%s%lld,%02lld", prCentavos < 0 ? "-" : "", a / 100, a % 100);
  return w;
}

// a x b / prDivisor rounded half away from zero.
long long Arredonda(long long a, long long b, long long prDivisor) {
  const long long p = a * b;
  return p >= 0 ? (p + prDivisor / 2) / prDivisor : -((-p + prDivisor / 2) / prDivisor);
}

// base (cents) x rate (ten-thousandths of a percent) / 100, plus quantity (thousandths) x rate per
// unit (ten-thousandths of a real), in cents.
long long Contribuicao(const std::string& prBase, const std::string& prAliq, const std::string& prQtd,
                       const std::string& prAliqQtd) {
  return Arredonda(Centavos(prBase), Numero(prAliq, 4), 1000000) +
         Arredonda(Numero(prQtd, 3), Numero(prAliqQtd, 4), 100000);
}

// The credit types a CST of credit may feed (first digit of COD_CRED): 1 taxed home market,
// 2 not taxed home market, 3 exports.
bool CSTDoTipo(const std::string& prCST, char prTipo) {
  static const std::map<std::string, std::string> cTipos{
      {"50", "1"},   {"51", "2"},   {"52", "3"},   {"53", "12"},  {"54", "13"},  {"55", "23"},  {"56", "123"},
      {"60", "1"},   {"61", "2"},   {"62", "3"},   {"63", "12"},  {"64", "13"},  {"65", "23"},  {"66", "123"}};
  const auto i = cTipos.find(prCST);
  return i != cTipos.end() && i->second.find(prTipo) != std::string::npos;
}

// One tax's registers (PIS: M100, M105, M200, M210, M400, M410; COFINS: M500 ... M810).
struct TTributo {
  std::string Credito, Detalhe, Consolidacao, Contribuicao, Receita, DetalheReceita;
};

class TVerificador {
public:
  explicit TVerificador(std::vector<std::string>& prProblemas) : FProblemas(prProblemas) {}

  void Linha(int prNum, const TCampos& c) {
    const std::string& r = Campo(c, 1);
    for (const TTributo& t : {TTributo{"M100", "M105", "M200", "M210", "M400", "M410"},
                              TTributo{"M500", "M505", "M600", "M610", "M800", "M810"}}) {
      if (r == t.Credito) return Credito(prNum, c, t);
      if (r == t.Detalhe) return Detalhe(prNum, c, t);
      if (r == t.Consolidacao) return Consolidacao(prNum, c, t);
      if (r == t.Contribuicao) return ContribuicaoDetalhe(prNum, c, t);
      if (r == t.Receita) return Receita(prNum, c, t);
      if (r == t.DetalheReceita) return DetalheReceita(prNum, c, t);
    }
    if (r == "M990") Fecha();
    if (r == "0000") FPeriodo = Campo(c, 6).size() == 8 ? Campo(c, 6).substr(2) : std::string();
    if (r == "1100" || r == "1500") ControleCredito(prNum, c, r == "1100" ? "M200" : "M600");
    if (r == "F600") {
      FRetidoF600["M200"][Campo(c, 2)] += Centavos(Campo(c, 9));
      FRetidoF600["M600"][Campo(c, 2)] += Centavos(Campo(c, 10));
    }
    if (r == "1300" || r == "1700") ControleRetencao(prNum, c, r == "1300" ? "M200" : "M600");
  }
  // The rules that need the whole file: the credits of earlier periods M200/M600 discount are the
  // uses of this period of the 1100/1500 of earlier periods.
  void Final() {
    Fecha();
    if (FPeriodo.empty()) return;
    for (const auto& [wReg, wLinha] : FLinhaM200) {
      const std::string wControle = wReg == "M200" ? "1300" : "1700";
      Igual(wLinha, wReg, "04", FCampo04[wReg], FUsoAnterior[wReg],
            "soma do campo 13 dos " + std::string(wReg == "M200" ? "1100" : "1500") + " de períodos anteriores");
      // What the period deducts of withholdings was deducted of the balances its 1300/1700 control.
      if (FRetidoDeduzido[wReg] > FDeduzido[wReg])
        Problema(wLinha, wReg + " campos 06 + 10 = " + Texto(FRetidoDeduzido[wReg]) + ", maior que a soma do campo 05 dos " +
                             wControle + " = " + Texto(FDeduzido[wReg]));
      // What was withheld in the period itself can only have been deducted in it.
      if (FDeduzidoDoPeriodo[wReg] > FRetidoDeduzido[wReg])
        Problema(wLinha, wReg + " campos 06 + 10 = " + Texto(FRetidoDeduzido[wReg]) + ", menor que o campo 05 dos " +
                             wControle + " do período = " + Texto(FDeduzidoDoPeriodo[wReg]));
    }
    // Every nature withheld in the period (F600) has its control of the period, with its amount.
    for (const auto& [wReg, wNaturezas] : FRetidoF600)
      for (const auto& [wNat, wValor] : wNaturezas)
        if (wValor > 0 && !FControleDoPeriodo[wReg].count(wNat))
          Problema(0, std::string(wReg == "M200" ? "1300" : "1700") + " da natureza " + wNat + " do período ausente (F600 = " +
                          Texto(wValor) + ")");
  }
  void Fecha() {
    FechaCredito();
    FechaConsolidacao();
    FechaReceita();
  }

private:
  std::vector<std::string>& FProblemas;
  // The file's period (MMYYYY of 0000's start) and, per M200/M600, its line, its field 04 and the
  // uses of earlier periods' credits of its 1100/1500.
  std::string FPeriodo;
  std::map<std::string, int> FLinhaM200;
  std::map<std::string, long long> FCampo04, FUsoAnterior;
  // Per M200/M600: the withholdings it deducts (06 + 10), the withheld of the period per nature
  // (F600 09/10), the deducted of its 1300/1700 (05) and the natures controlled for the period.
  std::map<std::string, long long> FRetidoDeduzido, FDeduzido, FDeduzidoDoPeriodo;
  std::map<std::string, std::map<std::string, long long>> FRetidoF600;
  std::map<std::string, std::set<std::string>> FControleDoPeriodo;
  // The open M100/M500 and the sum of its M105/M505 credit bases.
  int FLinhaCredito = 0;
  TCampos FCredito;
  long long FSomaDetalhe = 0;
  // The credits used of each tax (by its M100 register code's tax), for M200/M600.
  std::map<std::string, long long> FCreditoUsado;
  // The open M200/M600 and the sums of its M210/M610 by regime.
  int FLinhaConsolidacao = 0;
  TCampos FConsolidacao;
  std::string FRegConsolidacao;
  long long FSomaNC = 0, FSomaCum = 0;
  // The open M400/M800 and the sum of its details.
  int FLinhaReceita = 0;
  TCampos FReceita;
  long long FSomaReceita = 0;

  void Problema(int prNum, const std::string& prTexto) {
    FProblemas.push_back("linha " + std::to_string(prNum) + ": " + prTexto);
  }
  void Igual(int prNum, const std::string& prReg, const char* prCampo, long long prValor, long long prEsperado,
             const std::string& prRegra) {
    if (prValor != prEsperado)
      Problema(prNum, prReg + " campo " + prCampo + " = " + Texto(prValor) + ", " + prRegra + " = " + Texto(prEsperado));
  }

  void Credito(int prNum, const TCampos& c, const TTributo& t) {
    FechaCredito();
    FechaReceita();
    FLinhaCredito = prNum;
    FCredito = c;
    FSomaDetalhe = 0;
    const std::string& r = t.Credito;
    Igual(prNum, r, "08", Centavos(Campo(c, 8)), Contribuicao(Campo(c, 4), Campo(c, 5), Campo(c, 6), Campo(c, 7)),
          "base x alíquota");
    const long long wDisp = Centavos(Campo(c, 8)) + Centavos(Campo(c, 9)) - Centavos(Campo(c, 10)) - Centavos(Campo(c, 11));
    Igual(prNum, r, "12", Centavos(Campo(c, 12)), wDisp, "08 + 09 - 10 - 11");
    const long long wUsado = Centavos(Campo(c, 14));
    if (wUsado > Centavos(Campo(c, 12))) Problema(prNum, r + " campo 14 maior que o crédito disponível (campo 12)");
    if (Campo(c, 13) == "0" && wUsado != Centavos(Campo(c, 12)))
      Problema(prNum, r + " indicador 0 (utilização total) com crédito descontado diferente do disponível");
    if (Campo(c, 13) == "1" && wUsado >= Centavos(Campo(c, 12)))
      Problema(prNum, r + " indicador 1 (utilização parcial) com todo o crédito disponível descontado");
    if (Campo(c, 13) != "0" && Campo(c, 13) != "1") Problema(prNum, r + " campo 13 fora de 0 e 1");
    Igual(prNum, r, "15", Centavos(Campo(c, 15)), Centavos(Campo(c, 12)) - wUsado, "12 - 14");
    FCreditoUsado[t.Consolidacao] += wUsado;
  }
  void FechaCredito() {
    if (!FLinhaCredito) return;
    Igual(FLinhaCredito, Campo(FCredito, 1), "04", Centavos(Campo(FCredito, 4)), FSomaDetalhe,
          "soma do campo 07 dos detalhes");
    FLinhaCredito = 0;
  }
  void Detalhe(int prNum, const TCampos& c, const TTributo& t) {
    const std::string& r = t.Detalhe;
    if (!FLinhaCredito) return Problema(prNum, r + " fora de um " + t.Credito);
    Igual(prNum, r, "06", Centavos(Campo(c, 6)), Centavos(Campo(c, 4)) - Centavos(Campo(c, 5)), "04 - 05");
    if (Centavos(Campo(c, 7)) > Centavos(Campo(c, 6))) Problema(prNum, r + " campo 07 maior que o campo 06");
    const std::string& wTipo = Campo(FCredito, 2);
    if (wTipo.empty() || !CSTDoTipo(Campo(c, 3), wTipo[0]))
      Problema(prNum, r + " CST " + Campo(c, 3) + " incompatível com o tipo de crédito " + wTipo);
    FSomaDetalhe += Centavos(Campo(c, 7));
  }

  void Consolidacao(int prNum, const TCampos& c, const TTributo& t) {
    FechaCredito();
    FechaConsolidacao();
    FechaReceita();
    FLinhaConsolidacao = prNum;
    FConsolidacao = c;
    FRegConsolidacao = t.Consolidacao;
    FSomaNC = FSomaCum = 0;
    const std::string& r = t.Consolidacao;
    auto v = [&](size_t n) { return Centavos(Campo(c, n)); };
    FLinhaM200[r] = prNum;
    FCampo04[r] = v(4);
    Igual(prNum, r, "03", v(3), FCreditoUsado[r], "soma dos créditos descontados (campo 14 dos créditos)");
    Igual(prNum, r, "05", v(5), v(2) - v(3) - v(4), "02 - 03 - 04");
    Igual(prNum, r, "08", v(8), v(5) - v(6) - v(7), "05 - 06 - 07");
    Igual(prNum, r, "12", v(12), v(9) - v(10) - v(11), "09 - 10 - 11");
    Igual(prNum, r, "13", v(13), v(8) + v(12), "08 + 12");
    if (v(8) < 0) Problema(prNum, r + " campo 08 negativo: dedução maior que a contribuição devida");
    if (v(12) < 0) Problema(prNum, r + " campo 12 negativo: dedução maior que a contribuição devida");
    FRetidoDeduzido[r] = v(6) + v(10);
  }
  void FechaConsolidacao() {
    if (!FLinhaConsolidacao) return;
    Igual(FLinhaConsolidacao, FRegConsolidacao, "02", Centavos(Campo(FConsolidacao, 2)), FSomaNC,
          "soma da contribuição do período dos códigos não cumulativos");
    Igual(FLinhaConsolidacao, FRegConsolidacao, "09", Centavos(Campo(FConsolidacao, 9)), FSomaCum,
          "soma da contribuição do período dos códigos cumulativos");
    FLinhaConsolidacao = 0;
  }
  void ContribuicaoDetalhe(int prNum, const TCampos& c, const TTributo& t) {
    const std::string& r = t.Contribuicao;
    if (!FLinhaConsolidacao) return Problema(prNum, r + " fora de um " + t.Consolidacao);
    if (c.size() != 17) return;  // the layout before 2019 (13 fields) has no adjusted base
    auto v = [&](size_t n) { return Centavos(Campo(c, n)); };
    Igual(prNum, r, "07", v(7), v(4) + v(5) - v(6), "04 + 05 - 06");
    Igual(prNum, r, "11", v(11), Contribuicao(Campo(c, 7), Campo(c, 8), Campo(c, 9), Campo(c, 10)),
          "base ajustada x alíquota");
    Igual(prNum, r, "16", v(16), v(11) + v(12) - v(13) - v(14) + v(15), "11 + 12 - 13 - 14 + 15");
    static const std::set<std::string> cNC{"01", "02", "03", "04", "32", "71"};
    static const std::set<std::string> cCum{"31", "51", "52", "53", "54", "72"};
    if (cNC.count(Campo(c, 2)))
      FSomaNC += v(16);
    else if (cCum.count(Campo(c, 2)))
      FSomaCum += v(16);
    else
      Problema(prNum, r + " código de contribuição " + Campo(c, 2) + " desconhecido");
  }

  // 1100/1500: total credit = own + outside the file; available = total - used, refunded and
  // compensated before; final balance = available - every use of the period.
  void ControleCredito(int prNum, const TCampos& c, const std::string& prConsolidacao) {
    const std::string& r = Campo(c, 1);
    auto v = [&](size_t n) { return Centavos(Campo(c, n)); };
    Igual(prNum, r, "08", v(8), v(6) + v(7), "06 + 07");
    Igual(prNum, r, "12", v(12), v(8) - v(9) - v(10) - v(11), "08 - 09 - 10 - 11");
    Igual(prNum, r, "18", v(18), v(12) - v(13) - v(14) - v(15) - v(16) - v(17), "12 - 13 - 14 - 15 - 16 - 17");
    if (Campo(c, 2) != FPeriodo) FUsoAnterior[prConsolidacao] += v(13);
  }

  // 1300/1700: balance = withheld - deducted (this period and before) - refunded - compensated; the
  // withheld of a period of receipt equal to the file's is the period's F600 of the nature.
  void ControleRetencao(int prNum, const TCampos& c, const std::string& prConsolidacao) {
    const std::string& r = Campo(c, 1);
    auto v = [&](size_t n) { return Centavos(Campo(c, n)); };
    Igual(prNum, r, "08", v(8), v(4) - v(5) - v(6) - v(7), "04 - 05 - 06 - 07");
    if (v(8) < 0) Problema(prNum, r + " campo 08 negativo");
    FDeduzido[prConsolidacao] += v(5);
    if (!FPeriodo.empty() && Campo(c, 3) == FPeriodo) {
      FControleDoPeriodo[prConsolidacao].insert(Campo(c, 2));
      FDeduzidoDoPeriodo[prConsolidacao] += v(5);
      Igual(prNum, r, "04", v(4), FRetidoF600[prConsolidacao][Campo(c, 2)],
            "soma dos valores retidos dos F600 da natureza " + Campo(c, 2));
    }
  }

  void Receita(int prNum, const TCampos& c, const TTributo&) {
    FechaCredito();
    FechaConsolidacao();
    FechaReceita();
    FLinhaReceita = prNum;
    FReceita = c;
    FSomaReceita = 0;
  }
  void FechaReceita() {
    if (!FLinhaReceita) return;
    Igual(FLinhaReceita, Campo(FReceita, 1), "03", Centavos(Campo(FReceita, 3)), FSomaReceita,
          "soma das receitas detalhadas");
    FLinhaReceita = 0;
  }
  void DetalheReceita(int prNum, const TCampos& c, const TTributo& t) {
    const std::string& r = t.DetalheReceita;
    if (!FLinhaReceita) return Problema(prNum, r + " fora de um " + t.Receita);
    const std::string& n = Campo(c, 2);
    if (n.size() != 3 || n.find_first_not_of("0123456789") != std::string::npos)
      Problema(prNum, r + " sem natureza da receita de três dígitos (\"" + n + "\")");
    FSomaReceita += Centavos(Campo(c, 3));
  }
};

}  // namespace RegrasBlocoMContribuicoes_

std::vector<std::string> ProblemasRegrasBlocoM(const std::string& prBytes) {
  using namespace RegrasBlocoMContribuicoes_;
  std::vector<std::string> w;
  TVerificador v(w);
  int wNum = 0;
  size_t i = 0;
  while (i < prBytes.size()) {
    size_t f = prBytes.find('\n', i);
    if (f == std::string::npos) f = prBytes.size();
    std::string l = prBytes.substr(i, f - i);
    i = f + 1;
    ++wNum;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("|M", 0) != 0 && l.rfind("|0000|", 0) != 0 && l.rfind("|1100|", 0) != 0 && l.rfind("|1500|", 0) != 0 &&
        l.rfind("|F600|", 0) != 0 && l.rfind("|1300|", 0) != 0 && l.rfind("|1700|", 0) != 0)
      continue;
    // "|M100|a|b|" -> {"", "M100", "a", "b"}: field n of the layout is element n.
    TCampos c;
    size_t p = 0;
    while (p < l.size()) {
      const size_t q = l.find('|', p + 1);
      if (q == std::string::npos) break;
      c.push_back(l.substr(p + 1, q - p - 1));
      p = q;
    }
    c.insert(c.begin(), "");
    v.Linha(wNum, c);
  }
  v.Final();
  return w;
}

}  // namespace escrita::teste
