// The validator's content rules of an EFD Contribuições file beyond its structure and block M.

#include "support/ConteudoEfdContribuicoes.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace escrita::teste {

namespace ConteudoEfdContribuicoes_ {

using TCampos = std::vector<std::string>;

// The fields of a line as the layout counts them (1 is REG).
TCampos CamposDaLinha(const std::string& prLinha) {
  TCampos w;
  std::string f;
  for (size_t i = 1; i < prLinha.size(); ++i) {
    if (prLinha[i] == '|') {
      w.push_back(f);
      f.clear();
    } else {
      f += prLinha[i];
    }
  }
  w.insert(w.begin(), std::string());
  return w;
}

const std::string& Campo(const TCampos& c, size_t n) {
  static const std::string cVazio;
  return n < c.size() ? c[n] : cVazio;
}

// An amount with two places ("1055,00") in cents; a rate keeps its text as the key of its group.
long long Centavos(const std::string& t) {
  long long w = 0;
  int wCasas = -1;
  for (char ch : t) {
    if (ch == ',') {
      wCasas = 0;
    } else if (ch >= '0' && ch <= '9' && wCasas < 2) {
      w = w * 10 + (ch - '0');
      if (wCasas >= 0) ++wCasas;
    }
  }
  for (int i = wCasas < 0 ? 0 : wCasas; i < 2; ++i) w *= 10;
  return (!t.empty() && t[0] == '-') ? -w : w;
}

// A rate ("1,6500", "7,60") in ten-thousandths of a percent.
long long DezMilesimos(const std::string& t) {
  long long w = 0;
  int wCasas = -1;
  for (char ch : t) {
    if (ch == ',') {
      wCasas = 0;
    } else if (ch >= '0' && ch <= '9' && wCasas < 4) {
      w = w * 10 + (ch - '0');
      if (wCasas >= 0) ++wCasas;
    }
  }
  for (int i = wCasas < 0 ? 0 : wCasas; i < 4; ++i) w *= 10;
  return w;
}

std::string Reais(long long c) {
  std::ostringstream w;
  w << c / 100 << "," << (c % 100 < 10 ? "0" : "") << c % 100;
  return w.str();
}

// Registers that also carry revenue of block C, D or F (consolidations, cupons, D and F documents):
// with any of them the M210/M610 bases are more than the lines this check adds up.
const std::set<std::string> cOutrasReceitas{"C181", "C185", "C188", "C381", "C385", "C491", "C495",
                                            "C501", "C505", "C601", "C605", "C810", "C820", "C870", "C880", "D201",
                                            "D205", "D300", "D350", "D501", "D505", "D601", "D605", "F200",
                                            "F500", "F510", "F550", "F560", "1900"};

// Registers that also carry credit bases (consolidations, D documents, F120/F130/F150, earlier
// periods' extemporaneous credits): with any of them the M105/M505 bases are more than the credit
// lines this check adds up.
const std::set<std::string> cOutrosCreditos{"C191", "C195", "C381", "C385", "C501", "C505", "C601", "C605", "C810",
                                            "C820", "C870", "C880", "D101", "D105", "D501", "D505", "F120", "F130",
                                            "F150", "F205", "F210", "1101", "1501"};

}  // namespace ConteudoEfdContribuicoes_

