#pragma once
// The structural checks of the municipal ISS files, written from the layouts of the city systems,
// that every ISS test runs on the files it got:
// - every file: Windows-1252 bytes (no UTF-8 sequence, none of the five undefined bytes), every line
//   ended by CR LF;
// - GISS Online: "C" (issued) and "T" (received) lines, the date DD/MM/YYYY and the value in 12
//   digits at their positions, the line's length fixed by its kind (widths in characters);
// - DEISS: H (9 fields) first and T (10) last, N (13) each followed by its I (7) records, texts
//   between single quotes, the trailer's counts and sums equal to the records it closes;
// - Belo Horizonte: H first, then E (53 fields), R (44) and D (23), separated by "|".
// - SimplISS: "1" headers of 4 fields (kind P or A, P before A) and "2" items of 33, each field
//   ended by "|", a "2" only after a "1", the date YYYY-MM-DD, the amounts with a decimal point.
// - Betha: records "0" (18 characters) and "1" (83) opening the file, then "2" (636), "3" (34), "4"
//   (46, or 38 with the account of 12 positions) and "5" (73); "4" and "5" after their item,
//   the note's amount in digits.
// - XML lots (ProblemasEstruturaXmlIss, by the root): the UTF-8 declaration, valid UTF-8, no
//   document type, no emptied default namespace; DIR: every element in the lot's namespace, LoteDir
//   of NumeroLote, Cnpj (14 digits), QuantidadeDir equal to the Dir elements and ListaDir, each
//   InfDir's and Valores' elements in the layout's order with the required ones present, the dates
//   as YYYY-MM-DDThh:mm:ss and YYYY-MM; DMS-Te: declaracoes/lote of numeroLote, dhTrans
//   (DD/MM/YYYY hh:mm:ss), imRemetente, imTomador, competencia (YYYYMM), servicosTomados, each
//   servicoTomado either the no-movement marker alone or prestador, documento and totais in order,
//   dates YYYY-MM-DD and amounts with two decimals; SpeedGov: Declaracao/Notas, each Nota's and
//   Prestador's elements all present in the layout's order, TipoPrestador 1 to 5, series of at most
//   three characters, amounts with two decimals; RPS: the root in its namespace and LoteRps and its
//   elements in none, LoteRps's header, QuantidadeRps equal to the Rps elements, each InfRps's,
//   Servico's, Valores' and Tomador's elements in the layout's order.
//
// - Natal (DSS): A (40) and C (282) opening, per row E (246), an optional B (320) and O (281), Z
//   (71) last, its counts equal to the records (all of them, O, legal bases, documents received);
// - São Paulo (NFTS): 1 (28), 4 (440) details, 9 (38) with the count and the totals of the details;
// - Recife (DSR-e) and Rio de Janeiro (NFTS-V): 10 (51), 40 (814 and a description), 90 (70) with
//   the count and the totals of the details;
// - Bauhaus: "d" (97) details and "f" (97) last with the sum of the details' note values;
// - São José dos Campos (DSF): H (the registration's digits) first, T lines of the 55 fields at
//   their widths, dates, kinds and amounts in their forms;
// - the tagged declarations (ProblemasEstruturaTagsIss: Parnamirim, Thema, Montenegro): well formed,
//   the root declaracao; Parnamirim's trailer counts equal to its records; Thema's and Montenegro's
//   notes with their attributes, each Montenegro group's base the sum of its notes.
//
//   std::vector<std::string> p;
//   const auto wLinhas = teste::LinhasArquivoIss(wCaminho, p);
//   p += ProblemasEstruturaGiss(wLinhas) ...; EXPECT_EQ(p, std::vector<std::string>{});

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvt/XMLX.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"

namespace escrita::teste {

// The file's lines as text (read from Windows-1252), with the problems of its bytes and line ends.
inline std::vector<std::string> LinhasArquivoIss(const std::string& prCaminho, std::vector<std::string>& prProblemas) {
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  for (size_t i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
      prProblemas.push_back("byte fora do Windows-1252 na posição " + std::to_string(i));
    if (c >= 0xC2 && c <= 0xF4 && i + 1 < b.size() && (static_cast<unsigned char>(b[i + 1]) & 0xC0) == 0x80 &&
        IsValidUtf8(b.substr(i, c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4)))
      prProblemas.push_back("sequência UTF-8 na posição " + std::to_string(i));
    if (c == '\n' && (i == 0 || b[i - 1] != '\r')) prProblemas.push_back("fim de linha sem CR na posição " + std::to_string(i));
  }
  if (!b.empty() && (b.size() < 2 || b.substr(b.size() - 2) != "\r\n")) prProblemas.push_back("última linha sem CR LF");
  std::vector<std::string> w;
  const std::string t = Win1252ToUtf8(b);
  for (size_t i = 0; i < t.size();) {
    const size_t j = t.find("\r\n", i);
    if (j == std::string::npos) {
      w.push_back(t.substr(i));
      break;
    }
    w.push_back(t.substr(i, j - i));
    i = j + 2;
  }
  return w;
}

namespace estrutura_iss {
inline bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
inline bool DataValida(const std::string& s) {
  return s.size() == 10 && s[2] == '/' && s[5] == '/' && SoDigitos(s.substr(0, 2)) && SoDigitos(s.substr(3, 2)) &&
         SoDigitos(s.substr(6, 4)) && std::stoi(s.substr(0, 2)) >= 1 && std::stoi(s.substr(0, 2)) <= 31 &&
         std::stoi(s.substr(3, 2)) >= 1 && std::stoi(s.substr(3, 2)) <= 12;
}
// Characters [prPos, prPos + prTam) counting from 1.
inline std::string Trecho(const std::string& s, int prPos, int prTam) {
  const int n = Utf8Length(s);
  if (prPos - 1 >= n) return std::string();
  const size_t a = Utf8Offset(s, prPos - 1);
  const size_t z = prPos - 1 + prTam >= n ? s.size() : Utf8Offset(s, prPos - 1 + prTam);
  return s.substr(a, z - a);
}
// Fields of a DEISS record: commas outside single quotes; a quoted field is kept with its quotes.
inline std::vector<std::string> CamposDeiss(const std::string& s) {
  std::vector<std::string> w(1);
  bool q = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') {
      if (q && i + 1 < s.size() && s[i + 1] == '\'') {
        w.back() += "''";
        ++i;
        continue;
      }
      q = !q;
    } else if (c == ',' && !q) {
      w.emplace_back();
      continue;
    }
    w.back() += c;
  }
  return w;
}
inline Currency Valor(const std::string& s) { return Currency::Parse(s); }
}  // namespace estrutura_iss

