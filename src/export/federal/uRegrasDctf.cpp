#include "export/federal/uRegrasDctf.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::dctf {

namespace uRegrasDctf_ {

// The revenue codes the declaration accepts.
const std::set<std::string>& CodigosValidos() {
  static const std::set<std::string> w = [] {
    static constexpr std::string_view cCodigos =
        "2020 1599 2089 2319 2362 2390 2430 2456 3317 3320 3373 5625 5993 8972 9086 0679 0760 0691 0776 0220 0231 "
        "0507 3225 0561 0588 0916 0924 1708 2063 3208 3223 3249 3251 3277 3280 3426 5192 5204 5217 6799 5273 5286 "
        "5299 5706 5944 6800 6813 8045 8053 8468 8673 9385 9412 9427 9453 9466 9478 0422 0026 0039 0473 0481 0490 "
        "3533 3540 3556 3562 3579 3699 5029 5035 5232 5557 5928 5936 6891 6904 0668 0676 1020 1097 5110 5123 0821 "
        "0838 2030 2372 2469 2484 5638 6012 6758 6773 2110 4574 8109 8301 8496 5979 0906 0868 1921 3121 1947 3703 "
        "5434 6824 2172 7987 8645 6912 5856 5960 0929 1840 5442 6840 1994 5869 5871 5884 7512 8536 8047 8741 9331 "
        "9438 5952 6895 7893 1150 2927 3467 4028 4290 5220 6854 7444 5987 3746 3770 7460 7485 7498 4085 4397 4407 "
        "4409 6147 6175 6188 6190 6228 6230 6243 6256 8739 8767 8850 8863 9060 0067 0070 0082 0095 0110 0122 0123 "
        "7429 2985 2991 1661 1684 1690 1700 1717 1723 1730 1752 1769 1781 1808 1814 1837 2300 3300 1068 4095 4112 "
        "4138 4153 4166 7581 7634 7647 7650 8050";
    std::set<std::string> s;
    for (size_t i = 0; i + 4 <= cCodigos.size(); i += 5) s.emplace(cCodigos.substr(i, 4));
    return s;
  }();
  return w;
}

struct TCodigoVariacoes {
  int Codigo;
  std::initializer_list<int> Variacoes;
};

bool Contem(std::initializer_list<int> prLista, int prValor) {
  return std::find(prLista.begin(), prLista.end(), prValor) != prLista.end();
}

std::string Dois(int prValor) {
  std::string w = std::to_string(prValor);
  return w.size() < 2 ? "0" + w : w;
}

}  // namespace uRegrasDctf_

using namespace uRegrasDctf_;

std::string CodigoReceita4(const std::string& prCodigo) {
  std::string w = Trim(prCodigo);
  while (w.size() < 4) w = "0" + w;
  return w;
}

bool GetCodigoValido(const std::string& prCodigo, const std::string& prVariacao, int prPeriodo, bool& prAvisar) {
  prAvisar = false;
  const std::string wCodigo = CodigoReceita4(prCodigo);
  const std::string wVariacao = Trim(prVariacao);
  if (wCodigo == "8301" && wVariacao != "3" && wVariacao != "03" && prPeriodo > 202400) return false;
  if (CodigosValidos().count(wCodigo)) return true;
  prAvisar = true;
  return false;
}

bool GetImpostoNaoCentralizado(int prCodRec, const std::string& prTipoImposto) {
  if (Contem({668, 676, 838, 1020, 1097, 5123}, prCodRec)) return true;
  const std::string t = Trim(prTipoImposto);
  int wTipo = 0;
  return !t.empty() && TryStrToInt(t, wTipo) && wTipo == 9;
}

bool IsCodigoSCP(int prCodRec, int prVariacao) {
  static const TCodigoVariacoes cTabela[] = {
      {220, {8, 11}},   {760, {2, 4}},         {776, {2, 4}},  {679, {2, 4}},           {691, {2, 4}},
      {906, {2}},       {929, {2}},            {1840, {3, 4}}, {1921, {3, 4}},          {2089, {8, 9, 11}},
      {2172, {6, 8, 9, 11, 15}},               {2362, {8, 9}}, {2372, {8, 11}},         {2430, {8}},
      {2456, {8}},      {2484, {8}},           {2985, {3, 5, 7}},                       {2991, {3}},
      {4153, {7, 8}},   {3373, {8, 11}},       {5434, {8, 11}}, {5442, {8, 11}},        {5625, {8, 9}},
      {5856, {8, 9, 11, 15}},                  {5933, {8, 9}}, {6012, {8, 11}},         {6773, {8}},
      {6824, {8}},      {6840, {8}},           {6912, {8, 9, 11, 15}},                  {8109, {8, 9, 11, 13, 15}},
      {8496, {8}},      {8645, {8}},           {1068, {7}},    {4095, {2}},             {4112, {7, 8}},
      {4138, {7, 8}},   {4166, {7, 8}},
  };
  for (const TCodigoVariacoes& c : cTabela)
    if (c.Codigo == prCodRec) return Contem(c.Variacoes, prVariacao);
  return false;
}

