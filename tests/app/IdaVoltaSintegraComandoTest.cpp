// Sintegra files written and read as the layout has them, by the commands a user runs: NF-e and
// CT-e of real shape (two rates on one CFOP, a reduced base, freight, insurance, IPI, ST, exempt
// lines, a buyer abroad, a transport bill paid by the sender) stored by "escrita importar nfe/cte", exported by
// "escrita exportar sintegra", imported by "escrita importar sintegra" into a database made by
// "escrita banco criar" and exported again byte for byte, twice; a file written by hand from the
// layout read and written back with the same notes; lines that do not read refused with their line
// number and nothing of their note stored; the same note by XML and by Sintegra stored once.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaSintegra.h"
#include "support/NFeTeste.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace IdaVoltaSintegraComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using teste::CampoSintegra;

constexpr const char* cTransportadora = "33444555000424";

// The command on the database file prBanco (not one of the test copies).
int EscritaEm(const fs::path& prBanco, const std::string& prArgs, std::string& prSaida) {
  const std::string wComando = teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " " + prArgs + " --banco " +
                               teste::EmAspasShell(prBanco.string()) + " 2>&1";
  prSaida.clear();
  int wStatus = -1;
  if (FILE* p = ::popen(wComando.c_str(), "r")) {
    char b[512];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, p)) > 0) prSaida.append(b, n);
    wStatus = ::pclose(p);
  }
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

std::string Le(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Registro(const std::string& prBytes, const std::string& prTipo) {
  std::vector<std::string> w;
  for (const auto& l : teste::LinhasSintegra(prBytes))
    if (l.rfind(prTipo, 0) == 0) w.push_back(l);
  return w;
}

long long Numero(const std::string& prDigitos) { return std::stoll(prDigitos); }

// ---- fields of the layout, for the file written by hand
// A numeric field: digits, zero-filled on the left.
std::string N(long long prValor, int prTam) {
  std::string w = std::to_string(prValor);
  return std::string(static_cast<size_t>(std::max(0, prTam - static_cast<int>(w.size()))), '0') + w;
}
// A text field: blank-filled on the right.
std::string X(const std::string& prTexto, int prTam) {
  return prTexto + std::string(static_cast<size_t>(std::max(0, prTam - static_cast<int>(prTexto.size()))), ' ');
}

struct TLinha50 {
  std::string CNPJ, IE, Data, UF, Serie;
  int Modelo, Numero, CFOP;
  char Emitente;
  long long Total, Base, ICMS, Isentas, Outras;
  int Aliq;
};
std::string Linha50(const TLinha50& r) {
  return "50" + r.CNPJ + X(r.IE, 14) + r.Data + r.UF + N(r.Modelo, 2) + X(r.Serie, 3) + N(r.Numero, 6) +
         N(r.CFOP, 4) + std::string(1, r.Emitente) + N(r.Total, 13) + N(r.Base, 13) + N(r.ICMS, 13) +
         N(r.Isentas, 13) + N(r.Outras, 13) + N(r.Aliq, 4) + "N";
}
struct TLinha54 {
  std::string CNPJ;
  int Modelo;
  std::string Serie;
  int Numero, CFOP;
  std::string CST;
  int Item;
  long long Produto, Qtd, Valor, Desc, Base, BaseST, IPI;
  int Aliq;
};
std::string Linha54(const TLinha54& r) {
  // The product's code is text (kind X): left-aligned, blank-filled.
  return "54" + r.CNPJ + N(r.Modelo, 2) + X(r.Serie, 3) + N(r.Numero, 6) + N(r.CFOP, 4) + X(r.CST, 3) +
         N(r.Item, 3) + X(std::to_string(r.Produto), 14) + N(r.Qtd, 11) + N(r.Valor, 12) + N(r.Desc, 12) +
         N(r.Base, 12) + N(r.BaseST, 12) + N(r.IPI, 12) + N(r.Aliq, 4);
}
std::string Linha75(long long prProduto, const std::string& prNCM, const std::string& prDescricao) {
  return "75" + std::string("20240301") + "20240331" + X(std::to_string(prProduto), 14) + X(prNCM, 8) +
         X(prDescricao, 53) + X("UN", 6) + N(0, 5) + N(1800, 4) + N(0, 5) + N(0, 13);
}

// Company 1's March as an office receives it from another system: an entry of two rates on one
// CFOP (1.000,00 at 12 % and 500,00 at 4 %), an exit to a buyer abroad, a transport bill paid by
// the sender (CIF), the products and register 90.
std::vector<std::string> ArquivoManual() {
  const std::string wForn = cFornecedor, wZeros(14, '0');
  std::vector<std::string> w = {
      "10" + std::string(cEmpresa) + X("", 14) + X("DEMO", 35) + X("SAO PAULO", 30) + "SP" + N(0, 10) +
          "20240301" + "20240331" + "331",
      "11" + X("RUA DAS FLORES", 34) + N(100, 5) + X("", 22) + X("CENTRO", 15) + "01001000" + X("CONTATO", 28) +
          N(1133334444, 12),
      Linha50({wForn, "ISENTO", "20240305", "SP", "1", 55, 40, 1102, 'T', 100000, 100000, 12000, 0, 0, 1200}),
      Linha50({wForn, "ISENTO", "20240305", "SP", "1", 55, 40, 1102, 'T', 50000, 50000, 2000, 0, 0, 400}),
      Linha50({wZeros, "ISENTO", "20240310", "EX", "1", 55, 41, 7102, 'P', 205000, 0, 0, 205000, 0, 0}),
      Linha54({wForn, 55, "1", 40, 1102, "000", 1, 1, 10000, 100000, 0, 100000, 0, 0, 1200}),
      Linha54({wForn, 55, "1", 40, 1102, "000", 2, 2, 5000, 50000, 0, 50000, 0, 0, 400}),
      Linha54({wZeros, 55, "1", 41, 7102, "041", 1, 3, 20000, 200000, 0, 0, 0, 0, 0}),
      // Its freight of 50,00.
      "54" + wZeros + "55" + X("1", 3) + N(41, 6) + "7102" + X("", 3) + "991" + X("", 14) + N(0, 23) + N(5000, 12) +
          N(0, 40),
      "70" + std::string(cTransportadora) + X("123", 14) + "20240305" + "SP" + "57" + "1" + X("", 2) + N(50, 6) +
          "1353" + N(8000, 13) + N(8000, 14) + N(960, 14) + N(0, 14) + N(0, 14) + "1" + "N",
      Linha75(1, "22021000", "PRODUTO 1"),
      Linha75(2, "22021000", "PRODUTO 2"),
      Linha75(3, "22021000", "PRODUTO 3"),
  };
  std::string w90 = "90" + std::string(cEmpresa) + X("", 14) + "50" + N(3, 8) + "54" + N(4, 8) + "70" + N(1, 8) +
                    "75" + N(3, 8) + "99" + N(static_cast<long long>(w.size()) + 1, 8);
  w.push_back(X(w90, 125) + "1");
  return w;
}

std::string Junta(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) w += l + "\r\n";
  return w;
}

