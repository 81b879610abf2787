// "escrita exportar dipj" as a user runs it: a company made by the commands, with its responsible
// partner and the declaration's answers in a JSON file; the file against the layout's structure,
// the run's line, a second run writing the same bytes, the other company's partner absent, Ctrl-C
// leaving no file, and the refused command lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"
#include "support/EstruturaDipj.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ExportarDipjComandoTest_ {

namespace fs = std::filesystem;

// The bytes of a file written by the program, and its lines (CR LF).
std::string Bytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
std::vector<std::string> Linhas(const fs::path& p) {
  const std::string b = Bytes(p);
  std::vector<std::string> w;
  for (size_t i = 0; i < b.size();) {
    size_t j = b.find("\r\n", i);
    if (j == std::string::npos) j = b.size();
    w.push_back(b.substr(i, j - i));
    i = j + 2;
  }
  return w;
}

class ExportarDipjComando : public teste::TComandoTeste {
protected:
  int EscritaInterrompida(const std::string& prArgs, std::string& prSaida) {
    FBanco.Conexao().Desconecta();
    const std::string wComando = "ESCRITA_TESTE_INTERROMPE=gravacao " + teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " +
                                 prArgs + " --banco " + teste::EmAspasShell(FBanco.Arquivo()) + " 2>&1";
    prSaida.clear();
    int wStatus = -1;
    if (FILE* p = ::popen(wComando.c_str(), "r")) {
      char b[512];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
      wStatus = ::pclose(p);
    }
    FBanco.Conexao().Conecta(FBanco.Arquivo());
    return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
  }
};

TEST_F(ExportarDipjComando, DeclaracaoDaEmpresaComSocioEmArquivoDoLeiaute) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("empresa socio --codigo 1 --socio 1 --cpf 529.982.247-25 --nome 'João da Silva'", s), 0) << s;
  ASSERT_EQ(Escrita("empresa socio --codigo 2 --socio 1 --cpf 111.444.777-35 --nome 'Maria Outra'", s), 0) << s;
  const fs::path wPasta = FPasta / "dipj";
  fs::create_directories(wPasta);
  const fs::path wRespostas = FPasta / "respostas.json";
  {
    std::ofstream f(wRespostas);
    f << R"({"EditFormaTributacao": 4, "EditOptanteREFIS": false, "EditApuracaoIRPJ_CSLL": 1, "EditQualificacaoPJ": 1,
             "EditNumeroRecibo": "12345", "EditPJSujeitaAliqCSLL": true, "EditFormaEscrit": 2, "IndAnoCalendadio": 1,
             "ckVlrApuracao": true})";
  }
  const std::string a = "exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --pasta " +
                        teste::EmAspasShell(wPasta.string() + "/") + " --respostas " + teste::EmAspasShell(wRespostas.string());
  ASSERT_EQ(Escrita(a, s), 0) << s;
  const fs::path wArq = wPasta / "DIPJ000001.SRF";
  const auto l = ExportarDipjComandoTest_::Linhas(wArq);
  EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
  EXPECT_NE(s.find("Arquivo DIPJ000001.SRF: " + std::to_string(l.size()) + " registros\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Dados contábeis não exportados: integração contábil indisponível."), std::string::npos) << s;
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[1].substr(0, 4), "R01 ");
  EXPECT_EQ(l[1].substr(24, 12), "000000012345");
  EXPECT_EQ(l[1].substr(54, 4), "1111");
  EXPECT_EQ(l[1].substr(116, 1), "1");
  int wR60 = 0;
  for (const std::string& x : l) {
    if (x.rfind("R60", 0) == 0) {
      ++wR60;
      EXPECT_EQ(x.substr(29, 11), "52998224725");
    }
    EXPECT_EQ(x.find("Maria Outra"), std::string::npos);
  }
  EXPECT_EQ(wR60, 1);
  const std::string wPrimeiro = Bytes(wArq);
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(Bytes(wArq), wPrimeiro);
  ConfereLivros("exportar dipj");
  // Ctrl-C before the file takes its place: no file, exit 1.
  fs::remove(wArq);
  EXPECT_EQ(EscritaInterrompida(a, s), 1) << s;
  EXPECT_FALSE(fs::exists(wArq));
  for (const auto& e : fs::directory_iterator(wPasta)) ADD_FAILURE() << "sobrou " << e.path();
}

