#include "support/EstruturaDeclaracoes.h"

#include <map>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/EstruturaGiaSp.h"

namespace escrita::teste {

namespace EstruturaDeclaracoes_ {

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The fields of each DAPI line that hold digits only (start from 1, length); blank dates allowed apart.
struct TCampoDapi {
  int Ini;
  int Tam;
  bool PodeBranco = false;
};

// The lines of a file as its bytes (one byte a character in Windows-1252), without their CR LF.
std::vector<std::string> LinhasBytes(const std::string& prBytes) {
  std::vector<std::string> w;
  for (size_t p = 0; p < prBytes.size();) {
    size_t f = prBytes.find("\r\n", p);
    if (f == std::string::npos) f = prBytes.size();
    w.push_back(prBytes.substr(p, f - p));
    p = f + 2;
  }
  return w;
}

}  // namespace EstruturaDeclaracoes_

using namespace EstruturaDeclaracoes_;

std::vector<std::string> ProblemasEstruturaDapi(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  static const std::map<std::string, int> cLarguras{{"00", 61}, {"10", 45}, {"20", 88}, {"21", 88}, {"22", 121},
                                                    {"27", 70}, {"28", 84}, {"29", 75}, {"37", 59}, {"99", 29}};
  static const std::map<std::string, std::vector<TCampoDapi>> cNumeros{
      {"00", {{29, 9}, {38, 2, true}, {41, 8}, {52, 7}, {59, 2}}},
      {"10", {{26, 3}, {29, 2}, {31, 15}}},
      {"20", {{57, 8}, {65, 8, true}, {73, 15}, {88, 2}}},
      {"21", {{57, 8}, {65, 8, true}, {73, 15}, {88, 2}}},
      {"22", {{38, 8}, {46, 15}, {121, 1}}},
      {"27", {{26, 2}, {40, 8}, {48, 8, true}, {56, 15}}},
      {"28", {{53, 8}, {61, 8, true}, {69, 15}, {84, 1}}},
      {"29", {{26, 2}, {41, 15}}},
      {"37", {{26, 2}, {28, 15}, {43, 2}, {45, 15}}},
      {"99", {{26, 4}}}};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  const std::string H = CampoGiaSp(l[0], 3, 23);
  if (CampoGiaSp(l[0], 1, 2) != "00") p.push_back("a primeira linha não é a 00");
  if (!SoDigitos(H) || CampoGiaSp(H, 22, 2) != "01")
    p.push_back("cabeçalho \"" + H + "\" fora do leiaute");
  else {
    const int wRef = std::stoi(H.substr(13, 6));
    const int wDia = std::stoi(H.substr(19, 2));
    if (wRef % 100 < 1 || wRef % 100 > 12 || DayOf(RefToLastDay(wRef)) != wDia)
      p.push_back("cabeçalho \"" + H + "\": dia " + std::to_string(wDia) + " não é o último do mês");
  }
  int n00 = 0, n99 = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const std::string c = CampoGiaSp(l[i], 1, 2);
    const auto w = cLarguras.find(c);
    if (w == cLarguras.end()) {
      p.push_back(Linha(i) + "código \"" + c + "\" fora do leiaute");
      continue;
    }
    const int wTam = static_cast<int>(Length(l[i]));
    if (wTam != w->second)
      p.push_back(Linha(i) + "linha " + c + " de " + std::to_string(wTam) + " caracteres (leiaute: " +
                  std::to_string(w->second) + ")");
    if (CampoGiaSp(l[i], 3, 23) != H) p.push_back(Linha(i) + "cabeçalho diferente do da linha 00");
    if (i > 0 && l[i - 1] > l[i]) p.push_back(Linha(i) + "fora da ordem das linhas");
    for (const TCampoDapi& f : cNumeros.at(c)) {
      const std::string v = CampoGiaSp(l[i], f.Ini, f.Tam);
      if (!SoDigitos(v) && !(f.PodeBranco && v == std::string(f.Tam, ' ')))
        p.push_back(Linha(i) + "linha " + c + ", posição " + std::to_string(f.Ini) + ": \"" + v + "\" não numérico");
    }
    if (c == "00") {
      ++n00;
      if (CampoGiaSp(l[i], 26, 2) != "D1") p.push_back(Linha(i) + "linha 00 sem \"D1\" na posição 26");
      for (int f : {28, 40, 49, 50, 51, 61}) {
        const std::string v = CampoGiaSp(l[i], f, 1);
        if (v != "S" && v != "N") p.push_back(Linha(i) + "linha 00, posição " + std::to_string(f) + ": \"" + v + "\"");
      }
      const std::string m = CampoGiaSp(l[i], 59, 2);
      if (m != "00" && m != "01") p.push_back(Linha(i) + "linha 00, marca do CNAE \"" + m + "\"");
    }
    if (c == "99") {
      ++n99;
      if (i + 1 != l.size()) p.push_back(Linha(i) + "linha 99 antes do fim");
      if (SoDigitos(CampoGiaSp(l[i], 26, 4)) && std::stoi(CampoGiaSp(l[i], 26, 4)) != static_cast<int>(l.size()))
        p.push_back(Linha(i) + "linha 99 conta " + CampoGiaSp(l[i], 26, 4) + " linhas; o arquivo tem " +
                    std::to_string(l.size()));
    }
    if (c == "20" || c == "21") {
      const std::string r = CampoGiaSp(l[i], 26, 1);
      if (r != "S" && r != "N") p.push_back(Linha(i) + "linha " + c + ", produtor rural \"" + r + "\"");
    }
  }
  if (n00 != 1) p.push_back(std::to_string(n00) + " linhas 00");
  if (n99 != 1) p.push_back(std::to_string(n99) + " linhas 99");
  return p;
}