class IdaVoltaSintegra : public teste::TComandoTeste {
 protected:
  // A note's stored headers in FBanco's company 1 (entries and exits) by number.
  long long Notas(int prNumero) {
    const std::string n = std::to_string(prNumero);
    return Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = " + n) +
           Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = " + n);
  }
  int Importa(const fs::path& prArquivo, std::string& prSaida) {
    return Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                       teste::EmAspasShell(prArquivo.string()),
                   prSaida);
  }
  // Company 1's March exported into prPasta by the command on prBanco (FBanco when empty); the file's bytes.
  std::string Exporta(const fs::path& prPasta, const fs::path& prBanco = {}) {
    fs::create_directories(prPasta);
    const std::string a = "exportar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                          teste::EmAspasShell(prPasta.string());
    std::string s;
    const int r = prBanco.empty() ? Escrita(a, s) : EscritaEm(prBanco, a, s);
    EXPECT_EQ(r, 0) << s;
    const std::string w = Le(prPasta / "CONV0001202403.TXT");
    EXPECT_EQ(teste::ProblemasEstruturaSintegra(w), std::vector<std::string>{}) << w;
    return w;
  }
  // Company 1 buys a note of four lines (1.000,00 at 12 % with freight, insurance and IPI; 500,00
  // at 4 %; an exempt one; one with ST on another CFOP) entered two days after its issue, sells to
  // a buyer abroad and to a customer (at 18 %, at 12 % on a reduced base and under ST), and takes a
  // transport bill it pays as the goods' sender.
  void Documentos() {
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    TNota e1;
    e1.Numero = 10;
    e1.DataSaiEnt = "2024-03-07";
    e1.Linhas = {{.CFOP = "5102", .Prod = 100000, .Frete = 1000, .Seg = 250, .IPI = 10000, .Aliq = 12},
                 {.CFOP = "5102", .Prod = 50000, .Aliq = 4},
                 {.CFOP = "5102", .Prod = 30000, .Isenta = true},
                 {.CFOP = "5403", .Prod = 20000, .ST = 3600}};
    TNota s1;
    s1.Numero = 20;
    s1.Emit = cEmpresa;
    s1.Dest = "";
    s1.Linhas = {{.CFOP = "7102", .Prod = 250000, .Isenta = true}};
    TNota s2;
    s2.Numero = 21;
    s2.Emit = cEmpresa;
    s2.Dest = cFornecedor;
    s2.Linhas = {{.CFOP = "5102", .Prod = 120000},
                 {.CFOP = "5102", .Prod = 100000, .Aliq = 12, .BCICMS = 58000, .RedBC = 42},
                 {.CFOP = "5405", .Prod = 10000}};
    Grava(FPasta / "nfe" / "e10.xml", TextoNota(e1));
    Grava(FPasta / "nfe" / "s20.xml", TextoNota(s1));
    Grava(FPasta / "nfe" / "s21.xml", TextoNota(s2));
    // The sender (the company) takes the service: freight paid by the sender.
    std::string c = teste::cte::CTeComando(cTransportadora, cFornecedor, 50);
    c.replace(c.find("<toma>3</toma>"), 14, "<toma>0</toma>");
    const std::string r = std::string("<rem><CNPJ>") + cTransportadora;
    c.replace(c.find(r), r.size(), std::string("<rem><CNPJ>") + cEmpresa);
    Grava(FPasta / "cte" / "c50.xml", c);
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0) << s;
    ASSERT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell((FPasta / "cte").string()), s), 0) << s;
  }
};

