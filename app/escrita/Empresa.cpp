// Subcommands about the companies an office keeps: "escrita empresa criar|listar|alterar|mostrar".
// They write the host's rows of a company: its row of TEMPRESAS (code, name, CNPJ, state, city, IE,
// address, contacts, SPED profile and activity, taxation form, accountant, SPED ICMS configuration and
// the switches the imports read), its registry row of TEMPRESAS_REF, its entry parameters
// (OKA_EMP_TPARLANCAMENTOS: product lines kept), its accountant (TCONTADOR_PADRAO, with the office of
// TESCRITORIO) and, when a city is not yet in the city table, the city's row.
// "escrita empresa sped-icms-ipi" saves the company's EFD ICMS/IPI export parameters in force from a
// month, as the parameter screen saves them; "escrita empresa sped-contribuicoes" its EFD
// Contribuições parameters (incidence and bookkeeping criterion) the same way; "escrita empresa nfse"
// what the NFS-e import of the company reads of the office's configuration: the service defaults of
// its plan of inconsistency actions (participant, species, series), the service natures the import
// gives the items when the office lacks them and, optionally, the NFS-e layout its city is linked to
// from a month.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "core/uClasses_YK.h"
#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace empresa {

// The registry row of a new company is valid from this reference on, so that a lookup of its
// registry data for any period ("the row with the highest reference not after it") finds it.
constexpr int kReferenciaInicial = 190001;
constexpr int kMaxNome = 100;  // TEMPRESAS.BDNOMEMP
constexpr int kMaxIE = 14;     // digits of the longest state registration

// ---- values of the command line -----------------------------------------------------------------

int Codigo(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  bool wDigitos = !w.empty() && w.size() <= 10;
  for (char c : w) wDigitos = wDigitos && c >= '0' && c <= '9';
  const int64_t wValor = wDigitos ? std::stoll(w) : 0;
  if (wValor < 1 || wValor > INT32_MAX)
    throw EUsoComando("Código de empresa inválido: \"" + prTexto + "\" (informe um número inteiro de 1 a 2147483647).");
  return static_cast<int>(wValor);
}

// Characters of a UTF-8 text.
int Caracteres(const std::string& prTexto) {
  int n = 0;
  for (unsigned char c : prTexto) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Nome(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty()) throw EUsoComando("Nome da empresa vazio: informe o nome em --nome.");
  if (Caracteres(w) > kMaxNome)
    throw EUsoComando("Nome da empresa com " + std::to_string(Caracteres(w)) + " caracteres: o máximo é " +
                      std::to_string(kMaxNome) + ".");
  return w;
}

// The CNPJ as the company's row keeps it, "11.222.333/0001-81" (one of letters and digits as
// "12.ABC.345/01DE-35"): fourteen characters typed with or without the dots, slash and dash, the
// first twelve digits or letters (kept in capitals), the last two the check digits, which agree with
// the first twelve.
std::string CNPJ(const std::string& prTexto) {
  const std::string wDado = Trim(prTexto);
  std::string d;
  bool wLetras = false;
  for (char c : wDado) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      wLetras = wLetras || c >= 'A';
      d += c;
    } else if (c != '.' && c != '/' && c != '-') {
      throw EUsoComando("CNPJ inválido: \"" + wDado +
                        "\" (use os 14 caracteres, dígitos ou letras e dígitos, com ou sem pontos, barra e traço).");
    }
  }
  if (d.size() != 14)
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" tem " + std::to_string(d.size()) +
                      (wLetras ? " caracteres" : " dígitos") + "; o CNPJ tem 14.");
  if (d[12] > '9' || d[13] > '9')
    throw EUsoComando("CNPJ inválido: \"" + wDado +
                      "\" (os dois últimos caracteres, o dígito verificador, são dígitos).");
  if (d.find_first_not_of(d[0]) == std::string::npos)
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" (todos os dígitos iguais).");
  if (!TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d))
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" (dígito verificador não confere).");
  return TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(d);
}

std::string SiglaUF(const std::string& prTexto) {
  const std::string w = UpperCase(Trim(prTexto));
  if (w.size() != 2 || !std::isalpha(static_cast<unsigned char>(w[0])) ||
      !std::isalpha(static_cast<unsigned char>(w[1])))
    throw EUsoComando("UF inválida: \"" + prTexto + "\" (informe a sigla do estado, por exemplo SP).");
  return w;
}

// The state registration as kept: its digits, or "ISENTO"; empty clears it.
std::string IE(const std::string& prTexto) {
  const std::string w = UpperCase(Trim(prTexto));
  if (w.empty() || w == "ISENTO") return w;
  std::string d;
  for (char c : w) {
    if (c >= '0' && c <= '9') {
      d += c;
    } else if (c != '.' && c != '/' && c != '-' && c != ' ') {
      throw EUsoComando("Inscrição estadual inválida: \"" + prTexto + "\" (use os dígitos, ou ISENTO).");
    }
  }
  if (d.size() < 2 || d.size() > static_cast<size_t>(kMaxIE))
    throw EUsoComando("Inscrição estadual inválida: \"" + prTexto + "\" tem " + std::to_string(d.size()) +
                      " dígitos (de 2 a " + std::to_string(kMaxIE) + ").");
  return d;
}

// The seven-digit IBGE code of a city; 0 for an empty text (no city).
int MunicipioIBGE(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return 0;
  bool wDigitos = w.size() == 7;
  for (char c : w) wDigitos = wDigitos && c >= '0' && c <= '9';
  if (!wDigitos || w[0] == '0')
    throw EUsoComando("Município inválido: \"" + prTexto + "\" (informe o código IBGE do município, 7 dígitos).");
  return std::stoi(w);
}