std::vector<std::string> ProblemasEstruturaGiaPr(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  for (size_t i = 0; i < l.size(); ++i) {
    const size_t wTam = i == 0 ? 66 : 36;
    if (!SoDigitos(l[i])) p.push_back(Linha(i) + "caracteres que não são dígitos");
    if (l[i].size() != wTam)
      p.push_back(Linha(i) + "registro de " + std::to_string(l[i].size()) + " caracteres (leiaute: " +
                  std::to_string(wTam) + ")");
    if (CampoGiaSp(l[i], 1, 1) != (i == 0 ? "1" : "2")) p.push_back(Linha(i) + "tipo de registro fora da ordem");
    if (CampoGiaSp(l[i], 2, 18) != CampoGiaSp(l[0], 2, 18))
      p.push_back(Linha(i) + "inscrição, referência ou tipo diferente do registro 1");
  }
  const std::string wTipo = CampoGiaSp(l[0], 18, 2);
  if (wTipo != "43" && wTipo != "51") p.push_back("tipo de GIA \"" + wTipo + "\"");
  const std::string wMes = CampoGiaSp(l[0], 16, 2);
  if (wMes < "01" || wMes > "12") p.push_back("mês \"" + wMes + "\" da referência");
  if (l[0].size() == 66 && CampoGiaSp(l[0], 65, 2) != std::string(l.size() - 1 < 10 ? "0" : "") + std::to_string(l.size() - 1))
    p.push_back("registro 1 conta " + CampoGiaSp(l[0], 65, 2) + " registros 2; o arquivo tem " + std::to_string(l.size() - 1));
  return p;
}