// Register 50 per CFOP and rate with ICMS = base × rate, each rate with its own goods; 51, 53, 70
// once per document and CFOP;
// the CIF bill "1" at 125; the foreign buyer's 54 with the zeros of its 50.
void ConfereLeiaute(const std::string& w) {
  std::map<std::string, int> wChaves;
  for (const auto& l : Registro(w, "50")) {
    // ICMS = base × rate, to the cent.
    EXPECT_EQ(Numero(CampoSintegra(l, 83, 95)),
              (Numero(CampoSintegra(l, 70, 82)) * Numero(CampoSintegra(l, 122, 125)) + 5000) / 10000)
        << l;
    ++wChaves["50" + CampoSintegra(l, 3, 55) + CampoSintegra(l, 122, 125)];
  }
  for (const char* t : {"51", "53", "70"})
    for (const auto& l : Registro(w, t)) ++wChaves[std::string(t) + CampoSintegra(l, 3, 55)];
  for (const auto& [k, n] : wChaves) EXPECT_EQ(n, 1) << k << "\n" << w;
  std::vector<std::string> wAliq;
  for (const auto& l : Registro(w, "50"))
    if (CampoSintegra(l, 46, 51) == "000010" && CampoSintegra(l, 52, 55) == "1102")
      wAliq.push_back(CampoSintegra(l, 122, 125) + ":" + CampoSintegra(l, 70, 82));
  std::sort(wAliq.begin(), wAliq.end());
  EXPECT_EQ(wAliq, (std::vector<std::string>{"0000:0000000000000", "0400:0000000050000", "1200:0000000100000"})) << w;
  // The sale's goods at 12 % of a base reduced by 42 % are that rate's line whole: its total, its
  // reduced base and the rest of its goods as exempt; the goods at 18 % are the other line's.
  std::vector<std::string> wReduzida;
  for (const auto& l : Registro(w, "50"))
    if (CampoSintegra(l, 46, 51) == "000021" && CampoSintegra(l, 52, 55) == "5102")
      wReduzida.push_back(CampoSintegra(l, 122, 125) + ":" + CampoSintegra(l, 57, 69) + ":" + CampoSintegra(l, 70, 82) +
                          ":" + CampoSintegra(l, 96, 108));
  std::sort(wReduzida.begin(), wReduzida.end());
  EXPECT_EQ(wReduzida, (std::vector<std::string>{"1200:0000000100000:0000000058000:0000000042000",
                                                  "1800:0000000120000:0000000120000:0000000000000"}))
      << w;
  ASSERT_EQ(Registro(w, "70").size(), 1u) << w;
  EXPECT_EQ(CampoSintegra(Registro(w, "70")[0], 125, 125), "1") << w;
  // Every 54 line matches a 50 line by participant, model, series, number and CFOP.
  std::vector<std::string> w50;
  for (const auto& l : Registro(w, "50"))
    w50.push_back(CampoSintegra(l, 3, 16) + CampoSintegra(l, 41, 42) + CampoSintegra(l, 43, 45) +
                  CampoSintegra(l, 46, 51) + CampoSintegra(l, 52, 55));
  bool wExterior = false;
  for (const auto& l : Registro(w, "54")) {
    const std::string k = CampoSintegra(l, 3, 16) + CampoSintegra(l, 17, 18) + CampoSintegra(l, 19, 21) +
                          CampoSintegra(l, 22, 27) + CampoSintegra(l, 28, 31);
    EXPECT_NE(std::find(w50.begin(), w50.end(), k), w50.end()) << l << "\n" << w;
    if (CampoSintegra(l, 28, 31) == "7102") wExterior = CampoSintegra(l, 3, 16) == std::string(14, '0');
  }
  EXPECT_TRUE(wExterior) << w;
}

