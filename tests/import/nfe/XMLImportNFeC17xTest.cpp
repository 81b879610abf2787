// The medicine batches (C173) and the Pernambuco incentive detail (C177) of imported NF-e product
// lines, as the host runs the import: the facade runs the importer over the files and the review
// confirms. Entries are held in memory and written by the review, exits go through the exits'
// session; both must reach the stored tables under the lines' final keys, once per note, again in a
// second run and for another company. Ledger and orphan checks after each confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeC17xTest_ {

const char* const cEmpresaC17x = "11222333000181";  // company 1
const char* const cOutraC17x = "44555666000262";    // company 2
const char* const cFornecedorC17x = "12345678000438";

std::string ChaveC17x(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "262403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// One product of a note: code, value, CFOP, the rastro/med elements inside prod, the ICMS group.
struct TProdutoC17x {
  const char* Codigo;
  const char* Valor;
  std::string Prod;  // rastro and med elements
  std::string ICMS = "<ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>";
};

std::string Rastro(const char* prLote, const char* prQtd, const char* prFab, const char* prVal) {
  return std::string("<rastro><nLote>") + prLote + "</nLote><qLote>" + prQtd + "</qLote><dFab>" + prFab +
         "</dFab><dVal>" + prVal + "</dVal></rastro>";
}

std::string NotaC17x(const std::string& prEmit, const std::string& prDest, int prNumero,
                     const std::vector<TProdutoC17x>& prProdutos, const char* prValorNota) {
  const std::string k = ChaveC17x(prEmit, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const TProdutoC17x& p : prProdutos)
    wDet += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + p.Codigo + "</cProd><xProd>Produto " +
            p.Codigo + "</xProd><NCM>30049099</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>" + p.Valor +
            "</vProd>" + p.Prod + "</prod><imposto><ICMS>" + p.ICMS + "</ICMS></imposto></det>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>26</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
         "<finNFe>1</finNFe><indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", prEmit) +
         parte("dest", "enderDest", prDest) + wDet + "<total><ICMSTot><vNF>" + prValorNota +
         "</vNF></ICMSTot></total><transp><modFrete>1</modFrete></transp>"
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class XMLImportNFeC17x : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfec17xXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresaC17x}, std::pair{2, cOutraC17x}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // Both companies in Pernambuco; prExporta: their EFD parameter set exports the incentive registers.
  void Pernambuco(bool prExporta1, bool prExporta2) {
    SQL("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'PE')");
    for (auto [e, x] : {std::pair{1, prExporta1}, std::pair{2, prExporta2}})
      SQL("insert into OKA_INT_TSPEDICMS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDEXPINCENTFISCAIS) values (" +
          std::to_string(e) + ", " + std::to_string(10 * e) + ", 202301, " + (x ? "true" : "false") + ")");
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the notes, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  void ConfereLivros() { teste::ConfereLivrosRegistros(FBanco.Conexao()); }

  // The stored batches of the company's side: number|line value|batch order|batch|quantity|made|
  // valid|indicator|type|maximum price, each under a stored product line of its entry or exit.
  std::vector<std::string> Lotes(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, m.BDORDEMOPMED, m.BDNRLOTE, m.BDQTDITEM, m.BDDTFABMED, "
                  "m.BDDTVALMED, m.BDINDTIPOMED, m.BDTIPOMED, m.BDVLRMAXMED from OKA_EMP_TOPMED" + s + " m join "
                  "OKA_EMP_TMOVPRO" + s + " p on p.BDCODEMP = m.BDCODEMP and p.BDCHAVE = m.BDCHAVE and p.BDORDEM = "
                  "m.BDORDEM and p.BDORDEMPRO = m.BDORDEMPRO join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = m.BDCODEMP "
                  "and h.BDCHAVE = m.BDCHAVE where m.BDCODEMP = " + std::to_string(prEmp));
  }
  int Contagem(const std::string& prTabela, int prEmp) {
    const auto l = Linhas("select count(*) from " + prTabela + " where BDCODEMP = " + std::to_string(prEmp));
    return l.empty() ? -1 : std::stoi(l[0]);
  }
  // The stored C177 rows of the company's side: number|line value|amount (deferred value of
  // entries, presumed-credit base of exits), under a stored product line.
  std::vector<std::string> C177(int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas(std::string("select h.BDNUMDOCINI, p.BDVLRITEM, ") +
                  (prSaida ? "c.BDVLRBASECREDPRESUMIDO" : "c.BDVLRDIFERIDO") + " from OKA_EMP_TMOVPRO" + s +
                  "C177 c join OKA_EMP_TMOVPRO" + s + " p on p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and "
                  "p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = c.BDORDEMPRO join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = "
                  "c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where c.BDCODEMP = " + std::to_string(prEmp));
  }
};