TEST_F(ExportarDipjComando, LinhasDeComandoRecusadas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  EXPECT_EQ(Escrita("exportar dipj --empresa 1,2 --inicio 2024-01-01 --fim 2024-12-31", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-12-31 --fim 2024-01-01", s), 2) << s;
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --pasta /nao/existe", s), 1) << s;
  const fs::path wRuim = FPasta / "ruim.json";
  {
    std::ofstream f(wRuim);
    f << "[1, 2]";
  }
  EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --respostas " +
                        teste::EmAspasShell(wRuim.string()),
                    s),
            2)
      << s;
}

}  // namespace ExportarDipjComandoTest_
}  // namespace escrita

namespace escrita {
namespace ExportarDipjComandoTest_ {

using namespace teste::nfe;

// The rankings of an industrial company's year on a database made by "escrita banco criar": notes of
// two suppliers and to two customers (a company and a person) imported by "escrita importar nfe",
// one of them cancelled, the month assessed, and the other company's purchase of the same
// supplier.
class ExportarDipjRankings : public teste::TBancoCriadoComandoTeste {
protected:
  static constexpr const char* cFornecedorB = "45321098000117";
  static constexpr const char* cClientePJ = "77665544000105";
  static constexpr const char* cClientePF = "52998224725";
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("dipj.fdb");
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prReg) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas)
      if (l.compare(0, prReg.size(), prReg) == 0) w.push_back(l);
    return w;
  }
  void Importa(int prEmp, const fs::path& prPasta) {
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmp) + " " + teste::EmAspasShell(prPasta.string()), s), 0) << s;
  }
  // Each register's records of a file, each as prComo shows it, against the table.
  struct TCaso {
    const char* Registro;
    std::vector<std::string> Esperado;
  };
  static void ConfereRegistros(const std::vector<std::string>& prLinhas, const std::vector<TCaso>& prCasos,
                               std::string (*prComo)(const std::string&), const std::string& prOnde) {
    for (const TCaso& k : prCasos) {
      std::vector<std::string> w;
      for (const std::string& x : Registros(prLinhas, k.Registro)) w.push_back(prComo(x));
      EXPECT_EQ(w, k.Esperado) << k.Registro << prOnde;
    }
  }
  // The industrial company 1 and the other company 2.
  void CriaEmpresas() {
    std::string s;
    for (const auto& [wCodigo, wNome, wCnpj] : {std::tuple{1, "Industria", cEmpresa}, std::tuple{2, "Outra", cOutra}})
      ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(wCodigo) + " --nome " + wNome + " --cnpj " +
                            std::string(wCnpj) + " --uf SP --municipio 3550308 --atividade industrial",
                        s),
                0)
          << s;
  }
  // The notes under prPasta imported (entradas, cancelamento and saidas for company 1, outra for
  // company 2) and company 1's March assessed.
  void ImportaEApura(const fs::path& prPasta) {
    std::string s;
    Importa(1, prPasta / "entradas");
    Importa(1, prPasta / "cancelamento");
    Importa(1, prPasta / "saidas");
    Importa(2, prPasta / "outra");
    ConfereLivros("notas importadas");
    ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202301" + std::string(teste::cOpcoesObrigacoes), s), 0) << s;
    ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  }
  // The year's file of company 1 into the folder prPasta (the Brisa file prBrisa when given).
  std::vector<std::string> Exporta(const fs::path& prPasta, const std::string& prBrisa = "") {
    fs::create_directories(prPasta);
    const fs::path wRespostas = FPasta / "respostas.json";
    {
      std::ofstream f(wRespostas);
      f << R"({"EditFormaTributacao": 4, "EditApuracaoIRPJ_CSLL": 1, "EditQualificacaoPJ": 1, "IndAnoCalendadio": 1,
               "ckVlrApuracao": true})";
    }
    std::string s;
    EXPECT_EQ(Escrita("exportar dipj --empresa 1 --inicio 2024-01-01 --fim 2024-12-31 --pasta " +
                          teste::EmAspasShell(prPasta.string()) + " --respostas " + teste::EmAspasShell(wRespostas.string()) +
                          (prBrisa.empty() ? std::string() : " --brisa " + teste::EmAspasShell(prBrisa)),
                      s),
              0)
        << s;
    const auto l = ExportarDipjComandoTest_::Linhas(prPasta / "DIPJ000001.SRF");
    EXPECT_EQ(teste::EstruturaDipj(l), std::vector<std::string>{});
    return l;
  }
};