// The entries' items and product lines as the notes' XML stored them: what the file must give back.
const char* const cItensEntradas =
    "select I.BDCODNAT, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS, I.BDISENTASICMS, I.BDOUTRASICMS, I.BDOUTROSIMP, "
    "I.BDVLRIPI from OKA_EMP_TMOVENTITENS I where I.BDCODEMP = 1 order by I.BDCODNAT";
const char* const cProdutosEntradas =
    "select P.BDVLRITEM, P.BDALIQICMS, P.BDVLRIPI, P.BDVLRORIGINALIPI from OKA_EMP_TMOVPROENT P where P.BDCODEMP = 1 "
    "order by P.BDVLRITEM";

TEST_F(IdaVoltaSintegra, TheExportReadBackIntoANewDatabaseExportsTheSameBytesTwice) {
  Documentos();
  ConfereLivros("documentos");
  const std::string w1 = Exporta(FPasta / "a");
  ConfereLeiaute(w1);
  // The company keeps no IPI: the purchase's IPI of 100,00 is its product line's in register 54 all
  // the same, as the note gives it.
  std::vector<std::string> wIPI54;
  for (const auto& l : Registro(w1, "54"))
    if (CampoSintegra(l, 22, 27) == "000010" && CampoSintegra(l, 35, 37) < "991")
      wIPI54.push_back(CampoSintegra(l, 123, 126) + ":" + CampoSintegra(l, 111, 122));
  std::sort(wIPI54.begin(), wIPI54.end());
  EXPECT_EQ(wIPI54, (std::vector<std::string>{"0000:000000000000", "0000:000000000000", "0400:000000000000",
                                               "1200:000000010000"}))
      << w1;
  const std::vector<std::string> wItensXml = teste::LinhasComoTexto(FBanco.Conexao(), cItensEntradas),
                                 wProdutosXml = teste::LinhasComoTexto(FBanco.Conexao(), cProdutosEntradas);

  const fs::path wNovo = FPasta / "novo.fdb";
  std::string s;
  ASSERT_EQ(EscritaEm(wNovo, "banco criar", s), 0) << s;
  ASSERT_EQ(EscritaEm(wNovo, "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  const std::string wImporta = "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                               teste::EmAspasShell((FPasta / "a" / "CONV0001202403.TXT").string());
  const auto wConfere = [&](const char* prOnde) {
    TConexaoBanco c;
    c.Conecta(wNovo.string());
    EXPECT_TRUE(teste::LivrosConferem(c)) << prOnde;
    EXPECT_TRUE(teste::VinculosTemDono(c)) << prOnde;
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << prOnde << "\n" << teste::DescreveOrfaos(o);
    // The purchase's items and lines as its XML stored them: its IPI the tax the company does not
    // credit (other taxes) and its line's original IPI, not also among the item's other amounts.
    EXPECT_EQ(teste::LinhasComoTexto(c, cItensEntradas), wItensXml) << prOnde;
    EXPECT_EQ(teste::LinhasComoTexto(c, cProdutosEntradas), wProdutosXml) << prOnde;
    c.Desconecta();
  };
  ASSERT_EQ(EscritaEm(wNovo, wImporta, s), 0) << s;
  // The notes come without their access keys, as the layout has them: no note is told for it.
  EXPECT_NE(s.find("documentos importados: 4; já gravados: 0;"), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 0"), std::string::npos) << s;
  EXPECT_EQ(s.find("Chave NFE inválida"), std::string::npos) << s;
  wConfere("primeira importação");
  EXPECT_EQ(Exporta(FPasta / "b", wNovo), w1);

  ASSERT_EQ(EscritaEm(wNovo, wImporta, s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 4;"), std::string::npos) << s;
  wConfere("segunda importação");
  EXPECT_EQ(Exporta(FPasta / "c", wNovo), w1);
}

TEST_F(IdaVoltaSintegra, AFileWrittenFromTheLayoutIsReadAndWrittenBackWithItsNotes) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const std::vector<std::string> wManual = ArquivoManual();
  for (const auto& l : wManual) ASSERT_EQ(l.size(), 126u) << l;
  Grava(FPasta / "manual.txt", Junta(wManual));
  std::string s;
  ASSERT_EQ(Importa(FPasta / "manual.txt", s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 3; já gravados: 0;"), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 0"), std::string::npos) << s;
  // Register 90 counts the lines the file has.
  EXPECT_EQ(s.find("Registro 90"), std::string::npos) << s;
  ConfereLivros("importação");
  // The entry: 1.500,00 of which 1.000,00 at 12 % and 500,00 at 4 %; the rate rows of its item.
  EXPECT_EQ(Valor("select cast(sum(BDVLRCONTAB) * 100 as bigint) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 158000);
  // The exit abroad with its freight on its own product line.
  EXPECT_EQ(Valor("select cast(sum(BDVLRFRETE) * 100 as bigint) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1"), 5000);
  EXPECT_EQ(Valor("select cast(sum(BDVLRICMS) * 100 as bigint) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 14960);
  EXPECT_EQ(Notas(41), 1);

  const std::string w = Exporta(FPasta / "a");
  // The notes' lines come back as they were written.
  for (const char* t : {"50", "54", "70"}) {
    std::vector<std::string> wEsperado, wLido = Registro(w, t);
    for (const auto& l : wManual)
      if (l.rfind(t, 0) == 0) wEsperado.push_back(l);
    std::sort(wEsperado.begin(), wEsperado.end());
    std::sort(wLido.begin(), wLido.end());
    EXPECT_EQ(wLido, wEsperado) << t << "\n" << w;
  }
  // Again: nothing is stored twice.
  ASSERT_EQ(Importa(FPasta / "manual.txt", s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 3;"), std::string::npos) << s;
  ConfereLivros("segunda importação");
}

// A company of Minas Gerais that keeps the IPI buys a note with IPI on two lines and ST on a third:
// its 51 carries the item's IPI, its 53 the retained ICMS, its 54 lines each line's IPI. Read back
// into a new database, the item has its IPI once and the product lines theirs, the item's
// declaration rows (DAPI) total its value less its ICMS base (the IPI and the ST not declared twice),
// and the export gives the same bytes, twice.
TEST_F(IdaVoltaSintegra, TheIPIAndSTOfAnIndustrialCompanyComeBackOnTheItemItsLinesAndItsDeclaration) {
  const std::string wEmpresa =
      "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf MG --municipio 3106200 --atividade industrial";
  std::string s;
  ASSERT_EQ(Escrita(wEmpresa, s), 0) << s;
  TNota e;
  e.Numero = 30;
  e.UFDest = "MG";
  e.CMunDest = "3106200";
  e.XMunDest = "Belo Horizonte";
  e.Linhas = {{.CFOP = "6102", .Prod = 100000, .Frete = 2000, .IPI = 10000, .Aliq = 12},
              {.CFOP = "6102", .Prod = 50000, .IPI = 5000, .Aliq = 12},
              {.CFOP = "6403", .Prod = 20000, .ST = 3600, .Aliq = 12}};
  Grava(FPasta / "nfe" / "e30.xml", TextoNota(e));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0) << s;
  ConfereLivros("nota");
  const std::string w1 = Exporta(FPasta / "a");
  // The file: the item's IPI in its 51, each product line's in its 54, the retained ICMS in the 53.
  long long wIPI51 = 0;
  for (const auto& l : Registro(w1, "51")) wIPI51 += Numero(CampoSintegra(l, 67, 79));
  EXPECT_EQ(wIPI51, 15000) << w1;
  long long wIPI54 = 0;
  for (const auto& l : Registro(w1, "54")) wIPI54 += Numero(CampoSintegra(l, 111, 122));
  EXPECT_EQ(wIPI54, 15000) << w1;
  ASSERT_EQ(Registro(w1, "53").size(), 1u) << w1;
  EXPECT_EQ(Numero(CampoSintegra(Registro(w1, "53")[0], 70, 82)), 3600) << w1;

  const fs::path wNovo = FPasta / "novo.fdb";
  ASSERT_EQ(EscritaEm(wNovo, "banco criar", s), 0) << s;
  ASSERT_EQ(EscritaEm(wNovo, wEmpresa, s), 0) << s;
  const std::string wImporta = "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                               teste::EmAspasShell((FPasta / "a" / "CONV0001202403.TXT").string());
  for (int wVez : {1, 2}) {
    SCOPED_TRACE(wVez);
    ASSERT_EQ(EscritaEm(wNovo, wImporta, s), 0) << s;
    TConexaoBanco c;
    c.Conecta(wNovo.string());
    const auto V = [&](const std::string& prSQL) { return c.ValorSQL(prSQL).AsInt64Def(); };
    EXPECT_EQ(V("select cast(sum(BDVLRIPI) * 100 as bigint) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 15000);
    EXPECT_EQ(V("select cast(sum(BDVLRIPI) * 100 as bigint) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 15000);
    // Each item declares its value less its ICMS base; the purchase's IPI is its own row.
    const auto wItens = c.ConsultaSQL(
        "select I.BDORDEM, cast((I.BDVLRCONTAB - I.BDBASEICMS) * 100 as bigint), cast(I.BDVLRIPI * 100 as bigint), "
        "(select cast(coalesce(sum(D.BDVALOR), 0) * 100 as bigint) from OKA_EMP_TMOVENTSTDAPI D where D.BDCODEMP = "
        "I.BDCODEMP and D.BDCHAVE = I.BDCHAVE and D.BDORDEM = I.BDORDEM) "
        "from OKA_EMP_TMOVENTITENS I where I.BDCODEMP = 1 order by I.BDORDEM");
    ASSERT_EQ(wItens.size(), 2u);
    for (const auto& r : wItens) {
      EXPECT_EQ(r[3].AsInt64Def(), r[1].AsInt64Def()) << "item " << r[0].AsInt64Def() << ", IPI " << r[2].AsInt64Def();
    }
    EXPECT_TRUE(teste::LivrosConferem(c));
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    c.Desconecta();
    EXPECT_EQ(Exporta(FPasta / ("b" + std::to_string(wVez)), wNovo), w1);
  }
  EXPECT_NE(s.find("documentos importados: 0; já gravados: 1;"), std::string::npos) << s;
}

// A line that does not read refuses its note (exit code 1, its line named) and lets the others in;
// a line of an unknown type is refused alone.
TEST_F(IdaVoltaSintegra, ALineThatDoesNotReadRefusesItsNoteAndNamesItsLine) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  struct TCaso {
    const char* Nome;
    int Linha;  // of the file, from 1
    std::string Texto;
    bool Nota40;  // the entry 40 stored (with its two product lines)
    std::string Motivo = "";  // the reason told before the line
  };
  std::vector<TCaso> wCasos;
  {
    auto l = ArquivoManual();
    l[2].insert(60, "0");  // one character more in the note's first 50
    wCasos.push_back({"linha longa", 3, Junta(l), false});
  }
  {
    auto l = ArquivoManual();
    // The note's 54 the last line, cut: the file ends inside it.
    std::string wUltima = l[5];
    l.erase(l.begin() + 5);
    l.pop_back();
    l.push_back(wUltima.substr(0, 80));
    std::string t = Junta(l);
    t.resize(t.size() - 2);
    wCasos.push_back({"última linha cortada", static_cast<int>(l.size()), t, false});
  }
  {
    auto l = ArquivoManual();
    l[3].replace(60, 1, "A");  // an amount of the note's second 50 that is no number
    wCasos.push_back({"valor ilegível", 4, Junta(l), false});
  }
  {
    auto l = ArquivoManual();
    l.insert(l.begin() + 4, "99" + std::string(124, '0'));  // a type the layout has not
    wCasos.push_back({"tipo desconhecido", 5, Junta(l), true});
  }
  {
    auto l = ArquivoManual();
    // The entry's product lines, refused with it, between the exit's product line and its
    // freight: the exit's lines after them are read.
    std::rotate(l.begin() + 5, l.begin() + 7, l.begin() + 8);
    l[2].replace(80, 1, "X");
    wCasos.push_back({"nota do meio", 3, Junta(l), false});
  }
  {
    auto l = ArquivoManual();
    l[3].replace(30, 8, "20240231");  // a day February lacks, in the note's second 50
    wCasos.push_back({"data inexistente", 4, Junta(l), false,
                      "ruim.txt: Data ilegível no registro 50 (posições 31 a 38: \"20240231\")"});
  }
  {
    auto l = ArquivoManual();
    l[2].replace(30, 8, "        ");  // no date at all
    wCasos.push_back({"data em branco", 3, Junta(l), false, "ruim.txt: Data ilegível no registro 50 (posições 31 a 38: \"\")"});
  }
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    teste::TBancoTeste wBanco;
    ASSERT_EQ(teste::DuasEmpresasComando(wBanco), "");
    Grava(FPasta / "ruim.txt", c.Texto);
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(wBanco, "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                                teste::EmAspasShell((FPasta / "ruim.txt").string()),
                                    s),
              1)
        << s;
    EXPECT_NE(s.find(c.Motivo + " na linha " + std::to_string(c.Linha) + ":"), std::string::npos) << s;
    const auto Conta = [&](const std::string& prSQL) { return wBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); };
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = 40"), c.Nota40 ? 1 : 0) << s;
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), c.Nota40 ? 2 : 0) << s;
    EXPECT_EQ(Conta("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = 41"), 1) << s;
    EXPECT_EQ(Conta("select cast(sum(BDVLRFRETE) * 100 as bigint) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1"), 5000) << s;
    EXPECT_TRUE(teste::LivrosConferem(wBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(wBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
}

// Register 90's counts against the lines of the file: a difference is named, the notes stored.
TEST_F(IdaVoltaSintegra, ACountOfRegister90ThatDiffersFromTheFileIsNamed) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  auto l = ArquivoManual();
  const size_t p = l.back().find("54" + N(4, 8));
  ASSERT_NE(p, std::string::npos);
  l.back().replace(p, 10, "54" + N(5, 8));
  Grava(FPasta / "contagem.txt", Junta(l));
  std::string s;
  EXPECT_EQ(Importa(FPasta / "contagem.txt", s), 0) << s;
  EXPECT_NE(s.find("Registro 90: o arquivo declara 5 registro(s) do tipo 54 e tem 4."), std::string::npos) << s;
  EXPECT_NE(s.find("documentos importados: 3;"), std::string::npos) << s;
  ConfereLivros("contagem");
}

// An expense line goes to the product lines of its own note: with the exits left out, the exit's
// freight is nobody's, not the entry's last product line's.
TEST_F(IdaVoltaSintegra, WithoutTheExitsAnExitsFreightLineIsLeftOut) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  Grava(FPasta / "manual.txt", Junta(ArquivoManual()));
  std::string s;
  ASSERT_EQ(Escrita("importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --sem-saidas " +
                        teste::EmAspasShell((FPasta / "manual.txt").string()),
                    s),
            0)
      << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 2) << s;
  EXPECT_EQ(Valor("select cast(coalesce(sum(BDVLRFRETE), 0) * 100 as bigint) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), 0)
      << s;
  EXPECT_EQ(Notas(41), 0);
  ConfereLivros("sem saídas");
}

// A note stored by its XML is found by the Sintegra import, and the other way round.
TEST_F(IdaVoltaSintegra, TheSameNoteByXMLAndBySintegraIsStoredOnce) {
  Documentos();
  Exporta(FPasta / "a");
  const auto Contagem = [&] {
    return std::to_string(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1")) + "/" +
           std::to_string(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1")) + "/" +
           std::to_string(Valor("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1")) + "/" +
           std::to_string(Valor("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"));
  };
  const std::string wAntes = Contagem();
  std::string s;
  // The entry of 05/03 entered on 07/03, the exits and the bill: all there already.
  ASSERT_EQ(Importa(FPasta / "a" / "CONV0001202403.TXT", s), 0) << s;
  EXPECT_NE(s.find("documentos importados: 0;"), std::string::npos) << s;
  EXPECT_EQ(Contagem(), wAntes) << s;
  ConfereLivros("Sintegra depois do XML");

  // The reverse: a database that has the notes from Sintegra takes their XML as stored.
  teste::TBancoTeste wOutro;
  ASSERT_EQ(teste::DuasEmpresasComando(wOutro), "");
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                              teste::EmAspasShell((FPasta / "a" / "CONV0001202403.TXT").string()),
                                  s),
            0)
      << s;
  const auto Cabecalhos = [&] {
    return wOutro.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1").AsInt64Def() +
           wOutro.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1").AsInt64Def();
  };
  const long long wNotas = Cabecalhos();
  EXPECT_EQ(wNotas, 4);
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0)
      << s;
  EXPECT_EQ(Cabecalhos(), wNotas) << s;
  EXPECT_TRUE(teste::LivrosConferem(wOutro.Conexao()));
  const auto o = teste::OrfaosDocumentos(wOutro.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}


// A file from another system for a company outside the IPI: the purchase's IPI of 100,00 is in its
// register 50 total (beyond its base, neither exempt nor other) and in its product line's register
// 54, and there is no register 51. Read, the item keeps the IPI as the tax the company does not credit, as the note's
// XML gives it (its other taxes, its value the note's), the product line its original IPI, and the
// exempt amounts take nothing of it; twice, the second run storing nothing.
TEST_F(IdaVoltaSintegra, TheIPIOfACompanyOutsideTheIPIComesFromItsProductLinesOntoTheItem) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  auto l = ArquivoManual();
  l[2] = Linha50({cFornecedor, "ISENTO", "20240305", "SP", "1", 55, 40, 1102, 'T', 110000, 100000, 12000, 0, 0, 1200});
  l[5] = Linha54({cFornecedor, 55, "1", 40, 1102, "000", 1, 1, 10000, 100000, 0, 100000, 0, 10000, 1200});
  Grava(FPasta / "ipi.txt", Junta(l));
  for (int wVez : {1, 2}) {
    SCOPED_TRACE(wVez);
    std::string s;
    ASSERT_EQ(Importa(FPasta / "ipi.txt", s), 0) << s;
    EXPECT_NE(s.find(wVez == 1 ? "documentos importados: 3;" : "documentos importados: 0;"), std::string::npos) << s;
    EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(),
                                     "select I.BDVLRCONTAB, I.BDBASEICMS, I.BDISENTASICMS, I.BDOUTRASICMS, I.BDOUTROSIMP, "
                                     "I.BDVLRIPI from OKA_EMP_TMOVENTITENS I join OKA_EMP_TMOVENT H on H.BDCODEMP = I.BDCODEMP and "
                                     "H.BDCHAVE = I.BDCHAVE where I.BDCODEMP = 1 and H.BDNUMDOCINI = 40"),
              std::vector<std::string>{"1600,00|1500,00|0,00|0,00|100,00|0,00"});
    EXPECT_EQ(teste::LinhasComoTexto(FBanco.Conexao(), "select P.BDORDEMPRO, P.BDVLRORIGINALIPI from OKA_EMP_TMOVPROENT P "
                                                       "where P.BDCODEMP = 1 order by 1"),
              (std::vector<std::string>{"1|100,00", "2|-"}));
    ConfereLivros("IPI das linhas");
  }
  // Written back, the notes' 50 and 54 lines are the file's: the IPI beyond the base of the line of
  // its rate, and its product line's.
  const std::string w = Exporta(FPasta / "a");
  for (const char* t : {"50", "54"}) {
    std::vector<std::string> wEsperado, wLido = Registro(w, t);
    for (const auto& x : l)
      if (x.rfind(t, 0) == 0) wEsperado.push_back(x);
    std::sort(wEsperado.begin(), wEsperado.end());
    std::sort(wLido.begin(), wLido.end());
    EXPECT_EQ(wLido, wEsperado) << t << "\n" << w;
  }
}

// A purchase of two rates on one CFOP without exempt goods, of a company outside the IPI, its freight
// outside the base: register 50 of the highest rate carries the freight (exempt) and the IPI beyond
// its amounts. Read into a new database, the items and lines are those of the XML (the IPI among the
// item's other taxes only) and the export gives the same bytes, twice.
TEST_F(IdaVoltaSintegra, APurchaseOfTwoRatesWithIPIOfACompanyOutsideTheIPIComesBackTheSame) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TNota e;
  e.Numero = 12;
  e.Linhas = {{.CFOP = "5102", .Prod = 200000, .Frete = 1500, .IPI = 20000, .Aliq = 12}, {.CFOP = "5102", .Prod = 80000, .Aliq = 4}};
  Grava(FPasta / "nfe" / "e12.xml", TextoNota(e));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0) << s;
  const std::vector<std::string> wItensXml = teste::LinhasComoTexto(FBanco.Conexao(), cItensEntradas),
                                 wProdutosXml = teste::LinhasComoTexto(FBanco.Conexao(), cProdutosEntradas);
  const std::string w1 = Exporta(FPasta / "a");
  std::vector<std::string> w50;
  for (const auto& l : Registro(w1, "50"))
    w50.push_back(CampoSintegra(l, 122, 125) + ":" + CampoSintegra(l, 57, 69) + ":" + CampoSintegra(l, 70, 82) + ":" +
                  CampoSintegra(l, 96, 108) + ":" + CampoSintegra(l, 109, 121));
  std::sort(w50.begin(), w50.end());
  EXPECT_EQ(w50, (std::vector<std::string>{"0400:0000000080000:0000000080000:0000000000000:0000000000000",
                                            "1200:0000000221500:0000000200000:0000000001500:0000000000000"}))
      << w1;
  const fs::path wNovo = FPasta / "novo.fdb";
  ASSERT_EQ(EscritaEm(wNovo, "banco criar", s), 0) << s;
  ASSERT_EQ(EscritaEm(wNovo, "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0) << s;
  for (const char* wContagem : {"documentos importados: 1; já gravados: 0;", "documentos importados: 0; já gravados: 1;"}) {
    SCOPED_TRACE(wContagem);
    ASSERT_EQ(EscritaEm(wNovo, "importar sintegra --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 " +
                                   teste::EmAspasShell((FPasta / "a" / "CONV0001202403.TXT").string()),
                        s),
              0)
        << s;
    EXPECT_NE(s.find(wContagem), std::string::npos) << s;
    TConexaoBanco c;
    c.Conecta(wNovo.string());
    EXPECT_TRUE(teste::LivrosConferem(c));
    const auto o = teste::OrfaosDocumentos(c);
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    EXPECT_EQ(teste::LinhasComoTexto(c, cItensEntradas), wItensXml);
    EXPECT_EQ(teste::LinhasComoTexto(c, cProdutosEntradas), wProdutosXml);
    c.Desconecta();
    EXPECT_EQ(Exporta(FPasta / "b", wNovo), w1);
  }
}

}  // namespace IdaVoltaSintegraComandoTest_
}  // namespace escrita