namespace EstruturaDeclaracoes_ {

// A GIA-RJ register: its numeric fields (start from 1, length), its amounts (15 digits each, unless
// the 9999's) and where its blanks begin (to position 845).
struct TRegistroGiaRj {
  std::vector<std::pair<int, int>> Numeros;
  std::vector<int> Valores;
  int Brancos;
};

const std::map<std::string, TRegistroGiaRj>& RegistrosGiaRj() {
  static const std::map<std::string, TRegistroGiaRj> w = [] {
    std::map<std::string, TRegistroGiaRj> r;
    r["0000"] = {{{5, 14}}, {}, 30};
    r["0110"] = {{{5, 15}, {20, 8}, {28, 4}, {32, 2}}, {228, 243, 768, 783, 798, 813}, 832};
    for (const char* c : {"0120", "0130"}) r[c] = {{{5, 15}, {20, 4}}, {24, 39, 54, 69, 84, 99, 114}, 129};
    for (const char* c : {"0140", "0150", "0160", "0170", "0180", "0190", "0200"}) r[c] = {{{5, 15}, {20, 5}}, {25}, 430};
    r["0210"] = {{{5, 15}, {20, 3}}, {23, 38, 53, 68, 83}, 98};
    r["0220"] = {{{5, 15}, {20, 3}}, {23, 38, 53, 68, 83, 98}, 113};
    r["0230"] = {{{5, 15}, {20, 8}, {33, 6}, {39, 14}, {83, 14}, {97, 9}}, {53, 68}, 106};
    r["9999"] = {{{5, 25}, {30, 5}, {35, 5}}, {}, 40};
    return r;
  }();
  return w;
}

}  // namespace EstruturaDeclaracoes_

std::vector<std::string> ProblemasEstruturaGiaRj(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  long long wTotal = 0;
  int n0000 = 0, n0110 = 0, n9999 = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (Length(l[i]) != 850) {
      p.push_back(Linha(i) + "registro de " + std::to_string(Length(l[i])) + " caracteres (leiaute: 850)");
      continue;
    }
    const std::string c = l[i].substr(0, 4);
    const auto r = RegistrosGiaRj().find(c);
    if (r == RegistrosGiaRj().end()) {
      p.push_back(Linha(i) + "registro \"" + c + "\" fora do leiaute");
      continue;
    }
    const std::string wNum = CampoGiaSp(l[i], 846, 5);
    if (!SoDigitos(wNum) || std::stoul(wNum) != i + 1)
      p.push_back(Linha(i) + "número da linha \"" + wNum + "\"");
    for (const auto& f : r->second.Numeros)
      if (!SoDigitos(CampoGiaSp(l[i], f.first, f.second)))
        p.push_back(Linha(i) + c + ", posição " + std::to_string(f.first) + " não numérica");
    for (int v : r->second.Valores) {
      const std::string a = CampoGiaSp(l[i], v, 15);
      if (!SoDigitos(a))
        p.push_back(Linha(i) + c + ", valor na posição " + std::to_string(v) + " não numérico: \"" + a + "\"");
      else
        wTotal += std::stoll(a);
    }
    if (CampoGiaSp(l[i], r->second.Brancos, 846 - r->second.Brancos) != std::string(846 - r->second.Brancos, ' '))
      p.push_back(Linha(i) + c + ", posições " + std::to_string(r->second.Brancos) + " a 845 não brancas");
    if (c == "0000") {
      ++n0000;
      if (i != 0) p.push_back(Linha(i) + "0000 fora do início");
      if (CampoGiaSp(l[i], 19, 1) != "N" || Trim(CampoGiaSp(l[i], 20, 10)) != "0.3.3.4")
        p.push_back(Linha(i) + "0000 sem \"N\" e a versão 0.3.3.4");
    } else if (c == "0110") {
      ++n0110;
      const std::string m = CampoGiaSp(l[i], 32, 2);
      if (m < "01" || m > "12") p.push_back(Linha(i) + "0110, mês \"" + m + "\"");
      for (int f : {34, 828, 829, 830, 831}) {
        const std::string v = CampoGiaSp(l[i], f, 1);
        if (v != "S" && v != "N") p.push_back(Linha(i) + "0110, posição " + std::to_string(f) + ": \"" + v + "\"");
      }
      if (CampoGiaSp(l[i], 35, 1) != "M") p.push_back(Linha(i) + "0110 sem \"M\" na posição 35");
    } else if (c == "9999") {
      ++n9999;
      if (i + 1 != l.size()) p.push_back(Linha(i) + "9999 antes do fim");
      const std::string t = CampoGiaSp(l[i], 5, 25), d = CampoGiaSp(l[i], 30, 5), q = CampoGiaSp(l[i], 35, 5);
      if (SoDigitos(t) && std::stoll(t) != wTotal)
        p.push_back(Linha(i) + "9999 totaliza " + t + "; os valores do arquivo somam " + std::to_string(wTotal));
      if (SoDigitos(d) && std::stoi(d) != n0110)
        p.push_back(Linha(i) + "9999 conta " + d + " declarações; o arquivo tem " + std::to_string(n0110));
      if (SoDigitos(q) && std::stoul(q) != l.size())
        p.push_back(Linha(i) + "9999 conta " + q + " linhas; o arquivo tem " + std::to_string(l.size()));
    } else if (n0110 == 0) {
      p.push_back(Linha(i) + c + " antes do primeiro 0110");
    }
  }
  if (n0000 != 1) p.push_back(std::to_string(n0000) + " registros 0000");
  if (n9999 != 1) p.push_back(std::to_string(n9999) + " registros 9999");
  return p;
}

