// Subcommands about the companies an office keeps: "escrita empresa criar|listar|alterar". They write
// the host's rows of a company: its row of TEMPRESAS (code, name, CNPJ, state, city, IE), its registry
// row of TEMPRESAS_REF and, when its city is not yet in the city table, the city's row.
// "escrita empresa sped-icms-ipi" saves the company's EFD ICMS/IPI export parameters in force from a
// month, as the parameter screen saves them.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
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

// The CNPJ as the company's row keeps it, "11.222.333/0001-81": fourteen digits, typed with or
// without the dots, slash and dash, whose two check digits agree with the first twelve.
std::string CNPJ(const std::string& prTexto) {
  const std::string wDado = Trim(prTexto);
  std::string d;
  for (char c : wDado) {
    if (c >= '0' && c <= '9') {
      d += c;
    } else if (c != '.' && c != '/' && c != '-') {
      throw EUsoComando("CNPJ inválido: \"" + wDado + "\" (use só os 14 dígitos, com ou sem pontos, barra e traço).");
    }
  }
  if (d.size() != 14)
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" tem " + std::to_string(d.size()) + " dígitos; o CNPJ tem 14.");
  if (d.find_first_not_of(d[0]) == std::string::npos)
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" (todos os dígitos iguais).");
  auto wDigito = [&d](size_t prQtd) {
    int wSoma = 0, wPeso = static_cast<int>(prQtd) - 7;  // weights 5..2, 9..2 (and 6..2, 9..2)
    for (size_t i = 0; i < prQtd; ++i) {
      if (wPeso < 2) wPeso = 9;
      wSoma += (d[i] - '0') * wPeso--;
    }
    const int r = wSoma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
  };
  if (wDigito(12) != d[12] || wDigito(13) != d[13])
    throw EUsoComando("CNPJ inválido: \"" + wDado + "\" (dígito verificador não confere).");
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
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

// Options of a command, each absent when not given.
struct TDados {
  std::optional<std::string> Nome, CNPJ, UF, IE;
  std::optional<int> Municipio;  // 0: no city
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
  if (auto v = wValor("--municipio")) w.Municipio = MunicipioIBGE(*v);
  return w;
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
    wCodigo = static_cast<int>(prCon.ValorSQL("SELECT COALESCE(MAX(BDCODCID), 0) + 1 FROM TCIDADE").AsInt64());
  TTextoSQL i("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (");
  i << wCodigo << ", ";
  i.Literal("Município " + std::to_string(prIBGE));
  i << ", " << prCodUF << ", " << prIBGE << ")";
  prCon.ExecSQL(i.Texto());
  return wCodigo;
}

struct TEmpresaGravada {
  std::string Nome;
  int CodUF = 0;    // TEMPRESAS.BDCODUF (0: none)
  int Cidade = 0;   // BDCODCID (0: none)
  int UFCidade = 0; // state of the city in the city table (0: none)
};

std::optional<TEmpresaGravada> EmpresaGravada(TConexaoBanco& prCon, int prCodigo) {
  TTextoSQL w("SELECT E.BDNOMEMP, E.BDCODUF, E.BDCODCID, C.BDCODUF FROM TEMPRESAS E "
              "LEFT JOIN TCIDADE C ON (C.BDCODCID = E.BDCODCID) WHERE E.BDCODEMP = ");
  w << prCodigo;
  const auto wLinhas = prCon.ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return std::nullopt;
  return TEmpresaGravada{wLinhas[0][0].AsStringDef(), static_cast<int>(wLinhas[0][1].AsInt64Def()),
                         static_cast<int>(wLinhas[0][2].AsInt64Def()), static_cast<int>(wLinhas[0][3].AsInt64Def())};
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
  const int wCidade = d.Municipio.value_or(0) > 0 ? Cidade(wCon, *d.Municipio, wCodUF, *d.UF) : 0;

  TTextoSQL w("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODCID, BDIEEMP, BDREFEMP) VALUES (");
  w << wCodigo << ", ";
  w.Literal(*d.Nome);
  w << ", ";
  w.Literal(*d.CNPJ);
  w << ", " << wCodUF << ", ";
  if (wCidade > 0)
    w << wCidade;
  else
    w << "NULL";
  w << ", ";
  Literal(w, d.IE.value_or(""));
  w << ", " << kReferenciaInicial << ")";
  wCon.ExecSQL(w.Texto());
  TTextoSQL r("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (");
  r << wCodigo << ", " << kReferenciaInicial << ")";
  wCon.ExecSQL(r.Texto());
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
  if (!d.Nome && !d.CNPJ && !d.UF && !d.IE && !d.Municipio)
    throw EUsoComando("Nada a alterar: informe --nome, --cnpj, --uf, --ie ou --municipio.");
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

  TTextoSQL w("UPDATE TEMPRESAS SET BDCODEMP = BDCODEMP");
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
  w << " WHERE BDCODEMP = " << wCodigo;
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  std::cout << "Empresa alterada: " << wCodigo << " - " << d.Nome.value_or(e->Nome) << "\n";
  return 0;
}

