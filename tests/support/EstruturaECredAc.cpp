// The structural check of an e-CredAc file (EstruturaECredAc.h).

#include "support/EstruturaECredAc.h"

#include <map>
#include <regex>
#include <set>

#include "platform/rtl/Encoding.h"

namespace escrita::teste {

namespace EstruturaECredAc_ {

bool Valor(const std::string& s) {
  static const std::regex r("[0-9]+,[0-9]{2}");
  return std::regex_match(s, r);
}
bool Data(const std::string& s) {
  static const std::regex r("(0[1-9]|[12][0-9]|3[01])(0[1-9]|1[0-2])(19|20)[0-9]{2}");
  return std::regex_match(s, r);
}
bool Inteiro(const std::string& s) {
  static const std::regex r("[0-9]+");
  return std::regex_match(s, r);
}

}  // namespace EstruturaECredAc_


std::vector<std::string> LinhasECredAc(const std::string& prBytes) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prBytes.size()) {
    size_t p = prBytes.find("\r\n", i);
    if (p == std::string::npos) p = prBytes.size();
    w.push_back(Win1252ToUtf8(prBytes.substr(i, p - i)));
    i = p + 2;
  }
  return w;
}

std::vector<std::string> CamposECredAc(const std::string& prLinha) {
  std::vector<std::string> w;
  if (prLinha.size() < 2 || prLinha.front() != '|' || prLinha.back() != '|') return w;
  size_t i = 1;
  while (i < prLinha.size()) {
    const size_t p = prLinha.find('|', i);
    w.push_back(prLinha.substr(i, p - i));
    i = p + 1;
  }
  return w;
}

