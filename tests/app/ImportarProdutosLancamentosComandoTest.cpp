// "escrita importar produtos-lancamentos" on a database made by "escrita banco criar": the product
// lines of a supplier's note (freight, insurance, a discount, IPI, ST, CST 000, 040 and 060 on one
// note) and of a sale of the company, both stored by "importar nfe", added from a file of the
// layout as the program runs it; run again, nothing doubles; another company keeps its own rows;
// a line whose entry or product is not found, or outside the layout, is refused on a line of its
// own and the rest is stored; a date that does not read stores nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/uImportacaoLancamentoProdutoMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/ConsultaTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ImportarProdutosLancamentosComandoTest_ {

using namespace teste::nfe;

TNota NotaFornecedor(const char* prDest) {
  TNota n;
  n.Numero = 31877;
  n.Dest = prDest;
  n.ModFrete = 1;
  n.Linhas = {{"5102", 123456, 10000, 2000, 0, 3456, 12346, 0},
              {"5102", 200000, 5000, 0, 0, 0, 20000, 0},
              {"5403", 150000, 0, 0, 0, 0, 0, 27000}};
  n.Linhas[0].BCICMS = 132000;
  n.Linhas[1].Isenta = true;
  return n;
}

TNota NotaVenda(const char* prEmit) {
  TNota n;
  n.Numero = 502;
  n.Emit = prEmit;
  n.Dest = cFornecedor;
  n.Linhas = {{"5102", 250000, 3000, 0, 0, 1000, 0, 0}, {"5405", 80000, 0, 0, 0, 0, 0, 0}};
  n.Data = "2024-03-12";
  return n;
}

// One line of the product-line layout: the columns given by their number (1-based), the others
// empty, as many columns as prColunas.
std::string Linha(const std::map<int, std::string>& prValores, int prColunas = 75) {
  std::string w;
  for (int c = 1; c <= prColunas; ++c) {
    if (c > 1) w += ",";
    auto it = prValores.find(c);
    if (it != prValores.end()) w += it->second;
  }
  return w;
}

// The document columns of the supplier's note 31877 (an entry) and of the company's sale 502.
std::map<int, std::string> Entrada(const std::string& prParticipante) {
  return {{3, "E"}, {4, prParticipante}, {6, "31877"}, {7, "20240305"}, {9, "1"}, {10, "NFe"}, {11, "55"}};
}
std::map<int, std::string> Saida(const std::string& prDirecao, const std::string& prParticipante) {
  return {{3, prDirecao}, {4, prParticipante}, {6, "502"}, {7, "20240312"}, {9, "1"}, {10, "NFe"}, {11, "55"}};
}
std::map<int, std::string> Com(std::map<int, std::string> prDoc, const std::map<int, std::string>& prMais) {
  for (const auto& [k, v] : prMais) prDoc[k] = v;
  return prDoc;
}

// The file: three lines of the entry (several CST on one note: 000 with IPI, freight, insurance and
// a discount; 060 with ST and freight only, a line of 66 columns; 040 exempt, the participant
// left out) and two of the sale (the second with a lower-case "e", which is no entry).
std::vector<std::string> LinhasArquivo() {
  return {
      Linha(Com(Entrada("98.765.432/0001-98"),
                {{2, "P2"}, {12, "3"}, {13, "1500.00"}, {14, "18"}, {15, "150.00"}, {16, "1500.00"}, {18, "25.00"},
                 {19, "1102"}, {20, "0"}, {21, "S"}, {22, "50"}, {23, "50"}, {24, "0"}, {25, "10"}, {26, "1500.00"},
                 {27, "1.65"}, {28, "1500.00"}, {29, "24.75"}, {30, "7.60"}, {31, "1500.00"}, {32, "114.00"},
                 {33, "270.00"}, {42, "12.50"}, {66, "80.00"}, {67, "20.00"}})),
      Linha(Com(Entrada("98765432000198"),
                {{2, "P1"}, {12, "10"}, {13, "1800.00"}, {14, "18"}, {16, "1800.00"}, {17, "2160.00"}, {19, "1403"},
                 {20, "60"}, {21, "nao"}, {33, "324.00"}, {34, "18"}, {35, "64.80"}, {66, "45.00"}}),
            66),
      Linha(Com(Entrada(""), {{2, "P3"}, {12, "2"}, {13, "1000.00"}, {19, "1102"}, {20, "040"}, {21, "SIM"}})),
      Linha(Com(Saida("S", "98765432000198"),
                {{2, "P3"}, {12, "5"}, {13, "1250.00"}, {14, "18"}, {16, "1250.00"}, {18, "10.00"}, {19, "5102"},
                 {20, "000"}, {22, "01"}, {23, "01"}, {27, "1.65"}, {28, "1240.00"}, {29, "20.46"}, {30, "7.60"},
                 {31, "1240.00"}, {32, "94.24"}, {33, "225.00"}, {66, "30.00"}, {67, "15.00"}, {75, "5.00"}})),
      Linha(Com(Saida("e", "98.765.432/0001-98"),
                {{2, "P1"}, {12, "4"}, {13, "1100.00"}, {19, "5405"}, {20, "060"}, {22, "04"}, {23, "04"}})),
  };
}

