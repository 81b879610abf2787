#pragma once
// The structure of the digital files for the federal validator, as the layouts give it (ADE Cofis
// 15/2001, "Sinco", and ADE Cofis 55/2009, "Per/Dcomp"): every line of a register's file exactly
// the register's length in its layout, lines ended by CR LF, no register 4.10.x or 4.11.x in the
// Sinco layout. The register of a file is the last part of its name (SVA_..._4_3_1.TXT).

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace escrita::teste {

// The length of a register's line in a layout (0: the register has no line in it).
inline int TamanhoRegistroSva(const std::string& prRegistro, bool prPerDcomp) {
  static const std::map<std::string, std::pair<int, int>> cTamanhos = {
      {"4.3.1", {349, 440}},  {"4.3.2", {297, 302}},  {"4.3.3", {239, 242}},  {"4.3.4", {310, 315}},
      {"4.3.5", {107, 110}},  {"4.3.8", {107, 110}},  {"4.3.6", {160, 163}},  {"4.3.9", {160, 163}},
      {"4.3.10", {111, 111}}, {"4.4.1", {45, 48}},    {"4.4.2", {31, 34}},    {"4.9.1", {264, 264}},
      {"4.9.4", {59, 59}},    {"4.9.5", {73, 73}},    {"4.10.1", {0, 123}},   {"4.10.2", {0, 121}},
      {"4.10.3", {0, 126}},   {"4.10.4", {0, 225}},   {"4.10.5", {0, 239}},   {"4.10.6", {0, 237}},
      {"4.11.1", {0, 214}},   {"4.11.2", {0, 173}},   {"4.11.3", {0, 253}},   {"4.11.4", {0, 228}},
      {"4.11.5", {0, 187}}};
  const auto it = cTamanhos.find(prRegistro);
  if (it == cTamanhos.end()) return 0;
  return prPerDcomp ? it->second.second : it->second.first;
}

// The register of a file's name: "SVA_000012_202403_4_10_1.TXT" gives "4.10.1".
inline std::string RegistroArquivoSva(const std::filesystem::path& prArquivo) {
  std::string n = prArquivo.stem().string();
  const size_t p = n.find("_4_");
  if (p == std::string::npos) return {};
  n = n.substr(p + 1);
  for (char& c : n)
    if (c == '_') c = '.';
  return n;
}

inline std::string BytesArquivoSva(const std::filesystem::path& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The lines of a file, without their CR LF.
inline std::vector<std::string> LinhasSva(const std::filesystem::path& prArquivo) {
  std::vector<std::string> w;
  const std::string b = BytesArquivoSva(prArquivo);
  size_t i = 0;
  while (i < b.size()) {
    const size_t f = b.find("\r\n", i);
    if (f == std::string::npos) {
      w.push_back(b.substr(i));
      break;
    }
    w.push_back(b.substr(i, f - i));
    i = f + 2;
  }
  return w;
}

// A field by its positions in the layout (1-based, inclusive).
inline std::string CampoSva(const std::string& prLinha, int prDe, int prAte) {
  if (prDe < 1 || static_cast<size_t>(prDe) > prLinha.size()) return {};
  return prLinha.substr(static_cast<size_t>(prDe - 1), static_cast<size_t>(prAte - prDe + 1));
}

// What a file breaks of its layout, one text per problem (empty: none).
inline std::vector<std::string> ProblemasEstruturaSva(const std::filesystem::path& prArquivo, bool prPerDcomp) {
  std::vector<std::string> w;
  const std::string wNome = prArquivo.filename().string();
  const std::string wRegistro = RegistroArquivoSva(prArquivo);
  const int wTamanho = TamanhoRegistroSva(wRegistro, prPerDcomp);
  if (wTamanho == 0) {
    w.push_back(wNome + ": registro " + wRegistro + " fora do leiaute");
    return w;
  }
  const std::string b = BytesArquivoSva(prArquivo);
  if (b.empty()) w.push_back(wNome + ": arquivo vazio");
  if (!b.empty() && (b.size() < 2 || b.compare(b.size() - 2, 2, "\r\n") != 0))
    w.push_back(wNome + ": a última linha não termina em CR LF");
  int n = 0;
  for (const std::string& l : LinhasSva(prArquivo)) {
    ++n;
    if (l.find('\n') != std::string::npos || l.find('\r') != std::string::npos)
      w.push_back(wNome + ", linha " + std::to_string(n) + ": quebra de linha fora de CR LF");
    if (static_cast<int>(l.size()) != wTamanho)
      w.push_back(wNome + ", linha " + std::to_string(n) + ": " + std::to_string(l.size()) + " caracteres, o registro " +
                  wRegistro + " tem " + std::to_string(wTamanho));
  }
  return w;
}

}  // namespace escrita::teste