// The product of a note's line is its position (P1, P2 ...): each position keeps its NCM.
TLinhaNota Produto(int prPosicao, long long prValor) {
  static const char* const kNcm[] = {"84713012", "73181500", "39269090"};
  TLinhaNota l;
  l.CFOP = "5101";
  l.Prod = prValor;
  l.NCM = kNcm[prPosicao - 1];
  return l;
}

// A participant's or product's record as the ranking registers write it: rank, participant
// (positions 31-44) or NCM and description (31-38, 42-96, trimmed), value.
std::string Ranking(const std::string& l) {
  const bool wProduto = l.substr(0, 3) == "R24" || l.substr(0, 3) == "R26";
  std::string d = wProduto ? l.substr(30, 8) + " " + l.substr(41, 55) : l.substr(30, 14);
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return l.substr(4, 4) + " " + d + " " + l.substr(wProduto ? 96 : 44, 14);
}

TEST_F(ExportarDipjRankings, ParticipantsAndProductsOfTheYearsNotesRankedAndMergedWithTheOtherProgramsFile) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(CriaEmpresas());
  const fs::path p = FPasta / "notas";
  // Purchases: supplier A 2.000,00 with 10 % IPI and 500,00 (accounting value 2.700,00); supplier B
  // 3.000,00 with 150,00 of freight, and a note of 9.000,00 it cancelled.
  TNota a;
  a.Numero = 101;
  a.Linhas = {Produto(1, 200000), Produto(2, 50000)};
  a.Linhas[0].IPI = 20000;
  Grava(p / "entradas" / "a101.xml", TextoNota(a));
  TNota b;
  b.Numero = 102;
  b.Emit = cFornecedorB;
  b.Linhas = {Produto(1, 300000)};
  b.Linhas[0].Frete = 15000;
  Grava(p / "entradas" / "b102.xml", TextoNota(b));
  TNota c = b;
  c.Numero = 103;
  c.Linhas = {Produto(1, 100000), Produto(2, 100000), Produto(3, 700000)};
  Grava(p / "entradas" / "b103.xml", TextoNota(c));
  Grava(p / "cancelamento" / "c103.xml", TextoCancelamento(cFornecedorB, 103));
  // Sales: to a company 4.000,00 with 10 % IPI and 300,00 (4.700,00); to a person 200,00 and 700,00.
  TNota v1;
  v1.Numero = 501;
  v1.Emit = cEmpresa;
  v1.Dest = cClientePJ;
  v1.Linhas = {Produto(1, 400000), Produto(2, 30000)};
  v1.Linhas[0].IPI = 40000;
  Grava(p / "saidas" / "v501.xml", TextoNota(v1));
  TNota v2 = v1;
  v2.Numero = 502;
  v2.Dest = cClientePF;
  v2.ConsumidorFinal = true;
  v2.Linhas = {Produto(1, 20000), Produto(2, 70000)};
  Grava(p / "saidas" / "v502.xml", TextoNota(v2));
  // The other company's purchase from supplier A, larger than anything of company 1.
  TNota o = a;
  o.Dest = cOutra;
  o.Linhas = {Produto(1, 5000000)};
  Grava(p / "outra" / "o101.xml", TextoNota(o));
  ASSERT_NO_FATAL_FAILURE(ImportaEApura(p));

  // Without a file of the other program: each ranking from the notes in force, larger first,
  // numbered from 1; the cancelled note and the other company's purchase are in none of them.
  const std::vector<TCaso> kProprios = {
      {"R23", {"0001 45321098000117 00000000315000", "0002 98765432000198 00000000270000"}},
      {"R24", {"0001 84713012 Produto 1 00000000500000", "0002 73181500 Produto 2 00000000050000"}},
      {"R25", {"0001 77665544000105 00000000470000", "0002 52998224725 00000000090000"}},
      {"R26", {"0001 84713012 Produto 1 00000000420000", "0002 73181500 Produto 2 00000000100000"}},
  };
  const fs::path wPasta = FPasta / "dipj";
  const auto l = Exporta(wPasta);
  ConfereRegistros(l, kProprios, Ranking, "");
  const std::string wPrimeiro = Bytes(wPasta / "DIPJ000001.SRF");
  Exporta(wPasta);
  EXPECT_EQ(Bytes(wPasta / "DIPJ000001.SRF"), wPrimeiro);
  ConfereLivros("exportada");

  // The other program's file: supplier A 600,00 more (now first), a supplier the notes do not have
  // (last), product 2 of the sales 3.500,00 more (now first); every ranking numbered again.
  const std::string wPrefixo = std::string(cEmpresa) + "10" + std::string(cEmpresa).substr(8, 6);
  auto Linha = [](std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
  };
  const std::vector<std::string> wBrisa = {
      Linha("DIPJ", 32), Linha("R01 0000" + std::string(cEmpresa), 128),
      Linha("R23 0001" + wPrefixo + "98765432000198" + "00000000060000" + "0", 70),
      Linha("R23 0002" + wPrefixo + "10000000000145" + "00000000010000" + "0", 70),
      Linha("R26 0001" + wPrefixo + "73181500   " + Linha("Produto 2", 55) + "00000000350000" + "0", 151)};
  const std::string wArqBrisa = GravaLinhas("brisa.srf", wBrisa, "\r\n");
  const auto m = Exporta(FPasta / "dipj-brisa", wArqBrisa);
  const std::vector<TCaso> kMesclados = {
      {"R23", {"0001 98765432000198 00000000330000", "0002 45321098000117 00000000315000",
               "0003 10000000000145 00000000010000"}},
      {"R24", kProprios[1].Esperado},
      {"R25", kProprios[2].Esperado},
      {"R26", {"0001 73181500 Produto 2 00000000450000", "0002 84713012 Produto 1 00000000420000"}},
  };
  ConfereRegistros(m, kMesclados, Ranking, ", com o arquivo do outro programa");
  ConfereLivros("exportada com o arquivo do outro programa");
}