class ImportarProdutosLancamentos : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("produtos.fdb");
  }
  // Company prEmp (CNPJ prCNPJ) with the supplier's note and its sale stored by "importar nfe".
  void EmpresaComNotas(int prEmp, const char* prCNPJ) {
    std::string s;
    const std::string e = std::to_string(prEmp);
    ASSERT_EQ(Escrita("empresa criar --codigo " + e + " --nome Empresa" + e + " --cnpj " + prCNPJ +
                          " --uf SP --municipio 3550308",
                      s),
              0)
        << s;
    const auto p = FPasta / ("nfe" + e);
    Grava(p / "compra.xml", TextoNota(NotaFornecedor(prCNPJ)));
    Grava(p / "venda.xml", TextoNota(NotaVenda(prCNPJ)));
    ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell(p.string()), s), 0) << s;
    ConfereLivros("notas da empresa " + e);
  }
  // With prPonto, the run is interrupted at that checkpoint (as by a Ctrl-C).
  int Importa(int prEmp, const std::string& prArquivo, std::string& prSaida, const std::string& prPonto = {}) {
    return teste::ExecutaEscritaEm(FBanco.string(),
                                   "importar produtos-lancamentos --empresa " + std::to_string(prEmp) +
                                       " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(prArquivo),
                                   prSaida, prPonto);
  }
  std::vector<std::string> Guardado(int prEmp, const char* prTabela) {
    return Linhas(std::string("select p.BDORDEM, c.BDCODSAIDA, p.BDQTDITEM, p.BDVLRITEM, p.BDVLRDESC, "
                              "p.BDVLRIPI, p.BDBCICMS, p.BDVLRICMS, p.BDBCST, p.BDVLRST, (select first 1 t.BDCSTICMS from OKA_BASE_TTABCSTICMS t where t.BDCODCSTICMS = p.BDCODCSTICMS), p.BDMOVFISICO, "
                              "p.BDVLRFRETE, p.BDVLRSEGURO, p.BDVLRABATNT, p.BDVLRPIS, p.BDVLRCOFINS from ") +
                  prTabela + " p left join TCADPRO_VINC c on (c.BDCODEMP = p.BDCODEMP and trim(c.BDCODPROD) = "
                             "cast(p.BDCODPROD as varchar(20))) where p.BDCODEMP = " +
                  std::to_string(prEmp) + " order by p.BDCHAVE, p.BDORDEM, p.BDORDEMPRO");
  }
  std::map<std::string, std::vector<std::string>> Retrato() {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    return teste::RetratoBanco(c);
  }
};

// What the note's import stored and the file adds (item, product, quantity, value, discount,
// IPI, ICMS base, ICMS, ST base, ST, ICMS CST, physical movement, freight, insurance, rebate, PIS,
// COFINS). The company is outside the IPI: the file's IPI is not its own.
const std::vector<std::string> cEntradasNota = {
    "1|P1|1|1234,56|34,56|0,00|1320,00|237,60|0,00|0,00|000|TRUE|100,00|20,00|0,00|0,00|0,00",
    "1|P2|1|2000,00|0,00|0,00|0,00|0,00|0,00|0,00|040|TRUE|50,00|0,00|0,00|0,00|0,00",
    "2|P3|1|1500,00|0,00|0,00|0,00|0,00|3000,00|270,00|060|TRUE|0,00|0,00|0,00|0,00|0,00"};