// The first two digits of the IBGE code of every city of a state; 0 for the Free Trade Zone and
// abroad, which have none of their own.
int PrefixoIBGE(const std::string& prSigla) {
  static const std::pair<const char*, int> kUF[] = {
      {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
      {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
      {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
  for (const auto& [wSigla, wPrefixo] : kUF)
    if (prSigla == wSigla) return wPrefixo;
  return 0;
}

// The state whose cities' IBGE codes begin with the first two digits of prIBGE; empty when none.
std::string SiglaDoIBGE(int prIBGE) {
  for (const char* s : {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                        "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
    if (PrefixoIBGE(s) == prIBGE / 100000) return s;
  return std::string();
}

std::string Digitos(const std::string& prTexto) {
  std::string d;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// A text of the registry, trimmed, of at most prMax characters (the column's size); empty clears it.
std::string TextoCadastro(const std::string& prTexto, const std::string& prRotulo, int prMax) {
  const std::string w = Trim(prTexto);
  if (Caracteres(w) > prMax)
    throw EUsoComando(prRotulo + " com " + std::to_string(Caracteres(w)) + " caracteres: o máximo é " +
                      std::to_string(prMax) + ".");
  return w;
}

// The municipal registration as the city writes it ("123.456-7", "0012345"): digits with the
// city's dots, dashes and slashes, up to the column's 20 characters; empty clears it.
std::string InscricaoMunicipal(const std::string& prTexto) {
  const std::string w = TextoCadastro(prTexto, "Inscrição municipal", 20);
  if (w.empty()) return w;
  if (w.find_first_not_of("0123456789./-") != std::string::npos || Digitos(w).empty())
    throw EUsoComando("Inscrição municipal inválida: \"" + w + "\" (use os dígitos, com ou sem pontos e traços).");
  return w;
}

// The CEP as kept, "01310-100": eight digits, typed with or without the dash and the dot.
std::string CEP(const std::string& prTexto, const std::string& prRotulo) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return w;
  if (w.find_first_not_of("0123456789-. ") != std::string::npos)
    throw EUsoComando(prRotulo + " inválido: \"" + w + "\" (use os 8 dígitos, com ou sem traço).");
  const std::string d = Digitos(w);
  if (d.size() != 8)
    throw EUsoComando(prRotulo + " inválido: \"" + w + "\" tem " + std::to_string(d.size()) + " dígitos; o CEP tem 8.");
  return d.substr(0, 5) + "-" + d.substr(5);
}

// A telephone with its area code: ten or eleven digits, "(11) 3333-4444" or "11 98765-4321" (a 0
// before the area code dropped: "(044) 3141-4900").
struct TFone {
  int DDD = 0;         // 0: none
  std::string Numero;  // "3333-4444"; empty: none
};

TFone Fone(const std::string& prTexto, const std::string& prRotulo) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return {};
  std::string d = Digitos(w);
  // The trunk prefix 0 before the area code, as a note writes it ("04431414900"), is no digit of it.
  if (d.size() >= 11 && d.size() <= 12 && d[0] == '0') d.erase(0, 1);
  if (w.find_first_not_of("0123456789()-. +") != std::string::npos || (d.size() != 10 && d.size() != 11) || d[0] == '0')
    throw EUsoComando(prRotulo + " inválido: \"" + w +
                      "\" (informe o DDD e o número, 10 ou 11 dígitos, por exemplo (11) 3333-4444).");
  const std::string n = d.substr(2);
  return {std::stoi(d.substr(0, 2)), n.substr(0, n.size() - 4) + "-" + n.substr(n.size() - 4)};
}

// E-mail addresses, one or several separated by ";": each with one "@", a name before it and a
// domain with a dot after it, no blanks.
std::string Email(const std::string& prTexto, const std::string& prRotulo) {
  const std::string w = TextoCadastro(prTexto, prRotulo, 250);
  if (w.empty()) return w;
  size_t wInicio = 0;
  while (wInicio <= w.size()) {
    const size_t wFim = std::min(w.find(';', wInicio), w.size());
    const std::string e = Trim(w.substr(wInicio, wFim - wInicio));
    const size_t a = e.find('@');
    const bool wBom = a != std::string::npos && a > 0 && e.find('@', a + 1) == std::string::npos &&
                      e.find_first_of(" ,\t") == std::string::npos && e.find('.', a + 2) != std::string::npos &&
                      e.back() != '.' && e[a + 1] != '.';
    if (!wBom)
      throw EUsoComando(prRotulo + " inválido: \"" + (e.empty() ? w : e) +
                        "\" (use nome@dominio, por exemplo contato@empresa.com.br; vários separados por ;).");
    wInicio = wFim + 1;
  }
  return w;
}

// The CPF as kept, "123.456.789-09": eleven digits whose check digits agree.
std::string CPF(const std::string& prTexto, const std::string& prRotulo) {
  const std::string w = Trim(prTexto);
  if (w.find_first_not_of("0123456789.- ") != std::string::npos)
    throw EUsoComando(prRotulo + " inválido: \"" + w + "\" (use os 11 dígitos, com ou sem pontos e traço).");
  const std::string d = Digitos(w);
  if (d.size() != 11)
    throw EUsoComando(prRotulo + " inválido: \"" + w + "\" tem " + std::to_string(d.size()) + " dígitos; o CPF tem 11.");
  if (!TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d))
    throw EUsoComando(prRotulo + " inválido: \"" + w + "\" (dígito verificador não confere).");
  return TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(d);
}

// One of the words of an option: the code of the word typed (case ignored).
int Escolha(const std::string& prTexto, const std::string& prRotulo,
            const std::vector<std::pair<const char*, int>>& prValores, const char* prUse) {
  const std::string w = LowerCase(Trim(prTexto));
  for (const auto& [wPalavra, wCodigo] : prValores)
    if (w == LowerCase(wPalavra)) return wCodigo;
  throw EUsoComando(prRotulo + ": \"" + Trim(prTexto) + "\" (use " + prUse + ").");
}

// SPED profile (BDPERFILSPED), activity (BDATIVIDADESPED) and taxation form (BDFORMATRIBUTACAO) as
// the registry keeps them, with the words of the command line.
const std::vector<std::pair<const char*, int>> kPerfis{{"A", 0}, {"B", 1}, {"C", 2}};
const std::vector<std::pair<const char*, int>> kAtividades{{"industrial", 0}, {"outros", 1}};
const std::vector<std::pair<const char*, int>> kRegimes{{"presumido", 1}, {"real", 2}};

// The code of register 0002 (CLAS_ESTAB_IND) as the layout writes it, two digits from 00 to 09 (one
// digit taken as the same code); empty clears it.
std::string ClassificacaoEstabelecimento(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return w;
  if (w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) > 9)
    throw EUsoComando("Classificação do estabelecimento inválida: \"" + w +
                      "\" (use o código do registro 0002, de 00 a 09: 00 transformação, 01 beneficiamento, 02 montagem, "
                      "03 acondicionamento, 04 renovação, 05 a 08 equiparado a industrial, 09 outros).");
  return PadLeft(w, 2, '0');
}

const char* PalavraDe(const std::vector<std::pair<const char*, int>>& prValores, int prCodigo) {
  for (const auto& [wPalavra, wCodigo] : prValores)
    if (wCodigo == prCodigo) return wPalavra;
  return nullptr;
}

// The accountant of register 0100 as the options give it, each absent when not given.
struct TContador {
  std::optional<std::string> Nome, CPF, CRC, CNPJ, CEP, Endereco, Numero, Bairro, Email;
  std::optional<TFone> Fone;
  std::optional<int> Municipio;  // 0: none
  bool Algum() const {
    return Nome || CPF || CRC || CNPJ || CEP || Endereco || Numero || Bairro || Email || Fone || Municipio;
  }
};

// Options of a command, each absent when not given.
struct TDados {
  std::optional<std::string> Nome, CNPJ, UF, IE;
  // The municipal registration, as the city writes it (the NFS-e readers compare its digits).
  std::optional<std::string> IM;
  std::optional<int> Municipio;  // 0: no city
  std::optional<std::string> Endereco, Numero, Complemento, Bairro, CEP, Email;
  std::optional<TFone> Fone;
  std::optional<int> Perfil, Atividade, Regime;
  // The establishment classification of register 0002 by its code in the layout ("00" to "09");
  // empty clears it.
  std::optional<std::string> ClassificacaoEstab;
  TContador Contador;
  bool SemLinhasProduto = false;
  // Whether the entries keep the INSS withheld that the service notes state (entry parameters).
  std::optional<bool> RetemINSS;
  // The head office of a branch (TEMPRESAS.BDCODMATRIZ); 0 makes the company a head office again.
  std::optional<int> Matriz;
  bool AlgumDaEmpresa() const {
    return Nome || CNPJ || UF || IE || IM || Municipio || Endereco || Numero || Complemento || Bairro || CEP || Email || Fone ||
           Perfil || Atividade || Regime || ClassificacaoEstab || RetemINSS || Matriz;
  }
};

TDados DadosDasOpcoes(const TValoresOpcoes& prOpcoes) {
  TDados w;
  auto wValor = [&prOpcoes](const char* prNome) -> const std::string* {
    auto it = prOpcoes.find(prNome);
    return it == prOpcoes.end() ? nullptr : &it->second;
  };
  if (auto v = wValor("--nome")) w.Nome = Nome(*v);
  if (auto v = wValor("--cnpj")) w.CNPJ = CNPJ(*v);
  if (auto v = wValor("--uf")) w.UF = SiglaUF(*v);
  if (auto v = wValor("--ie")) w.IE = IE(*v);
  if (auto v = wValor("--im")) w.IM = InscricaoMunicipal(*v);
  if (auto v = wValor("--municipio")) w.Municipio = MunicipioIBGE(*v);
  if (auto v = wValor("--endereco")) w.Endereco = TextoCadastro(*v, "Endereço", 100);
  if (auto v = wValor("--numero")) w.Numero = TextoCadastro(*v, "Número do endereço", 10);
  if (auto v = wValor("--complemento")) w.Complemento = TextoCadastro(*v, "Complemento", 60);
  if (auto v = wValor("--bairro")) w.Bairro = TextoCadastro(*v, "Bairro", 60);
  if (auto v = wValor("--cep")) w.CEP = CEP(*v, "CEP");
  if (auto v = wValor("--fone")) w.Fone = Fone(*v, "Telefone");
  if (auto v = wValor("--email")) w.Email = Email(*v, "E-mail");
  if (auto v = wValor("--perfil")) w.Perfil = Escolha(*v, "Perfil da EFD ICMS/IPI inválido", kPerfis, "A, B ou C");
  if (auto v = wValor("--atividade")) w.Atividade = Escolha(*v, "Atividade da EFD ICMS/IPI inválida", kAtividades, "industrial ou outros");
  if (auto v = wValor("--regime")) w.Regime = Escolha(*v, "Regime inválido", kRegimes, "presumido ou real");
  if (auto v = wValor("--classificacao-estabelecimento")) w.ClassificacaoEstab = ClassificacaoEstabelecimento(*v);
  TContador& c = w.Contador;
  if (auto v = wValor("--contador-nome")) c.Nome = TextoCadastro(*v, "Nome do contador", 100);
  if (auto v = wValor("--contador-cpf")) c.CPF = CPF(*v, "CPF do contador");
  if (auto v = wValor("--contador-crc")) {
    c.CRC = TextoCadastro(*v, "CRC do contador", 20);
    if (Digitos(*c.CRC).empty() || c.CRC->find('|') != std::string::npos)
      throw EUsoComando("CRC do contador inválido: \"" + *c.CRC + "\" (por exemplo SP-123456/O-8).");
  }
  if (auto v = wValor("--contador-cnpj")) c.CNPJ = Trim(*v).empty() ? std::string() : CNPJ(*v);
  if (auto v = wValor("--contador-cep")) c.CEP = CEP(*v, "CEP do contador");
  if (auto v = wValor("--contador-endereco")) c.Endereco = TextoCadastro(*v, "Endereço do contador", 100);
  if (auto v = wValor("--contador-numero")) c.Numero = TextoCadastro(*v, "Número do endereço do contador", 10);
  if (auto v = wValor("--contador-bairro")) c.Bairro = TextoCadastro(*v, "Bairro do contador", 60);
  if (auto v = wValor("--contador-fone")) c.Fone = Fone(*v, "Telefone do contador");
  if (auto v = wValor("--contador-email")) c.Email = Email(*v, "E-mail do contador");
  if (auto v = wValor("--contador-municipio")) {
    c.Municipio = MunicipioIBGE(*v);
    if (*c.Municipio > 0 && SiglaDoIBGE(*c.Municipio).empty())
      throw EUsoComando("Município do contador inválido: \"" + Trim(*v) +
                        "\" (o código IBGE começa pelo código de um estado, por exemplo 35 de SP).");
  }
  w.SemLinhasProduto = prOpcoes.count("--sem-linhas-produto") > 0;
  if (prOpcoes.count("--retem-inss")) w.RetemINSS = LeSimNao(prOpcoes, "--retem-inss", false);
  if (auto v = wValor("--matriz")) w.Matriz = Trim(*v).empty() ? 0 : Codigo(*v);
  return w;
}

// The SPED ICMS configuration a company registered here gets: the standard one, which the schema
// installs with code 1.
constexpr int kConfiguracaoSpedIcmsPadrao = 1;
// The standard IPI configuration (E520) a new database installs: an industrial company (IND_ATIV 0)
// is an IPI taxpayer, so its notes keep their IPI and its months are assessed with it.
constexpr int kConfiguracaoIpiPadrao = 1;

// What a company registered here gets in the columns the imports, the assessment and the exports read
// and the command line does not take, as its registration card would have them: a company of the
// normal regime (federal classification 3) whose imported documents keep their own values (freight
// and import tax in the note value, as in the NF-e total; no ST or IPI into the product's value;
// freight not added again to an ICMS base that already holds it; ICMS, AFRMM and PIS/COFINS of an
// import not added to the accounting value, which the NF-e total does not hold them in; the file's
// installments kept, none generated).
struct TPadraoColuna {
  const char* Coluna;
  const char* Valor;  // text value; nullptr: the integer in Inteiro
  int Inteiro;
};
const TPadraoColuna kPadroes[] = {
    {"BDCODENQFED", nullptr, 3},          {"BDSOMFREVLRCONTAB", "TRUE", 0},    {"BDSOMAIIVLRCONT", "TRUE", 0},
    {"BDSOMAICMSVLRCONT", "FALSE", 0},    {"BDSOMAAFRMMVLRCONT", "FALSE", 0},  {"BDSOMAPISCOFVLRCONT", "FALSE", 0},
    {"BDSOMFREBASEICMS", "FALSE", 0},     {"BDSOMASTPROD", "FALSE", 0},        {"BDSOMAIPIPROD", "FALSE", 0},
    {"BDLANCAPARCELAAUTO", "FALSE", 0},   {"BDMANTERPARCELAS", "TRUE", 0},
};

// Columns and values of an INSERT or an UPDATE being built.
class TColunas {
public:
  void Texto(const char* prColuna, const std::optional<std::string>& prValor) {
    if (!prValor) return;
    TTextoSQL v;
    if (prValor->empty())
      v << "NULL";
    else
      v.Literal(*prValor);
    FLista.emplace_back(prColuna, v);
  }
  void Inteiro(const char* prColuna, const std::optional<int>& prValor, bool prZeroNulo = false) {
    if (!prValor) return;
    TTextoSQL v;
    if (prZeroNulo && *prValor == 0)
      v << "NULL";
    else
      v << *prValor;
    FLista.emplace_back(prColuna, v);
  }
  void Fone(const char* prDDD, const char* prNumero, const std::optional<TFone>& prFone) {
    if (!prFone) return;
    Inteiro(prDDD, prFone->DDD, true);
    Texto(prNumero, prFone->Numero);
  }
  bool Vazia() const { return FLista.empty(); }
  // ", COLUMN = value" for each, after the SET of an UPDATE being built.
  void AnexaSet(TTextoSQL& prSQL) const {
    for (const auto& [wColuna, wValor] : FLista) (prSQL << ", ").Identificador(wColuna) << " = " << wValor;
  }
  TTextoSQL Insert(const char* prTabela) const {
    TTextoSQL w("INSERT INTO ");
    w.Identificador(prTabela) << " (";
    for (size_t i = 0; i < FLista.size(); ++i) (i ? w << ", " : w).Identificador(FLista[i].first);
    w << ") VALUES (";
    for (size_t i = 0; i < FLista.size(); ++i) (i ? w << ", " : w) << FLista[i].second;
    w << ")";
    return w;
  }
  // "UPDATE table SET ..." without its WHERE.
  TTextoSQL Update(const char* prTabela) const {
    TTextoSQL w("UPDATE ");
    w.Identificador(prTabela) << " SET ";
    for (size_t i = 0; i < FLista.size(); ++i) ((i ? w << ", " : w).Identificador(FLista[i].first) << " = ") << FLista[i].second;
    return w;
  }

private:
  std::vector<std::pair<std::string, TTextoSQL>> FLista;
};

// The municipal registration, the address, contacts, profile, activity and regime of the options.
void ColunasEndereco(TColunas& prCol, const TDados& d) {
  prCol.Texto("BDIMEMP", d.IM);
  prCol.Texto("BDENDEMP", d.Endereco);
  prCol.Texto("BDNUMEMP", d.Numero);
  prCol.Texto("BDCOMPLEMP", d.Complemento);
  prCol.Texto("BDBAIEMP", d.Bairro);
  prCol.Texto("BDCEPEMP", d.CEP);
  prCol.Fone("BDDDDEMP", "BDFONEEMP", d.Fone);
  prCol.Texto("BDEMAILEMP", d.Email);
  prCol.Inteiro("BDPERFILSPED", d.Perfil);
  prCol.Inteiro("BDATIVIDADESPED", d.Atividade);
  prCol.Inteiro("BDFORMATRIBUTACAO", d.Regime);
}

// ---- rows of the database -----------------------------------------------------------------------

void Literal(TTextoSQL& prSQL, const std::string& prValor) {
  if (prValor.empty())
    prSQL << "NULL";
  else
    prSQL.Literal(prValor);
}

// The code of the state in the states table.
int CodigoUF(TConexaoBanco& prCon, const std::string& prSigla) {
  TTextoSQL w("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = ");
  w.Literal(prSigla);
  const Variant v = prCon.ValorSQL(w.Texto());
  if (v.IsNull()) throw EUsoComando("UF desconhecida: " + prSigla + " (não está na tabela de estados).");
  return static_cast<int>(v.AsInt64());
}

std::string SiglaDoCodigoUF(TConexaoBanco& prCon, int prCodigo) {
  TTextoSQL w("SELECT BDSIGLAUF FROM TUF WHERE BDCODUF = ");
  w << prCodigo;
  return Trim(prCon.ValorSQL(w.Texto()).AsStringDef());
}

// The establishment classification (BDCODCLASSESTAB, 0 a valid one) of the layout's code.
int ClasseEstabelecimento(TConexaoBanco& prCon, const std::string& prCodigo) {
  TTextoSQL w("SELECT FIRST 1 BDCODCLASSESTAB FROM OKA_BASE_TTABCLASSESTAB WHERE TRIM(BDCODEXP) = ");
  w.Literal(prCodigo);
  w << " ORDER BY BDCODCLASSESTAB";
  const Variant v = prCon.ValorSQL(w.Texto());
  if (v.IsNull())
    throw EUsoComando("Classificação do estabelecimento " + prCodigo +
                      " fora da tabela de classificações do banco: use \"escrita banco atualizar\".");
  return static_cast<int>(v.AsInt64());
}

// The classification column of the options: its code, or NULL for an empty one.
void ColunaClassificacao(TConexaoBanco& prCon, TColunas& prCol, const TDados& d) {
  if (!d.ClassificacaoEstab) return;
  if (d.ClassificacaoEstab->empty())
    prCol.Texto("BDCODCLASSESTAB", std::string());
  else
    prCol.Inteiro("BDCODCLASSESTAB", ClasseEstabelecimento(prCon, *d.ClassificacaoEstab));
}

// The city (BDCODCID) of an IBGE code in state prCodUF: the row of the city table with that IBGE
// code, or a row whose own code is the IBGE code and that has none; a new row otherwise (its own
// code the IBGE code when free), which the host's city registry may complete with the city's name.
int Cidade(TConexaoBanco& prCon, int prIBGE, int prCodUF, const std::string& prSigla) {
  const int wPrefixo = PrefixoIBGE(prSigla);
  if (wPrefixo > 0 && prIBGE / 100000 != wPrefixo)
    throw EUsoComando("Município " + std::to_string(prIBGE) + " fora de " + prSigla + ": o código IBGE dos municípios de " +
                      prSigla + " começa por " + std::to_string(wPrefixo) + ".");
  TTextoSQL w("SELECT FIRST 1 BDCODCID, BDCODUF FROM TCIDADE WHERE BDCODIBGE = ");
  w << prIBGE << " OR (BDCODCID = " << prIBGE << " AND BDCODIBGE IS NULL) ORDER BY BDCODIBGE NULLS LAST";
  const auto wLinhas = prCon.ConsultaSQL(w.Texto());
  if (!wLinhas.empty()) {
    const int wUF = static_cast<int>(wLinhas[0][1].AsInt64Def());
    if (wUF > 0 && wUF != prCodUF)
      throw EUsoComando("Município " + std::to_string(prIBGE) + " fora de " + prSigla + ": a tabela de cidades o tem em " +
                        SiglaDoCodigoUF(prCon, wUF) + ".");
    return static_cast<int>(wLinhas[0][0].AsInt64());
  }
  TTextoSQL wLivre("SELECT COUNT(*) FROM TCIDADE WHERE BDCODCID = ");
  wLivre << prIBGE;
  int wCodigo = prIBGE;
  if (prCon.ValorSQL(wLivre.Texto()).AsInt64() > 0)
    // (from the cities' sequence, as an import registering a city draws its code)
    wCodigo = CodigoNovoCidade(prCon);
  TTextoSQL i("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (");
  i << wCodigo << ", ";
  i.Literal(TCidadeMGR::NomeMunicipioIBGE(prCon, prIBGE));
  i << ", " << prCodUF << ", " << prIBGE << ")";
  prCon.ExecSQL(i.Texto());
  return wCodigo;
}

struct TEmpresaGravada {
  std::string Nome;
  int CodUF = 0;    // TEMPRESAS.BDCODUF (0: none)
  int Cidade = 0;   // BDCODCID (0: none)
  int UFCidade = 0; // state of the city in the city table (0: none)
  int ConfIPI = 0;  // BDCODCONFIPI (0: none, the company is outside the IPI)
};

std::optional<TEmpresaGravada> EmpresaGravada(TConexaoBanco& prCon, int prCodigo) {
  TTextoSQL w("SELECT E.BDNOMEMP, E.BDCODUF, E.BDCODCID, C.BDCODUF, E.BDCODCONFIPI FROM TEMPRESAS E "
              "LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID) WHERE E.BDCODEMP = ");
  w << prCodigo;
  const auto wLinhas = prCon.ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return std::nullopt;
  return TEmpresaGravada{wLinhas[0][0].AsStringDef(), static_cast<int>(wLinhas[0][1].AsInt64Def()),
                         static_cast<int>(wLinhas[0][2].AsInt64Def()), static_cast<int>(wLinhas[0][3].AsInt64Def()),
                         static_cast<int>(wLinhas[0][4].AsInt64Def())};
}

// The root of a CNPJ as kept, "11.222.333/0001-81": its first eight digits, which the head office
// and its branches share.
std::string RaizCNPJ(const std::string& prCNPJ) {
  std::string w;
  for (char c : prCNPJ)
    if (std::isalnum(static_cast<unsigned char>(c))) w += c;
  return w.substr(0, 8);
}

// The link of company prCodigo, of CNPJ prCNPJ (as kept), to its head office prMatriz (0: none, a
// head office): the head office is another registered company, a head office itself, of the same
// CNPJ root; and a head office of branches keeps their root and stays a head office.
void ConfereMatrizFilial(TConexaoBanco& prCon, int prCodigo, const std::string& prCNPJ, int prMatriz) {
  const std::string e = std::to_string(prCodigo);
  if (prMatriz > 0) {
    const std::string m = std::to_string(prMatriz);
    if (prMatriz == prCodigo)
      throw Exception("Matriz inválida: a empresa " + e + " não é filial de si mesma; informe em --matriz o código da "
                      "sua matriz.");
    TTextoSQL w("SELECT BDCNPJEMP, BDCODMATRIZ FROM TEMPRESAS WHERE BDCODEMP = ");
    w << prMatriz;
    const auto wLinhas = prCon.ConsultaSQL(w.Texto());
    if (wLinhas.empty())
      throw Exception("Matriz inexistente: empresa " + m + "; nada foi gravado. Cadastre a matriz com \"escrita empresa "
                      "criar --codigo " + m + "\" antes da filial.");
    const int wDaMatriz = static_cast<int>(wLinhas[0][1].AsInt64Def());
    if (wDaMatriz > 0 && wDaMatriz != prMatriz)
      throw Exception("A empresa " + m + " é filial da empresa " + std::to_string(wDaMatriz) + ", não matriz; nada foi "
                      "gravado. Informe --matriz " + std::to_string(wDaMatriz) + ".");
    const std::string wCNPJMatriz = wLinhas[0][0].AsStringDef();
    if (RaizCNPJ(wCNPJMatriz) != RaizCNPJ(prCNPJ))
      throw Exception("CNPJ " + prCNPJ + " de raiz diferente da matriz " + m + " (" + wCNPJMatriz + "): a filial tem os 8 "
                      "primeiros dígitos do CNPJ da matriz; nada foi gravado.");
  }
  TTextoSQL f("SELECT BDCODEMP, BDCNPJEMP FROM TEMPRESAS WHERE BDCODMATRIZ = ");
  f << prCodigo << " AND BDCODEMP <> " << prCodigo << " ORDER BY BDCODEMP";
  const auto wFiliais = prCon.ConsultaSQL(f.Texto());
  if (wFiliais.empty()) return;
  const std::string wPrimeira = std::to_string(wFiliais[0][0].AsInt64());
  if (prMatriz > 0)
    throw Exception("A empresa " + e + " é matriz (da filial " + wPrimeira + "), e a matriz de uma filial não é filial de "
                    "outra empresa; nada foi gravado.");
  for (const auto& l : wFiliais)
    if (RaizCNPJ(l[1].AsStringDef()) != RaizCNPJ(prCNPJ))
      throw Exception("CNPJ " + prCNPJ + " de raiz diferente da filial " + std::to_string(l[0].AsInt64()) + " (" +
                      l[1].AsStringDef() + ") da empresa " + e + ": a matriz e as filiais têm os mesmos 8 primeiros "
                      "dígitos do CNPJ; nada foi gravado.");
}

// The office of an accountant by its CNPJ: the office row with that CNPJ, or a new one.
int Escritorio(TConexaoBanco& prCon, const std::string& prCNPJ) {
  TTextoSQL w("SELECT FIRST 1 BDCODESC FROM TESCRITORIO WHERE BDCNPJESC = ");
  w.Literal(prCNPJ);
  w << " ORDER BY BDCODESC";
  const Variant v = prCon.ValorSQL(w.Texto());
  if (!v.IsNull()) return static_cast<int>(v.AsInt64());
  // (from the offices' sequence: another run registering an office meanwhile holds a key of its own)
  const int wCodigo = ChaveNovaCadastro(prCon, TCadastroComando::Escritorio);
  TTextoSQL i("INSERT INTO TESCRITORIO (BDCODESC, BDCNPJESC) VALUES (");
  i << wCodigo << ", ";
  i.Literal(prCNPJ);
  i << ")";
  prCon.ExecSQL(i.Texto());
  return wCodigo;
}

// Writes the accountant of the options and answers its code (TCONTADOR_PADRAO.BDCODCONT): with a
// CPF, the accountant registered with it (completed with what is given) or a new one, which needs
// name, CPF and CRC; without one, the company's accountant prAtual (0: none) changed.
int GravaContador(TConexaoBanco& prCon, const TContador& c, int prAtual, int prEmpresa) {
  int wCodigo = prAtual;
  if (c.CPF) {
    TTextoSQL w("SELECT FIRST 1 BDCODCONT FROM TCONTADOR_PADRAO WHERE REPLACE(REPLACE(BDCPFCONT, '.', ''), '-', '') = ");
    w.Literal(Digitos(*c.CPF));
    w << " ORDER BY BDCODCONT";
    const Variant v = prCon.ValorSQL(w.Texto());
    wCodigo = v.IsNull() ? 0 : static_cast<int>(v.AsInt64());
  }
  TColunas k;
  k.Texto("BDNOMECONT", c.Nome);
  k.Texto("BDCPFCONT", c.CPF);
  k.Texto("BDCRCCONT", c.CRC);
  k.Texto("BDCEPCONT", c.CEP);
  k.Texto("BDENDCONT", c.Endereco);
  k.Texto("BDNUMEROCONT", c.Numero);
  k.Texto("BDBAIRROCONT", c.Bairro);
  k.Fone("BDDDDCONT", "BDFONECONT", c.Fone);
  k.Texto("BDEMAILCONT", c.Email);
  if (c.CNPJ) k.Inteiro("BDCODESC", c.CNPJ->empty() ? 0 : Escritorio(prCon, *c.CNPJ), true);
  if (c.Municipio) {
    const int wCidade = *c.Municipio > 0 ? Cidade(prCon, *c.Municipio, CodigoUF(prCon, SiglaDoIBGE(*c.Municipio)),
                                                  SiglaDoIBGE(*c.Municipio))
                                         : 0;
    k.Inteiro("BDCODCID", wCidade, true);
  }
  if (wCodigo > 0) {
    TTextoSQL w = k.Update("TCONTADOR_PADRAO");
    w << " WHERE BDCODCONT = " << wCodigo;
    prCon.ExecSQL(w.Texto());
    return wCodigo;
  }
  if (!c.CPF)
    throw EUsoComando("A empresa " + std::to_string(prEmpresa) +
                      " não tem contador: informe --contador-nome, --contador-cpf e --contador-crc.");
  if (!c.Nome || c.Nome->empty() || !c.CRC || c.CRC->empty())
    throw EUsoComando("Contador novo (CPF " + *c.CPF + ") sem " + std::string(!c.Nome || c.Nome->empty() ? "nome" : "CRC") +
                      ": informe --contador-nome e --contador-crc.");
  wCodigo = ChaveNovaCadastro(prCon, TCadastroComando::Contador);
  k.Inteiro("BDCODCONT", wCodigo);
  prCon.ExecSQL(k.Insert("TCONTADOR_PADRAO").Texto());
  return wCodigo;
}

// ---- commands -----------------------------------------------------------------------------------

int Criar(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const TDados d = DadosDasOpcoes(prOpcoes);
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TEscopoTransacao wTransacao(wCon);
  const int wCodUF = CodigoUF(wCon, *d.UF);
  if (auto e = EmpresaGravada(wCon, wCodigo))
    throw Exception("Código de empresa já usado: " + std::to_string(wCodigo) + " (" + e->Nome +
                    "); nada foi gravado. Use \"escrita empresa alterar\" para mudar seus dados.");
  if (d.Matriz) ConfereMatrizFilial(wCon, wCodigo, *d.CNPJ, *d.Matriz);
  const int wCidade = d.Municipio.value_or(0) > 0 ? Cidade(wCon, *d.Municipio, wCodUF, *d.UF) : 0;
  const int wContador = d.Contador.Algum() ? GravaContador(wCon, d.Contador, 0, wCodigo) : 0;

  TColunas c;
  c.Inteiro("BDCODEMP", wCodigo);
  c.Texto("BDNOMEMP", d.Nome);
  c.Texto("BDCNPJEMP", d.CNPJ);
  c.Inteiro("BDCODUF", wCodUF);
  c.Inteiro("BDCODCID", wCidade, true);
  c.Texto("BDIEEMP", d.IE.value_or(""));
  c.Inteiro("BDREFEMP", kReferenciaInicial);
  c.Inteiro("BDCODMATRIZ", d.Matriz, true);
  ColunasEndereco(c, d);
  ColunaClassificacao(wCon, c, d);
  if (!d.Perfil) c.Inteiro("BDPERFILSPED", 0);
  if (!d.Atividade) c.Inteiro("BDATIVIDADESPED", 1);
  c.Inteiro("BDCODCONTYK", wContador, true);
  if (!d.SemLinhasProduto) c.Inteiro("BDCODCONFICMSSPED", kConfiguracaoSpedIcmsPadrao);
  if (d.Atividade == 0) c.Inteiro("BDCODCONFIPI", kConfiguracaoIpiPadrao);
  for (const TPadraoColuna& p : kPadroes) {
    if (p.Valor)
      c.Texto(p.Coluna, std::string(p.Valor));
    else
      c.Inteiro(p.Coluna, p.Inteiro);
  }
  wCon.ExecSQL(c.Insert("TEMPRESAS").Texto());
  TTextoSQL r("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (");
  r << wCodigo << ", " << kReferenciaInicial << ")";
  wCon.ExecSQL(r.Texto());
  // The entry parameters from the first reference: product lines of entries and exits kept.
  TTextoSQL p("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI, BDRETINSS) VALUES (");
  p << wCodigo << ", " << kReferenciaInicial << ", ";
  p.Literal(d.SemLinhasProduto ? "FALSE" : "TRUE");
  p << ", ";
  p.Literal(d.SemLinhasProduto ? "FALSE" : "TRUE");
  p << ", ";
  p.Literal(d.RetemINSS.value_or(false) ? "TRUE" : "FALSE");
  p << ")";
  wCon.ExecSQL(p.Texto());
  wTransacao.Commit();
  std::cout << "Empresa criada: " << wCodigo << " - " << *d.Nome << " (CNPJ " << *d.CNPJ << ", " << *d.UF << ")\n";
  return 0;
}

int Listar(const TValoresOpcoes& prOpcoes) {
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  const auto wLinhas = wCon.ConsultaSQL(
      "SELECT E.BDCODEMP, E.BDCNPJEMP, U.BDSIGLAUF, COALESCE(C.BDCODIBGE, C.BDCODCID), E.BDIEEMP, E.BDNOMEMP "
      "FROM TEMPRESAS E LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID) "
      "LEFT JOIN TUF U ON (U.BDCODUF = COALESCE(E.BDCODUF, C.BDCODUF)) ORDER BY E.BDCODEMP");
  if (wLinhas.empty()) {
    std::cout << "Nenhuma empresa cadastrada em " << wCon.Banco() << ".\n";
    return 0;
  }
  // Widths count bytes: the titles with accents are written as they are.
  std::cout << "Código  CNPJ                UF  Município  IE              Nome\n";
  for (const auto& l : wLinhas) {
    std::cout << std::right << std::setw(6) << l[0].AsInt64() << "  " << std::left << std::setw(18) << l[1].AsStringDef()
              << "  " << std::setw(2) << Trim(l[2].AsStringDef()) << "  " << std::setw(9)
              << (l[3].IsNull() ? std::string() : std::to_string(l[3].AsInt64())) << "  " << std::setw(14)
              << l[4].AsStringDef() << "  " << l[5].AsStringDef() << "\n";
  }
  return 0;
}

int Alterar(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const TDados d = DadosDasOpcoes(prOpcoes);
  if (!d.AlgumDaEmpresa() && !d.Contador.Algum())
    throw EUsoComando("Nada a alterar: informe o que muda (--nome, --cnpj, --uf, --ie, --im, --municipio, o endereço, "
                      "--perfil, --atividade, --classificacao-estabelecimento, --regime, --retem-inss, --matriz ou os "
                      "dados do contador).");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TEscopoTransacao wTransacao(wCon);
  const std::optional<TEmpresaGravada> e = EmpresaGravada(wCon, wCodigo);
  if (!e) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");

  // The state the company will have, and its city.
  const int wCodUF = d.UF ? CodigoUF(wCon, *d.UF) : (e->CodUF > 0 ? e->CodUF : e->UFCidade);
  const std::string wSigla = d.UF ? *d.UF : SiglaDoCodigoUF(wCon, wCodUF);
  std::optional<int> wCidade;
  if (d.Municipio && *d.Municipio > 0) {
    if (wCodUF <= 0) throw EUsoComando("A empresa " + std::to_string(wCodigo) + " não tem UF: informe --uf com o município.");
    wCidade = Cidade(wCon, *d.Municipio, wCodUF, wSigla);
  } else if (d.Municipio) {
    wCidade = 0;
  } else if (d.UF && e->UFCidade > 0 && e->UFCidade != wCodUF) {
    throw EUsoComando("A empresa " + std::to_string(wCodigo) + " tem município de " + SiglaDoCodigoUF(wCon, e->UFCidade) +
                      ": informe também --municipio de " + wSigla + " (ou --municipio \"\" para tirá-lo).");
  }

  // A new CNPJ or head office: the branch keeps the root of its head office's CNPJ.
  if (d.CNPJ || d.Matriz) {
    TTextoSQL a("SELECT BDCNPJEMP, BDCODMATRIZ FROM TEMPRESAS WHERE BDCODEMP = ");
    a << wCodigo;
    const auto l = wCon.ConsultaSQL(a.Texto());
    const int wAtual = static_cast<int>(l[0][1].AsInt64Def());
    ConfereMatrizFilial(wCon, wCodigo, d.CNPJ.value_or(l[0][0].AsStringDef()),
                        d.Matriz.value_or(wAtual == wCodigo ? 0 : wAtual));
  }
  TTextoSQL w("UPDATE TEMPRESAS SET BDCODEMP = BDCODEMP");
  if (d.Matriz) {
    w << ", BDCODMATRIZ = ";
    if (*d.Matriz > 0)
      w << *d.Matriz;
    else
      w << "NULL";
  }
  if (d.Nome) {
    w << ", BDNOMEMP = ";
    w.Literal(*d.Nome);
  }
  if (d.CNPJ) {
    w << ", BDCNPJEMP = ";
    w.Literal(*d.CNPJ);
  }
  if (d.UF) w << ", BDCODUF = " << wCodUF;
  if (d.IE) {
    w << ", BDIEEMP = ";
    Literal(w, *d.IE);
  }
  if (wCidade) {
    w << ", BDCODCID = ";
    if (*wCidade > 0)
      w << *wCidade;
    else
      w << "NULL";
  }
  TColunas c;
  ColunasEndereco(c, d);
  ColunaClassificacao(wCon, c, d);
  // Turned industrial: the standard IPI configuration, unless the office gave it one already.
  if (d.Atividade == 0 && e->ConfIPI <= 0) c.Inteiro("BDCODCONFIPI", kConfiguracaoIpiPadrao);
  if (d.Contador.Algum()) {
    const int wAtual = static_cast<int>(
        wCon.ValorSQL("SELECT BDCODCONTYK FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(wCodigo)).AsInt64Def());
    c.Inteiro("BDCODCONTYK", GravaContador(wCon, d.Contador, wAtual, wCodigo), true);
  }
  c.AnexaSet(w);
  w << " WHERE BDCODEMP = " << wCodigo;
  wCon.ExecSQL(w.Texto());
  // The INSS setting holds in every reference of the company's entry parameters.
  if (d.RetemINSS) {
    TTextoSQL r("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDRETINSS = ");
    r.Literal(*d.RetemINSS ? "TRUE" : "FALSE");
    r << " WHERE BDCODEMP = " << wCodigo;
    wCon.ExecSQL(r.Texto());
  }
  wTransacao.Commit();
  std::cout << "Empresa alterada: " << wCodigo << " - " << d.Nome.value_or(e->Nome) << "\n";
  return 0;
}

// What is registered of a company, one line per field.
int Mostrar(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TTextoSQL w("SELECT E.BDNOMEMP, E.BDCNPJEMP, U.BDSIGLAUF, COALESCE(C.BDCODIBGE, C.BDCODCID), C.BDNOMCID, E.BDIEEMP, "
              "E.BDENDEMP, E.BDNUMEMP, E.BDCOMPLEMP, E.BDBAIEMP, E.BDCEPEMP, E.BDDDDEMP, E.BDFONEEMP, E.BDEMAILEMP, "
              "COALESCE(E.BDPERFILSPED, 0), COALESCE(E.BDATIVIDADESPED, 1), E.BDFORMATRIBUTACAO, E.BDCODCONFICMSSPED, "
              "(SELECT FIRST 1 P.BDLANPROENT FROM OKA_EMP_TPARLANCAMENTOS P WHERE P.BDCODEMP = E.BDCODEMP "
              "ORDER BY P.BDREFERENCIA DESC), "
              "(SELECT FIRST 1 P.BDLANPROSAI FROM OKA_EMP_TPARLANCAMENTOS P WHERE P.BDCODEMP = E.BDCODEMP "
              "ORDER BY P.BDREFERENCIA DESC), "
              "K.BDNOMECONT, K.BDCPFCONT, K.BDCRCCONT, O.BDCNPJESC, K.BDCEPCONT, K.BDENDCONT, K.BDNUMEROCONT, "
              "K.BDBAIRROCONT, K.BDDDDCONT, K.BDFONECONT, K.BDEMAILCONT, COALESCE(KC.BDCODIBGE, KC.BDCODCID), KC.BDNOMCID, "
              "CE.BDCODEXP, CE.BDDESCRICAO, E.BDIMEMP "
              "FROM TEMPRESAS E LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID) "
              "LEFT JOIN TUF U ON (U.BDCODUF = COALESCE(E.BDCODUF, C.BDCODUF)) "
              "LEFT JOIN TCONTADOR_PADRAO K ON (K.BDCODCONT = E.BDCODCONTYK) "
              "LEFT JOIN TESCRITORIO O ON (O.BDCODESC = K.BDCODESC) "
              "LEFT JOIN TCIDADE KC ON (KC.BDCODCID = K.BDCODCID) "
              "LEFT JOIN OKA_BASE_TTABCLASSESTAB CE ON (CE.BDCODCLASSESTAB = E.BDCODCLASSESTAB) WHERE E.BDCODEMP = ");
  w << wCodigo;
  const auto wLinhas = wCon.ConsultaSQL(w.Texto());
  if (wLinhas.empty()) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa listar\".");
  const auto& l = wLinhas[0];
  auto t = [&l](size_t i) {
    const std::string v = Trim(l[i].AsStringDef());
    return v.empty() ? std::string("(não informado)") : v;
  };
  auto wMunicipio = [&l, &t](size_t i) {
    return l[i].IsNull() ? t(i) : std::to_string(l[i].AsInt64()) + (l[i + 1].IsNull() ? "" : " - " + t(i + 1));
  };
  auto wFone = [&l, &t](size_t i) {
    if (Trim(l[i + 1].AsStringDef()).empty()) return t(i + 1);
    return (l[i].IsNull() ? std::string() : "(" + PadLeft(std::to_string(l[i].AsInt64()), 2, '0') + ") ") + t(i + 1);
  };
  auto wPalavra = [&l](size_t i, const std::vector<std::pair<const char*, int>>& prValores) {
    const char* p = l[i].IsNull() ? nullptr : PalavraDe(prValores, static_cast<int>(l[i].AsInt64()));
    return std::string(p ? p : "(não informado)");
  };
  const bool wEnt = UpperCase(Trim(l[18].AsStringDef())) == "TRUE", wSai = UpperCase(Trim(l[19].AsStringDef())) == "TRUE";
  std::cout << "Código: " << wCodigo << "\n"
            << "Nome: " << t(0) << "\n"
            << "CNPJ: " << t(1) << "\n"
            << "UF: " << t(2) << "\n"
            << "Município: " << wMunicipio(3) << "\n"
            << "Inscrição estadual: " << t(5) << "\n"
            << "Inscrição municipal: " << t(35) << "\n"
            << "Endereço: " << t(6) << "\n"
            << "Número: " << t(7) << "\n"
            << "Complemento: " << t(8) << "\n"
            << "Bairro: " << t(9) << "\n"
            << "CEP: " << t(10) << "\n"
            << "Telefone: " << wFone(11) << "\n"
            << "E-mail: " << t(13) << "\n"
            << "Perfil da EFD ICMS/IPI: " << wPalavra(14, kPerfis) << "\n"
            << "Atividade da EFD ICMS/IPI: " << wPalavra(15, kAtividades) << "\n"
            << "Classificação do estabelecimento: "
            << (l[33].IsNull() ? t(33) : Trim(l[33].AsStringDef()) + " - " + t(34)) << "\n"
            << "Regime: " << wPalavra(16, kRegimes) << "\n"
            << "Configuração do SPED ICMS: " << t(17) << "\n"
            << "Linhas de produto: "
            << (wEnt && wSai ? "entradas e saídas" : wEnt ? "entradas" : wSai ? "saídas" : "não guarda") << "\n"
            << "Contador: " << t(20) << "\n"
            << "CPF do contador: " << t(21) << "\n"
            << "CRC do contador: " << t(22) << "\n"
            << "CNPJ do escritório do contador: " << t(23) << "\n"
            << "CEP do contador: " << t(24) << "\n"
            << "Endereço do contador: " << t(25) << "\n"
            << "Número do contador: " << t(26) << "\n"
            << "Bairro do contador: " << t(27) << "\n"
            << "Telefone do contador: " << wFone(28) << "\n"
            << "E-mail do contador: " << t(30) << "\n"
            << "Município do contador: " << wMunicipio(31) << "\n";
  return 0;
}

// The month of an option written AAAAMM, or a command-line error.
int MesAAAAMM(const std::string& prTexto, const char* prOpcao) {
  const int w = std::all_of(prTexto.begin(), prTexto.end(), [](unsigned char c) { return std::isdigit(c); }) &&
                        prTexto.size() == 6
                    ? std::stoi(prTexto)
                    : 0;
  if (w / 100 < 1900 || w % 100 < 1 || w % 100 > 12)
    throw EUsoComando(std::string("Mês inválido em ") + prOpcao + ": \"" + prTexto +
                      "\" (use AAAAMM, por exemplo 202403).");
  return w;
}

// The EFD ICMS/IPI export parameters of a company in force from a month (AAAAMM): a new row of the
// parameter table, keyed by the server, with the participant-code mode given (0 by default).
int ParametrosSpedIcmsIpi(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const std::string& wDesde = prOpcoes.at("--desde");
  const int wReferencia = MesAAAAMM(wDesde, "--desde");
  int wModo = 0;
  if (auto it = prOpcoes.find("--modo-participante"); it != prOpcoes.end()) {
    if (it->second != "0" && it->second != "1" && it->second != "2")
      throw EUsoComando("Modo do código do participante inválido: \"" + it->second + "\" (use 0, 1 ou 2).");
    wModo = std::stoi(it->second);
  }
  // The obligations to pay: the ICMS's due day (of the month after the reference) and the official
  // revenue codes, the ST and DIFAL ones per state where they differ ("PR=100099,100048").
  std::optional<int> wVencimento;
  if (auto it = prOpcoes.find("--vencimento-icms"); it != prOpcoes.end()) {
    const std::string& v = it->second;
    const bool wNumero = !v.empty() && v.size() <= 2 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
      return std::isdigit(c);
    });
    if (!wNumero || std::stoi(v) < 1 || std::stoi(v) > 31)
      throw EUsoComando("Dia de vencimento do ICMS inválido em --vencimento-icms: \"" + v + "\" (use um dia de 1 a 31).");
    wVencimento = std::stoi(v);
  }
  struct TReceita {
    const char* Opcao;
    const char* Coluna;
    bool PorUF;
  };
  const TReceita cReceitas[] = {{"--codigo-receita-icms", "BDCODRECICMS", false},
                                {"--codigo-receita-st", "BDCODRECST", true},
                                {"--codigo-receita-difal", "BDCODRECDIFAL", true}};
  std::vector<std::pair<const TReceita*, std::string>> wReceitas;
  for (const TReceita& r : cReceitas) {
    auto it = prOpcoes.find(r.Opcao);
    if (it == prOpcoes.end()) continue;
    std::string v = Trim(it->second);
    std::string wProblema = ProblemaListaCodigosReceita(v);
    if (wProblema.empty() && !r.PorUF && v.find_first_of("=,") != std::string::npos)
      wProblema = "um só código, sem UF";
    if (!v.empty() && !wProblema.empty())
      throw EUsoComando(std::string("Código de receita inválido em ") + r.Opcao + ": " + wProblema + " (\"" + v +
                        "\"; use o código oficial" + (r.PorUF ? ", ou UF=código separados por vírgula" : "") + ").");
    wReceitas.push_back({&r, v});
  }
  // The managers work on the process's connection.
  TConexaoComando wConexao(prOpcoes);
  TConexaoBanco& wCon = wConexao.Con;
  auto e = EmpresaGravada(wCon, wCodigo);
  if (!e) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");
  for (const auto& [r, v] : wReceitas)
    for (const std::string& uf : UFsListaCodigosReceita(v)) CodigoUF(wCon, uf);
  TEscopoTransacao wTransacao(wCon);
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
  TTextoSQL w("select * from OKA_INT_TSPEDICMS where BDCODEMP = ");
  w << wCodigo << " and BDREFERENCIA = " << wReferencia;
  m->CommandText(w.Texto());
  const bool wNova = m->IsEmpty();
  if (wNova) {
    m->Append();
    m->SetCODEMP(wCodigo);
    m->SetCODIGO(m->GetChaveServidor(wCodigo, 0));
    m->SetREFERENCIA(wReferencia);
  } else {
    m->Edit();
  }
  m->SetTIPOEXPCODPART(wModo);
  // A new month keeps the revenue codes in force before it unless the options change them.
  const TCodigosReceitaEmpresa wAntes = wNova ? CodigosReceitaEmpresa(wCodigo, wReferencia) : TCodigosReceitaEmpresa{};
  if (wNova) {
    for (const auto& [c, v] : {std::pair<const char*, std::string>{"BDCODRECICMS", wAntes.ICMS},
                               {"BDCODRECST", wAntes.ST}, {"BDCODRECDIFAL", wAntes.DIFAL}})
      if (!v.empty()) m->FieldByName(c).SetAsString(v);
  }
  for (const auto& [r, v] : wReceitas) {
    if (v.empty())
      m->FieldByName(r->Coluna).Clear();
    else
      m->FieldByName(r->Coluna).SetAsString(v);
  }
  m->Post();
  if (wVencimento) {
    // The company's state parameters: due on that day of the month after the reference.
    TTextoSQL u("UPDATE TEMPRESAS SET BDDIAVCTOICMS = ");
    u << *wVencimento << ", BDVCTOMESICMS = 1 WHERE BDCODEMP = " << wCodigo;
    wCon.ExecSQL(u.Texto());
  }
  wTransacao.Commit();
  std::cout << "Parâmetros da EFD ICMS/IPI da empresa " << wCodigo << " gravados, a partir de " << wDesde.substr(4, 2)
            << "/" << wDesde.substr(0, 4) << ".\n";
  return 0;
}

// The EFD Contribuições export parameters of a company in force from a month (AAAAMM): the row of
// that month (a new one keyed after the company's last, or the one already there), with the
// incidence (1 non-cumulative, 2 cumulative, 3 both; kept from 0) and the bookkeeping criterion
// (1 cash basis, 2 consolidated accrual, 3 document by document).
int ParametrosSpedContribuicoes(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const std::string& wDesde = prOpcoes.at("--desde");
  const int wReferencia = MesAAAAMM(wDesde, "--desde");
  auto wUmDeTres = [&](const char* prOpcao, const char* prNome) {
    const std::string& v = prOpcoes.at(prOpcao);
    if (v != "1" && v != "2" && v != "3")
      throw EUsoComando(std::string(prNome) + " inválido: \"" + v + "\" (use 1, 2 ou 3).");
    return std::stoi(v);
  };
  const int wIncidencia = wUmDeTres("--incidencia", "Código da incidência tributária");
  // The criterion, or the cumulative regime's way of bookkeeping as register 0110 writes it
  // (IND_REG_CUM: 1 cash basis, 2 consolidated accrual, 9 document by document), which names one.
  std::optional<std::string> wRegimeCumulativo;
  if (prOpcoes.count("--regime-cumulativo")) {
    const std::string v = Trim(prOpcoes.at("--regime-cumulativo"));
    if (v != "1" && v != "2" && v != "9")
      throw EUsoComando("Regime cumulativo inválido: \"" + prOpcoes.at("--regime-cumulativo") +
                        "\" (use 1 caixa, 2 competência consolidada ou 9 competência por documento, como o "
                        "IND_REG_CUM do registro 0110).");
    if (wIncidencia != 2)
      throw EUsoComando("--regime-cumulativo vale só para a incidência exclusivamente cumulativa (--incidencia 2): "
                        "o registro 0110 só o leva nela.");
    wRegimeCumulativo = v;
  }
  if (!prOpcoes.count("--criterio") && !wRegimeCumulativo)
    throw EUsoComando("Informe o critério de escrituração: --criterio 1|2|3 (na incidência 2, ou --regime-cumulativo "
                      "1|2|9).");
  std::optional<int> wCriterioDado;
  if (prOpcoes.count("--criterio")) wCriterioDado = wUmDeTres("--criterio", "Critério de escrituração");
  // The company's nature (0000 IND_NAT_PJ, 00 to 05) and main activity (0000 IND_ATIV, 0 to 4 or 9),
  // kept in its registration for every month.
  std::optional<int> wNaturezaPJ;
  if (prOpcoes.count("--natureza-pj")) {
    const std::string v = Trim(prOpcoes.at("--natureza-pj"));
    if (v.size() < 1 || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) > 5)
      throw EUsoComando("Natureza da pessoa jurídica inválida: \"" + prOpcoes.at("--natureza-pj") +
                        "\" (use 00 a 05, como o registro 0000 da EFD Contribuições).");
    wNaturezaPJ = std::stoi(v);
  }
  std::optional<std::string> wAtividade;
  if (prOpcoes.count("--atividade")) {
    const std::string v = Trim(prOpcoes.at("--atividade"));
    if (v.size() != 1 || std::string("012349").find(v) == std::string::npos)
      throw EUsoComando("Atividade preponderante inválida: \"" + prOpcoes.at("--atividade") +
                        "\" (use 0 industrial, 1 serviços, 2 comércio, 3 financeira, 4 imobiliária ou 9 outras).");
    wAtividade = v;
  }
  // The appropriation of common credits (0110 IND_APRO_CRED: 1 direct, 2 proportional
  // apportionment) and the gross-revenue formulas of register 0111, by which the assessment
  // apportions the common credits.
  std::optional<int> wMetodo;
  if (prOpcoes.count("--metodo-apropriacao")) {
    const std::string v = Trim(prOpcoes.at("--metodo-apropriacao"));
    if (v != "1" && v != "2")
      throw EUsoComando("Método de apropriação inválido: \"" + prOpcoes.at("--metodo-apropriacao") +
                        "\" (use 1 apropriação direta ou 2 rateio proporcional, como o IND_APRO_CRED do registro "
                        "0110).");
    wMetodo = std::stoi(v) - 1;
  }
  const std::pair<const char*, const char*> cFormulas[] = {{"--receita-tributada-mi", "BDRBNCUMTRIBMI"},
                                                           {"--receita-nao-tributada-mi", "BDRBNCUMNTMI"},
                                                           {"--receita-exportacao", "BDRBNCUMEXP"},
                                                           {"--receita-cumulativa", "BDRBCUM"}};
  std::vector<std::pair<const char*, std::string>> wFormulas;
  for (const auto& [wOpcao, wColuna] : cFormulas)
    if (prOpcoes.count(wOpcao)) {
      const std::string f = Trim(prOpcoes.at(wOpcao));
      if (f.size() > 2000)
        throw EUsoComando(std::string("Fórmula de ") + wOpcao + " longa demais (" + std::to_string(f.size()) +
                          " caracteres; no máximo 2000).");
      wFormulas.emplace_back(wColuna, f);
    }
  TConexaoComando wConexao(prOpcoes);
  TConexaoBanco& wCon = wConexao.Con;
  auto e = EmpresaGravada(wCon, wCodigo);
  if (!e) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");
  // Each formula evaluated once for the company over the first month, so that a formula the
  // engine does not read is refused here, with its reason, and not at the assessment.
  if (!wFormulas.empty()) {
    TComponent wDonoParser(nullptr);
    auto* wParser = new TParserYK(&wDonoParser);
    wParser->SetMatrizFilial(true);
    const int wAno = wReferencia / 100, wMes = wReferencia % 100;
    const TDateTime wIni = EncodeDate(static_cast<uint16_t>(wAno), static_cast<uint16_t>(wMes), 1);
    for (size_t i = 0; i < wFormulas.size(); ++i) {
      try {
        wParser->Execute(wFormulas[i].second, wCodigo, std::to_string(wReferencia), FormatDateTime("dd/mm/yyyy", wIni),
                         FormatDateTime("dd/mm/yyyy", EndOfTheMonth(wIni)), 0, "BDCODEMP = " + std::to_string(wCodigo),
                         "");
      } catch (const EFalhaBanco&) {
        throw;
      } catch (const Exception& x) {
        const char* wOpcao = "";
        for (const auto& [o, c] : cFormulas)
          if (std::string(c) == wFormulas[i].first) wOpcao = o;
        throw EUsoComando(std::string("Fórmula inválida em ") + wOpcao + ": " + x.Message());
      }
    }
  }
  int wCriterio = wCriterioDado.value_or(0);
  if (wRegimeCumulativo) {
    // The criterion whose code the file writes is the one given.
    TTextoSQL c("select first 1 BDCODCRIT from OKA_BASE_TTABCRITESCRIT where trim(BDCODCRITEXP) = ");
    c.Literal(*wRegimeCumulativo);
    c << " order by BDCODCRIT";
    const auto r = wCon.ConsultaSQL(c.Texto());
    if (r.empty() || r[0][0].IsNull())
      throw Exception("Regime cumulativo " + *wRegimeCumulativo +
                      " sem linha na tabela dos critérios de escrituração; execute \"escrita banco atualizar\".");
    const int wDoRegime = static_cast<int>(r[0][0].AsInt64());
    if (wCriterioDado && *wCriterioDado != wDoRegime)
      throw EUsoComando("--criterio " + std::to_string(*wCriterioDado) + " e --regime-cumulativo " + *wRegimeCumulativo +
                        " se contradizem (o regime " + *wRegimeCumulativo + " é o critério " +
                        std::to_string(wDoRegime) + "); informe um só.");
    wCriterio = wDoRegime;
  }
  // Kept in the company's federal parameters from the month on: a month without its own row takes a
  // copy of the row in force then, so that the other parameters of that row carry on.
  if (wNaturezaPJ || wAtividade) {
    TColunas c;
    if (wNaturezaPJ) c.Inteiro("BDINDNATPJ", *wNaturezaPJ);
    if (wAtividade) {
      TTextoSQL a("select first 1 BDINDATIV from OKA_BASE_TTABINDATIV where trim(BDCODEXPORTAR) = ");
      a.Literal(*wAtividade);
      a << " order by BDINDATIV";
      const auto r = wCon.ConsultaSQL(a.Texto());
      if (r.empty())
        throw Exception("Atividade " + *wAtividade +
                        " sem linha na tabela das atividades; execute \"escrita banco atualizar\".");
      c.Inteiro("BDINDATIV", static_cast<int>(r[0][0].AsInt64()));
    }
    TTextoSQL i("INSERT INTO OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDCONTABGUIAMUN, BDINDTIPOINCIDENCIA, BDINDNATPJ, "
                "BDINDATIV, BDOPTANTERET) SELECT E.BDCODEMP, ");
    i << wReferencia
      << ", F.BDCONTABGUIAMUN, F.BDINDTIPOINCIDENCIA, F.BDINDNATPJ, F.BDINDATIV, COALESCE(F.BDOPTANTERET, 'FALSE') "
         "FROM TEMPRESAS E LEFT JOIN OKA_BASE_TEMPPARFED F ON (F.BDCODEMP = E.BDCODEMP AND F.BDREFEMP = (SELECT "
         "MAX(G.BDREFEMP) FROM OKA_BASE_TEMPPARFED G WHERE G.BDCODEMP = E.BDCODEMP AND G.BDREFEMP < "
      << wReferencia << ")) WHERE E.BDCODEMP = " << wCodigo
      << " AND NOT EXISTS (SELECT 1 FROM OKA_BASE_TEMPPARFED H WHERE H.BDCODEMP = E.BDCODEMP AND H.BDREFEMP = "
      << wReferencia << ")";
    TTextoSQL u = c.Update("OKA_BASE_TEMPPARFED");
    u << " where BDCODEMP = " << wCodigo << " and BDREFEMP = " << wReferencia;
    TEscopoTransacao wTransacao(wCon);
    wCon.ExecSQL(i.Texto());
    wCon.ExecSQL(u.Texto());
    wTransacao.Commit();
  }
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, true);
  TTextoSQL w("select * from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
  w << wCodigo << " and BDREFERENCIA = " << wReferencia << " order by BDCODIGO desc";
  m->CommandText(w.Texto());
  if (m->IsEmpty()) {
    // (from the settings' sequence, above the company's stored codes: another run adding settings
    // of the company meanwhile holds a code of its own)
    const int wNovo = ChaveNovaCadastro(wCon, TCadastroComando::ParametrosPisCofins, wCodigo);
    m->Append();
    m->SetCODEMP(wCodigo);
    m->SetCODIGO(wNovo);
    m->SetREFERENCIA(wReferencia);
  } else {
    m->Edit();
  }
  m->SetINCTRIB(wIncidencia - 1);
  m->SetCODCRIT(wCriterio);
  if (wMetodo) m->SetMETODOAPRO(*wMetodo);
  for (const auto& [wColuna, wFormula] : wFormulas) {
    if (wFormula.empty())
      m->FN(wColuna).Clear();
    else
      m->FN(wColuna).SetAsString(wFormula);
  }
  m->Post();
  std::cout << "Parâmetros da EFD Contribuições da empresa " << wCodigo << " gravados, a partir de "
            << wDesde.substr(4, 2) << "/" << wDesde.substr(0, 4) << ". Exporte com \"escrita exportar "
            << "efd-contribuicoes --empresa " << wCodigo << " --inicio AAAA-MM-DD --fim AAAA-MM-DD\".\n";
  return 0;
}

// The company's monthly accounting parameters from a month on: whether its branches keep books of
// their own (the block M assessment then posts each establishment's share of the tax due in its
// books). A head office's setting: a branch is refused.
int ParametrosContabilidade(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const std::string& wDesde = prOpcoes.at("--desde");
  const int wReferencia = MesAAAAMM(wDesde, "--desde");
  const std::string wValor = LowerCase(Trim(prOpcoes.at("--filiais-separadas")));
  if (wValor != "sim" && wValor != "nao" && wValor != "não" && wValor != "nÃo")
    throw EUsoComando("Valor inválido de --filiais-separadas: \"" + prOpcoes.at("--filiais-separadas") +
                      "\" (use sim ou não).");
  const bool wSim = wValor == "sim";
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TEscopoTransacao wTransacao(wCon);
  if (!EmpresaGravada(wCon, wCodigo))
    throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");
  {
    TTextoSQL m("SELECT BDCODMATRIZ FROM TEMPRESAS WHERE BDCODEMP = ");
    m << wCodigo;
    const int wMatriz = static_cast<int>(wCon.ValorSQL(m.Texto()).AsInt64Def());
    if (wMatriz > 0 && wMatriz != wCodigo)
      throw Exception("Empresa " + std::to_string(wCodigo) + " é filial da empresa " + std::to_string(wMatriz) +
                      ": a contabilidade das filiais se define na matriz (use --codigo " + std::to_string(wMatriz) +
                      ").");
  }
  TTextoSQL w("UPDATE OR INSERT INTO OKA_BASE_TEMPPARPLA (BDCODEMP, BDREFEMP, BDCONTABILIZAFILIALSEP) VALUES (");
  w << wCodigo << ", " << wReferencia << ", ";
  w.Literal(wSim ? "TRUE" : "FALSE");
  w << ") MATCHING (BDCODEMP, BDREFEMP)";
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  std::cout << "Parâmetros contábeis da empresa " << wCodigo << " gravados, a partir de " << wDesde.substr(4, 2) << "/"
            << wDesde.substr(0, 4) << ": filiais " << (wSim ? "com" : "sem") << " contabilidade própria."
            << " Apure com \"escrita apurar pis-cofins --empresa " << wCodigo << " --inicio AAAA-MM-DD --fim AAAA-MM-DD\".\n";
  return 0;
}

// The participant of a CNPJ or CPF (typed with or without punctuation): the registered one, or a
// new one with the name given; answers its code and whether it was registered now.
std::pair<int, bool> ParticipantePadrao(TConexaoBanco& prCon, const std::string& prDocumento,
                                        const std::optional<std::string>& prNome) {
  // A CPF has eleven digits and no letter; anything else is read as a CNPJ.
  const bool wCPF = Digitos(prDocumento).size() == 11 &&
                    std::none_of(prDocumento.begin(), prDocumento.end(), [](unsigned char c) { return std::isalpha(c); });
  const std::string wMascara = wCPF ? CPF(prDocumento, "CPF do participante") : CNPJ(prDocumento);
  // The registry keeps documents masked; one typed in by hand may be without its punctuation.
  TTextoSQL w("SELECT FIRST 1 BDCODTER FROM TTERCEIRO WHERE BDCGCTER = ");
  w.Literal(wMascara);
  w << " OR BDCGCTER = ";
  w.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wMascara));
  w << " ORDER BY BDCODTER";
  const Variant v = prCon.ValorSQL(w.Texto());
  if (!v.IsNull()) return {static_cast<int>(v.AsInt64()), false};
  const std::string wNome = prNome ? Trim(*prNome) : std::string();
  if (wNome.empty())
    throw EUsoComando("Participante " + wMascara + " não cadastrado: informe seu nome em --nome-participante.");
  if (Caracteres(wNome) > kMaxNome)
    throw EUsoComando("Nome do participante com " + std::to_string(Caracteres(wNome)) + " caracteres: o máximo é " +
                      std::to_string(kMaxNome) + ".");
  const int wCodigo =
      static_cast<int>(ReservaBlocoChaves(prCon, "GEN_CHAVE_TERCEIRO", {"TTERCEIRO", "BDCODTER", ""}, 0, 1));
  TTextoSQL i("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (");
  i << wCodigo << ", ";
  i.Literal(wNome);
  i << ", ";
  i.Literal(wMascara);
  i << ")";
  prCon.ExecSQL(i.Texto());
  return {wCodigo, true};
}