// More participants and products than the rankings hold: 101 suppliers of one note each, a sale of
// 52 products. Without the other program's file the first 100 and 50 by value; with it, the
// client's ranking again (and its cut) over every row.
TEST_F(ExportarDipjRankings, MoreParticipantsAndProductsThanTheRankingsHoldAreCut) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Industria --cnpj " + std::string(cEmpresa) +
                        " --uf SP --municipio 3550308 --atividade industrial",
                    s),
            0)
      << s;
  const fs::path p = FPasta / "notas";
  std::vector<std::string> wFornecedores;
  wFornecedores.reserve(101);
  for (int i = 1; i <= 101; ++i) {
    wFornecedores.push_back(teste::ComDigitosCNPJ("2" + std::string(7 - std::to_string(i).size(), '0') + std::to_string(i) + "0001"));
    TNota n;
    n.Numero = 1000 + i;
    n.Emit = wFornecedores.back().c_str();
    n.Linhas = {Produto(1, 100000 + i * 100)};
    Grava(p / "entradas" / ("n" + std::to_string(i) + ".xml"), TextoNota(n));
  }
  // The sale's 52 products, each of its own NCM, the larger the later.
  std::vector<std::string> wNcm;
  wNcm.reserve(52);  // the lines point at their NCM
  TNota v;
  v.Numero = 900;
  v.Emit = cEmpresa;
  v.Dest = cClientePJ;
  for (int i = 1; i <= 52; ++i) {
    wNcm.push_back("8471" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i));
    TLinhaNota l;
    l.CFOP = "5101";
    l.Prod = 10000 * i;
    l.NCM = wNcm.back().c_str();
    v.Linhas.push_back(l);
  }
  Grava(p / "saidas" / "v900.xml", TextoNota(v));
  Importa(1, p / "entradas");
  Importa(1, p / "saidas");
  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202301" + std::string(teste::cOpcoesObrigacoes), s), 0) << s;
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  // The other program's file raises the smallest supplier and the smallest product to the top: they
  // are in the rows the procedures give the client to rank again, not only in the first 100 and 50.
  const std::string wPrefixo = std::string(cEmpresa) + "10" + std::string(cEmpresa).substr(8, 6);
  std::string wProduto1 = "R26 0001" + wPrefixo + wNcm[0] + "   " + "Produto 1";
  wProduto1.resize(96, ' ');
  wProduto1 += "00000000600000";
  wProduto1.resize(151, ' ');
  const std::vector<std::string> wBrisa = {std::string("DIPJ").append(28, ' '),
                                           std::string("R01 0000" + std::string(cEmpresa)).append(106, ' '),
                                           "R23 0001" + wPrefixo + wFornecedores[0] + "00000000020000" + "0" + std::string(11, ' '),
                                           wProduto1};
  const std::string wArqBrisa = GravaLinhas("brisa.srf", wBrisa, "\r\n");
  struct TCaso {
    bool ComBrisa;
    const char* Registro;
    size_t Linhas;
    std::string Primeira, Ultima;
  };
  const std::vector<TCaso> kCasos = {
      {false, "R23", 100, "0001 " + wFornecedores[100] + " 00000000110100", "0100 " + wFornecedores[1] + " 00000000100200"},
      {false, "R26", 50, "0001 " + wNcm[51] + " Produto 52 00000000520000", "0050 " + wNcm[2] + " Produto 3 00000000030000"},
      {true, "R23", 100, "0001 " + wFornecedores[0] + " 00000000120100", "0100 " + wFornecedores[2] + " 00000000100300"},
      {true, "R26", 50, "0001 " + wNcm[0] + " Produto 1 00000000610000", "0050 " + wNcm[3] + " Produto 4 00000000040000"},
  };
  for (const bool wComBrisa : {false, true}) {
    const auto l = Exporta(FPasta / (wComBrisa ? "com" : "sem"), wComBrisa ? wArqBrisa : "");
    for (const TCaso& k : kCasos) {
      if (k.ComBrisa != wComBrisa) continue;
      const auto r = Registros(l, k.Registro);
      ASSERT_EQ(r.size(), k.Linhas) << k.Registro << (wComBrisa ? ", com o arquivo do outro programa" : "");
      EXPECT_EQ(Ranking(r.front()), k.Primeira) << k.Registro << (wComBrisa ? ", com o arquivo do outro programa" : "");
      EXPECT_EQ(Ranking(r.back()), k.Ultima) << k.Registro << (wComBrisa ? ", com o arquivo do outro programa" : "");
    }
  }
  ConfereLivros("exportada");
}