std::vector<std::string> ProblemasEstruturaGiaEs(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  // Register, width, digit fields (start from 1, length).
  struct TRegistroEs {
    std::string Tipo;
    size_t Largura;
    std::vector<std::pair<int, int>> Numeros;
  };
  std::vector<std::pair<int, int>> n2{{2, 9}, {11, 2}, {13, 4}, {17, 1}};
  for (int i : {18, 29, 40, 81, 92, 103, 114, 125, 166, 177, 188, 199, 210, 221, 232, 243, 254, 295, 336, 377})
    n2.push_back({i, 11});
  std::vector<std::pair<int, int>> n3;
  for (int i = 0; i < 9; ++i) n3.push_back({2 + 11 * i, 11});
  for (int i : {131, 172, 213, 254, 295, 336}) n3.push_back({i, 11});
  std::vector<std::pair<int, int>> n4;
  for (int i = 0; i < 8; ++i) n4.push_back({2 + 23 * i, 23});
  const std::vector<TRegistroEs> cRegistros{{"1", 22, {}},
                                            {"2", 387, n2},
                                            {"3", 346, n3},
                                            {"4", 185, n4},
                                            {"5", 60, {{6, 11}, {17, 11}, {28, 11}, {39, 11}, {50, 11}}},
                                            {"F", 159, {{2, 158}}},
                                            {"N", 41, {{2, 40}}},
                                            {"D", 21, {{2, 20}}}};
  if (l[0] != "1Arquivo de carga DIEF") p.push_back("a primeira linha não é o registro 1: \"" + l[0] + "\"");
  if (CampoGiaSp(l.back(), 1, 1) != "D") p.push_back("a última linha não é o registro D");
  size_t wAnterior = 0;
  std::map<std::string, int> wQuantos;
  std::string wMesAno;
  for (size_t i = 0; i < l.size(); ++i) {
    const std::string t = CampoGiaSp(l[i], 1, 1);
    size_t k = 0;
    while (k < cRegistros.size() && cRegistros[k].Tipo != t) ++k;
    if (k == cRegistros.size()) {
      p.push_back(Linha(i) + "registro \"" + t + "\" fora do leiaute");
      continue;
    }
    const TRegistroEs& r = cRegistros[k];
    if (k < wAnterior || (k == wAnterior && i > 0 && t != "5")) p.push_back(Linha(i) + "registro " + t + " fora da ordem");
    wAnterior = k;
    ++wQuantos[t];
    const size_t wTam = static_cast<size_t>(Length(l[i]));
    if (t == "2" ? (wTam < 388 || wTam > 389) : wTam != r.Largura)
      p.push_back(Linha(i) + "registro " + t + " de " + std::to_string(wTam) + " caracteres (leiaute: " +
                  std::to_string(r.Largura) + (t == "2" ? " e o tipo de declarante)" : ")"));
    for (const auto& [wIni, wLen] : r.Numeros)
      if (!SoDigitos(CampoGiaSp(l[i], wIni, wLen)))
        p.push_back(Linha(i) + "registro " + t + ", posição " + std::to_string(wIni) + ": \"" +
                    CampoGiaSp(l[i], wIni, wLen) + "\" não numérico");
    if (t == "2") {
      const std::string m = CampoGiaSp(l[i], 11, 2), d = CampoGiaSp(l[i], 17, 1);
      if (m < "01" || m > "12") p.push_back(Linha(i) + "mês \"" + m + "\"");
      if (d < "1" || d > "4") p.push_back(Linha(i) + "tipo de declaração \"" + d + "\"");
      wMesAno = CampoGiaSp(l[i], 11, 6);
    }
    if (t == "3")
      for (int b : {183, 224, 265, 306})
        if (CampoGiaSp(l[i], b, 30) != std::string(30, ' ') || CampoGiaSp(l[i], b + 30, 11) != std::string(11, '0'))
          p.push_back(Linha(i) + "registro 3, posição " + std::to_string(b) + ": não são 30 brancos e valor 0");
    if (t == "4")
      for (int g = 0; g < 8; ++g) {
        const std::string v = CampoGiaSp(l[i], 6 + 23 * g, 8);
        if (v == std::string(8, '0')) continue;
        const int wDia = SoDigitos(v) ? std::stoi(v.substr(0, 2)) : 0;
        if (wDia < 1 || wDia > 31 || (!wMesAno.empty() && v.substr(2) != wMesAno))
          p.push_back(Linha(i) + "registro 4, vencimento \"" + v + "\" fora do mês da declaração");
      }
    if (t == "D" && wTam == 21 && SoDigitos(CampoGiaSp(l[i], 2, 20))) {
      const int wTotal = std::stoi(CampoGiaSp(l[i], 2, 5));
      if (CampoGiaSp(l[i], 7, 5) != CampoGiaSp(l[i], 2, 5))
        p.push_back(Linha(i) + "registro D: normais diferentes do total");
      if (CampoGiaSp(l[i], 12, 10) != std::string(10, '0'))
        p.push_back(Linha(i) + "registro D com registros estimados ou de produtor rural");
      if (wTotal < static_cast<int>(l.size()) - 2)
        p.push_back(Linha(i) + "registro D conta " + std::to_string(wTotal) + " registros; o arquivo tem " +
                    std::to_string(l.size() - 2) + " além dos registros 1 e D");
    }
  }
  if (wQuantos["1"] != 1) p.push_back(std::to_string(wQuantos["1"]) + " registros 1");
  if (wQuantos["D"] != 1) p.push_back(std::to_string(wQuantos["D"]) + " registros D");
  return p;
}