// The name of an NFS-e layout code the import reads (empty: none).
std::string NomeLeiauteNFSe(int prCodigo) {
  for (const auto& [wCodigo, wNome] : TImportacaoNFSePadraoDBMgr::LeiautesISS())
    if (wCodigo == prCodigo) return wNome;
  return {};
}

// The codes of --leiaute with their names, for the command's help.
std::string ListaLeiautesNFSe() {
  std::string w = "0 reconhece o leiaute de cada arquivo pelo conteúdo, o nacional entre eles";
  for (const auto& [wCodigo, wNome] : TImportacaoNFSePadraoDBMgr::LeiautesISS())
    w += "; " + std::to_string(wCodigo) + " " + wNome;
  return w;
}

// What the NFS-e import of a company reads of the office's configuration. The service defaults go
// to the company's plan of inconsistency actions (a new plan of its own when it has none; the plan
// it names otherwise, shared with the companies that name it too); with --leiaute, the company's city
// is linked to that NFS-e layout from the month of --desde (a link of the city from that month is
// changed, its export layout kept; the links of other months stay).
int ParametrosNFSe(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  auto wOpcao = [&](const char* n) -> std::optional<std::string> {
    auto it = prOpcoes.find(n);
    return it == prOpcoes.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  const std::string wEspecie = UpperCase(Trim(prOpcoes.at("--especie")));
  if (wEspecie.empty() || Caracteres(wEspecie) > 10)
    throw EUsoComando("Espécie inválida: \"" + prOpcoes.at("--especie") + "\" (de 1 a 10 caracteres, por exemplo NFSE).");
  // Without --serie the plan keeps its series; --serie "" clears it.
  const std::optional<std::string> wSerieOpcao = wOpcao("--serie");
  const std::string wSerie = UpperCase(Trim(wSerieOpcao.value_or("")));
  if (Caracteres(wSerie) > 5) throw EUsoComando("Série inválida: \"" + wSerie + "\" (até 5 caracteres).");
  const std::optional<std::string> wLeiaute = wOpcao("--leiaute"), wDesde = wOpcao("--desde");
  if (wLeiaute.has_value() != wDesde.has_value())
    throw EUsoComando("Informe --leiaute e --desde juntos (o leiaute de NFS-e do município e o mês de início).");
  int wTipoISS = 0, wReferencia = 0;
  if (wLeiaute) {
    const std::string l = Trim(*wLeiaute);
    // 0 links the city to no layout of its own: each file's layout is recognised by its content (the
    // national layout's files so).
    // Only the codes of the layouts the import reads: a code the office's table of links takes
    // (2, 12, 13, 18, 60, 61) but no reader reads would leave every file of the city unread.
    if (l.empty() || l.size() > 3 || l.find_first_not_of("0123456789") != std::string::npos ||
        (std::stoi(l) != 0 && NomeLeiauteNFSe(std::stoi(l)).empty() && TVinculoCidadeISS::GetTipoVinculo(std::stoi(l)) == 0))
      throw EUsoComando("Leiaute de NFS-e inválido: \"" + *wLeiaute + "\" (use o código do leiaute: 0 reconhece o "
                        "leiaute de cada arquivo, o nacional entre eles; 10 é o Abrasf, 62 o nacional; a lista está em "
                        "\"escrita empresa nfse --help\").");
    if (std::stoi(l) != 0 && NomeLeiauteNFSe(std::stoi(l)).empty())
      throw EUsoComando("Leiaute de NFS-e " + l + " sem leitor de arquivos: a importação não lê os arquivos desse "
                        "leiaute, e as notas do município ficariam sem importar (use 0 para reconhecer o leiaute de "
                        "cada arquivo, ou um dos códigos de \"escrita empresa nfse --help\").");
    wTipoISS = std::stoi(l);
    wReferencia = MesAAAAMM(*wDesde, "--desde");
  }
  // The city's municipal ISS declaration layout from the same month (without it the link keeps its own).
  int wTipoISSExp = -1;
  if (const std::optional<std::string> x = wOpcao("--leiaute-iss")) {
    const std::string l = Trim(*x);
    if (!wLeiaute) throw EUsoComando("Informe --leiaute-iss com --leiaute e --desde (o mês de início).");
    if (l.empty() || l.size() > 2 || l.find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Leiaute da declaração de ISS inválido: \"" + *x + "\" (o código do tipo de exportação, de 0 a 99).");
    wTipoISSExp = std::stoi(l);
  }
  // Without --participante-incompleto (-1) the plan keeps its choice.
  const int wIncompleto =
      prOpcoes.count("--participante-incompleto") ? (LeSimNao(prOpcoes, "--participante-incompleto", false) ? 1 : 0) : -1;
  const std::string wDocumento = prOpcoes.at("--participante");
  if (const size_t n = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(wDocumento).size(); n != 11 && n != 14)
    throw EUsoComando("Participante inválido: \"" + wDocumento +
                      "\" (informe o CNPJ, 14 dígitos ou letras e dígitos, ou o CPF, 11 dígitos).");

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TEscopoTransacao wTransacao(wCon);
  auto e = EmpresaGravada(wCon, wCodigo);
  if (!e) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");
  if (wLeiaute && e->Cidade <= 0)
    throw Exception("Empresa " + std::to_string(wCodigo) + " sem município: informe-o com \"escrita empresa alterar --codigo " +
                    std::to_string(wCodigo) + " --municipio CÓDIGO-IBGE\"; nada foi gravado.");
  const auto [wTerceiro, wNovoTerceiro] = ParticipantePadrao(wCon, wDocumento, wOpcao("--nome-participante"));

  TTextoSQL q("SELECT A.BDCODPLANOINCONS FROM TEMPRESAS E JOIN OKA_BASE_TACOESINCONS A ON "
              "A.BDCODPLANOINCONS = E.BDCODPLANOINCONS WHERE E.BDCODEMP = ");
  q << wCodigo;
  const Variant wPlanoAtual = wCon.ValorSQL(q.Texto());
  int wPlano = 0;
  if (wPlanoAtual.IsNull()) {
    wPlano = ChaveNovaCadastro(wCon, TCadastroComando::PlanoInconsistencias);
    TTextoSQL i("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO) VALUES (");
    i << wPlano << ", ";
    i.Literal("Empresa " + std::to_string(wCodigo));
    i << ")";
    wCon.ExecSQL(i.Texto());
    TTextoSQL u("UPDATE TEMPRESAS SET BDCODPLANOINCONS = ");
    u << wPlano << " WHERE BDCODEMP = " << wCodigo;
    wCon.ExecSQL(u.Texto());
  } else {
    wPlano = static_cast<int>(wPlanoAtual.AsInt64());
  }
  TTextoSQL u("UPDATE OKA_BASE_TACOESINCONS SET BDCODTERSER = ");
  u << wTerceiro << ", BDESPECIESER = ";
  u.Literal(wEspecie);
  if (wSerieOpcao) {
    u << ", BDSERIESER = ";
    if (wSerie.empty())
      u << "NULL";
    else
      u.Literal(wSerie);
  }
  if (wIncompleto >= 0) {
    if (wIncompleto == 1)
      u << ", BDCADPARTICIPANTEINCOMP = 'TRUE'";
    else
      u << ", BDCADPARTICIPANTEINCOMP = 'FALSE'";
  }
  u << " WHERE BDCODPLANOINCONS = " << wPlano;
  wCon.ExecSQL(u.Texto());
  TTextoSQL o("SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODPLANOINCONS = ");
  o << wPlano << " AND BDCODEMP <> " << wCodigo;
  const long long wOutras = wCon.ValorSQL(o.Texto()).AsInt64Def();

  // The natures the import gives service items (by the participant's state: same, other, abroad),
  // registered when the office has not registered them yet; those it has stay as they are.
  static const struct {
    int Codigo;
    const char* Nome;
  } cNaturezas[] = {{1933000, "Aquisição de serviço tributado pelo ISSQN"},
                    {2933000, "Aquisição de serviço tributado pelo ISSQN"},
                    {3126000, "Compra para utilização na prestação de serviço sujeita ao ISSQN"},
                    {5933000, "Prestação de serviço tributado pelo ISSQN"},
                    {6933000, "Prestação de serviço tributado pelo ISSQN"},
                    {7949000, "Outra saída de mercadoria ou prestação de serviço não especificado"}};
  int wNaturezas = 0;
  for (const auto& n : cNaturezas) {
    TTextoSQL x("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = ");
    x << n.Codigo;
    if (wCon.ValorSQL(x.Texto()).AsInt64Def() > 0) continue;
    const std::string c = std::to_string(n.Codigo / 1000);
    TTextoSQL i("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNOMENAT) VALUES (");
    i << n.Codigo << ", ";
    i.Literal(c.substr(0, 1) + "." + c.substr(1));
    i << ", ";
    i.Literal(n.Nome);
    i << ")";
    wCon.ExecSQL(i.Texto());
    ++wNaturezas;
  }

  if (wLeiaute) {
    TTextoSQL v("UPDATE OR INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) "
                "VALUES (");
    v << e->Cidade << ", " << wReferencia << ", " << wTipoISS << ", ";
    if (wTipoISSExp >= 0)
      v << wTipoISSExp;
    else
      v << "COALESCE((SELECT FIRST 1 X.BDCODTIPOISSEXP FROM OKA_BASE_TVINCULOISS X WHERE X.BDCODCID = " << e->Cidade
        << " AND X.BDREFVINCISS = " << wReferencia << "), 0)";
    v << ") MATCHING (BDCODCID, BDREFVINCISS)";
    wCon.ExecSQL(v.Texto());
  }
  wTransacao.Commit();
  std::cout << "Padrões de NFS-e da empresa " << wCodigo << " gravados no plano de ações de inconsistência " << wPlano;
  if (wOutras > 0) std::cout << " (usado também por " << wOutras << " outra(s) empresa(s))";
  std::cout << ": participante " << wTerceiro << (wNovoTerceiro ? " (cadastrado agora)" : "") << ", espécie " << wEspecie;
  const Variant wSerieGravada = wCon.ValorSQL("SELECT BDSERIESER FROM OKA_BASE_TACOESINCONS WHERE BDCODPLANOINCONS = " +
                                               std::to_string(wPlano));
  if (!wSerieGravada.IsNull() && !Trim(wSerieGravada.AsString()).empty())
    std::cout << ", série " << Trim(wSerieGravada.AsString());
  if (wIncompleto >= 0)
    std::cout << (wIncompleto == 1 ? ", participante sem endereço do leiaute nacional cadastrado como vem na nota"
                               : ", participante sem endereço do leiaute nacional trocado pelo padrão");
  std::cout << ".";
  if (wNaturezas > 0) std::cout << " Naturezas de serviço cadastradas: " << wNaturezas << ".";
  if (wLeiaute)
    std::cout << " Município da empresa no leiaute de NFS-e " << wTipoISS << " a partir de " << wDesde->substr(4, 2) << "/"
              << wDesde->substr(0, 4) << ".";
  std::cout << " Importe com \"escrita importar nfse --empresa " << wCodigo << " PASTA\".\n";
  return 0;
}

}  // namespace empresa