// The IPI entries and exits of the year (R21, R22): each item of the notes falls on its line by its
// nature of operation (inputs or own products, goods, industrialisation by or for others, returns,
// other; of the country or abroad) and is summed in the three columns of the declaration as the
// books keep them: the IPI base (operations with the tax), the exempt and other amounts (without
// it) and the IPI. The ST flag of the rankings comes from the notes' ST.
class ExportarDipjEntradasSaidasIpi : public ExportarDipjRankings {};

// A record of R21 or R22 as "column: the five lines of the country | the four abroad", in cents;
// positions 101-114 and 171 onwards hold zeros, 283 or 297 onwards blanks.
std::string Colunas(const std::string& l) {
  std::string w = l.substr(6, 2) + ":";
  const auto Valor = [&l](size_t p) { return std::to_string(std::stoll(l.substr(p, 14))); };
  for (size_t i = 0; i < 5; ++i) w += " " + Valor(30 + 14 * i);
  w += " |";
  for (size_t i = 0; i < 4; ++i) w += " " + Valor(114 + 14 * i);
  const size_t wReservado = l.size() - 10;
  if (l.substr(100, 14) != std::string(14, '0') || l.substr(170, wReservado - 170) != std::string(wReservado - 170, '0') ||
      l.substr(wReservado) != std::string(10, ' '))
    w += " (fora do leiaute)";
  return w;
}