inline std::vector<std::string> ProblemasEstruturaGiss(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const int n = Utf8Length(l);
    if (l.empty() || (l[0] != 'C' && l[0] != 'T')) {
      Erro("tipo de registro");
      continue;
    }
    const bool c = l[0] == 'C';
    if (!SoDigitos(Trecho(l, 2, 10))) Erro("número do documento");
    if (c && !SoDigitos(Trecho(l, 22, 10))) Erro("número final do documento");
    if (!DataValida(Trecho(l, c ? 32 : 22, 10))) Erro("data de emissão");
    if (!SoDigitos(Trecho(l, c ? 43 : 33, 12))) Erro("valor");
    if (c) {
      const std::string k = Trecho(l, 65, 1);
      const bool wAceito = (k == "1" && (n == 65 || n == 66 || n == 87 || n == 88)) ||
                           (k == "2" && Trecho(l, 66, 1) == "P" && n == 269) || (k == "2" && (n == 429 || n == 451));
      if (!wAceito) Erro("tamanho " + std::to_string(n) + " para o tipo de tomador " + k);
    } else {
      const bool wAceito = n == 425 || n == 426 || n == 458 || n == 459 || n == 257;
      if (!wAceito) Erro("tamanho " + std::to_string(n) + " do serviço tomado");
      else if (n != 257 && Trecho(l, n - 5, 6) != "     0") Erro("final do serviço tomado");
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaDeiss(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  if (prLinhas.size() < 2) return {"arquivo sem cabeçalho e trailer"};
  int wNotas = 0, wE = 0, wR = 0, wItens = 0;
  Currency wVlrE, wVlrR, wIssE, wIssR;
  bool wEmitida = false, wPlaceholder = false;
  static const std::map<std::string, size_t> cCampos = {{"'H'", 9}, {"'N'", 13}, {"'I'", 7}, {"'T'", 10}};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const std::vector<std::string> f = CamposDeiss(prLinhas[i]);
    if (f.size() < 2 || f[0] != "'3'" || !cCampos.count(f[1])) {
      Erro("registro desconhecido");
      continue;
    }
    if (f.size() != cCampos.at(f[1])) Erro(f[1] + " com " + std::to_string(f.size()) + " campos");
    const bool wPrimeiro = i == 0, wUltimo = i + 1 == prLinhas.size();
    if ((f[1] == "'H'") != wPrimeiro) Erro("H fora do início");
    if ((f[1] == "'T'") != wUltimo) Erro("T fora do fim");
    if (f[1] == "'N'" && f.size() == 13) {
      if (i + 1 >= prLinhas.size() || CamposDeiss(prLinhas[i + 1])[1] != "'I'") Erro("nota sem item");
      wPlaceholder = f[9] == "'Z'";
      wEmitida = f[3] == "'E'";
      if (f[3] != "'E'" && f[3] != "'R'") Erro("direção da nota");
      if (!wPlaceholder) {
        ++wNotas;
        (wEmitida ? wE : wR)++;
        (wEmitida ? wVlrE : wVlrR) += Valor(f[8]);
      }
    }
    if (f[1] == "'I'" && f.size() == 7 && !wPlaceholder) {
      ++wItens;
      (wEmitida ? wIssE : wIssR) += Valor(f[6]);
    }
    if (f[1] == "'T'" && f.size() == 10) {
      if (std::stoi(f[2]) != wNotas || std::stoi(f[3]) != wE || std::stoi(f[7]) != wR) Erro("contagens do trailer");
      if (Valor(f[4]) != wVlrE || Valor(f[8]) != wVlrR) Erro("valores das notas no trailer");
      if (Valor(f[5]) != wIssE || Valor(f[9]) != wIssR) Erro("ISS no trailer");
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaBH(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  static const std::map<char, size_t> cCampos = {{'E', 53}, {'R', 44}, {'D', 23}};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    if (l.size() < 2 || l[1] != '|') {
      Erro("registro desconhecido");
      continue;
    }
    if ((l[0] == 'H') != (i == 0)) Erro("H fora do início");
    if (l[0] == 'H') continue;
    if (!cCampos.count(l[0])) {
      Erro("registro desconhecido");
      continue;
    }
    // E and R end their last field without "|"; every field of D ends with one.
    size_t n = l[0] == 'D' ? 0 : 1;
    for (size_t k = 2; k < l.size(); ++k) n += l[k] == '|';
    if (n != cCampos.at(l[0])) Erro(std::string(1, l[0]) + " com " + std::to_string(n) + " campos");
    if (l[0] == 'D' && l.back() != '|') Erro("D sem \"|\" no fim");
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaSimpliss(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  std::string wUltimoTipo;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    if (l.empty() || l.back() != '|') {
      Erro("sem \"|\" no fim");
      continue;
    }
    std::vector<std::string> f;
    for (size_t a = 0, b; (b = l.find('|', a)) != std::string::npos; a = b + 1) f.push_back(l.substr(a, b - a));
    if (f[0] == "1") {
      if (f.size() != 5) Erro("\"1\" com " + std::to_string(f.size() - 1) + " campos");
      else if (f[3] != "P" && f[3] != "A") Erro("tipo do cabeçalho");
      else if (wUltimoTipo == "A" && f[3] == "P") Erro("P depois de A");
      if (f.size() == 5) wUltimoTipo = f[3];
    } else if (f[0] == "2") {
      if (wUltimoTipo.empty()) Erro("\"2\" antes de um \"1\"");
      if (f.size() != 34) {
        Erro("\"2\" com " + std::to_string(f.size() - 1) + " campos");
        continue;
      }
      if (f[4].size() != 10 || f[4][4] != '-' || f[4][7] != '-') Erro("data de emissão");
      for (int k : {11, 12, 14, 15, 16, 17, 18})
        if (f[k].find('.') == std::string::npos || f[k].find(',') != std::string::npos) Erro("valor do campo " + std::to_string(k));
    } else {
      Erro("registro desconhecido");
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaBetha(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  static const std::map<char, std::vector<size_t>> cTamanhos = {{'0', {18}}, {'1', {83}}, {'2', {636}}, {'3', {34}},
                                                                {'4', {46, 38}}, {'5', {73}}};
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const char r = l.empty() ? ' ' : l[0];
    if (!cTamanhos.count(r)) {
      Erro("registro desconhecido");
      continue;
    }
    const auto& t = cTamanhos.at(r);
    if (std::find(t.begin(), t.end(), static_cast<size_t>(Utf8Length(l))) == t.end())
      Erro(std::string("registro ") + r + " com " + std::to_string(Utf8Length(l)) + " caracteres");
    if ((i == 0) != (r == '0')) Erro("registro 0 fora do início");
    if ((i == 1) != (r == '1')) Erro("registro 1 fora do lugar");
    if (r == '2' && Utf8Length(l) == 636) {
      const size_t a = Utf8Offset(l, 99);
      if (!estrutura_iss::SoDigitos(l.substr(a, Utf8Offset(l, 114) - a))) Erro("valor da nota");
    }
    // A note with bank and account has no record 2: its items follow the header or the last note.
    if (r == '3' && (i < 2 || std::string("12345").find(prLinhas[i - 1][0]) == std::string::npos)) Erro("item fora de nota");
    if ((r == '4' || r == '5') && (i < 2 || std::string("345").find(prLinhas[i - 1][0]) == std::string::npos))
      Erro(std::string("registro ") + r + " sem item");
  }
  return w;
}

namespace estrutura_iss {
// The element names of a node's children.
inline std::vector<std::string> Filhos(const TXMLX_Node* n) {
  std::vector<std::string> w;
  if (n)
    for (const TXMLX_Node* f : n->Children()) w.push_back(f->FTagName);
  return w;
}
// The children follow prOrdem (each at most once) and hold every name of prObrigatorios.
inline bool EmOrdem(const std::vector<std::string>& prFilhos, const std::vector<std::string>& prOrdem,
                    const std::vector<std::string>& prObrigatorios) {
  size_t k = 0;
  for (const std::string& f : prFilhos) {
    while (k < prOrdem.size() && prOrdem[k] != f) ++k;
    if (k == prOrdem.size()) return false;
    ++k;
  }
  for (const std::string& o : prObrigatorios)
    if (std::find(prFilhos.begin(), prFilhos.end(), o) == prFilhos.end()) return false;
  return true;
}
inline bool Forma(const std::string& s, const std::string& prMolde) {  // 9 a digit, other characters as they are
  if (s.size() != prMolde.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (prMolde[i] == '9' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != prMolde[i]) return false;
  return true;
}
inline bool Valor2Decimais(const std::string& s) {
  const size_t p = s.find('.');
  return p != std::string::npos && p > 0 && s.size() - p == 3 && SoDigitos(s.substr(s[0] == '-' ? 1 : 0, p - (s[0] == '-' ? 1 : 0))) &&
         SoDigitos(s.substr(p + 1));
}
inline void TodosNoNamespace(const TXMLX_Node* n, std::string_view prNs, std::vector<std::string>& w) {
  if (n->FNamespaceURI != prNs) w.push_back(n->FTagName + " fora do namespace do lote");
  for (const TXMLX_Node* f : n->Children()) TodosNoNamespace(f, prNs, w);
}

inline void EstruturaDir(const TXMLX_Node* r, std::vector<std::string>& w) {
  if (r->FNamespaceURI.empty()) w.push_back("EnviarLoteDirEnvio sem namespace");
  TodosNoNamespace(r, r->FNamespaceURI, w);
  if (Filhos(r) != std::vector<std::string>{"LoteDir"}) w.push_back("raiz sem LoteDir único");
  const TXMLX_Node* l = r->GetChildByName("LoteDir");
  if (!l) return;
  if (!l->AttributeByName("versao")) w.push_back("LoteDir sem versao");
  if (Filhos(l) != std::vector<std::string>{"NumeroLote", "Cnpj", "QuantidadeDir", "ListaDir"}) w.push_back("ordem de LoteDir");
  const std::string c = l->GetNodeValueByName_Str("Cnpj");
  if (c.size() != 14 || !SoDigitos(c)) w.push_back("Cnpj do lote");
  const TXMLX_Node* lista = l->GetChildByName("ListaDir");
  const int n = lista ? lista->ChildCount() : 0;
  if (l->GetNodeValueByName_Str("QuantidadeDir") != std::to_string(n)) w.push_back("QuantidadeDir diferente dos Dir");
  if (!lista) return;
  for (const TXMLX_Node* d : lista->Children()) {
    const std::string k = "Dir " + d->GetFirstNodeValueByName_Str("Numero") + ": ";
    if (d->FTagName != "Dir" || Filhos(d) != std::vector<std::string>{"InfDir"}) {
      w.push_back(k + "Dir sem InfDir único");
      continue;
    }
    const TXMLX_Node* i = d->GetChildByName("InfDir");
    if (Filhos(i) != std::vector<std::string>{"IdentificacaoDir", "DataEmissao", "NaturezaOperacao", "Competencia", "Status",
                                              "Servico", "Tomador", "Prestador"})
      w.push_back(k + "ordem de InfDir");
    if (!i) continue;
    if (Filhos(i->GetChildByName("IdentificacaoDir")) != std::vector<std::string>{"Numero", "Serie", "Tipo"})
      w.push_back(k + "IdentificacaoDir");
    if (!Forma(i->GetNodeValueByName_Str("DataEmissao"), "9999-99-99T99:99:99")) w.push_back(k + "DataEmissao");
    if (!Forma(i->GetNodeValueByName_Str("Competencia"), "9999-99")) w.push_back(k + "Competencia");
    const TXMLX_Node* s = i->GetChildByName("Servico");
    if (!EmOrdem(Filhos(s), {"Valores", "ItemListaServico", "Discriminacao", "CodigoMunicipio", "CodigoPais"},
                 {"Valores", "ItemListaServico", "Discriminacao", "CodigoMunicipio"}))
      w.push_back(k + "ordem de Servico");
    const TXMLX_Node* v = s ? s->GetChildByName("Valores") : nullptr;
    if (!EmOrdem(Filhos(v),
                 {"ValorServicos", "ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll", "IssRetido",
                  "ValorIss", "ValorIssRetido", "OutrasRetencoes", "BaseCalculo", "Aliquota", "ValorLiquido",
                  "DescontoCondicionado", "DescontoIncondicionado", "ValorProdutos"},
                 {"ValorServicos", "IssRetido", "ValorIss", "ValorIssRetido", "Aliquota"}))
      w.push_back(k + "ordem de Valores");
    if (v)
      for (const TXMLX_Node* x : v->Children())
        if (x->FTagName != "IssRetido" && !Valor2Decimais(x->FValue)) w.push_back(k + x->FTagName + " sem duas decimais");
    const std::string r2 = v ? v->GetNodeValueByName_Str("IssRetido") : "";
    if (r2 != "1" && r2 != "2") w.push_back(k + "IssRetido");
    if (Filhos(i->GetChildByName("Tomador")) != std::vector<std::string>{"IdentificacaoTomador"}) w.push_back(k + "Tomador");
    const TXMLX_Node* p = i->GetChildByName("Prestador");
    if (!EmOrdem(Filhos(p), {"IdentificacaoPrestador", "RazaoSocial", "Endereco", "Contato"},
                 {"IdentificacaoPrestador", "RazaoSocial", "Endereco"}))
      w.push_back(k + "ordem de Prestador");
    const TXMLX_Node* cc = p ? p->GetFirstNodeName("CpfCnpj") : nullptr;
    const auto fc = Filhos(cc);
    if (fc.size() != 1 || (fc[0] != "Cpf" && fc[0] != "Cnpj")) w.push_back(k + "CpfCnpj");
    if (!EmOrdem(Filhos(p ? p->GetChildByName("Endereco") : nullptr),
                 {"Endereco", "Numero", "Complemento", "Bairro", "CodigoMunicipio", "Uf", "Cep", "CodigoPais"}, {}))
      w.push_back(k + "ordem de Endereco");
  }
}

inline void EstruturaDmsTe(const TXMLX_Node* r, std::vector<std::string>& w) {
  if (Filhos(r) != std::vector<std::string>{"lote"}) w.push_back("declaracoes sem lote único");
  const TXMLX_Node* l = r->GetChildByName("lote");
  if (!l) return;
  if (!l->AttributeByName("versao")) w.push_back("lote sem versao");
  if (Filhos(l) != std::vector<std::string>{"numeroLote", "dhTrans", "imRemetente", "imTomador", "competencia", "servicosTomados"})
    w.push_back("ordem de lote");
  if (!Forma(l->GetNodeValueByName_Str("dhTrans"), "99/99/9999 99:99:99")) w.push_back("dhTrans");
  if (!Forma(l->GetNodeValueByName_Str("competencia"), "999999")) w.push_back("competencia");
  const TXMLX_Node* s = l->GetChildByName("servicosTomados");
  if (!s || s->ChildCount() == 0) {
    w.push_back("servicosTomados vazio");
    return;
  }
  for (const TXMLX_Node* t : s->Children()) {
    const std::string k = "servicoTomado " + t->GetFirstNodeValueByName_Str("numero") + ": ";
    if (Filhos(t) == std::vector<std::string>{"dmsSemMovimento"}) {
      if (s->ChildCount() != 1) w.push_back("dmsSemMovimento junto de serviços");
      continue;
    }
    if (Filhos(t) != std::vector<std::string>{"prestador", "documento", "totais"}) {
      w.push_back(k + "ordem de servicoTomado");
      continue;
    }
    if (!EmOrdem(Filhos(t->GetChildByName("prestador")),
                 {"nome", "cpfCnpj", "codigoMunicipio", "nomeMunicipio", "uf", "pais", "inscricaoEstadual", "inscricaoMunicipal",
                  "logradouro", "numeroLogradouro", "complementoLogradouro", "bairro", "cep", "ddd", "fone"},
                 {}))
      w.push_back(k + "ordem de prestador");
    const TXMLX_Node* d = t->GetChildByName("documento");
    if (!EmOrdem(Filhos(d),
                 {"especie", "serie", "numero", "dataEmissao", "status", "dataCancelamento", "codigoMunicipioTributacao", "tipoISS"},
                 {"numero", "dataEmissao"}))
      w.push_back(k + "ordem de documento");
    if (!d || !Forma(d->GetNodeValueByName_Str("dataEmissao"), "9999-99-99")) w.push_back(k + "dataEmissao");
    if (d && d->GetChildByName("dataCancelamento") && d->GetNodeValueByName_Str("status") != "C")
      w.push_back(k + "dataCancelamento sem status C");
    const TXMLX_Node* o = t->GetChildByName("totais");
    if (Filhos(o) != std::vector<std::string>{"valorTotal", "valorDeducao", "baseCalculo", "aliquota", "valorISS"})
      w.push_back(k + "ordem de totais");
    if (o)
      for (const TXMLX_Node* x : o->Children())
        if (!Valor2Decimais(x->FValue)) w.push_back(k + x->FTagName + " sem duas decimais");
  }
}
inline void EstruturaRps(const TXMLX_Node* r, std::vector<std::string>& w) {
  if (r->FNamespaceURI.empty()) w.push_back("EnviarLoteRpsEnvio sem namespace");
  if (Filhos(r) != std::vector<std::string>{"LoteRps"}) w.push_back("raiz sem LoteRps único");
  const TXMLX_Node* l = r->GetChildByName("LoteRps");
  if (!l) return;
  TodosNoNamespace(l, "", w);
  if (!l->AttributeByName("versao")) w.push_back("LoteRps sem versao");
  if (Filhos(l) != std::vector<std::string>{"NumeroLote", "Cnpj", "InscricaoMunicipal", "QuantidadeRps", "ListaRps"})
    w.push_back("ordem de LoteRps");
  const TXMLX_Node* lista = l->GetChildByName("ListaRps");
  if (!lista || l->GetNodeValueByName_Str("QuantidadeRps") != std::to_string(lista->ChildCount()))
    w.push_back("QuantidadeRps diferente dos Rps");
  if (!lista) return;
  for (const TXMLX_Node* x : lista->Children()) {
    const TXMLX_Node* i = x->GetChildByName("InfRps");
    const std::string k = "Rps " + (i ? i->GetFirstNodeValueByName_Str("Numero") : std::string()) + ": ";
    if (Filhos(x) != std::vector<std::string>{"InfRps"}) {
      w.push_back(k + "Rps sem InfRps único");
      continue;
    }
    if (Filhos(i) != std::vector<std::string>{"IdentificacaoRps", "DataEmissao", "NaturezaOperacao", "OptanteSimplesNacional",
                                              "IncentivadorCultural", "Status", "Servico", "Prestador", "Tomador"})
      w.push_back(k + "ordem de InfRps");
    const TXMLX_Node* s = i->GetChildByName("Servico");
    if (!EmOrdem(Filhos(s), {"Valores", "ItemListaServico", "Discriminacao", "CodigoMunicipio", "CodigoPais"},
                 {"Valores", "ItemListaServico", "Discriminacao", "CodigoMunicipio"}))
      w.push_back(k + "ordem de Servico");
    const TXMLX_Node* v = s ? s->GetChildByName("Valores") : nullptr;
    if (!EmOrdem(Filhos(v),
                 {"ValorServicos", "ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll", "IssRetido",
                  "ValorIss", "OutrasRetencoes", "BaseCalculo", "Aliquota", "ValorLiquidoNfse", "ValorIssRetido",
                  "DescontoCondicionado", "DescontoIncondicionado"},
                 {"ValorServicos", "IssRetido"}))
      w.push_back(k + "ordem de Valores");
    if (Filhos(i->GetChildByName("Prestador")) != std::vector<std::string>{"Cnpj", "InscricaoMunicipal"}) w.push_back(k + "Prestador");
    const TXMLX_Node* t = i->GetChildByName("Tomador");
    if (!EmOrdem(Filhos(t), {"IdentificacaoTomador", "RazaoSocial", "Endereco", "Contato"},
                 {"IdentificacaoTomador", "RazaoSocial", "Endereco"}))
      w.push_back(k + "ordem de Tomador");
  }
}

inline void EstruturaSpeedGov(const TXMLX_Node* r, std::vector<std::string>& w) {
  if (Filhos(r) != std::vector<std::string>{"Notas"}) w.push_back("Declaracao sem Notas único");
  const TXMLX_Node* n = r->GetChildByName("Notas");
  if (!n) return;
  for (const TXMLX_Node* x : n->Children()) {
    const std::string k = "Nota " + x->GetNodeValueByName_Str("NumeroNota") + ": ";
    if (Filhos(x) != std::vector<std::string>{"DataEmissao", "NumeroNota", "Serie", "TipoPrestador", "Prestador", "LocalPrestacao",
                                              "Servico", "Valor", "ValorDeducao", "ValorDescontoIncondicionado", "CodigoDaObra"})
      w.push_back(k + "ordem de Nota");
    if (Filhos(x->GetChildByName("Prestador")) !=
        std::vector<std::string>{"Documento", "RazaoSocial", "Email", "Telefone", "InscricaoMunicipal", "Cep", "TipoLogradouro",
                                 "Logradouro", "Numero", "Complemento", "Bairro", "Cidade", "InscricaoEstadual", "Pais"})
      w.push_back(k + "ordem de Prestador");
    if (!Forma(x->GetNodeValueByName_Str("DataEmissao"), "9999-99-99")) w.push_back(k + "DataEmissao");
    const std::string t = x->GetNodeValueByName_Str("TipoPrestador");
    if (t.size() != 1 || t < "1" || t > "5") w.push_back(k + "TipoPrestador");
    if (x->GetNodeValueByName_Str("Serie").size() > 3) w.push_back(k + "Serie com mais de 3 caracteres");
    for (const char* v : {"Valor", "ValorDeducao", "ValorDescontoIncondicionado"})
      if (!Valor2Decimais(x->GetNodeValueByName_Str(v))) w.push_back(k + v + " sem duas decimais");
  }
}
}  // namespace estrutura_iss

namespace estrutura_iss {
inline Currency Centavos(const std::string& s) { return SoDigitos(s) ? Currency::Parse(s) / 100 : Currency(-1); }
inline int Inteiro(const std::string& s) { return SoDigitos(s) ? std::stoi(s) : -1; }
}  // namespace estrutura_iss

inline std::vector<std::string> ProblemasEstruturaNatal(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  if (prLinhas.size() < 3) return {"arquivo sem A, C e Z"};
  static const std::map<char, int> cTam = {{'A', 40}, {'C', 282}, {'E', 246}, {'B', 320}, {'O', 281}, {'Z', 71}};
  int wO = 0, wBases = 0, wDocs = 0, wBaseAnt = 0;
  std::string wDocAnt = "\x01", wNumAnt = "\x01";
  char wAnterior = ' ';
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const char r = l.empty() ? ' ' : l[0];
    if (!cTam.count(r)) {
      Erro("registro desconhecido");
      continue;
    }
    if (Utf8Length(l) != cTam.at(r)) Erro(std::string("registro ") + r + " com " + std::to_string(Utf8Length(l)) + " caracteres");
    if ((i == 0) != (r == 'A')) Erro("A fora do início");
    if ((i == 1) != (r == 'C')) Erro("C fora do lugar");
    if ((i + 1 == prLinhas.size()) != (r == 'Z')) Erro("Z fora do fim");
    if (r == 'E' && wAnterior != 'C' && wAnterior != 'O') Erro("E fora do lugar");
    if ((r == 'B' && wAnterior != 'E') || (r == 'O' && wAnterior != 'E' && wAnterior != 'B')) Erro(std::string(1, r) + " fora do lugar");
    if (r == 'A' && Trecho(l, 40, 1) != "C" && Trecho(l, 40, 1) != "S") Erro("indicador de movimento");
    if (r == 'O' && Utf8Length(l) == 281) {
      ++wO;
      for (auto [p, n] : {std::pair{233, 11}, {244, 4}, {248, 11}, {259, 11}})
        if (!SoDigitos(Trecho(l, p, n))) Erro("valor na posição " + std::to_string(p));
      const std::string b = Trecho(l, 277, 5);
      const int wBase = b.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(b);
      if (wBase != wBaseAnt && wBase > 0) ++wBases;
      const std::string wDoc = Trecho(l, 170, 20), wNum = Trecho(l, 196, 14);
      if (wDoc != wDocAnt || wBase != wBaseAnt || wNum != wNumAnt) ++wDocs;
      wDocAnt = wDoc;
      wNumAnt = wNum;
      wBaseAnt = wBase;
    }
    if (r == 'Z' && Utf8Length(l) == 71) {
      if (Inteiro(Trecho(l, 2, 5)) != static_cast<int>(prLinhas.size())) Erro("total de registros do Z");
      if (Inteiro(Trecho(l, 7, 5)) != (wO > 0 ? 1 : 0)) Erro("contribuintes do Z");
      if (Inteiro(Trecho(l, 12, 5)) != wO) Erro("documentos (O) do Z");
      if (Inteiro(Trecho(l, 17, 5)) != wBases) Erro("bases legais do Z");
      if (Inteiro(Trecho(l, 42, 5)) != wDocs) Erro("documentos recebidos do Z");
      if (Trecho(l, 22, 20) != std::string(20, '0') || Trecho(l, 47, 25) != std::string(25, '0')) Erro("zeros do Z");
    }
    wAnterior = r;
  }
  if (prLinhas[0].size() >= 40 && prLinhas[0][39] == 'S' && wO > 0) w.push_back("arquivo sem movimento com documentos");
  return w;
}

// The fixed-width declarations of services taken: header, details and trailer of the given kinds and
// widths, the trailer's count at prPosQtd (prTamQtd digits) and its totals equal to the details'.
inline std::vector<std::string> ProblemasEstruturaTomados(const std::vector<std::string>& prLinhas, const std::string& prCab,
                                                          int prTamCab, const std::string& prDet, int prTamDet, bool prDetMinimo,
                                                          const std::string& prRod, int prTamRod, int prTamQtd,
                                                          std::pair<int, int> prValor, std::pair<int, int> prDeducao) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  if (prLinhas.size() < 3) return {"arquivo sem cabeçalho, detalhe e trailer"};
  Currency wSer, wDed;
  int n = 0;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const int t = Utf8Length(l);
    if (i == 0) {
      if (l.rfind(prCab, 0) != 0 || t != prTamCab) Erro("cabeçalho");
    } else if (i + 1 == prLinhas.size()) {
      if (l.rfind(prRod, 0) != 0 || t != prTamRod) {
        Erro("trailer");
        continue;
      }
      const size_t q = prRod.size() + 1;
      if (Inteiro(Trecho(l, static_cast<int>(q), prTamQtd)) != n) Erro("quantidade do trailer");
      if (Centavos(Trecho(l, static_cast<int>(q) + prTamQtd, 15)) != wSer) Erro("total dos serviços no trailer");
      if (Centavos(Trecho(l, static_cast<int>(q) + prTamQtd + 15, 15)) != wDed) Erro("total das deduções no trailer");
    } else {
      if (l.rfind(prDet, 0) != 0 || (prDetMinimo ? t < prTamDet : t != prTamDet)) {
        Erro("detalhe de " + std::to_string(t) + " caracteres");
        continue;
      }
      ++n;
      const Currency v = Centavos(Trecho(l, prValor.first, prValor.second)), d = Centavos(Trecho(l, prDeducao.first, prDeducao.second));
      if (v < Currency() || d < Currency()) Erro("valor do detalhe");
      wSer += v;
      wDed += d;
    }
  }
  return w;
}
inline std::vector<std::string> ProblemasEstruturaNfts(const std::vector<std::string>& l) {
  return ProblemasEstruturaTomados(l, "1", 28, "4", 440, false, "9", 38, 7, {31, 15}, {46, 15});
}
inline std::vector<std::string> ProblemasEstruturaDsrNftsv(const std::vector<std::string>& l) {
  auto w = ProblemasEstruturaTomados(l, "10", 51, "40", 814, true, "90", 70, 8, {701, 15}, {716, 15});
  if (!l.empty() && estrutura_iss::Trecho(l.back(), 41, 30) != std::string(30, '0')) w.push_back("zeros do trailer");
  return w;
}

inline std::vector<std::string> ProblemasEstruturaBauhaus(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  Currency wSoma;
  auto Valor13 = [](const std::string& s) {
    return s.size() == 13 && s[10] == '.' && SoDigitos(s.substr(0, 10)) && SoDigitos(s.substr(11)) ? Currency::Parse(s)
                                                                                                     : Currency(-1);
  };
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    if (Utf8Length(l) != 97) Erro("registro com " + std::to_string(Utf8Length(l)) + " caracteres");
    const bool wUltimo = i + 1 == prLinhas.size();
    if (l.empty() || l[0] != (wUltimo ? 'f' : 'd')) {
      Erro(wUltimo ? "sem f no fim" : "registro d");
      continue;
    }
    const Currency v = Valor13(Trecho(l, 44, 13));
    if (v < Currency()) Erro("valor");
    if (wUltimo) {
      if (v != wSoma) Erro("soma do f");
      continue;
    }
    wSoma += v;
    if (!SoDigitos(Trecho(l, 2, 14)) || !SoDigitos(Trecho(l, 16, 8)) || !SoDigitos(Trecho(l, 24, 20))) Erro("campos numéricos");
    if (Trecho(l, 97, 1) != "S" && Trecho(l, 97, 1) != "N") Erro("posição 97");
  }
  return w;
}

namespace estrutura_iss {
inline const std::vector<int> cLargurasDsf = {1,  10, 7,  15, 5,  2,  1,  14, 20, 150, 7,  1,  1,  1,  8,  25, 50, 10, 60,
                                             60, 2,  4,  50, 5,  9,  15, 3,  7,  2,   50, 50, 4,  3,  7,  2,  50, 50, 4,
                                             1,  1,  1,  5,  15, 15, 15, 15, 15, 15,  15, 15, 15, 15, 15, 15, 2000};
}  // namespace estrutura_iss
// The 55 fields of a DSF T line (the first is "T").
inline std::vector<std::string> CamposDsf(const std::string& l) {
  std::vector<std::string> f;
  for (int p = 1, k = 0; k < 55; p += estrutura_iss::cLargurasDsf[k], ++k) f.push_back(estrutura_iss::Trecho(l, p, estrutura_iss::cLargurasDsf[k]));
  return f;
}
inline std::vector<std::string> ProblemasEstruturaDsf(const std::vector<std::string>& prLinhas) {
  using namespace estrutura_iss;
  const std::vector<int>& cLarguras = cLargurasDsf;
  std::vector<std::string> w;
  if (cLarguras.size() != 55) w.push_back("larguras do T");
  int wTotal = 0;
  for (int x : cLarguras) wTotal += x;
  if (prLinhas.empty() || prLinhas[0].empty() || prLinhas[0][0] != 'H' || !SoDigitos(prLinhas[0].substr(1))) w.push_back("H");
  for (size_t i = 1; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    if (l.empty() || l[0] != 'T' || Utf8Length(l) != wTotal) {
      Erro("T de " + std::to_string(Utf8Length(l)) + " caracteres");
      continue;
    }
    const std::vector<std::string> f = CamposDsf(l);
    if (!DataValida(f[1])) Erro("data (campo 2)");
    if (!(f[2].size() == 7 && f[2][2] == '/' && SoDigitos(f[2].substr(0, 2)) && SoDigitos(f[2].substr(3)))) Erro("referência (campo 3)");
    if (f[6] != "1" && f[6] != "2") Erro("campo 7");
    if (!SoDigitos(f[7])) Erro("documento (campo 8)");
    for (int k : {11, 12, 13})
      if (f[k] != "S" && f[k] != "N") Erro("campo " + std::to_string(k + 1));
    if (f[26] != "LOC" && f[26] != "EXT") Erro("campo 27");
    if (f[32] != "BRA" && f[32] != "EXT") Erro("campo 33");
    if (f[45] != std::string(15, '0')) Erro("campo 46");
    for (int k : {41, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53}) {
      std::string v = f[k];
      v.erase(0, v.find_first_not_of(' '));
      v.erase(v.find_last_not_of(' ') + 1);
      const bool wZeros = v == std::string(15, '0');
      if (!wZeros && !Valor2Decimais(v)) Erro("valor do campo " + std::to_string(k + 1));
    }
  }
  return w;
}

inline std::vector<std::string> ProblemasEstruturaTagsIss(const std::string& prCaminho) {
  std::vector<std::string> w;
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  TXMLX_Doc d;
  try {
    if (b.rfind("<?xml", 0) == 0)
      d.LoadFromFile(prCaminho);
    else
      d.LoadFromFile(Win1252ToUtf8(b), true);
  } catch (const std::exception& e) {
    return {std::string("não lê: ") + e.what()};
  }
  const TXMLX_Node* r = d.FNode;
  if (!r || r->FTagName != "declaracao") return {"raiz sem declaracao"};
  auto Atr = [](const TXMLX_Node* n, const char* a) {
    const TXMLX_Node* x = n->AttributeByName(a);
    return x ? x->FValue : std::string("\x01");
  };
  if (r->GetChildByName("header")) {
    const int t = static_cast<int>(r->GetListNodes("tompre").size()), b2 = static_cast<int>(r->GetListNodes("basleg").size()),
              dr = static_cast<int>(r->GetListNodes("docrec").size());
    const TXMLX_Node* z = r->GetChildByName("trailler");
    if (!z) return {"sem trailler"};
    if (z->GetNodeValueByName_Str("qtRegA") != std::to_string(t + b2 + dr + 2)) w.push_back("qtRegA");
    if (z->GetNodeValueByName_Str("qtToPr") != std::to_string(t)) w.push_back("qtToPr");
    if (z->GetNodeValueByName_Str("qtBaLe") != std::to_string(b2)) w.push_back("qtBaLe");
    if (z->GetNodeValueByName_Str("qtDoRe") != std::to_string(dr)) w.push_back("qtDoRe");
    if (!estrutura_iss::Forma(r->GetChildByName("header")->GetNodeValueByName_Str("heComp"), "999999")) w.push_back("heComp");
    for (const TXMLX_Node* x : r->GetListNodes("docrec")) {
      if (x->GetNodeValueByName_Str("drReti") != "S" && x->GetNodeValueByName_Str("drReti") != "N") w.push_back("drReti");
      if (!estrutura_iss::Valor2Decimais(x->GetNodeValueByName_Str("drVSer"))) w.push_back("drVSer");
    }
    return w;
  }
  for (const TXMLX_Node* n : r->GetListNodes("nota_retencao"))
    for (const char* a : {"data_emissao", "modelo", "numero", "serie", "cpfcnpf_prestador", "atividade_desenvolvida",
                          "numero_servico", "valor_bruto", "valor_deducao", "valor_tributavel", "aliquota", "valor_retido"})
      if (Atr(n, a) == "\x01") w.push_back(std::string("nota_retencao sem ") + a);
      else if (std::string(a).rfind("valor", 0) == 0 && !estrutura_iss::SoDigitos(Atr(n, a))) w.push_back(std::string(a) + " sem centavos");
  for (const TXMLX_Node* g : r->GetListNodes("informacao")) {
    long long wSoma = 0;
    for (const TXMLX_Node* n : g->GetListNodes("nota")) wSoma += std::stoll(Atr(n, "valor_tributavel"));
    const std::string b = Atr(g, "basecalculo");
    if (!estrutura_iss::SoDigitos(b) || std::stoll(b) != wSoma) w.push_back("basecalculo diferente das notas do grupo");
  }
  if (!r->GetChildByName("retencao") && !r->GetChildByName("empresa")) w.push_back("declaracao sem retencao nem empresa");
  return w;
}

// The problems of an XML lot (the layout told by its root).
inline std::vector<std::string> ProblemasEstruturaXmlIss(const std::string& prCaminho) {
  using namespace estrutura_iss;
  std::vector<std::string> w;
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  if (b.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0) != 0) w.push_back("declaração XML 1.0 UTF-8");
  if (!IsValidUtf8(b)) w.push_back("bytes fora do UTF-8");
  if (b.find("<!DOCTYPE") != std::string::npos) w.push_back("declaração de tipo de documento");
  // Only the RPS lot undeclares the root's namespace (on LoteRps).
  if (b.find("xmlns=\"\"") != std::string::npos && b.find("<EnviarLoteRpsEnvio") == std::string::npos)
    w.push_back("namespace padrão esvaziado");
  TXMLX_Doc d;
  try {
    d.LoadFromFile(prCaminho);
  } catch (const std::exception& e) {
    w.push_back(std::string("não lê: ") + e.what());
    return w;
  }
  const TXMLX_Node* r = d.FNode;
  if (!r) {
    w.push_back("sem raiz");
  } else if (r->FTagName == "EnviarLoteDirEnvio") {
    EstruturaDir(r, w);
  } else if (r->FTagName == "declaracoes") {
    EstruturaDmsTe(r, w);
  } else if (r->FTagName == "EnviarLoteRpsEnvio") {
    EstruturaRps(r, w);
  } else if (r->FTagName == "Declaracao") {
    EstruturaSpeedGov(r, w);
  } else {
    w.push_back("raiz desconhecida: " + r->FTagName);
  }
  return w;
}

// IPM: ";"-separated records ending in ";": 10 (13 fields), then its 20 lines (16 fields), then one 30
// (12 fields, the fax and its ";" in 12 positions); the date DD/MM/YYYY, the amounts of 18 characters
// with two decimals and a point, the rate of 6, the activity and the city of 7 digits.
inline std::vector<std::string> ProblemasEstruturaIpm(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  auto Montante = [](const std::string& v, size_t n) {
    return v.size() == n && v[n - 3] == '.' && estrutura_iss::SoDigitos(v.substr(0, n - 3)) &&
           estrutura_iss::SoDigitos(v.substr(n - 2));
  };
  std::string wAnterior;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    std::vector<std::string> c;
    for (size_t a = 0;;) {
      const size_t b = l.find(';', a);
      c.push_back(l.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    const std::string r = c[0];
    if (r != "10" && r != "20" && r != "30") {
      Erro("registro desconhecido");
      continue;
    }
    if (l.back() != ';') Erro("registro sem o ; final");
    if ((r == "10") != (wAnterior.empty() || wAnterior == "30")) Erro("registro " + r + " fora da ordem");
    if (r == "30" && wAnterior != "20") Erro("registro 30 sem linha de serviço");
    wAnterior = r;
    if (r == "10") {
      if (c.size() != 15) { Erro("registro 10 com " + std::to_string(c.size() - 2) + " campos"); continue; }
      if (!estrutura_iss::DataValida(c[9])) Erro("data de emissão");
      if (!Montante(c[10], 18)) Erro("valor do documento");
      if (c[5] != "F" && c[5] != "J") Erro("tipo de pessoa");
    } else if (r == "20") {
      if (c.size() != 18) { Erro("registro 20 com " + std::to_string(c.size() - 2) + " campos"); continue; }
      if (!estrutura_iss::SoDigitos(c[9]) || c[9].size() != 7) Erro("atividade");
      if (!Montante(c[10], 6)) Erro("alíquota");
      for (int k : {11, 12, 13})
        if (!Montante(c[k], 18)) Erro("valor do campo " + std::to_string(k));
      if (!estrutura_iss::SoDigitos(c[14]) || c[14].size() != 7) Erro("cidade");
    } else if (c.size() != 14 || Utf8Length(c[12]) > 12) {
      Erro("registro 30 com " + std::to_string(c.size() - 2) + " campos");
    }
  }
  if (!prLinhas.empty() && wAnterior != "30") w.push_back("arquivo sem o registro 30 final");
  return w;
}

// DMS of Itajaí: "#"-separated lines without a final "#": the registrations 10 (18 fields) first, the
// company's (EMC) followed by its partner's 11 (11) when there is one, then 20 (16) each followed by
// its 21 (11), 30 (16) each followed by its 31 (12), and 50 (7); the amounts with two decimals and a
// point, the date DD/MM/YYYY, the city's IBGE code of 7 digits.
inline std::vector<std::string> ProblemasEstruturaDmsItajai(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  static const std::map<std::string, size_t> cCampos = {{"10", 18}, {"11", 11}, {"20", 16}, {"21", 11},
                                                        {"30", 16}, {"31", 12}, {"50", 7}};
  static const std::string cOrdem = "10 11 20 21 30 31 50";
  auto Montante = [](const std::string& v) {
    const size_t p = v.find('.');
    return p != std::string::npos && p > 0 && v.size() == p + 3 && estrutura_iss::SoDigitos(v.substr(0, p)) &&
           estrutura_iss::SoDigitos(v.substr(p + 1));
  };
  std::string wAnterior;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    std::vector<std::string> c;
    for (size_t a = 0;;) {
      const size_t b = l.find('#', a);
      c.push_back(l.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    const std::string& r = c[0];
    if (!cCampos.count(r)) {
      Erro("tabela desconhecida");
      continue;
    }
    if (c.size() != cCampos.at(r)) Erro("tabela " + r + " com " + std::to_string(c.size()) + " campos");
    const bool wFilha = r == "21" || r == "31" || r == "11";
    if (wFilha) {
      const std::string wPai = r == "11" ? "10" : r == "21" ? "20" : "30";
      if (wAnterior != wPai && wAnterior != r) Erro("tabela " + r + " fora do seu registro");
      if (r == "11" && (i == 0 || prLinhas[i - 1].find("#EMC#") == std::string::npos)) Erro("tabela 11 fora da empresa");
    } else if (!wAnterior.empty() && cOrdem.find(r) < cOrdem.find(wAnterior == "11" ? "10" : wAnterior)) {
      Erro("tabela " + r + " fora da ordem");
    }
    if (i == 0 && (r != "10" || c.size() < 3 || c[2] != "EMC")) Erro("o arquivo não começa pela empresa");
    wAnterior = r;
    if (c.size() != cCampos.at(r)) continue;
    if (r == "20" || r == "30") {
      if (!estrutura_iss::DataValida(c[5])) Erro("data de emissão");
      for (int k = 7; k <= 13; ++k)
        if (!Montante(c[k])) Erro("valor do campo " + std::to_string(k + 1));
      if (c[15].size() != 7 || !estrutura_iss::SoDigitos(c[15])) Erro("cidade");
    }
    if (r == "21")
      for (int k : {6, 7, 8})
        if (!Montante(c[k])) Erro("valor do campo " + std::to_string(k + 1));
    if (r == "31")
      for (int k : {7, 8, 9})
        if (!Montante(c[k])) Erro("valor do campo " + std::to_string(k + 1));
    if (r == "50" && !estrutura_iss::DataValida(c[5])) Erro("data");
    if (r == "10" && (c[17].size() != 7 || !estrutura_iss::SoDigitos(c[17]))) Erro("cidade");
  }
  return w;
}

// Sefinnet (Florianópolis): fixed-width records of their widths (H 10, C 520, P 393, T 116, E 232, F
// 226, R 266, I 286, J 4131, A 195, N 62, S 120, V 10, L 11), H first and L last with the count of
// the file's records, itself included; each kind in the file's order (DES: H C P T E F R L; GIF: H C I
// N S V J A L), one I in a GIF file; the amounts and numbers in digits at their positions.
inline std::vector<std::string> ProblemasEstruturaSefinnet(const std::vector<std::string>& prLinhas, bool prDES) {
  std::vector<std::string> w;
  static const std::map<char, int> cTam = {{'H', 10},  {'C', 520}, {'P', 393},  {'T', 116}, {'E', 232},
                                           {'F', 226}, {'R', 266}, {'I', 286},  {'J', 4131}, {'A', 195},
                                           {'N', 62},  {'S', 120}, {'V', 10},   {'L', 11}};
  // Digit fields (position, width) of each kind.
  static const std::map<char, std::vector<std::pair<int, int>>> cDigitos = {
      {'C', {{2, 7}}},
      {'T', {{2, 21}, {47, 70}}},
      {'E', {{2, 21}, {33, 15}, {48, 23}, {71, 7}, {92, 11}, {104, 36}, {190, 7}, {197, 36}}},
      {'F', {{2, 21}, {33, 15}, {48, 49}, {98, 36}, {184, 7}, {191, 36}}},
      {'R', {{2, 28}, {44, 15}, {69, 55}, {224, 43}}},
      {'I', {{2, 7}, {23, 6}}},
      {'J', {{2, 7}, {23, 6}, {30, 90}}},
      {'A', {{2, 27}, {145, 51}}},
      {'N', {{2, 61}}},
      {'S', {{2, 2}, {4, 12}, {116, 5}}},
      {'V', {{2, 9}}},
      {'L', {{2, 10}}}};
  const std::string cOrdem = prDES ? "HCPTEFRL" : "HCINSVJAL";
  size_t wPosAnt = 0;
  int wI = 0;
  for (size_t i = 0; i < prLinhas.size(); ++i) {
    const std::string& l = prLinhas[i];
    auto Erro = [&](const std::string& t) { w.push_back("linha " + std::to_string(i + 1) + ": " + t); };
    const char r = l.empty() ? ' ' : l[0];
    const size_t p = cOrdem.find(r);
    if (!cTam.count(r) || p == std::string::npos) {
      Erro("registro desconhecido neste tipo de arquivo");
      continue;
    }
    if (Utf8Length(l) != cTam.at(r)) Erro(std::string("registro ") + r + " com " + std::to_string(Utf8Length(l)) + " caracteres");
    if (p < wPosAnt) Erro(std::string("registro ") + r + " fora da ordem");
    wPosAnt = p;
    if ((i == 0) != (r == 'H')) Erro("registro H fora do início");
    if ((i + 1 == prLinhas.size()) != (r == 'L')) Erro("registro L fora do fim");
    if (r == 'H' && l != "H3.00.0001") Erro("versão do leiaute");
    if (r == 'I') ++wI;
    if (cDigitos.count(r) && Utf8Length(l) == cTam.at(r))
      for (const auto& [a, n] : cDigitos.at(r))
        if (!estrutura_iss::SoDigitos(estrutura_iss::Trecho(l, a, n)))
          Erro(std::string("registro ") + r + ": posições " + std::to_string(a) + " a " + std::to_string(a + n - 1) +
               " fora de dígitos");
    if (r == 'L' && estrutura_iss::SoDigitos(l.substr(1)) && std::stoul(l.substr(1)) != prLinhas.size())
      Erro("o registro L conta " + l.substr(1) + " registros; o arquivo tem " + std::to_string(prLinhas.size()));
  }
  if (!prDES && wI != 1) w.push_back("arquivo GIF com " + std::to_string(wI) + " registros I");
  return w;
}

}  // namespace escrita::teste

namespace escrita::teste {

// The problems of an ISS file of any layout, told by its name: the bytes and line ends, then the
// layout's own check.
inline std::vector<std::string> ProblemasArquivoIss(const std::string& prCaminho) {
  namespace fs = std::filesystem;
  std::vector<std::string> p;
  const auto l = LinhasArquivoIss(prCaminho, p);
  const std::string n = fs::path(prCaminho).filename().string();
  auto Soma = [&](const std::vector<std::string>& x) { p.insert(p.end(), x.begin(), x.end()); };
  auto Comeca = [&](const char* c) { return n.rfind(c, 0) == 0; };
  const bool wTags = (Comeca("DMS") && fs::path(prCaminho).extension() == ".xml") || Comeca("THEMA_") ||
                     Comeca("ISSMONTENEGRO_");
  if (Comeca("GISSONLINE_")) Soma(ProblemasEstruturaGiss(l));
  if (Comeca("DEISS_")) Soma(ProblemasEstruturaDeiss(l));
  if (Comeca("BHISS_")) Soma(ProblemasEstruturaBH(l));
  if (Comeca("BETHA_")) Soma(ProblemasEstruturaBetha(l));
  if (Comeca("SIMPLISS_")) Soma(ProblemasEstruturaSimpliss(l));
  if (fs::path(prCaminho).extension() == ".DS") Soma(ProblemasEstruturaNatal(l));
  if (Comeca("NFTS") && !Comeca("NFTSV")) Soma(ProblemasEstruturaNfts(l));
  if (Comeca("DSR-e") || Comeca("NFTSV-RJ")) Soma(ProblemasEstruturaDsrNftsv(l));
  if (Comeca("MeuISS_")) Soma(ProblemasEstruturaBauhaus(l));
  if (Comeca("DSF_")) Soma(ProblemasEstruturaDsf(l));
  if (Comeca("DMS_") && fs::path(prCaminho).extension() == ".txt") Soma(ProblemasEstruturaDmsItajai(l));
  if (Comeca("IPM_E_") || Comeca("IPM_T_")) Soma(ProblemasEstruturaIpm(l));
  if (Comeca("DES_FLORIANOPOLIS_")) Soma(ProblemasEstruturaSefinnet(l, true));
  if (Comeca("GIF") && n.find("_FLORIANOPOLIS_") != std::string::npos) Soma(ProblemasEstruturaSefinnet(l, false));
  if (wTags) Soma(ProblemasEstruturaTagsIss(prCaminho));
  if (fs::path(prCaminho).extension() == ".xml" && !wTags) p = ProblemasEstruturaXmlIss(prCaminho);
  return p;
}

}  // namespace escrita::teste