const std::vector<TProdutoC17x> cMedicamentosC17x = {
    {"A1", "100.00", Rastro("L-01", "10.000", "2024-01-10", "2026-01-31") + "<med><cProdANVISA>1</cProdANVISA><vPMC>12.50</vPMC></med>"},
    {"B2", "50.00", ""},
    {"C3", "30.00", Rastro("L-77", "3.000", "2023-12-01", "2025-12-01")}};

}  // namespace XMLImportNFeC17xTest_

using namespace XMLImportNFeC17xTest_;

// A supplier's note of three products, two of them with a batch: one stored batch under each of
// those lines with its quantity, dates and maximum price, type 2 and indicator 0; none for the line
// without one. A second run of the same note is refused and adds nothing, a new note of the second
// run gets its own batches; company 2 its own.
TEST_F(XMLImportNFeC17x, EntryBatchesAreStoredUnderTheirLines) {
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wDest = wEmp == 1 ? cEmpresaC17x : cOutraC17x;
      std::vector<std::string> wNotas = {NotaC17x(cFornecedorC17x, wDest, 300, cMedicamentosC17x, "180.00")};
      if (wRun == 2) wNotas.push_back(NotaC17x(cFornecedorC17x, wDest, 301, cMedicamentosC17x, "180.00"));
      ASSERT_NE(Importa(wEmp, wNotas), nullptr);
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    std::vector<std::string> wEsperado;
    for (const char* n : {"300", "301"}) {
      wEsperado.push_back(n + std::string("|100|1|L-01|10|10/01/2024|31/01/2026|0|2|12,5"));
      wEsperado.push_back(n + std::string("|30|1|L-77|3|01/12/2023|01/12/2025|0|2|0"));
    }
    EXPECT_EQ(Lotes(wEmp, false), wEsperado) << wEmp;
    EXPECT_EQ(Contagem("OKA_EMP_TOPMEDENT", wEmp), 4) << wEmp;
  }
}

// The company's own notes to a customer: the batches go through the exits' session and are stored
// with the exit lines under their final keys; nothing stays staged. Two exits of one run, a second
// run with the same and a new exit; company 2 apart.
TEST_F(XMLImportNFeC17x, ExitBatchesGoThroughTheSessionAndAreStoredWithTheirLines) {
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wEmit = wEmp == 1 ? cEmpresaC17x : cOutraC17x;
      ASSERT_NE(Importa(wEmp, {NotaC17x(wEmit, cFornecedorC17x, 400, cMedicamentosC17x, "180.00"),
                               NotaC17x(wEmit, cFornecedorC17x, 401 + wRun, cMedicamentosC17x, "180.00")}),
                nullptr);
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    std::vector<std::string> wEsperado;
    for (const char* n : {"400", "402", "403"}) {
      wEsperado.push_back(n + std::string("|100|1|L-01|10|10/01/2024|31/01/2026|0|2|12,5"));
      wEsperado.push_back(n + std::string("|30|1|L-77|3|01/12/2023|01/12/2025|0|2|0"));
    }
    EXPECT_EQ(Lotes(wEmp, true), wEsperado) << wEmp;
    EXPECT_EQ(Contagem("OKA_EMP_TOPMEDSAI", wEmp), 6) << wEmp;
  }
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TOPMEDSAI_TEMP"), (std::vector<std::string>{"0"}));
}

// A Pernambuco company whose EFD parameters export the incentive registers: each product line of an
// entry and of an exit gets one C177 row, with the deferred ICMS of the line (entries) or as the
// presumed-credit base (exits), stored under the line; company 2, whose parameters do not export
// them, gets none. Two runs: the refused notes add nothing.
TEST_F(XMLImportNFeC17x, PernambucoLinesGetTheirC177RowsOnBothSides) {
  Pernambuco(true, false);
  const std::string wDif =
      "<ICMS51><orig>0</orig><CST>51</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMSOp>18.00</vICMSOp>"
      "<pDif>100</pDif><vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>";
  std::vector<TProdutoC17x> wProdutos = {{"A1", "100.00", "", wDif}, {"B2", "50.00", ""}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wDoc = wEmp == 1 ? cEmpresaC17x : cOutraC17x;
      ASSERT_NE(Importa(wEmp, {NotaC17x(cFornecedorC17x, wDoc, 600, wProdutos, "150.00"),
                               NotaC17x(wDoc, cFornecedorC17x, 610, wProdutos, "150.00")}),
                nullptr);
      ConfereLivros();
    }
  EXPECT_EQ(C177(1, false), (std::vector<std::string>{"600|100|18", "600|50|0"}));
  EXPECT_EQ(C177(1, true), (std::vector<std::string>{"610|100|18", "610|50|0"}));
  EXPECT_TRUE(C177(2, false).empty());
  EXPECT_TRUE(C177(2, true).empty());
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_EMP_TMOVPROSAIC177_TEMP"), (std::vector<std::string>{"0"}));
}