TEST_F(ExportarDipjEntradasSaidasIpi, EachItemOnItsLineAndColumnByItsNatureAndTheOtherProgramsLinesAdded) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(CriaEmpresas());
  const fs::path p = FPasta / "notas";
  // The product of a line is its position: the first of each note is NCM 84713012, the second 73181500.
  auto L = [](const char* prCfop, long long prProd, long long prIPI, const char* prNcm = "84713012") {
    TLinhaNota l;
    l.CFOP = prCfop;
    l.NCM = prNcm;
    l.Prod = prProd;
    l.IPI = prIPI;
    return l;
  };
  // Purchases from a supplier of the state: inputs 2.000,00 with 200,00 of IPI and freight 80,00
  // outside the issuer's IPI base; goods for resale 500,00 without IPI, with 90,00 of ST.
  TNota a;
  a.Numero = 101;
  a.Linhas = {L("5101", 200000, 20000), L("5102", 50000, 0, "73181500")};
  a.Linhas[0].Frete = 8000;
  a.Linhas[1].ST = 9000;
  Grava(p / "entradas" / "a101.xml", TextoNota(a));
  // Industrialisation by a company of another state: 1.000,00 with 50,00 of IPI.
  TNota b;
  b.Numero = 102;
  b.Emit = cFornecedorB;
  b.UFEmit = "RJ";
  b.CMunEmit = "3304557";
  b.XMunEmit = "Rio de Janeiro";
  b.Linhas = {L("6124", 100000, 5000)};
  Grava(p / "entradas" / "b102.xml", TextoNota(b));
  // A cancelled purchase of 9.000,00.
  TNota c = a;
  c.Numero = 103;
  c.Linhas = {L("5101", 900000, 90000)};
  Grava(p / "entradas" / "c103.xml", TextoNota(c));
  Grava(p / "cancelamento" / "c103.xml", TextoCancelamento(cFornecedor, 103));
  // Sales: own products 4.000,00 with 400,00 of IPI and goods 300,00 to a company; an export of
  // 800,00 of own products to a buyer abroad, without IPI.
  TNota v1;
  v1.Numero = 501;
  v1.Emit = cEmpresa;
  v1.Dest = cClientePJ;
  v1.Linhas = {L("5101", 400000, 40000), L("5102", 30000, 0, "73181500")};
  Grava(p / "saidas" / "v501.xml", TextoNota(v1));
  TNota v2 = v1;
  v2.Numero = 502;
  v2.Dest = "";
  v2.UFDest = "EX";
  v2.CMunDest = "9999999";
  v2.XMunDest = "EXTERIOR";
  v2.Linhas = {L("7101", 80000, 0)};
  v2.Linhas[0].Isenta = true;
  Grava(p / "saidas" / "v502.xml", TextoNota(v2));
  // The other company's purchase of inputs, larger than anything of company 1.
  TNota o = a;
  o.Dest = cOutra;
  o.Linhas = {L("5101", 5000000, 500000)};
  Grava(p / "outra" / "o101.xml", TextoNota(o));
  ASSERT_NO_FATAL_FAILURE(ImportaEApura(p));

  // Entries: inputs (base 2.000,00, IPI 200,00, the freight among the amounts without the tax as
  // the book has it), goods without IPI (500,00; the ST is in neither column), industrialisation
  // (1.000,00 and 50,00). Exits: own products (4.000,00 and 400,00), goods (300,00), the export
  // among the products abroad without the tax (800,00).
  const std::vector<TCaso> kProprios = {
      {"R21", {"01: 200000 0 100000 0 0 | 0 0 0 0", "02: 8000 50000 0 0 0 | 0 0 0 0", "03: 20000 0 5000 0 0 | 0 0 0 0"}},
      {"R22", {"01: 400000 0 0 0 0 | 0 0 0 0", "02: 0 30000 0 0 0 | 80000 0 0 0", "03: 40000 0 0 0 0 | 0 0 0 0"}},
  };
  const fs::path wPasta = FPasta / "dipj";
  const auto l = Exporta(wPasta);
  ConfereRegistros(l, kProprios, Colunas, "");
  // The ST flag (position 59 of the participants, 111 of the products): the supplier and the
  // product of the goods with ST carry it, the others not.
  const std::vector<std::pair<std::string, char>> kST = {
      {"R23 " + std::string(cFornecedor), '1'}, {"R23 " + std::string(cFornecedorB), '0'},
      {"R24 73181500", '1'}, {"R24 84713012", '0'}, {"R25 " + std::string(cClientePJ), '0'}};
  for (const auto& [wChave, wFlag] : kST) {
    const std::string wReg = wChave.substr(0, 3), wQuem = wChave.substr(4);
    const bool wProduto = wReg == "R24";
    int wAchados = 0;
    for (const std::string& x : Registros(l, wReg)) {
      if (x.substr(30, wQuem.size()) != wQuem) continue;
      ++wAchados;
      EXPECT_EQ(x[wProduto ? 110 : 58], wFlag) << wChave;
    }
    EXPECT_EQ(wAchados, 1) << wChave;
  }
  const std::string wPrimeiro = Bytes(wPasta / "DIPJ000001.SRF");
  Exporta(wPasta);
  EXPECT_EQ(Bytes(wPasta / "DIPJ000001.SRF"), wPrimeiro);
  ConfereLivros("exportada");

  // The other program's lines: 100,00 of sales returns into column 02 (positions 101-114, which
  // the declaration does not read, hold digits that must not come through), and a column 04 the
  // notes do not have, which comes after the others; an exit line of column 03 adds 25,00 of IPI
  // on goods abroad.
  const std::string wPrefixo = std::string(cEmpresa) + "10" + std::string(cEmpresa).substr(8, 6);
  const auto Linha21 = [&wPrefixo](const std::string& prReg, const std::string& prColuna, int prCampo, long long prValor,
                                  size_t prTam) {
    std::string t = prReg + " 00" + prColuna + wPrefixo;
    for (int i = 0; i < 9; ++i) {
      if (i == 5) t += "99999999999999";
      const std::string v = std::to_string(i == prCampo ? prValor : 0);
      t += std::string(14 - v.size(), '0') + v;
    }
    t.resize(prTam - 10, '0');
    t.resize(prTam, ' ');
    return t;
  };
  const std::vector<std::string> wBrisa = {std::string("DIPJ").append(28, ' '),
                                           std::string("R01 0000" + std::string(cEmpresa)).append(106, ' '),
                                           Linha21("R21", "02", 3, 10000, 292), Linha21("R21", "04", 0, 12345, 292),
                                           Linha21("R22", "03", 6, 2500, 306)};
  const auto m = Exporta(FPasta / "dipj-brisa", GravaLinhas("brisa.srf", wBrisa, "\r\n"));
  const std::vector<TCaso> kMesclados = {
      {"R21", {kProprios[0].Esperado[0], "02: 8000 50000 0 10000 0 | 0 0 0 0", kProprios[0].Esperado[2],
               "04: 12345 0 0 0 0 | 0 0 0 0"}},
      {"R22", {kProprios[1].Esperado[0], kProprios[1].Esperado[1], "03: 40000 0 0 0 0 | 0 2500 0 0"}},
  };
  ConfereRegistros(m, kMesclados, Colunas, ", com o arquivo do outro programa");
  ConfereLivros("exportada com o arquivo do outro programa");
}

}  // namespace ExportarDipjComandoTest_
}  // namespace escrita