std::vector<std::string> ProblemasEstruturaECredAc(const std::string& prBytes) {
  std::vector<std::string> w;
  if (prBytes.size() < 2 || prBytes.compare(prBytes.size() - 2, 2, "\r\n") != 0) w.push_back("arquivo sem CR LF no fim");
  if (IsValidUtf8(prBytes) && !IsAscii(prBytes)) w.push_back("arquivo em UTF-8, não em Windows-1252");
  const auto wLinhas = LinhasECredAc(prBytes);
  if (wLinhas.empty()) {
    w.push_back("arquivo vazio");
    return w;
  }
  static const std::map<std::string, size_t> cCampos = {
      {"0000", 10}, {"0001", 2}, {"0150", 14}, {"0300", 11}, {"0990", 2}, {"5001", 2}, {"5315", 9},
      {"5325", 6},  {"5990", 2}, {"9001", 2},  {"9900", 3},  {"9990", 2}, {"9999", 2}};
  std::map<std::string, int> n;
  std::map<std::string, int> wDeclarados9900;
  std::set<std::string> wParticipantes, wEnquadramentos, wCitadosPart, wCitadosEnq;
  std::map<char, int> wLinhasBloco;
  char wBloco = '0';
  std::string wAnterior;
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const std::string wOnde = "linha " + std::to_string(i + 1) + ": ";
    const auto c = CamposECredAc(wLinhas[i]);
    if (c.empty()) {
      w.push_back(wOnde + "sem \"|\" no início e no fim");
      continue;
    }
    const std::string& r = c[0];
    auto k = cCampos.find(r);
    if (k == cCampos.end()) {
      w.push_back(wOnde + "registro " + r + " fora do leiaute");
      continue;
    }
    if (c.size() != k->second)
      w.push_back(wOnde + "registro " + r + " com " + std::to_string(c.size()) + " campos (" +
                  std::to_string(k->second) + " no leiaute)");
    ++n[r];
    if (i == 0 && r != "0000") w.push_back(wOnde + "o arquivo não começa pelo registro 0000");
    if (i + 1 == wLinhas.size() && r != "9999") w.push_back(wOnde + "o arquivo não termina pelo registro 9999");
    if (r[0] < wBloco) w.push_back(wOnde + "registro " + r + " depois do bloco " + wBloco);
    if (r[0] != wBloco && r.substr(1) != "001" && r != "9999")
      w.push_back(wOnde + "bloco " + r.substr(0, 1) + " não aberto pelo seu registro " + r.substr(0, 1) + "001");
    wBloco = r[0];
    if (r != "9999") ++wLinhasBloco[wBloco];
    if (c.size() != k->second) {
      wAnterior = r;
      continue;
    }
    if (r == "0000") {
      if (!(c[2] >= "1" && c[2] <= "4" && c[2].size() == 1)) w.push_back(wOnde + "finalidade " + c[2] + " fora de 1 a 4");
      static const std::regex cPeriodo("(0[1-9]|1[0-2])20[0-9]{2}");
      if (!std::regex_match(c[3], cPeriodo)) w.push_back(wOnde + "período " + c[3] + " não é MMAAAA");
      if (!EstruturaECredAc_::Inteiro(c[5]) || c[5].size() != 14) w.push_back(wOnde + "CNPJ " + c[5] + " sem 14 dígitos");
      if (!c[9].empty() && !EstruturaECredAc_::Inteiro(c[9])) w.push_back(wOnde + "inscrição da intimação " + c[9] + " não é numérica");
    } else if (r == "0001" || r == "5001" || r == "9001") {
      if (c[1] != "0" && c[1] != "1") w.push_back(wOnde + "indicador de movimento " + c[1]);
    } else if (r == "0150") {
      if (!wParticipantes.insert(c[1]).second) w.push_back(wOnde + "participante " + c[1] + " repetido");
    } else if (r == "0300") {
      if (!wEnquadramentos.insert(c[1]).second) w.push_back(wOnde + "enquadramento " + c[1] + " repetido");
    } else if (r == "5315") {
      if (!EstruturaECredAc_::Data(c[1])) w.push_back(wOnde + "data " + c[1] + " não é DDMMAAAA");
      for (int f : {6, 7, 8})
        if (!EstruturaECredAc_::Valor(c[f])) w.push_back(wOnde + "valor " + c[f] + " não é 1234,50");
      if (!c[5].empty()) wCitadosPart.insert(c[5]);
    } else if (r == "5325") {
      if (wAnterior != "5315" && wAnterior != "5325") w.push_back(wOnde + "registro 5325 fora de um 5315");
      static const std::regex cIva("[0-9]+,[0-9]{4}");
      if (!std::regex_match(c[2], cIva)) w.push_back(wOnde + "IVA " + c[2] + " não é 0,2500");
      for (int f : {3, 4, 5})
        if (!EstruturaECredAc_::Valor(c[f])) w.push_back(wOnde + "valor " + c[f] + " não é 1234,50");
      wCitadosEnq.insert(c[1]);
    } else if (r == "0990" || r == "5990") {
      if (c[1] != std::to_string(wLinhasBloco[r[0]])) w.push_back(wOnde + "registro " + r + " conta " + c[1] +
                                                                 " linhas; o bloco tem " +
                                                                 std::to_string(wLinhasBloco[r[0]]));
    } else if (r == "9900") {
      if (!wDeclarados9900.emplace(c[1], EstruturaECredAc_::Inteiro(c[2]) ? std::stoi(c[2]) : -1).second)
        w.push_back(wOnde + "registro " + c[1] + " contado duas vezes no 9900");
    } else if (r == "9990") {
      // The block's lines with the 9999 that closes it.
      if (c[1] != std::to_string(wLinhasBloco['9'] + 1))
        w.push_back(wOnde + "9990 conta " + c[1] + " linhas; o bloco 9 tem " + std::to_string(wLinhasBloco['9'] + 1));
    } else if (r == "9999") {
      if (c[1] != std::to_string(wLinhas.size())) w.push_back(wOnde + "9999 conta " + c[1] + " linhas; o arquivo tem " +
                                                              std::to_string(wLinhas.size()));
    }
    wAnterior = r;
  }
  for (const char* r : {"0000", "0001", "0990", "5001", "5990", "9001", "9990", "9999"})
    if (n[r] != 1) w.push_back(std::string("registro ") + r + " " + std::to_string(n[r]) + " vez(es) no arquivo");
  for (const auto& [r, q] : n)
    if (wDeclarados9900.count(r) == 0 || wDeclarados9900[r] != q)
      w.push_back("registro " + r + ": " + std::to_string(q) + " linha(s), 9900 diz " +
                  (wDeclarados9900.count(r) ? std::to_string(wDeclarados9900[r]) : std::string("nada")));
  for (const auto& [r, q] : wDeclarados9900)
    if (n.count(r) == 0) w.push_back("9900 conta o registro " + r + ", que não está no arquivo");
  for (const std::string& p : wCitadosPart)
    if (!wParticipantes.count(p)) w.push_back("participante " + p + " sem registro 0150");
  for (const std::string& e : wCitadosEnq)
    if (!wEnquadramentos.count(e)) w.push_back("enquadramento " + e + " sem registro 0300");
  return w;
}

}  // namespace escrita::teste