// The EFD ICMS/IPI export parameters of a company in force from a month (AAAAMM): a new row of the
// parameter table, keyed by the server, with the participant-code mode given (0 by default).
int ParametrosSpedIcmsIpi(const TValoresOpcoes& prOpcoes) {
  const int wCodigo = Codigo(prOpcoes.at("--codigo"));
  const std::string& wDesde = prOpcoes.at("--desde");
  const int wReferencia = std::all_of(wDesde.begin(), wDesde.end(), [](unsigned char c) { return std::isdigit(c); }) &&
                                  wDesde.size() == 6
                              ? std::stoi(wDesde)
                              : 0;
  if (wReferencia / 100 < 1900 || wReferencia % 100 < 1 || wReferencia % 100 > 12)
    throw EUsoComando("Mês inválido em --desde: \"" + wDesde + "\" (use AAAAMM, por exemplo 202403).");
  int wModo = 0;
  if (auto it = prOpcoes.find("--modo-participante"); it != prOpcoes.end()) {
    if (it->second != "0" && it->second != "1" && it->second != "2")
      throw EUsoComando("Modo do código do participante inválido: \"" + it->second + "\" (use 0, 1 ou 2).");
    wModo = std::stoi(it->second);
  }
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  // The manager works on the process's connection.
  TConexaoBanco::DefineAtual(&wCon);
  struct TLiberaConexao {
    ~TLiberaConexao() { TConexaoBanco::DefineAtual(nullptr); }
  } wLibera;
  auto e = EmpresaGravada(wCon, wCodigo);
  if (!e) throw Exception("Empresa inexistente: " + std::to_string(wCodigo) + ". Use \"escrita empresa criar\".");
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
  TTextoSQL w("select * from OKA_INT_TSPEDICMS where BDCODEMP = ");
  w << wCodigo << " and BDREFERENCIA = " << wReferencia;
  m->CommandText(w.Texto());
  if (m->IsEmpty()) {
    m->Append();
    m->SetCODEMP(wCodigo);
    m->SetCODIGO(m->GetChaveServidor(wCodigo, 0));
    m->SetREFERENCIA(wReferencia);
  } else {
    m->Edit();
  }
  m->SetTIPOEXPCODPART(wModo);
  m->Post();
  std::cout << "Parâmetros da EFD ICMS/IPI da empresa " << wCodigo << " gravados, a partir de " << wDesde.substr(4, 2)
            << "/" << wDesde.substr(0, 4) << ".\n";
  return 0;
}

}  // namespace empresa

TGrupoComandos ComandosEmpresa() {
  const TOpcaoComando wBanco{"--banco", cDescricaoBanco};
  const TOpcaoComando wIE{"--ie", "Inscrição estadual (dígitos, ou ISENTO)"};
  const TOpcaoComando wMunicipio{"--municipio", "Código IBGE do município (7 dígitos)"};
  TGrupoComandos w{"empresa", "Empresas do escritório", {}};
  w.Comandos.push_back({"criar",
                        "Cadastra uma empresa",
                        {{"--codigo", "Código da empresa (número inteiro)", true},
                         {"--nome", "Nome (razão social)", true},
                         {"--cnpj", "CNPJ, com ou sem pontuação", true},
                         {"--uf", "Sigla do estado", true},
                         wIE,
                         wMunicipio,
                         wBanco},
                        empresa::Criar});
  w.Comandos.push_back({"listar", "Mostra as empresas cadastradas", {wBanco}, empresa::Listar});
  w.Comandos.push_back({"alterar",
                        "Muda os dados de uma empresa (só os informados)",
                        {{"--codigo", "Código da empresa", true},
                         {"--nome", "Nome (razão social)"},
                         {"--cnpj", "CNPJ, com ou sem pontuação"},
                         {"--uf", "Sigla do estado"},
                         {"--ie", "Inscrição estadual (dígitos, ou ISENTO; \"\" a tira)"},
                         {"--municipio", "Código IBGE do município (7 dígitos; \"\" o tira)"},
                         wBanco},
                        empresa::Alterar});
  w.Comandos.push_back({"sped-icms-ipi",
                        "Grava os parâmetros da EFD ICMS/IPI da empresa a partir de um mês",
                        {{"--codigo", "Código da empresa", true},
                         {"--desde", "Mês de início (AAAAMM)", true},
                         {"--modo-participante", "Código do participante no arquivo: 0, 1 ou 2 (padrão 0)"},
                         wBanco},
                        empresa::ParametrosSpedIcmsIpi});
  return w;
}

}  // namespace escrita::app