// The completion at the end of the run: company 1's product A1 carries GIAF item 5 (table 5.6 code
// "PE0302", configured for company 1 from January 2023), is incentivised and has incentivised
// transport, and is no deferred import on this domestic purchase: its entry's C177 row takes code 5
// and both flags, and its deferred value is cleared. The line of a product outside the registry keeps
// its row as written. The exit line of A1 is completed in the session by the database, by the same
// rule. Company 2 exports the registers but has no configuration in force: its rows stay as written.
// Two runs.
TEST_F(XMLImportNFeC17x, TheC177RowsTakeTheirProductsIncentiveDataOnBothSides) {
  Pernambuco(true, true);
  SQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (5, 'PE0302', 'Incentivo')");
  SQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
      "BDPERCINCENTINTER) values (1, 1, 10, 2, 202301, 0, 12)");
  for (int e : {1, 2})
    SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODITEMGIAF, BDPRODINCENTIVADO, "
        "BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO) values (" + std::to_string(e) + ", '77', 'Produto A1', 'A1', 5, 'TRUE', "
        "'TRUE', 'TRUE')");
  const std::string wDif =
      "<ICMS51><orig>1</orig><CST>51</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMSOp>18.00</vICMSOp>"
      "<pDif>100</pDif><vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>";
  std::vector<TProdutoC17x> wProdutos = {{"A1", "100.00", "", wDif}, {"B2", "50.00", "", wDif}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wDoc = wEmp == 1 ? cEmpresaC17x : cOutraC17x;
      ASSERT_NE(Importa(wEmp, {NotaC17x(cFornecedorC17x, wDoc, 620, wProdutos, "150.00"),
                               NotaC17x(wDoc, cFornecedorC17x, 630, wProdutos, "150.00")}),
                nullptr);
      ConfereLivros();
    }
  auto wDados = [&](int prEmp) {
    return Linhas("select p.BDVLRITEM, c.BDCODINFAD, c.BDOPEINCENTIVADA, c.BDINCENTIVOTRANSP, c.BDOPEDIFIMPORTACAO, "
                  "c.BDVLRDIFERIDO from OKA_EMP_TMOVPROENTC177 c join OKA_EMP_TMOVPROENT p on p.BDCODEMP = c.BDCODEMP "
                  "and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = c.BDORDEMPRO where "
                  "c.BDCODEMP = " + std::to_string(prEmp));
  };
  EXPECT_EQ(wDados(1), (std::vector<std::string>{"100|5|TRUE|TRUE|FALSE|0", "50|-|-|-|-|18"}));
  EXPECT_EQ(wDados(2), (std::vector<std::string>{"100|-|-|-|-|18", "50|-|-|-|-|18"}));
  // Exits: the line of A1 takes the product's data in the session (its base stays); B2 and company 2
  // keep theirs as written.
  auto wSaidas = [&](int prEmp) {
    return Linhas("select p.BDVLRITEM, c.BDCODINFAD, c.BDOPEINCENTIVADA, c.BDINCENTIVOTRANSP, "
                  "c.BDVLRBASECREDPRESUMIDO from OKA_EMP_TMOVPROSAIC177 c join OKA_EMP_TMOVPROSAI p on p.BDCODEMP = "
                  "c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = c.BDORDEMPRO "
                  "where c.BDCODEMP = " + std::to_string(prEmp));
  };
  EXPECT_EQ(wSaidas(1), (std::vector<std::string>{"100|5|TRUE|TRUE|18", "50|-|-|-|18"}));
  EXPECT_EQ(wSaidas(2), (std::vector<std::string>{"100|-|-|-|18", "50|-|-|-|18"}));
}