const std::vector<std::string> cSaidasNota = {
    "1|P1|1|2500,00|10,00|0,00|2500,00|450,00|0,00|0,00|000|TRUE|30,00|0,00|0,00|0,00|0,00",
    "2|P2|1|800,00|0,00|0,00|800,00|144,00|0,00|0,00|000|TRUE|0,00|0,00|0,00|0,00|0,00"};
const std::vector<std::string> cEntradasArquivo = {
    "1|P1|1|1234,56|34,56|0,00|1320,00|237,60|0,00|0,00|000|TRUE|100,00|20,00|0,00|0,00|0,00",
    "1|P2|1|2000,00|0,00|0,00|0,00|0,00|0,00|0,00|040|TRUE|50,00|0,00|0,00|0,00|0,00",
    "1|P2|3|1500,00|25,00|0,00|1500,00|270,00|0,00|0,00|000|TRUE|80,00|20,00|0,00|24,75|114,00",
    "1|P3|2|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|040|TRUE|0,00|0,00|0,00|0,00|0,00",
    "2|P3|1|1500,00|0,00|0,00|0,00|0,00|3000,00|270,00|060|TRUE|0,00|0,00|0,00|0,00|0,00",
    // 66 columns: the freight, no insurance nor rebate.
    "2|P1|10|1800,00|0,00|0,00|1800,00|324,00|2160,00|64,80|060|FALSE|45,00|-|-|0,00|0,00"};
const std::vector<std::string> cSaidasArquivo = {
    "1|P1|1|2500,00|10,00|0,00|2500,00|450,00|0,00|0,00|000|TRUE|30,00|0,00|0,00|0,00|0,00",
    "1|P3|5|1250,00|10,00|0,00|1250,00|225,00|0,00|0,00|000|FALSE|30,00|15,00|5,00|20,46|94,24",
    "2|P2|1|800,00|0,00|0,00|800,00|144,00|0,00|0,00|000|TRUE|0,00|0,00|0,00|0,00|0,00",
    // The lower-case "e": an exit's line.
    "2|P1|4|1100,00|0,00|0,00|0,00|0,00|0,00|0,00|060|FALSE|0,00|0,00|0,00|0,00|0,00"};