std::vector<std::string> ProblemasEstruturaGiaRo(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasGiaSp(prBytes);
  if (l.size() < 4) return {"arquivo sem os registros 01 e 02 entre a primeira e a última linha"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  if (l.front() != "ukqwqyt3_m") p.push_back("a primeira linha não é \"ukqwqyt3_m\"");
  if (l.back() != "yhijeqp2_k") p.push_back("a última linha não é \"yhijeqp2_k\"");
  // The order of the registers: 01, 02, 03..., 04, 05, 06, complementary..., 90...
  auto Ordem = [](const std::string& c) {
    if (c == "01") return 0;
    if (c == "02") return 1;
    if (c == "03") return 2;
    if (c == "04") return 3;
    if (c == "05") return 4;
    if (c == "06") return 5;
    if (c == "90") return 7;
    return 6;
  };
  int wAnterior = -1;
  for (size_t i = 1; i + 1 < l.size(); ++i) {
    const std::string& r = l[i];
    if (r.size() < 4 || r.front() != '{' || r.back() != '}') {
      p.push_back(Linha(i) + "registro fora das chaves");
      continue;
    }
    const std::string c = r.substr(1, 2);
    std::string d = r.substr(3, r.size() - 4);
    const int o = Ordem(c);
    if (o < wAnterior || (o == wAnterior && o < 2)) p.push_back(Linha(i) + "registro " + c + " fora da ordem");
    wAnterior = o;
    if (i == 1 && c != "01") p.push_back("o primeiro registro não é o 01");
    if (i == 2 && c != "02") p.push_back("o segundo registro não é o 02");
    size_t wTam = 0;
    bool wOk = true;
    if (c == "01") {
      wTam = 66;
      if (d.size() == 62) {
        const std::string wRef = d.substr(14, 6), wDia = d.substr(20, 8);
        if (!SoDigitos(wRef) || !SoDigitos(wDia) || wDia.substr(0, 6) != wRef ||
            DayOf(RefToLastDay(std::stoi(wRef))) != std::stoi(wDia.substr(6)))
          p.push_back(Linha(i) + "registro 01: \"" + wDia + "\" não é o último dia da referência " + wRef);
      }
    } else if (c == "02") {
      wTam = 51;
      if (d.size() == 47) {
        if (d.back() != 'S' && d.back() != 'N') p.push_back(Linha(i) + "registro 02, retificadora \"" + d.back() + "\"");
        if (d.substr(10, 2) != "01") p.push_back(Linha(i) + "registro 02: a data não é o primeiro dia do mês");
        d.pop_back();
      }
    } else if (c == "90") {
      wTam = 42;
      if (d.size() == 38) {
        if (d[20] != 'S' && d[20] != 'N') p.push_back(Linha(i) + "registro 90, retificadora \"" + d[20] + "\"");
        d.erase(20, 1);
      }
    } else if (c == "03") {
      wOk = r.size() > 8 && (r.size() - 8) % 17 == 0;
    } else if (c == "04") {
      wTam = 55;
    } else if (c == "05") {
      wTam = 38;
    } else if (c == "06") {
      wTam = 72;
    } else {
      wOk = r.size() >= 55 && (r.size() - 55) % 4 == 0;
    }
    if (wTam) wOk = r.size() == wTam;
    if (!wOk)
      p.push_back(Linha(i) + "registro " + c + " de " + std::to_string(r.size()) + " caracteres" +
                  (wTam ? " (leiaute: " + std::to_string(wTam) + ")" : std::string()));
    if (!SoDigitos(c) || !SoDigitos(d)) p.push_back(Linha(i) + "registro " + c + " com caracteres que não são dígitos");
  }
  return p;
}


std::vector<std::string> ProblemasEstruturaDeclanRj(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasBytes(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  static const std::vector<std::string> cOrdem{"0001", "0100", "0200", "0300", "0400", "0500", "9999"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  auto Soma = [](const std::string& d) { return SoDigitos(d) ? std::stoll(d) : 0LL; };
  size_t wPos = 0;
  long long wTotal = 0;
  std::map<std::string, int> wQtd;
  for (size_t i = 0; i < l.size(); ++i) {
    const std::string& x = l[i];
    if (x.size() != 360) {
      p.push_back(Linha(i) + std::to_string(x.size()) + " caracteres, esperados 360");
      continue;
    }
    const std::string c = x.substr(0, 4);
    size_t k = 0;
    while (k < cOrdem.size() && cOrdem[k] != c) ++k;
    if (k == cOrdem.size()) {
      p.push_back(Linha(i) + "registro \"" + c + "\" desconhecido");
      continue;
    }
    if (k < wPos) p.push_back(Linha(i) + "registro " + c + " fora de ordem");
    wPos = k;
    ++wQtd[c];
    const std::string n = x.substr(355, 5);
    if (n != std::string(5 - std::to_string(i + 1).size(), '0') + std::to_string(i + 1))
      p.push_back(Linha(i) + "número da linha " + n);
    const auto Digitos = [&](int prIni, int prTam) {
      if (!SoDigitos(x.substr(prIni - 1, prTam)))
        p.push_back(Linha(i) + c + ": campo " + std::to_string(prIni) + " não numérico: \"" + x.substr(prIni - 1, prTam) + "\"");
    };
    if (c == "0001") {
      Digitos(5, 14);
    } else if (c == "0100") {
      Digitos(20, 12);
      Digitos(35, 14);
      Digitos(177, 8);
      if (x[33] != 'J' && x[33] != 'F') p.push_back(Linha(i) + "0100: tipo de pessoa \"" + x.substr(33, 1) + "\"");
    } else if (c == "0200") {
      Digitos(28, 240);
      for (int a = 0; a < 16; ++a) wTotal += Soma(x.substr(27 + 15 * a, 15));
      if (x.substr(267, 88) != std::string(88, ' ')) p.push_back(Linha(i) + "0200: brancos de 268 a 355 preenchidos");
    } else if (c == "0300") {
      Digitos(21, 20);
      wTotal += Soma(x.substr(25, 15));
    } else if (c == "0400") {
      Digitos(21, 28);
      wTotal += Soma(x.substr(33, 15));
    } else if (c == "0500") {
      Digitos(20, 2);
      Digitos(23, 60);
      wTotal += Soma(x.substr(22, 15)) + Soma(x.substr(37, 15));
    } else if (c == "9999") {
      Digitos(5, 35);
      const std::string q = std::string(5 - std::to_string(l.size()).size(), '0') + std::to_string(l.size());
      if (x.substr(34, 5) != q) p.push_back("9999: linhas " + x.substr(34, 5) + ", o arquivo tem " + q);
      if (Soma(x.substr(4, 25)) != wTotal)
        p.push_back("9999: total de controle " + x.substr(4, 25) + ", a soma dos valores é " + std::to_string(wTotal));
    }
  }
  for (const char* c : {"0001", "0100", "0200", "9999"})
    if (wQtd[c] != 1) p.push_back(std::string("registro ") + c + " " + std::to_string(wQtd[c]) + " vez(es), esperada 1");
  if (l.front().substr(0, 4) != "0001") p.push_back("a primeira linha não é a 0001");
  if (l.back().substr(0, 4) != "9999") p.push_back("a última linha não é a 9999");
  return p;
}

std::vector<std::string> ProblemasEstruturaDcip(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasBytes(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  auto Linha = [](size_t i) { return "linha " + std::to_string(i + 1) + ": "; };
  const std::string wFim = "900" + std::string(7 - std::to_string(l.size()).size(), '0') + std::to_string(l.size());
  if (l.back() != wFim) p.push_back("última linha \"" + l.back() + "\", esperada \"" + wFim + "\"");
  static const std::map<std::string, std::string> cTotalDe{{"050", "040"}, {"070", "060"}, {"090", "080"}, {"110", "100"}, {"150", "140"}};
  std::string wIE, wGrupo, wRefGrupo;
  long long wSomaGrupo = 0, wSomaContab = 0, wSomaBase = 0, wSomaCred = 0;
  std::string wRefCred;
  for (size_t i = 0; i + 1 < l.size(); ++i) {
    const std::string& x = l[i];
    if (x.size() < 18 || !SoDigitos(x.substr(0, 18))) {
      p.push_back(Linha(i) + "prefixo fora do leiaute: \"" + x.substr(0, 18) + "\"");
      continue;
    }
    if (wIE.empty()) wIE = x.substr(0, 9);
    if (x.substr(0, 9) != wIE) p.push_back(Linha(i) + "inscrição " + x.substr(0, 9) + " diferente de " + wIE);
    const std::string r = x.substr(9, 6), c = x.substr(15, 3);
    const int wRef = std::stoi(r);
    size_t wLarg = 0;
    if (c == "040" || c == "060" || c == "080" || c == "100" || c == "140") wLarg = 53;
    else if (cTotalDe.count(c)) wLarg = 35;
    else if (c == "120") wLarg = wRef > 201110 ? 99 : 97;
    else if (c == "160") wLarg = 111;
    else if (c == "130") wLarg = 52;
    else if (c == "170") wLarg = 69;
    if (wLarg == 0) {
      p.push_back(Linha(i) + "registro \"" + c + "\" desconhecido");
      continue;
    }
    if (x.size() != wLarg) {
      p.push_back(Linha(i) + c + " de " + std::to_string(x.size()) + " caracteres, esperados " + std::to_string(wLarg));
      continue;
    }
    const bool wCredito = c == "120" || c == "160";
    const std::string wNum = wCredito ? x.substr(18, 14) + x.substr(34) : x.substr(18);
    if (!SoDigitos(wNum)) p.push_back(Linha(i) + c + ": campos numéricos com outros caracteres");
    if (wCredito && (x[32] < 'A' || x[32] > 'Z' || x[33] < 'A' || x[33] > 'Z'))
      p.push_back(Linha(i) + c + ": estado \"" + x.substr(32, 2) + "\"");
    if (wLarg == 53) {
      if (!wGrupo.empty() && (wGrupo != c || wRefGrupo != r)) p.push_back(Linha(i) + c + " sem o total do grupo anterior " + wGrupo);
      if (wGrupo != c || wRefGrupo != r) wSomaGrupo = 0;
      wGrupo = c;
      wRefGrupo = r;
      wSomaGrupo += std::stoll(x.substr(21, 17));
    } else if (wLarg == 35) {
      if (cTotalDe.at(c) != wGrupo || wRefGrupo != r) p.push_back(Linha(i) + c + " não segue os registros " + cTotalDe.at(c) + " de " + r);
      else if (std::stoll(x.substr(18, 17)) != wSomaGrupo) p.push_back(Linha(i) + c + ": total diferente da soma " + std::to_string(wSomaGrupo));
      wGrupo.clear();
      wSomaGrupo = 0;
    } else if (wCredito) {
      if (!wRefCred.empty() && wRefCred != r) p.push_back(Linha(i) + c + " sem o total da referência " + wRefCred);
      if (wRefCred != r) wSomaContab = wSomaBase = wSomaCred = 0;
      wRefCred = r;
      wSomaContab += std::stoll(x.substr(58, 17));
      wSomaBase += std::stoll(x.substr(75, 17));
      if (c == "160") wSomaCred += std::stoll(x.substr(92, 17));
    } else {
      if (wRefCred != r) p.push_back(Linha(i) + c + " sem registros de crédito de " + r);
      else if (std::stoll(x.substr(18, 17)) != wSomaContab || std::stoll(x.substr(35, 17)) != wSomaBase ||
               (c == "170" && std::stoll(x.substr(52, 17)) != wSomaCred))
        p.push_back(Linha(i) + c + ": totais diferentes das somas dos créditos");
      wRefCred.clear();
    }
  }
  if (!wGrupo.empty()) p.push_back("grupo " + wGrupo + " sem total");
  if (!wRefCred.empty()) p.push_back("créditos de " + wRefCred + " sem total");
  return p;
}

std::vector<std::string> ProblemasEstruturaDareSc(const std::string& prBytes) {
  std::vector<std::string> p;
  if (prBytes.size() < 2 || prBytes.substr(prBytes.size() - 2) != "\r\n") p.push_back("arquivo sem CR LF no fim");
  const std::vector<std::string> l = LinhasBytes(prBytes);
  if (l.empty()) return {"arquivo vazio"};
  for (size_t i = 0; i < l.size(); ++i) {
    const std::string& x = l[i];
    const std::string wL = "linha " + std::to_string(i + 1) + ": ";
    if (x.size() != 250) {
      p.push_back(wL + std::to_string(x.size()) + " caracteres, esperados 250");
      continue;
    }
    if (!SoDigitos(x.substr(0, 20) + x.substr(130))) p.push_back(wL + "campos numéricos com outros caracteres");
    if (x[4] != '1') p.push_back(wL + "posição 5 diferente de 1");
    for (const auto& [a, t] : std::vector<std::pair<int, int>>{{131, 25}, {161, 6}, {183, 8}, {230, 10}})
      if (x.substr(a - 1, t) != std::string(t, '0')) p.push_back(wL + "campo " + std::to_string(a) + " não zerado");
    const std::string m = x.substr(190, 5);
    if (!SoDigitos(m) || std::stoi(m) < 1 || std::stoi(m) > 12) p.push_back(wL + "mês \"" + m + "\"");
  }
  return p;
}

}  // namespace escrita::teste