std::vector<std::string> ProblemasConteudoEfdContribuicoes(const std::string& prBytes, bool prBlocoMDosDocumentos) {
  using namespace ConteudoEfdContribuicoes_;
  std::vector<std::string> w;
  auto Problema = [&](size_t prLinha, const std::string& prTexto) {
    w.push_back("linha " + std::to_string(prLinha) + ": " + prTexto);
  };
  auto Exige = [&](size_t prLinha, const TCampos& c, size_t n, const char* prNome) {
    if (Campo(c, n).empty())
      Problema(prLinha, Campo(c, 1) + " campo " + std::to_string(n) + " (" + prNome + ") vazio");
  };
  // The exit bases of codes 01 and 02 by rate, of the lines, and those of M210 (0) and M610 (1).
  std::map<std::string, long long> wLinhas[2], wBlocoM[2];
  // The credit bases by CST of the entry lines (C170 of an entry, A170 of a service taken, F100 of
  // an acquisition) and the credit bases of M105 (0) and M505 (1) by CST; a CST any of whose
  // M105/M505 has a cumulative part is left out (that part is in no credit type).
  std::map<std::string, long long> wCreditos[2], wBlocoMCreditos[2];
  std::set<std::string> wComCumulativa[2];
  bool wOutras = false, wOutrosCreditos = false, wCumulativa = false;
  std::string wOperacao;  // IND_OPER of the last C100 or A100
  std::string wPai;       // the last M400/M800 without its M410/M810 yet
  size_t wLinhaPai = 0;
  std::istringstream e(prBytes);
  size_t n = 0;
  for (std::string l; std::getline(e, l);) {
    ++n;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() < 6 || l[0] != '|') continue;
    const TCampos c = CamposDaLinha(l);
    const std::string& r = Campo(c, 1);
    if (r != "M410" && r != "M810" && !wPai.empty()) {
      Problema(wLinhaPai, wPai + " sem " + (wPai == "M400" ? "M410" : "M810") + " (natureza da receita)");
      wPai.clear();
    }
    if (cOutrasReceitas.count(r)) wOutras = true;
    if (cOutrosCreditos.count(r)) wOutrosCreditos = true;
    if (r == "0000") {
      const std::pair<size_t, const char*> cObrig[] = {{2, "COD_VER"}, {3, "TIPO_ESCRIT"}, {6, "DT_INI"},
                                                       {7, "DT_FIN"},  {8, "NOME"},        {9, "CNPJ"},
                                                       {10, "UF"},     {11, "COD_MUN"},    {13, "IND_NAT_PJ"},
                                                       {14, "IND_ATIV"}};
      for (const auto& [k, nome] : cObrig) Exige(n, c, k, nome);
    } else if (r == "0110") {
      Exige(n, c, 2, "COD_INC_TRIB");
      wCumulativa = Campo(c, 2) == "2";
      if (Campo(c, 2) == "1" || Campo(c, 2) == "3") Exige(n, c, 3, "IND_APRO_CRED");
      if (Campo(c, 2) == "2") Exige(n, c, 5, "IND_REG_CUM");
    } else if (r == "0200") {
      Exige(n, c, 2, "COD_ITEM");
      Exige(n, c, 3, "DESCR_ITEM");
      Exige(n, c, 7, "TIPO_ITEM");
    } else if (r == "0900") {
      // Per block (A, C, D, F, I, 1) the total revenue and, within it, the part not gross; the
      // period's totals their sums.
      static const char* const cBlocos[] = {"A", "C", "D", "F", "I", "1"};
      long long wTotal = 0, wNaoBruta = 0;
      for (size_t b = 0; b < 6; ++b) {
        Exige(n, c, 2 + 2 * b, "REC_TOTAL_BLOCO");
        const long long t = Centavos(Campo(c, 2 + 2 * b)), nb = Centavos(Campo(c, 3 + 2 * b));
        if (nb > t)
          Problema(n, std::string("0900 bloco ") + cBlocos[b] + ": receita não bruta " + Reais(nb) +
                          " maior que a receita total " + Reais(t));
        wTotal += t;
        wNaoBruta += nb;
      }
      if (c.size() != 16) Problema(n, "0900 com " + std::to_string(c.size() - 1) + " campos (15)");
      if (Centavos(Campo(c, 14)) != wTotal)
        Problema(n, "0900 REC_TOTAL_PERIODO " + Campo(c, 14) + ", soma dos blocos " + Reais(wTotal));
      if (Centavos(Campo(c, 15)) != wNaoBruta)
        Problema(n, "0900 REC_TOTAL_NRB_PERIODO " + Campo(c, 15) + ", soma dos blocos " + Reais(wNaoBruta));
    } else if (r == "C100" || r == "A100") {
      wOperacao = Campo(c, 2);
    }
    // The codes of PIS and COFINS of a document line and their base and rate fields.
    struct TLinha {
      const char* Reg;
      size_t CST[2], Base[2], Aliq[2];
      bool SempreSaida;
    };
    static const TLinha cLinhas[] = {{"C170", {25, 31}, {26, 32}, {27, 33}, false},
                                     {"C175", {5, 11}, {6, 12}, {7, 13}, true},
                                     {"A170", {9, 13}, {10, 14}, {11, 15}, false}};
    for (const TLinha& d : cLinhas) {
      if (r != d.Reg) continue;
      const bool wSaida = d.SempreSaida || wOperacao == "1";
      for (int t = 0; t < 2; ++t) {
        const std::string& wCST = Campo(c, d.CST[t]);
        if (wCST.empty()) continue;
        const int k = std::atoi(wCST.c_str());
        if (wSaida ? (k < 1 || k > 49) : (k < 50 || k > 99))
          Problema(n, r + " de " + (wSaida ? "saída" : "entrada") + " com CST " + (t ? "COFINS " : "PIS ") + wCST);
        if (wSaida && (k == 1 || k == 2)) wLinhas[t][Campo(c, d.Aliq[t])] += Centavos(Campo(c, d.Base[t]));
        if (!wSaida && k >= 50 && k <= 66) wCreditos[t][wCST] += Centavos(Campo(c, d.Base[t]));
      }
    }
    // An other document (F100): an acquisition with credit (IND_OPER 0) carries codes 50 to 66, a
    // revenue subject to the contributions (1) 01, 02, 03 or 05, one not subject to them (2) 04, 06
    // to 09, 49 or 99; code, base and rate of PIS in fields 7 to 9, of COFINS in 11 to 13.
    if (r == "F100") {
      const std::string& wInd = Campo(c, 2);
      for (int t = 0; t < 2; ++t) {
        const std::string& wCST = Campo(c, t ? 11 : 7);
        const int k = std::atoi(wCST.c_str());
        const bool wValido = wInd == "0"   ? k >= 50 && k <= 66
                             : wInd == "1" ? k == 1 || k == 2 || k == 3 || k == 5
                             : wInd == "2" ? k == 4 || (k >= 6 && k <= 9) || k == 49 || k == 99
                                           : false;
        if (!wValido)
          Problema(n, "F100 de IND_OPER " + wInd + " com CST " + (t ? "COFINS " : "PIS ") + wCST);
        if (wInd == "1" && (k == 1 || k == 2)) wLinhas[t][Campo(c, t ? 13 : 9)] += Centavos(Campo(c, t ? 12 : 8));
        if (wInd == "0" && k >= 50 && k <= 66) wCreditos[t][wCST] += Centavos(Campo(c, t ? 12 : 8));
        // The value in field 10 (14) is its base times its rate in percent, to the cent.
        const long long wBase = Centavos(Campo(c, t ? 12 : 8)), wAliq = DezMilesimos(Campo(c, t ? 13 : 9));
        const long long wValor = Centavos(Campo(c, t ? 14 : 10)), wEsperado = (wBase * wAliq + 500000) / 1000000;
        if (!Campo(c, t ? 12 : 8).empty() && std::llabs(wValor - wEsperado) > 1)
          Problema(n, "F100 com " + std::string(t ? "VL_COFINS " : "VL_PIS ") + Reais(wValor) + ", base × alíquota = " +
                          Reais(wEsperado));
      }
    }
    // M105/M505: NAT_BC_CRED, CST, total base, cumulative part, non-cumulative part, credit base.
    if (r == "M105" || r == "M505") {
      const int t = r == "M505";
      wBlocoMCreditos[t][Campo(c, 3)] += Centavos(Campo(c, 7));
      if (Centavos(Campo(c, 5)) != 0) wComCumulativa[t].insert(Campo(c, 3));
    }
    // The item lines of a Redução Z reading (always sales), C481 of PIS and C485 of COFINS: code,
    // base and rate in fields 2, 4 and 5.
    if (r == "C481" || r == "C485") {
      const int t = r == "C485";
      const std::string& wCST = Campo(c, 2);
      const int k = std::atoi(wCST.c_str());
      if (k < 1 || k > 49) Problema(n, r + " de saída com CST " + (t ? "COFINS " : "PIS ") + wCST);
      if (k == 1 || k == 2) wLinhas[t][Campo(c, 5)] += Centavos(Campo(c, 4));
    }
    if (r == "M210" || r == "M610") wBlocoM[r == "M610"][Campo(c, 8)] += Centavos(Campo(c, 4));
    if (r == "M400" || r == "M800") {
      const int k = std::atoi(Campo(c, 2).c_str());
      if (k >= 4 && k <= 9) {
        wPai = r;
        wLinhaPai = n;
      }
    }
    if (r == "M410" || r == "M810") {
      wPai.clear();
      if (Campo(c, 2).size() != 3) Problema(n, r + " com natureza da receita \"" + Campo(c, 2) + "\" (três caracteres)");
    }
  }
  if (!wPai.empty()) Problema(wLinhaPai, wPai + " sem " + (wPai == "M400" ? "M410" : "M810") + " (natureza da receita)");
  if (!wOutras && prBlocoMDosDocumentos)
    for (int t = 0; t < 2; ++t) {
      if (wBlocoM[t].empty()) continue;  // no contribution assessed in the file (block M without it)
      std::map<std::string, long long> wTodas = wLinhas[t];
      for (const auto& [a, v] : wBlocoM[t]) wTodas.emplace(a, 0);
      for (const auto& [a, v] : wTodas) {
        const long long m = wBlocoM[t].count(a) ? wBlocoM[t].at(a) : 0, d = wLinhas[t].count(a) ? wLinhas[t].at(a) : 0;
        if (m != d)
          w.push_back(std::string(t ? "M610" : "M210") + " alíquota " + a + ": base " + Reais(m) +
                      ", soma das linhas de saída CST 01/02 (C170, C175, C481/C485, A170) = " + Reais(d));
      }
    }
  // Under the cumulative incidence alone no credit is assessed.
  if (!wOutrosCreditos && !wCumulativa && prBlocoMDosDocumentos)
    for (int t = 0; t < 2; ++t) {
      if (wBlocoMCreditos[t].empty()) continue;  // no credit assessed in the file (block M without it)
      std::set<std::string> wCSTs;
      for (const auto& [k, v] : wCreditos[t]) wCSTs.insert(k);
      for (const auto& [k, v] : wBlocoMCreditos[t]) wCSTs.insert(k);
      for (const std::string& k : wCSTs) {
        if (wComCumulativa[t].count(k)) continue;
        const long long m = wBlocoMCreditos[t].count(k) ? wBlocoMCreditos[t].at(k) : 0,
                        d = wCreditos[t].count(k) ? wCreditos[t].at(k) : 0;
        if (m != d)
          w.push_back(std::string(t ? "M505" : "M105") + " CST " + k + ": bases de crédito " + Reais(m) +
                      ", soma das linhas de crédito (C170, A170, F100) = " + Reais(d));
      }
    }
  return w;
}

}  // namespace escrita::teste