TEST_F(ImportarProdutosLancamentos, LinesOfStoredNotesStoredOnceForTheirCompanyOnly) {
  EmpresaComNotas(1, cEmpresa);
  EmpresaComNotas(2, cOutra);
  ASSERT_EQ(Guardado(1, "OKA_EMP_TMOVPROENT"), cEntradasNota);
  ASSERT_EQ(Guardado(1, "OKA_EMP_TMOVPROSAI"), cSaidasNota);
  const std::string a = GravaLinhas("produtos.txt", LinhasArquivo());
  std::string s;
  EXPECT_EQ(Importa(1, a, s), 0) << s;
  EXPECT_EQ(s, "Linhas lidas: 5; documentos importados: 5; já gravados: 0; inconsistentes: 0; recusados: 0\n");
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROENT"), cEntradasArquivo);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROSAI"), cSaidasArquivo);
  // The other company's notes keep the lines of their own import only.
  EXPECT_EQ(Guardado(2, "OKA_EMP_TMOVPROENT"), cEntradasNota);
  EXPECT_EQ(Guardado(2, "OKA_EMP_TMOVPROSAI"), cSaidasNota);
  ConfereLivros("primeira importação");

  // Again: every line is told as stored and nothing changes anywhere.
  const auto wAntes = Retrato();
  EXPECT_EQ(Importa(1, a, s), 0) << s;
  EXPECT_EQ(s.rfind("Linhas lidas: 5; documentos importados: 0; ", 0), 0u) << s;
  EXPECT_NE(s.find("lançamento já existente na base!"), std::string::npos) << s;
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, Retrato()), "");
  ConfereLivros("segunda importação");

  // The other company: its own lines, the first company's as they were.
  EXPECT_EQ(Importa(2, a, s), 0) << s;
  EXPECT_EQ(s, "Linhas lidas: 5; documentos importados: 5; já gravados: 0; inconsistentes: 0; recusados: 0\n");
  EXPECT_EQ(Guardado(2, "OKA_EMP_TMOVPROENT"), cEntradasArquivo);
  EXPECT_EQ(Guardado(2, "OKA_EMP_TMOVPROSAI"), cSaidasArquivo);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROENT"), cEntradasArquivo);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROSAI"), cSaidasArquivo);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarProdutosLancamentos, RefusedLinesToldOneEachTheRestStored) {
  EmpresaComNotas(1, cEmpresa);
  const std::vector<std::string> wLinhas = LinhasArquivo();
  const std::string a = GravaLinhas(
      "recusas.txt",
      {wLinhas[0],
       // A document the company has not stored; the same document under another nature.
       Linha(Com(Entrada("98765432000198"), {{2, "P1"}, {6, "99999"}, {12, "1"}, {13, "1000.00"}, {19, "1102"}})),
       Linha(Com(Entrada("98765432000198"), {{2, "P1"}, {12, "1"}, {13, "1000.00"}, {19, "1556"}})),
       // A product the company does not have.
       Linha(Com(Saida("S", ""), {{2, "PX"}, {12, "1"}, {13, "1000.00"}, {19, "5102"}})),
       // Outside the layout: too few columns; an amount that is no number.
       Linha(Com(Saida("S", ""), {{2, "P1"}, {12, "1"}, {13, "1000.00"}, {19, "5102"}}), 20),
       Linha(Com(Saida("S", ""), {{2, "P1"}, {12, "1"}, {13, "12.3x"}, {19, "5102"}}))});
  std::string s;
  EXPECT_EQ(Importa(1, a, s), 1) << s;
  std::vector<std::string> wSaida;
  for (size_t i = 0, f; i < s.size(); i = f + 1) {
    f = s.find('\n', i);
    if (f == std::string::npos) f = s.size();
    wSaida.push_back(s.substr(i, f - i));
  }
  ASSERT_EQ(wSaida.size(), 6u) << s;
  EXPECT_EQ(wSaida[0], "Linhas lidas: 6; documentos importados: 1; já gravados: 0; inconsistentes: 0; recusados: 5");
  EXPECT_EQ(wSaida[1],
            "Linha 2 do arquivo de produtos: entrada 99999 (modelo 55, série 1, espécie NFe, natureza 1102, participante "
            "98765432000198) não lançada para a empresa 1 no período (01/03/2024 a 31/03/2024); a linha não foi "
            "importada.");
  EXPECT_NE(wSaida[2].find("Linha 3 do arquivo de produtos: entrada 31877 (modelo 55, série 1, espécie NFe, natureza 1556"),
            std::string::npos);
  EXPECT_EQ(wSaida[3],
            "Linha 4 do arquivo de produtos: produto \"PX\" não cadastrado para a empresa 1; a linha não foi importada.");
  EXPECT_EQ(wSaida[4],
            "Linha 5 do arquivo de produtos: 20 valores, o leiaute pede ao menos 54; a linha não foi importada.");
  EXPECT_EQ(wSaida[5],
            "Linha 6 do arquivo de produtos: Valor não numérico no campo valor do item: 12.3x; a linha não foi "
            "importada.");
  std::vector<std::string> wEsperado = cEntradasNota;
  wEsperado.insert(wEsperado.begin() + 2, cEntradasArquivo[2]);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROENT"), wEsperado);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROSAI"), cSaidasNota);
  ConfereLivros("recusas");

  // A date that does not read stops the run: nothing of the file is kept, the good line included.
  const auto wAntes = Retrato();
  const std::string b = GravaLinhas("data.txt", {wLinhas[3], Linha(Com(Saida("S", ""), {{2, "P1"}, {7, "20241399"},
                                                                                        {12, "1"}, {19, "5102"}}))});
  EXPECT_EQ(Importa(1, b, s), 1) << s;
  EXPECT_NE(s.find("Linha 2 do arquivo de produtos: data \"20241399\" não é uma data AAAAMMDD: nada foi importado."),
            std::string::npos)
      << s;
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, Retrato()), "");
  ConfereLivros("data inválida");

  // A bad command line.
  EXPECT_EQ(Escrita("importar produtos-lancamentos --empresa 1 --inicio 2024-03-01 " + teste::EmAspasShell(a), s), 2)
      << s;
  EXPECT_EQ(Escrita("importar produtos-lancamentos --empresa 1 --inicio 2024-04-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
}

// The manager run in this process on the database prBanco, without a screen, confirming in packets
// of prPacote lines (0: every line staged before one review): its findings, in order.
std::vector<std::string> ImportaNoProcesso(const std::filesystem::path& prBanco, int prEmp, const std::string& prArquivo,
                                           int prPacote) {
  TConexaoBanco c;
  c.Conecta(prBanco.string());
  TConexaoBanco::DefineAtual(&c);
  std::vector<std::string> w;
  try {
    TComponent wDono(nullptr);
    auto* m = TImportacaoLancamentoProdutoMGR::CreateMgr(&wDono);
    m->SetArquivo(prArquivo);
    m->SetCodEmp(prEmp);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->SetTamanhoPacote(prPacote);
    TEscopoTransacao wTransacao(c);
    m->Execute();
    wTransacao.Commit();
    for (const auto& i : m->GetInconsistencias()->Itens()) w.push_back(i.FMensagem);
  } catch (...) {
    TConexaoBanco::DefineAtual(nullptr);
    throw;
  }
  TConexaoBanco::DefineAtual(nullptr);
  return w;
}

std::string Juntas(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) w += l + "\n";
  return w;
}