namespace XMLImportNFeC17xTest_ {

// The company's own entry of an import (type 0, CFOP 3102) of prNumero from a supplier abroad (state
// "EX"). The supplier keeps a CNPJ: one with a foreign id only is not registered by the run
// ("participante não informado").
std::string ImportacaoC17x(const std::string& prEmpresa, int prNumero, const std::vector<TProdutoC17x>& prProdutos,
                           const char* prValorNota) {
  std::string x = NotaC17x(prEmpresa, cFornecedorC17x, prNumero, prProdutos, prValorNota);
  auto troca = [&x](const std::string& a, const std::string& b) {
    for (size_t p = x.find(a); p != std::string::npos; p = x.find(a, p + b.size())) x.replace(p, a.size(), b);
  };
  troca("<tpNF>1</tpNF><idDest>1</idDest>", "<tpNF>0</tpNF><idDest>3</idDest>");
  troca("<CFOP>5102</CFOP>", "<CFOP>3102</CFOP>");
  const size_t d = x.find("<enderDest>"), f = x.find("</enderDest>");
  x.replace(d, f - d, "<enderDest><xLgr>Main St</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>9999999</cMun>"
                      "<xMun>EXTERIOR</xMun><UF>EX</UF><cPais>2496</cPais><xPais>Estados Unidos</xPais>");
  return x;
}

}  // namespace XMLImportNFeC17xTest_

// A deferred import: the company's own entry of goods from abroad (CFOP 3102, CST 151), products
// flagged as deferred imports under table 5.6 code "PE0302": the C177 rows keep the flag and the
// deferred value, unless the value exceeds its line's value (then cleared); a product not flagged
// loses both. Company 1 only exports the registers. Two runs: the second adds nothing.
TEST_F(XMLImportNFeC17x, ADeferredImportKeepsItsDeferredValueUpToItsLinesValue) {
  Pernambuco(true, false);
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (3102000, '3102')");
  SQL("UPDATE OR INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS) VALUES (2496, 'ESTADOS UNIDOS')");
  SQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (5, 'PE0302', 'Incentivo')");
  SQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
      "BDPERCINCENTINTER) values (1, 1, 10, 2, 202301, 0, 12)");
  for (auto [c, p, d] : {std::tuple{"A1", "71", "TRUE"}, std::tuple{"D4", "74", "TRUE"}, std::tuple{"E5", "75", "FALSE"}})
    SQL(std::string("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODITEMGIAF, "
                    "BDPRODINCENTIVADO, BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO) values (1, '") + p + "', 'Produto " +
        c + "', '" + c + "', 5, 'TRUE', 'FALSE', '" + d + "')");
  auto wDif = [](const char* prValor) {
    return std::string("<ICMS51><orig>1</orig><CST>51</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMSOp>") +
           prValor + "</vICMSOp><pDif>100</pDif><vICMSDif>" + prValor + "</vICMSDif><vICMS>0.00</vICMS></ICMS51>";
  };
  // Line value|deferred value.
  const std::vector<TProdutoC17x> wProdutos = {{"A1", "100.00", "", wDif("18.00")},   // kept
                                               {"D4", "10.00", "", wDif("18.00")},    // above the line: cleared
                                               {"E5", "100.00", "", wDif("18.00")}};  // no deferred import
  const std::vector<std::string> cEsperado = {"100|3102000|5|TRUE|FALSE|FALSE|0", "100|3102000|5|TRUE|FALSE|TRUE|18",
                                              "10|3102000|5|TRUE|FALSE|TRUE|0"};
  auto wDados = [&](int prEmp) {
    return Linhas("select p.BDVLRITEM, i.BDCODNAT, c.BDCODINFAD, c.BDOPEINCENTIVADA, c.BDINCENTIVOTRANSP, "
                  "c.BDOPEDIFIMPORTACAO, c.BDVLRDIFERIDO from OKA_EMP_TMOVPROENTC177 c join OKA_EMP_TMOVPROENT p on "
                  "p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = "
                  "c.BDORDEMPRO join OKA_EMP_TMOVENTITENS i on i.BDCODEMP = p.BDCODEMP and i.BDCHAVE = p.BDCHAVE and "
                  "i.BDORDEM = p.BDORDEM where c.BDCODEMP = " + std::to_string(prEmp));
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    for (int wEmp : {1, 2}) {
      ASSERT_NE(Importa(wEmp, {ImportacaoC17x(wEmp == 1 ? cEmpresaC17x : cOutraC17x, 640, wProdutos, "210.00")}),
                nullptr);
      ConfereLivros();
    }
    EXPECT_EQ(wDados(1), cEsperado) << wRun;
    EXPECT_TRUE(wDados(2).empty()) << wRun;
  }
}