TGrupoComandos ComandosEmpresa() {
  const TOpcaoComando wBanco{"--banco", cDescricaoBanco};
  const TOpcaoComando wIE{"--ie", "Inscrição estadual (dígitos, ou ISENTO)"};
  const TOpcaoComando wMunicipio{"--municipio", "Código IBGE do município (7 dígitos)"};
  const TOpcaoComando wIM{"--im", "Inscrição municipal, como o município a escreve (a que os arquivos de NFS-e citam)"};
  TGrupoComandos w{"empresa", "Empresas do escritório", {}};
  const std::vector<TOpcaoComando> wCriarOpcoes{{"--codigo", "Código da empresa (número inteiro)", true},
                         {"--nome", "Nome (razão social)", true},
                         {"--cnpj", "CNPJ, com ou sem pontuação", true},
                         {"--uf", "Sigla do estado", true},
                         wIE,
                         wIM,
                         wMunicipio};
  const std::vector<TOpcaoComando> wCadastro{
      {"--endereco", "Endereço (logradouro)"},
      {"--numero", "Número do endereço"},
      {"--complemento", "Complemento do endereço"},
      {"--bairro", "Bairro"},
      {"--cep", "CEP (8 dígitos)"},
      {"--fone", "Telefone com DDD, por exemplo \"(11) 3333-4444\""},
      {"--email", "E-mail (vários separados por ;)"},
      {"--perfil", "Perfil da EFD ICMS/IPI: A, B ou C (padrão A)"},
      {"--atividade", "Atividade da EFD ICMS/IPI: industrial ou outros (padrão outros)"},
      {"--classificacao-estabelecimento",
       "Classificação do estabelecimento industrial (registro 0002): código de 00 a 09 do leiaute"},
      {"--regime", "Forma de tributação: presumido ou real"},
      {"--retem-inss", "sim: os lançamentos guardam o INSS retido que as notas de serviço citam (padrão não)"},
      {"--matriz", "Código da matriz, numa filial (a matriz já cadastrada, de CNPJ com a mesma raiz)"},
      {"--contador-nome", "Nome do contador (registro 0100)"},
      {"--contador-cpf", "CPF do contador"},
      {"--contador-crc", "CRC do contador"},
      {"--contador-cnpj", "CNPJ do escritório de contabilidade"},
      {"--contador-cep", "CEP do contador"},
      {"--contador-endereco", "Endereço do contador"},
      {"--contador-numero", "Número do endereço do contador"},
      {"--contador-bairro", "Bairro do contador"},
      {"--contador-fone", "Telefone do contador com DDD"},
      {"--contador-email", "E-mail do contador"},
      {"--contador-municipio", "Código IBGE do município do contador (7 dígitos)"}};
  TComando wCriar{"criar", "Cadastra uma empresa", wCriarOpcoes, empresa::Criar};
  wCriar.Opcoes.insert(wCriar.Opcoes.end(), wCadastro.begin(), wCadastro.end());
  wCriar.Opcoes.push_back({"--sem-linhas-produto",
                           "Não guarda as linhas de produto das entradas e saídas (nem a configuração padrão do SPED ICMS)",
                           false, true});
  wCriar.Opcoes.push_back(wBanco);
  w.Comandos.push_back(wCriar);
  w.Comandos.push_back({"listar", "Mostra as empresas cadastradas", {wBanco}, empresa::Listar});
  w.Comandos.push_back({"alterar",
                        "Muda os dados de uma empresa (só os informados)",
                        {{"--codigo", "Código da empresa", true},
                         {"--nome", "Nome (razão social)"},
                         {"--cnpj", "CNPJ, com ou sem pontuação"},
                         {"--uf", "Sigla do estado"},
                         {"--ie", "Inscrição estadual (dígitos, ou ISENTO; \"\" a tira)"},
                         {"--im", "Inscrição municipal, como o município a escreve (\"\" a tira)"},
                         {"--municipio", "Código IBGE do município (7 dígitos; \"\" o tira)"}},
                        empresa::Alterar});
  w.Comandos.back().Opcoes.insert(w.Comandos.back().Opcoes.end(), wCadastro.begin(), wCadastro.end());
  w.Comandos.back().Opcoes.push_back(wBanco);
  w.Comandos.push_back(ComandoEmpresaReinf());
  w.Comandos.push_back(ComandoEmpresaErp());
  w.Comandos.push_back(ComandoEmpresaSocio());
  w.Comandos.push_back(ComandoEmpresaDeSTDA());
  w.Comandos.push_back(ComandoEmpresaCreditoAcumulado());
  w.Comandos.push_back(ComandoEmpresaDmed());
  for (TComando& c : ComandosEmpresaDeclaracoesEstaduais()) w.Comandos.push_back(c);
  w.Comandos.push_back(ComandoEmpresaDacon());
  w.Comandos.push_back(ComandoEmpresaPer());
  w.Comandos.push_back(ComandoEmpresaDcomp());
  w.Comandos.push_back({"mostrar",
                        "Mostra o cadastro de uma empresa, um campo por linha",
                        {{"--codigo", "Código da empresa", true}, wBanco},
                        empresa::Mostrar});
  w.Comandos.push_back({"sped-icms-ipi",
                        "Grava os parâmetros da EFD ICMS/IPI da empresa a partir de um mês",
                        {{"--codigo", "Código da empresa", true},
                         {"--desde", "Mês de início (AAAAMM)", true},
                         {"--modo-participante", "Código do participante no arquivo: 0, 1 ou 2 (padrão 0)"},
                         {"--vencimento-icms", "Dia do vencimento do ICMS, no mês seguinte ao da apuração (1 a 31)"},
                         {"--codigo-receita-icms", "Código de receita oficial do ICMS próprio (E116)"},
                         {"--codigo-receita-st",
                          "Código de receita do ICMS-ST (E250): um código, ou UF=código separados por vírgula"},
                         {"--codigo-receita-difal",
                          "Código de receita do DIFAL (E316): um código, ou UF=código separados por vírgula"},
                         wBanco},
                        empresa::ParametrosSpedIcmsIpi});
  w.Comandos.push_back({"sped-contribuicoes",
                        "Grava os parâmetros da EFD Contribuições da empresa a partir de um mês",
                        {{"--codigo", "Código da empresa", true},
                         {"--desde", "Mês de início (AAAAMM)", true},
                         {"--incidencia",
                          "Incidência tributária: 1 não cumulativo, 2 cumulativo, 3 não cumulativo e cumulativo", true},
                         {"--criterio",
                          "Critério de escrituração: 1 caixa, 2 competência consolidada, 3 competência por documento"},
                         {"--regime-cumulativo",
                          "Na incidência 2, o IND_REG_CUM do registro 0110: 1 caixa, 2 competência consolidada, 9 "
                          "competência por documento (no lugar de --criterio)"},
                         {"--natureza-pj", "Natureza da pessoa jurídica (registro 0000): 00 a 05"},
                         {"--atividade",
                          "Atividade preponderante (registro 0000): 0 industrial, 1 serviços, 2 comércio, 3 "
                          "financeira, 4 imobiliária, 9 outras"},
                         {"--metodo-apropriacao",
                          "Apropriação dos créditos comuns (registro 0110): 1 direta, 2 rateio proporcional"},
                         {"--receita-tributada-mi",
                          "Fórmula da receita bruta não cumulativa tributada no mercado interno (registro 0111)"},
                         {"--receita-nao-tributada-mi",
                          "Fórmula da receita bruta não cumulativa não tributada no mercado interno (registro 0111)"},
                         {"--receita-exportacao", "Fórmula da receita bruta não cumulativa de exportação (registro 0111)"},
                         {"--receita-cumulativa", "Fórmula da receita bruta cumulativa (registro 0111)"},
                         wBanco},
                        empresa::ParametrosSpedContribuicoes});
  w.Comandos.push_back({"contabilidade",
                        "Grava os parâmetros contábeis mensais da empresa a partir de um mês",
                        {{"--codigo", "Código da empresa (matriz)", true},
                         {"--desde", "Mês de início (AAAAMM)", true},
                         {"--filiais-separadas",
                          "sim: cada filial contabiliza em seus livros a sua parte do PIS/Cofins apurado; não: a "
                          "matriz contabiliza o todo",
                          true},
                         wBanco},
                        empresa::ParametrosContabilidade});
  w.Comandos.push_back({"nfse",
                        "Grava os padrões da importação de NFS-e da empresa (participante, espécie, série) e, com "
                        "--leiaute, o leiaute de NFS-e do seu município",
                        {{"--codigo", "Código da empresa", true},
                         {"--participante", "CNPJ ou CPF do participante padrão das notas de serviço", true},
                         {"--nome-participante", "Nome do participante, quando ainda não cadastrado"},
                         {"--especie", "Espécie dos lançamentos de serviço (por exemplo NFSE)", true},
                         {"--serie", "Série dos lançamentos de serviço (sem ela, a do plano fica; \"\" a tira)"},
                         {"--participante-incompleto",
                          "sim: o tomador ou prestador sem endereço de uma nota do leiaute nacional é cadastrado como "
                          "vem na nota; não: a nota fica com o participante já cadastrado com o documento, ou com o "
                          "padrão (sem a opção, a escolha do plano fica)"},
                         {"--leiaute", "Código do leiaute de NFS-e do município da empresa: " + empresa::ListaLeiautesNFSe()},
                         {"--desde", "Mês a partir do qual o município usa o leiaute (AAAAMM)"},
                         {"--leiaute-iss", "Código do tipo de exportação da declaração de ISS do município (1 GISS "
                                           "Online, 3 Betha, 11 DEISS, 17 SimplISS, 18 DIR, 19 Thema, 21 leiaute "
                                           "próprio de Recife ou Curitiba, 38 Montenegro, 44 Bauhaus, 50 DSS de "
                                           "Natal, 55 DMS de Parnamirim, 56 NFTS de São Paulo, 57 DSR-e de Recife, "
                                           "59 NFTS-V do Rio de Janeiro, 60 DMS-Te, 61 SpeedGov, 68 DSF de São José "
                                           "dos Campos), com --leiaute"},
                         wBanco},
                        empresa::ParametrosNFSe});
  return w;
}

}  // namespace escrita::app