// The lines confirmed in packets of two, out of the order they were read in (the review checks an
// item's first lines before the second ones), and the same file staged whole before one review,
// each on its own copy of the database: the same findings in the same order and the same database,
// every table and column, after the first run, the same file again and another company.
TEST_F(ImportarProdutosLancamentos, PacketsAndTheWholeFileStoreTheSameAndFindTheSame) {
  EmpresaComNotas(1, cEmpresa);
  EmpresaComNotas(2, cOutra);
  std::vector<std::string> wLinhas = LinhasArquivo();
  // Three more lines of the entry's first item (it holds two lines of the note: the file's take the
  // orders from 3 on, in the file's order), one with a discount above its value and one with an
  // outgoing PIS and COFINS CST; one of the sale's first item with an incoming CST; a product the
  // company lacks.
  wLinhas.push_back(Linha(Com(Entrada("98765432000198"),
                              {{2, "P1"}, {12, "1"}, {13, "1000.00"}, {18, "1200.00"}, {19, "1102"}, {20, "000"}})));
  wLinhas.push_back(Linha(Com(Saida("S", ""), {{2, "PX"}, {12, "1"}, {13, "1000.00"}, {19, "5102"}})));
  wLinhas.push_back(Linha(Com(Entrada("98765432000198"),
                              {{2, "P3"}, {12, "7"}, {13, "700.00"}, {19, "1102"}, {20, "000"}, {22, "01"}, {23, "01"}})));
  wLinhas.push_back(Linha(Com(Saida("S", "98765432000198"),
                              {{2, "P2"}, {12, "2"}, {13, "300.00"}, {19, "5102"}, {20, "000"}, {22, "50"}, {23, "50"}})));
  wLinhas.push_back(Linha(Com(Entrada("98765432000198"),
                              {{2, "P2"}, {12, "4"}, {13, "400.00"}, {19, "1102"}, {20, "000"}})));
  // The second line of the entry's second item, read after the first item's fifth: checked before
  // the first item's third.
  wLinhas.push_back(Linha(Com(Entrada("98765432000198"),
                              {{2, "P3"}, {12, "2"}, {13, "250.00"}, {19, "1403"}, {20, "60"}})));
  const std::string a = GravaLinhas("pacotes.txt", wLinhas);
  const std::filesystem::path wMemoria = FPasta / "memoria.fdb";
  std::filesystem::copy_file(FBanco, wMemoria);
  auto wRetrato = [](const std::filesystem::path& prBanco) {
    TConexaoBanco c;
    c.Conecta(prBanco.string());
    return teste::RetratoBanco(c);
  };
  const struct {
    int Empresa;
    const char* Onde;
    const char* Achado;  // a finding the run must have
    bool CST;            // the new lines' CST are checked (a line already stored is not)
  } cCasos[] = {{1, "primeira importação", "O valor do desconto não pode ser maior que o valor total do produto!", true},
                {1, "o mesmo arquivo de novo", "lançamento já existente na base!", false},
                {2, "outra empresa", "O valor do desconto não pode ser maior que o valor total do produto!", true}};
  // The CST findings of a run, as the review with a screen words them: the sale's line with the
  // incoming PIS and COFINS CST 50.
  auto wAchadosCST = [&](const std::vector<std::string>& prAchados, int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wVenda =
        Linhas("select BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = " + e + " and BDNUMDOCINI = '502'").at(0);
    const std::string wCompra =
        Linhas("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = " + e + " and BDNUMDOCINI = '31877'").at(0);
    std::vector<std::string> w;
    for (const auto& a : prAchados)
      if (a.find(": CST ") != std::string::npos) {
        const bool wSaida = a.rfind("Lançamento de produto: chave da NF " + wVenda + ", ordem da NF ", 0) == 0;
        const bool wEntrada = a.rfind("Lançamento de produto: chave da NF " + wCompra + ", ordem da NF ", 0) == 0;
        w.push_back(std::string(wSaida ? "venda" : wEntrada ? "compra" : "?") + a.substr(a.find(": CST ")));
      }
    return w;
  };
  for (const auto& x : cCasos) {
    const std::vector<std::string> wInteiro = ImportaNoProcesso(wMemoria, x.Empresa, a, 0);
    const std::vector<std::string> wPacotes = ImportaNoProcesso(FBanco, x.Empresa, a, 2);
    EXPECT_EQ(Juntas(wPacotes), Juntas(wInteiro)) << x.Onde;
    EXPECT_NE(Juntas(wPacotes).find(x.Achado), std::string::npos) << x.Onde << "\n" << Juntas(wPacotes);
    EXPECT_NE(Juntas(wPacotes).find("Linha 7 do arquivo de produtos: produto \"PX\""), std::string::npos) << x.Onde;
    EXPECT_EQ(wAchadosCST(wPacotes, x.Empresa),
              x.CST ? (std::vector<std::string>{"venda: CST PIS inválido para saída!",
                                                "venda: CST Cofins inválido para saída!"})
                    : std::vector<std::string>{})
        << x.Onde << "\n" << Juntas(wPacotes);
    const auto wRetratoInteiro = wRetrato(wMemoria), wRetratoPacotes = wRetrato(FBanco);
    EXPECT_EQ(teste::DiferencasRetrato(wRetratoInteiro, wRetratoPacotes), "") << x.Onde;
    for (const char* t : {"OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROSAI"})
      EXPECT_EQ(wRetratoPacotes.at(t), wRetratoInteiro.at(t)) << x.Onde << " " << t;
    ConfereLivros(x.Onde);
  }
  // The entry's first item: the note's two lines, then the file's in the file's order.
  for (const char* e : {"1", "2"})
    EXPECT_EQ(Linhas(std::string("select p.BDORDEMPRO, p.BDVLRITEM from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h on "
                                 "(h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE) where p.BDCODEMP = ") +
                     e + " and h.BDNUMDOCINI = '31877' and p.BDORDEM = 1 order by p.BDORDEMPRO"),
              (std::vector<std::string>{"1|1234,56", "2|2000,00", "3|1500,00", "4|1000,00", "5|1000,00", "6|700,00",
                                        "7|400,00"}))
        << e;
}