bool IsCodigoIncorporadora(int prCodRec, int prVariacao) {
  if (prCodRec == 1068) return prVariacao == 2 || prVariacao == 6;
  if (Contem({4112, 4138, 4153, 4166}, prCodRec)) return prVariacao == 3 || prVariacao == 6;
  return false;
}

bool IsCodigoForaAposAbril2023(int prCodRec) { return Contem({561, 588, 610, 3533, 3562, 1889}, prCodRec); }

std::string GetPeriodicidade(int prPerApuracao) {
  switch (prPerApuracao) {
    case 0: return "S";
    case 1: case 2: case 3: return "X";
    case 4: case 5: return "Q";
    case 6: return "M";
    case 7: case 8: case 9: return "T";
    case 12: return "D";
    default: return " ";
  }
}

std::string GetPeriodicidade2(int prPerApuracao, const std::string& prReferenciaTexto) {
  switch (prPerApuracao) {
    case 1: case 4: return "01";
    case 2: case 5: return "02";
    case 3: return "03";
    case 12: return prReferenciaTexto.size() >= 8 ? prReferenciaTexto.substr(6, 2) : std::string("00");
    default: return "00";
  }
}

std::string GetPeriodoApuracao(int prCodPeriodo, int prPeriodo, int prMeses) {
  const int m = DecRef(prPeriodo, prMeses) % 100;
  switch (prCodPeriodo) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 14: return Dois(prPeriodo % 100);
    case 8: case 9: case 10: return m % 3 == 0 ? Dois(m / 3) : std::string("  ");
    case 11: return m == 6 ? "01" : m == 12 ? "02" : "  ";
    default: return "  ";
  }
}

int DecRef(int prReferencia, int prMeses) {
  if (std::to_string(prReferencia).size() != 6) throw Exception("Referência inválida!");
  int a = prReferencia / 100, m = prReferencia % 100;
  for (int i = 0; i < prMeses; ++i) {
    if (--m < 1) {
      m = 12;
      --a;
    }
  }
  return a * 100 + m;
}

int GetTipoPeriodo(int prCodPeriodo) {
  if (prCodPeriodo >= 1 && prCodPeriodo <= 11) return prCodPeriodo - 1;
  if (prCodPeriodo == 13) return 12;
  if (prCodPeriodo == 14) return 13;
  return 11;
}

std::string GetNomeImposto(int prGrupo) {
  switch (prGrupo) {
    case 1: return "Irpj";
    case 2: return "Irrf";
    case 3: return "Ipi";
    case 4: return "Iof";
    case 5: return "Csll";
    case 6: return "PisPasep";
    case 7: return "Cofins";
    case 10: return "RetPagamentoUnificado";
    default: return std::string();
  }
}

int SetPeriodicidade(const std::string& prLetra) {
  if (prLetra == "M") return 6;
  if (prLetra == "Q") return 4;
  if (prLetra == "T") return 7;
  if (prLetra == "X") return 1;
  return 0;
}

int SetPeriodoApuracao(const std::string& prLetra) {
  if (prLetra == "M") return 7;
  if (prLetra == "Q") return 5;
  if (prLetra == "S") return 11;
  if (prLetra == "T") return 8;
  if (prLetra == "X") return 4;
  return 0;
}

std::string SetCodPeriodo(const std::string& prLetra, const std::string& prDia) {
  if (prLetra == "S") return "1";
  if (prLetra == "X") return prDia == "01" ? "2" : prDia == "02" ? "3" : prDia == "03" ? "4" : "0";
  if (prLetra == "Q") return prDia == "01" ? "5" : prDia == "02" ? "6" : "0";
  if (prLetra == "M") return "7";
  if (prLetra == "T") return "8";
  return "0";
}

}  // namespace escrita::dctf
