#pragma once
// The structural check of the PER/DCOMP import files, written from the credit-claim program's import
// layouts, that every PER/DCOMP test runs on the file it got, by the file's name:
// - DCP..A1 to A4: fields separated by ";" (7, 9, 7 and 6), the CNPJ of 14 digits with its check
//   digits, the year-month YYYYMM, the date dd/mm/yyyy, amounts with two decimals after a comma;
// - the fixed-width files: only the file's records, each of its width (R11/R12 112, R13 133 with a
//   14-position supplier, R21 193, S13 106, R29/R36 81, R42 65, S28 72, S29/S32 156, S30/S33 137),
//   the company's CNPJ at 4-17 (6-19 in S13), amounts in digits, plain ASCII; S29 (S32) lines before
//   their S30 (S33) lines, as many of each and in the same order of access keys; the Reintegra value
//   of each S28 is 0.1 % of its base, cut to centavos.
//
//   EXPECT_EQ(teste::ProblemasEstruturaPerdcomp("DCP241A1.TXT", wLinhas), std::vector<std::string>{});

#include <cstdint>
#include <string>
#include <vector>

namespace escrita::teste {

inline std::vector<std::string> ProblemasEstruturaPerdcomp(const std::string& prNome, const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  auto Erro = [&w](size_t i, const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
  auto Digitos = [](const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  auto CNPJValido = [&Digitos](const std::string& c) {
    if (c.size() != 14 || !Digitos(c)) return false;
    auto dv = [&c](int n) {
      static const int p[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
      int s = 0;
      for (int i = 0; i < n; ++i) s += (c[static_cast<size_t>(i)] - '0') * p[13 - n + i];
      const int r = s % 11;
      return r < 2 ? 0 : 11 - r;
    };
    return dv(12) == c[12] - '0' && dv(13) == c[13] - '0';
  };
  auto Termina = [&prNome](const std::string& s) {
    return prNome.size() >= s.size() && prNome.compare(prNome.size() - s.size(), s.size(), s) == 0;
  };
  if (prLinhas.empty()) w.push_back("arquivo sem linhas (um arquivo vazio não é gravado)");
  // ---- the semicolon files of exported goods
  for (int a = 1; a <= 4; ++a) {
    if (!Termina("A" + std::to_string(a) + ".TXT")) continue;
    const size_t cCampos[] = {0, 7, 9, 7, 6};
    for (size_t i = 0; i < prLinhas.size(); ++i) {
      std::vector<std::string> f;
      std::string c;
      for (char x : prLinhas[i]) {
        if (x == ';') {
          f.push_back(c);
          c.clear();
        } else {
          c += x;
        }
      }
      f.push_back(c);
      if (f.size() != cCampos[a]) {
        Erro(i, "A" + std::to_string(a) + " com " + std::to_string(f.size()) + " campos");
        continue;
      }
      if (!CNPJValido(f[0])) Erro(i, "CNPJ do campo 1 inválido: " + f[0]);
      const size_t wAnoMes = a == 2 || a == 3 ? 2 : 1;
      if (f[wAnoMes].size() != 6 || !Digitos(f[wAnoMes])) Erro(i, "ano e mês não AAAAMM: " + f[wAnoMes]);
      const size_t wData = a == 1 ? 4 : a == 2 ? 6 : a == 3 ? 5 : 4;
      const std::string& d = f[wData];
      if (d.size() != 10 || d[2] != '/' || d[5] != '/' || !Digitos(d.substr(0, 2) + d.substr(3, 2) + d.substr(6)))
        Erro(i, "data não dd/mm/aaaa: " + d);
      const std::string& v = f[a == 2 ? 7 : a == 3 ? 6 : 5];
      const size_t p = v.find(',');
      if (p == std::string::npos || p == 0 || v.size() - p != 3 || !Digitos(v.substr(0, p) + v.substr(p + 1)))
        Erro(i, "valor sem duas decimais após a vírgula: " + v);
      if (a == 1 && (f[6].size() != 12 || !Digitos(f[6]))) Erro(i, "registro de exportação não tem 12 dígitos");
      if (a == 2 && (f[1].size() != 12 || f[4].size() != 3 || f[5].size() != 11))
        Erro(i, "registro (12), país (3) ou despacho (11) fora da largura");
      if (a == 3 && !CNPJValido(f[1])) Erro(i, "CNPJ da comercial exportadora inválido: " + f[1]);
    }
    return w;
  }
  // ---- the fixed-width files
  struct TReg {
    const char* Codigo;
    size_t Largura;
    std::vector<std::pair<size_t, size_t>> Valores;  // 1-based start, width
  };
  std::vector<TReg> wRegs;
  if (Termina("_R11.TXT")) wRegs = {{"R11", 112, {{57, 14}, {71, 14}, {85, 14}, {99, 14}}}};
  if (Termina("_R12.TXT")) wRegs = {{"R12", 112, {{57, 14}, {71, 14}, {85, 14}, {99, 14}}}};
  if (Termina("_R13.TXT")) wRegs = {{"R13", 133, {{92, 14}, {106, 14}, {120, 14}}}};
  if (Termina("_R21.TXT")) {
    TReg r{"R21", 193, {}};
    for (size_t p = 54; p < 193; p += 14) r.Valores.push_back({p, 14});
    wRegs = {r};
  }
  if (Termina(".txt") && prNome.find("PERDCOMP_S13_") != std::string::npos) wRegs = {{"S13", 106, {{79, 14}, {93, 14}}}};
  if (Termina("_R29.TXT")) wRegs = {{"R29", 81, {{68, 14}}}};
  if (Termina("_R36.TXT")) wRegs = {{"R36", 81, {{68, 14}}}};
  if (Termina("_R42.TXT")) wRegs = {{"R42", 65, {{52, 14}}}};
  if (Termina("_S28.TXT")) wRegs = {{"S28", 72, {{45, 14}, {59, 14}}}};
  if (Termina("_S29_S30.TXT")) wRegs = {{"S29", 156, {{129, 14}, {143, 14}}}, {"S30", 137, {{115, 12}, {127, 11}}}};
  if (Termina("_S32_S33.TXT")) wRegs = {{"S32", 156, {{129, 14}, {143, 14}}}, {"S33", 137, {{115, 12}, {127, 11}}}};
  if (wRegs.empty()) {
    w.push_back("nome de arquivo desconhecido: " + prNome);
    return w;
  }
  std::vector<std::string> wChavesNota, wChavesDados;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    for (char c : l)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
        Erro(i, "caractere fora do ASCII");
        break;
      }
    const TReg* r = nullptr;
    for (const TReg& x : wRegs)
      if (l.compare(0, 3, x.Codigo) == 0) r = &x;
    if (!r) {
      Erro(i, "registro " + l.substr(0, 3) + " não pertence a este arquivo");
      continue;
    }
    if (l.size() != r->Largura) {
      Erro(i, std::string(r->Codigo) + " com " + std::to_string(l.size()) + " caracteres, o leiaute tem " +
                  std::to_string(r->Largura));
      continue;
    }
    const std::string wCNPJ = std::string(r->Codigo) == "S13" ? l.substr(5, 14) : l.substr(3, 14);
    if (!CNPJValido(wCNPJ)) Erro(i, "CNPJ da empresa inválido: " + wCNPJ);
    for (const auto& [p, n] : r->Valores)
      if (!Digitos(l.substr(p - 1, n))) Erro(i, "campo numérico em " + std::to_string(p) + " sem dígitos");
    const std::string c = r->Codigo;
    if (c == "R11" || c == "R12" || c == "R13" || c == "R21") {
      if (l.substr(31, 14) != l.substr(3, 14) || l.substr(17, 14) != std::string(14, ' '))
        Erro(i, "cabeçalho comum: o CNPJ repete-se em 32-45 após 14 brancos");
    }
    if (c == "R13" && (!Digitos(l.substr(45, 14).substr(l.substr(45, 14).find_first_not_of(' ') == std::string::npos
                                                             ? 0
                                                             : l.substr(45, 14).find_first_not_of(' ')))))
      Erro(i, "documento do fornecedor fora de 46-59");
    if (c == "S28") {
      const int64_t wBase = std::stoll(l.substr(44, 14)), wValor = std::stoll(l.substr(58, 14));
      if (wValor != wBase / 1000) Erro(i, "valor do Reintegra não é 0,1 % da base, cortado");
    }
    if (c == "S29" || c == "S32") {
      if (!wChavesDados.empty()) Erro(i, c + " depois de um registro de dados da exportação");
      wChavesNota.push_back(l.substr(32, 44));
    }
    if (c == "S30" || c == "S33") wChavesDados.push_back(l.substr(32, 44));
  }
  if (wChavesNota != wChavesDados && (Termina("_S29_S30.TXT") || Termina("_S32_S33.TXT")))
    w.push_back("as notas e os dados da exportação não correspondem um a um, na mesma ordem");
  return w;
}

}  // namespace escrita::teste