// A Ctrl-C while the lines are confirmed (the incoming packet written, the outgoing not yet):
// nothing of the run is stored and nothing is left staged.
TEST_F(ImportarProdutosLancamentos, CtrlCBetweenThePacketsStoresNothing) {
  EmpresaComNotas(1, cEmpresa);
  const std::string a = GravaLinhas("produtos.txt", LinhasArquivo());
  const auto wAntes = Retrato();
  std::string s;
  EXPECT_EQ(Importa(1, a, s, "confirmacao"), 1) << s;
  EXPECT_NE(s.find("nada foi gravado"), std::string::npos) << s;
  EXPECT_EQ(teste::DiferencasRetrato(wAntes, Retrato()), "");
  ConfereLivros("interrompida");
  // Run again to its end: the whole file, once.
  EXPECT_EQ(Importa(1, a, s), 0) << s;
  EXPECT_EQ(s, "Linhas lidas: 5; documentos importados: 5; já gravados: 0; inconsistentes: 0; recusados: 0\n");
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROENT"), cEntradasArquivo);
  EXPECT_EQ(Guardado(1, "OKA_EMP_TMOVPROSAI"), cSaidasArquivo);
}

// Exits of the standard layout stored by "importar padrao": one of the numbers 700 to 705, one of
// 710 alone. A product line of number 700 finds no exit (its last number is 705); one of 710 does.
TEST_F(ImportarProdutosLancamentos, AnExitIsFoundOnlyWhenItsFirstAndLastNumbersAreTheLines) {
  EmpresaComNotas(1, cEmpresa);
  auto wSaida = [](const std::string& prIni, const std::string& prFim) {
    std::vector<std::string> c(273);
    c[1] = "98.765.432/0001-98";
    c[2] = "SP";
    c[3] = "20240320";
    c[4] = prIni;
    c[5] = prFim;
    c[6] = "NF";
    c[7] = "1";
    c[8] = "5102";
    c[9] = "1000.00";
    c[13] = "1000.00";
    c[14] = "18";
    c[15] = "180.00";
    c[22] = "1000.00";
    c[23] = "50.00";
    c[61] = "P";
    c[66] = "01";
    c[151] = "11.222.333/0001-81";
    std::string l;
    for (size_t k = 0; k < c.size(); ++k) l += (k ? ",\"" : "\"") + c[k] + "\"";
    return l;
  };
  std::string s;
  const std::string wPadrao = GravaLinhas("saidas.txt", {wSaida("700", "705"), wSaida("710", "710")});
  ASSERT_EQ(Escrita("importar padrao --empresa 1 --tipo saidas --inicio 2024-03-01 --fim 2024-03-31 " +
                        teste::EmAspasShell(wPadrao),
                    s),
            0)
      << s;
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI in ('700', '710')"), 2);
  auto wLinha = [](const std::string& prNumero) {
    return Linha({{2, "P2"}, {3, "S"}, {4, "98765432000198"}, {6, prNumero}, {7, "20240320"}, {9, "1"}, {10, "NF"},
                  {11, "01"}, {12, "1"}, {13, "1000.00"}, {19, "5102"}, {20, "000"}});
  };
  const std::string a = GravaLinhas("faixa.txt", {wLinha("700"), wLinha("710")});
  EXPECT_EQ(Importa(1, a, s), 1) << s;
  EXPECT_EQ(s.rfind("Linhas lidas: 2; documentos importados: 1; já gravados: 0; inconsistentes: 0; recusados: 1\n"
                    "Linha 1 do arquivo de produtos: saída 700 ",
                    0),
            0u)
      << s;
  EXPECT_EQ(Linhas("select h.BDNUMDOCINI, p.BDVLRITEM from OKA_EMP_TMOVPROSAI p join OKA_EMP_TMOVSAI h on (h.BDCODEMP = "
                   "p.BDCODEMP and h.BDCHAVE = p.BDCHAVE) where p.BDCODEMP = 1 and h.BDNUMDOCINI in ('700', '710')"),
            std::vector<std::string>{"710|1000,00"});
  ConfereLivros("faixa de números");
}

}  // namespace ImportarProdutosLancamentosComandoTest_
}  // namespace escrita