// The company's C177 plan (its BDCODCONFGIAFPE), built through the plan managers as its screen
// stores it, with one entry action of GIAF item 6 ("PE0101", configured in register 1960): the
// plan writes each entry line's C177 row (origin 152, the plan's at import), the run writes none of
// its own (no deferred value of the note) and the completion leaves the plan's rows as they are,
// though the product registry gives item 5 and other flags. Two runs; company 2 without the plan gets the run's own rows.
TEST_F(XMLImportNFeC17x, RowsAPlanFilledAreLeftAsThePlanWroteThem) {
  Pernambuco(true, true);
  SQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (5, 'PE0302', 'Incentivo')");
  SQL("insert into OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) values (6, 'PE0101', 'Credito')");
  for (int e : {1, 2}) {
    SQL("insert into OKA_INT_TSPEDICMSCONF1960 (BDCODEMP, BDCHAVE, BDCODSUBAPU, BDCODIGO, BDVIGINICIAL, BDVIGFINAL, "
        "BDPERCCREDPRES) values (" + std::to_string(e) + ", 1, 1, " + std::to_string(10 * e) + ", 202301, 0, 47.5)");
    SQL("insert into OKA_INT_TSPEDICMSCONF1970 (BDCODEMP, BDCHAVE, BDCODIGO, BDCODSUBAPU, BDVIGINICIAL, BDVIGFINAL, "
        "BDPERCINCENTINTER) values (" + std::to_string(e) + ", 1, " + std::to_string(10 * e) + ", 2, 202301, 0, 12)");
    SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODITEMGIAF, BDPRODINCENTIVADO, "
        "BDINCENTIVOTRANSP, BDOPEDIFIMPORTACAO) values (" + std::to_string(e) + ", '77', 'Produto A1', 'A1', 5, 'FALSE', "
        "'FALSE', 'FALSE')");
  }
  int wPlano = 0;
  {
    auto* m = TOKA_BASE_TPLANOC177MGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from " + m->TabelaPlano() + " where 1 = 0");
    m->Append();
    wPlano = m->GetChaveServidor(0, 1);
    m->SetCODPLACAT(wPlano);
    m->SetDESCRICAO("PE");
    m->SetPLANODEFAULT_Bool(false);
    m->SetREADONLY_Bool(false);
    m->Post();
    auto* a = TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(FDono.get(), true);
    a->CommandText("select * from " + a->TabelaAcoes() + " where 1 = 0");
    a->Append();
    a->SetCODPLACAT(wPlano);
    a->SetCHAVE(a->GetChaveServidor(wPlano, 0, 1));
    a->SetMOVIMENTO(1);
    a->FieldByName("BDCODITEMGIAF").SetAsInteger(6);
    a->FieldByName("BDINCENTIVOTRANSP").SetAsString("TRUE");
    a->Post();
  }
  SQL("update TEMPRESAS set BDCODCONFGIAFPE = " + std::to_string(wPlano) + " where BDCODEMP = 1");
  const std::string wDif =
      "<ICMS51><orig>0</orig><CST>51</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMSOp>18.00</vICMSOp>"
      "<pDif>100</pDif><vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>";
  auto wDados = [&](int prEmp) {
    return Linhas("select p.BDVLRITEM, c.BDCODINFAD, c.BDOPEINCENTIVADA, c.BDINCENTIVOTRANSP, c.BDOPEDIFIMPORTACAO, "
                  "c.BDVLRDIFERIDO, c.BDCODTIPO from OKA_EMP_TMOVPROENTC177 c join OKA_EMP_TMOVPROENT p on "
                  "p.BDCODEMP = c.BDCODEMP and p.BDCHAVE = c.BDCHAVE and p.BDORDEM = c.BDORDEM and p.BDORDEMPRO = "
                  "c.BDORDEMPRO where c.BDCODEMP = " + std::to_string(prEmp));
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    for (int wEmp : {1, 2}) {
      ASSERT_NE(Importa(wEmp, {NotaC17x(cFornecedorC17x, wEmp == 1 ? cEmpresaC17x : cOutraC17x, 650,
                                        {{"A1", "100.00", "", wDif}}, "100.00")}),
                nullptr);
      ConfereLivros();
    }
    EXPECT_EQ(wDados(1), (std::vector<std::string>{"100|6|TRUE|TRUE|FALSE|-|152"})) << wRun;
    // Without the plan: the run's row, completed from the registry (item 5, flags off, the deferred
    // value cleared as no deferred import).
    EXPECT_EQ(wDados(2), (std::vector<std::string>{"100|5|FALSE|FALSE|FALSE|0|-"})) << wRun;
  }
}
