// What an imported NF-e product line and its item line keep besides the note's values, as the host
// runs the import (the facade over the files, the review confirming): the tax-benefit code of the
// company's state, the nature the importer accepted for the note's destination, the Simples
// Nacional base reduction by nature and by company. Entries are held in memory until the review,
// exits go through the exits' session: both are read from the stored tables, again after a second
// run and for another company. Ledger and orphan checks after each confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeLinhasTest_ {

const char* const cEmpresaLinhas = "11222333000181";  // company 1
const char* const cOutraLinhas = "44555666000262";    // company 2
const char* const cFornecedorLinhas = "12345678000438";
const char* const cClienteLinhas = "98765432000279";

std::string ChaveLinhas(const std::string& prEmit, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "352403" + prEmit + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// One product of a note: code, value, CFOP, elements inside prod, the ICMS group.
struct TProdutoLinhas {
  const char* Codigo;
  const char* Valor;
  const char* CFOP = "5102";
  std::string Prod = {};
  std::string ICMS = "<ICMS00><orig>0</orig><CST>00</CST><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>";
  std::string Impostos = {};  // groups of imposto after the ICMS (PIS, COFINS...)
  const char* Unidade = "UN";
  const char* Descricao = nullptr;  // xProd; "Produto <code>" when not given
};

std::string ICMS20(const char* prValor) {
  return std::string("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>") + prValor +
         "</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS20>";
}

// A note of prEmit (state prUFEmit) to prDest (state prUFDest), operation destination prIdDest.
struct TNotaLinhas {
  std::string Emit, Dest;
  int Numero = 0;
  std::vector<TProdutoLinhas> Produtos;
  const char* UFEmit = "SP";
  const char* UFDest = "SP";
  const char* IdDest = "1";
  std::string InfCpl = {};  // the note's complementary information
  std::string Totais = {};  // the note's totals (ICMSTot) before vNF
  std::string VNF = {};     // the note's vNF; empty: the sum of its products
};

std::string XMLLinhas(const TNotaLinhas& n) {
  const std::string k = ChaveLinhas(n.Emit, n.Numero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc, const std::string& uf) {
    const std::string wMun = uf == "RJ" ? "3304557" : "3550308";
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>" + wMun + "</cMun><xMun>Cidade</xMun><UF>" +
           uf + "</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int i = 0;
  double wTotal = 0;
  for (const TProdutoLinhas& p : n.Produtos) {
    wDet += "<det nItem=\"" + std::to_string(++i) + "\"><prod><cProd>" + p.Codigo + "</cProd><xProd>" +
            (p.Descricao ? std::string(p.Descricao) : std::string("Produto ") + p.Codigo) + "</xProd><NCM>22021000</NCM><CFOP>" + p.CFOP + "</CFOP><uCom>" + p.Unidade + "</uCom><qCom>1</qCom><vProd>" +
            p.Valor + "</vProd>" + p.Prod + "</prod><imposto><ICMS>" + p.ICMS + "</ICMS>" + p.Impostos + "</imposto></det>";
    wTotal += std::stod(p.Valor);
  }
  char wVNF[32];
  snprintf(wVNF, sizeof wVNF, "%.2f", wTotal);
  if (!n.VNF.empty()) snprintf(wVNF, sizeof wVNF, "%s", n.VNF.c_str());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
         "<nNF>" + std::to_string(n.Numero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>" +
         n.IdDest + "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", n.Emit, n.UFEmit) + parte("dest", "enderDest", n.Dest, n.UFDest) + wDet +
         "<total><ICMSTot>" + n.Totais + "<vNF>" + wVNF + "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>" +
         (n.InfCpl.empty() ? std::string() : "<infAdic><infCpl>" + n.InfCpl + "</infCpl></infAdic>") +
         "</infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto>"
         "<cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class XMLImportNFeLinhas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;
  // The run posts the company's notes to itself as entries too (a capture-service option).
  bool FEmissaoPropria = false;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfelinhasXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', "
        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', "
        "(SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'RJ'), 3304557)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresaLinhas}, std::pair{2, cOutraLinhas}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj +
          "', 3550308, (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = 'SP'), 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  void Estado(int prEmp, const char* prUF) {
    SQL(std::string("UPDATE TEMPRESAS SET BDCODUF = (SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '") + prUF +
        "') WHERE BDCODEMP = " + std::to_string(prEmp));
  }

  // One unattended run of the facade for the company over the notes, confirmed by the review.
  void Importa(int prEmp, const std::vector<TNotaLinhas>& prNotas) {
    std::vector<std::string> wTextos;
    for (const auto& n : prNotas) wTextos.push_back(XMLLinhas(n));
    ImportaArquivos(prEmp, wTextos);
  }
  // The same run over files of the texts given.
  void ImportaArquivos(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    if (FEmissaoPropria)
      if (auto* n = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado())) n->FLancEntEmissaoPropria = true;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    teste::ConfereLivrosRegistros(FBanco.Conexao());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  // The stored product lines of a company's side with the columns asked: line value|columns.
  std::vector<std::string> Produtos(int prEmp, bool prSaida, const std::string& prColunas) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, " + prColunas + " from OKA_EMP_TMOVPRO" + s +
                  " p join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE where "
                  "p.BDCODEMP = " + std::to_string(prEmp));
  }
};

// The characters of a UTF-8 text.
size_t CaracteresUtf8(const std::string& prTexto) {
  size_t n = 0;
  for (unsigned char c : prTexto)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace XMLImportNFeLinhasTest_

using namespace XMLImportNFeLinhasTest_;

// The benefit codes of the lines are looked up in table 5.2 and written only when the code is of
// the company's state: company 1 (SP) keeps the SP code on both sides, company 2 (RJ) the RJ code;
// a code outside the table or no code leaves the column empty. A second run changes nothing.
TEST_F(XMLImportNFeLinhas, TheBenefitCodeOfALineIsKeptForACodeOfTheCompanysState) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDDATAINIVAL) VALUES "
      "(90501, 'SP990001', 'Benefício de teste SP', '2019-01-01')");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO, BDDATAINIVAL) VALUES "
      "(90502, 'RJ990002', 'Benefício de teste RJ', '2019-01-01')");
  Estado(2, "RJ");
  const std::vector<TProdutoLinhas> wProdutos = {{"A1", "10.00", "5102", "<cBenef>SP990001</cBenef>"},
                                                 {"B2", "20.00", "5102", "<cBenef>RJ990002</cBenef>"},
                                                 {"C3", "30.00", "5102", "<cBenef>SP999999</cBenef>"},
                                                 {"D4", "40.00", "5102"}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {{cFornecedorLinhas, cEmpresaLinhas, 700, wProdutos}, {cEmpresaLinhas, cClienteLinhas, 701, wProdutos}});
    Importa(2, {{cFornecedorLinhas, cOutraLinhas, 700, wProdutos, "SP", "RJ", "2"}});
    const std::vector<std::string> wEmpresa1 = {"700|10|90501", "700|20|-", "700|30|-", "700|40|-"};
    EXPECT_EQ(Produtos(1, false, "p.BDCBNEF"), wEmpresa1) << wRun;
    EXPECT_EQ(Produtos(1, true, "p.BDCBNEF"),
              (std::vector<std::string>{"701|10|90501", "701|20|-", "701|30|-", "701|40|-"}))
        << wRun;
    EXPECT_EQ(Produtos(2, false, "p.BDCBNEF"), (std::vector<std::string>{"700|10|-", "700|20|90502", "700|30|-", "700|40|-"}))
        << wRun;
  }
}

// A supplier of another state whose note says the operation is internal (a purchase made at the
// supplier's): the item keeps the nature the importer gave it (1102000), even for a company whose
// inconsistency plan moves natures to the participant's state at the review; an interstate note
// gets 2102000 either way.
TEST_F(XMLImportNFeLinhas, TheNatureAcceptedForTheNotesDestinationStaysAtTheReview) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDENTAJUCFOP, BDSAIAJUCFOP) VALUES (1, 'TRUE', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 1");
  const struct {
    int Empresa, Numero;
    const char *CFOP, *IdDest;
    const char* Esperado;
  } cCasos[] = {{1, 710, "5102", "1", "710|1102000"}, {1, 711, "6102", "2", "711|2102000"}, {2, 710, "5102", "1", "710|1102000"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (const auto& c : cCasos) {
      TNotaLinhas n{cFornecedorLinhas, c.Empresa == 1 ? cEmpresaLinhas : cOutraLinhas, c.Numero, {{"A1", "10.00", c.CFOP}},
                    "RJ", "SP", c.IdDest};
      Importa(c.Empresa, {n});
      const auto l = Linhas("select h.BDNUMDOCINI, i.BDCODNAT from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on "
                            "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where i.BDCODEMP = " +
                            std::to_string(c.Empresa) + " and h.BDNUMDOCINI = '" + std::to_string(c.Numero) + "'");
      EXPECT_EQ(l, std::vector<std::string>{c.Esperado}) << wRun << " " << c.Numero;
    }
}

// A Simples Nacional company that does not import the issuer's ICMS values keeps on each line the
// reduction of its nature, when the nature uses one, else its own of the side; a company outside
// the Simples Nacional keeps the note's reduction.
TEST_F(XMLImportNFeLinhas, TheSimplesNacionalReductionComesFromTheNatureOrTheCompany) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDREDBCICMSENT = 20, BDREDBCICMSSAI = 30 WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 3 WHERE BDCODEMP = 2");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDUTILIZAREDBCICMSNAT, BDREDBCICMSNAT) VALUES "
      "(1102000, '1102', 'TRUE', 40)");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1403000, '1403')");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5102000, '5102')");
  const std::vector<TProdutoLinhas> wEntrada = {{"A1", "100.00", "5102", "", ICMS20("90.00")},
                                                {"B2", "50.00", "5405", "", ICMS20("45.00")}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {{cFornecedorLinhas, cEmpresaLinhas, 720, wEntrada},
                {cEmpresaLinhas, cClienteLinhas, 721, {{"C3", "80.00", "5102", "", ICMS20("72.00")}}}});
    Importa(2, {{cFornecedorLinhas, cOutraLinhas, 720, wEntrada}});
    EXPECT_EQ(Produtos(1, false, "p.BDREDBCICMS"), (std::vector<std::string>{"720|100|40", "720|50|20"})) << wRun;
    EXPECT_EQ(Produtos(1, true, "p.BDREDBCICMS"), (std::vector<std::string>{"721|80|30"})) << wRun;
    EXPECT_EQ(Produtos(2, false, "p.BDREDBCICMS"), (std::vector<std::string>{"720|100|10", "720|50|10"})) << wRun;
  }
}

// CSOSN lines find the CSOSN rows of the official ICMS table, lines of an origin and a CST of the
// same three digits the CST rows: CSOSN 500 (500) and origin 5 CST 00 (56), CSOSN 102 (102) and
// origin 1 with the fuel CST 02 (1102); in both companies.
TEST_F(XMLImportNFeLinhas, ACSOSNLineFindsTheCSOSNRowAndAnOriginCSTLineItsOwn) {
  const std::vector<TProdutoLinhas> wProdutos = {
      {"A1", "10.00", "5102", "", "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN></ICMSSN500>"},
      {"B2", "20.00", "5102", "",
       "<ICMS00><orig>5</orig><CST>00</CST><vBC>20.00</vBC><pICMS>18.00</pICMS><vICMS>3.60</vICMS></ICMS00>"},
      {"C3", "30.00", "5102", "", "<ICMSSN102><orig>1</orig><CSOSN>102</CSOSN></ICMSSN102>"},
      {"D4", "40.00", "5102", "",
       "<ICMS02><orig>1</orig><CST>02</CST><qBCMono>10.0000</qBCMono><adRemICMS>1.2000</adRemICMS>"
       "<vICMSMono>12.00</vICMSMono></ICMS02>"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      Importa(wEmp, {{cFornecedorLinhas, wEmp == 1 ? cEmpresaLinhas : cOutraLinhas, 730, wProdutos}});
      EXPECT_EQ(Produtos(wEmp, false, "p.BDCODCSTICMS"),
                (std::vector<std::string>{"730|10|500", "730|20|56", "730|30|102", "730|40|1102"}))
          << wRun << " " << wEmp;
    }
}

// The product registry of a run: a file's code meets the company's product the run registered
// (several notes, the product's CST and unit changed between them), the official codes follow each
// note's CST (two products of different CSTs on one note), a unit of the run is met again whatever
// its case; another company keeps products of its own; a second run registers nothing new.
TEST_F(XMLImportNFeLinhas, TheRunsProductRegistryFollowsEachNotesCSTAndUnit) {
  auto PIS = [](const char* prCST) {
    return std::string("<PIS><PISAliq><CST>") + prCST +
           "</CST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS>";
  };
  const std::string cICMS00 = TProdutoLinhas{}.ICMS;
  auto Nota = [&](const char* prDest, int prNumero, const char* prCSTA1, const char* prUnidadeA1) {
    return TNotaLinhas{cFornecedorLinhas, prDest, prNumero,
                       {{"A1", "10.00", "5102", {}, cICMS00, PIS(prCSTA1), prUnidadeA1},
                        {"B2", "20.00", "5102", {}, cICMS00, PIS("02"), "cx9"}}};
  };
  // Per company: the file's code, the official PIS CST of its product and its unit; the stored
  // lines per product and value; the units of the run's abbreviation.
  auto Registro = [&](int prEmp) {
    return Linhas("select v.BDCODSAIDA, t.BDCSTPIS, upper(u.BDAPEUNIMED) from TCADPRO_VINC v left join "
                  "OKA_BASE_TTABCSTPIS t on t.BDCODCSTPIS = v.BDCODCSTPISENT left join TUNIDADEMEDIDA u on "
                  "u.BDCODUNIMED = v.BDCODUNIMED where v.BDCODEMP = " + std::to_string(prEmp));
  };
  auto Ligadas = [&](int prEmp) {
    return Linhas("select v.BDCODSAIDA, p.BDVLRITEM, count(*) from OKA_EMP_TMOVPROENT p join TCADPRO_VINC v on "
                  "v.BDCODEMP = p.BDCODEMP and v.BDCODPROD = p.BDCODPROD where p.BDCODEMP = " +
                  std::to_string(prEmp) + " group by v.BDCODSAIDA, p.BDVLRITEM");
  };
  const auto wUnidades = [&] { return Linhas("select count(*) from TUNIDADEMEDIDA where upper(BDAPEUNIMED) = 'CX9'"); };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cEmpresaLinhas, 750, "01", "UN"), Nota(cEmpresaLinhas, 751, "02", "CX9"),
                Nota(cEmpresaLinhas, 752, "01", "un")});
    EXPECT_EQ(Registro(1), (std::vector<std::string>{"A1|01|UN", "B2|02|CX9"})) << wRun;
    EXPECT_EQ(Ligadas(1), (std::vector<std::string>{"A1|10|3", "B2|20|3"})) << wRun;
    EXPECT_EQ(wUnidades(), std::vector<std::string>{"1"}) << wRun;
    Importa(2, {Nota(cOutraLinhas, 750, "02", "cx9")});
    EXPECT_EQ(Registro(2), (std::vector<std::string>{"A1|02|CX9", "B2|02|CX9"})) << wRun;
    EXPECT_EQ(Ligadas(2), (std::vector<std::string>{"A1|10|1", "B2|20|1"})) << wRun;
    EXPECT_EQ(wUnidades(), std::vector<std::string>{"1"}) << wRun;
  }
}

// A product new in the file met twice in one note and again in later notes of two issuers, each
// later note changing only its PIS rate: the registry row holds the rate of the last note of the
// run, under one product per company and code, every line linked to it; a second run finds the
// stored product; company 2 keeps its own.
TEST_F(XMLImportNFeLinhas, AProductMetAgainTakesTheRateOfEachLaterNoteAndKeepsItsOneRow) {
  auto Linha = [](const char* prCodigo, const char* prValor, const char* prAliquota) {
    return TProdutoLinhas{prCodigo, prValor, "5102", {}, TProdutoLinhas{}.ICMS,
                          std::string("<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>") + prAliquota +
                              "</pPIS><vPIS>0.17</vPIS></PISAliq></PIS>"};
  };
  auto Notas = [&](const char* prDest, int prNumero, const char* prUltima) {
    return std::vector<TNotaLinhas>{
        {cFornecedorLinhas, prDest, prNumero, {Linha("A1", "10.00", "1.65"), Linha("A1", "11.00", "1.65"),
                                               Linha("B2", "20.00", "1.65")}},
        {cClienteLinhas, prDest, prNumero + 1, {Linha("A1", "12.00", "0.65")}},
        {cFornecedorLinhas, prDest, prNumero + 2, {Linha("A1", "13.00", prUltima), Linha("B2", "21.00", "1.65")}}};
  };
  auto Registro = [&](int prEmp) {
    return Linhas("select BDCODSAIDA, cast(BDALIQPISENT * 100 as integer), BDDESCPROD from TCADPRO_VINC where "
                  "BDCODEMP = " + std::to_string(prEmp));
  };
  auto Ligadas = [&](int prEmp) {
    return Linhas("select v.BDCODSAIDA, p.BDVLRITEM, count(*) from OKA_EMP_TMOVPROENT p join TCADPRO_VINC v on "
                  "v.BDCODEMP = p.BDCODEMP and v.BDCODPROD = p.BDCODPROD where p.BDCODEMP = " +
                  std::to_string(prEmp) + " group by v.BDCODSAIDA, p.BDVLRITEM");
  };
  const std::vector<std::string> wLigadas{"A1|10|1", "A1|11|1", "A1|12|1", "A1|13|1", "B2|20|1", "B2|21|1"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, Notas(cEmpresaLinhas, 770, "1.65"));
    EXPECT_EQ(Registro(1), (std::vector<std::string>{"A1|165|Produto A1", "B2|165|Produto B2"})) << wRun;
    EXPECT_EQ(Ligadas(1), wLigadas) << wRun;
    Importa(2, Notas(cOutraLinhas, 770, "0.65"));
    EXPECT_EQ(Registro(2), (std::vector<std::string>{"A1|65|Produto A1", "B2|165|Produto B2"})) << wRun;
    EXPECT_EQ(Ligadas(2), wLigadas) << wRun;
    EXPECT_EQ(Registro(1), (std::vector<std::string>{"A1|165|Produto A1", "B2|165|Produto B2"})) << wRun;
  }
}

// A product the registry already holds takes what its later note gives where that differs (PIS
// situation and rate, unit, description) and is left as it is where the note repeats it: within a
// run (the product registered by an earlier note of the run) and in a later run (the product read
// from the database), for each company apart.
TEST_F(XMLImportNFeLinhas, AKnownProductTakesWhatItsLaterNoteChangesAndKeepsWhatTheNoteRepeats) {
  struct TValores {
    const char* CST;
    const char* Aliquota;
    const char* Unidade;
    const char* Descricao;
  };
  const TValores cPrimeiros{"01", "1.65", "UN", "Água mineral"}, cOutros{"02", "0.65", "CX9", "Água com gás"};
  auto Nota = [&](const char* prDest, int prNumero, const TValores& v) {
    const std::string wPIS = std::string("<PIS><PISAliq><CST>") + v.CST + "</CST><vBC>10.00</vBC><pPIS>" + v.Aliquota +
                             "</pPIS><vPIS>0.17</vPIS></PISAliq></PIS>";
    return TNotaLinhas{cFornecedorLinhas, prDest, prNumero,
                       {{"A1", "10.00", "5102", {}, TProdutoLinhas{}.ICMS, wPIS, v.Unidade, v.Descricao}}};
  };
  auto Registro = [&](int prEmp) {
    return Linhas("select v.BDCODSAIDA, t.BDCSTPIS, cast(v.BDALIQPISENT * 100 as integer), upper(u.BDAPEUNIMED), "
                  "v.BDDESCPROD from TCADPRO_VINC v left join OKA_BASE_TTABCSTPIS t on t.BDCODCSTPIS = "
                  "v.BDCODCSTPISENT left join TUNIDADEMEDIDA u on u.BDCODUNIMED = v.BDCODUNIMED where v.BDCODEMP = " +
                  std::to_string(prEmp));
  };
  const std::vector<std::string> wComPrimeiros{"A1|01|165|UN|Água mineral"}, wComOutros{"A1|02|65|CX9|Água com gás"};
  // Each step: company, the notes' values in one run, the registry row after it.
  struct TPasso {
    int Empresa;
    std::vector<const TValores*> Notas;
    std::vector<std::string> Registro;
  };
  const std::vector<TPasso> cPassos = {
      {1, {&cPrimeiros, &cPrimeiros}, wComPrimeiros},
      {1, {&cPrimeiros, &cOutros}, wComOutros},
      {1, {&cOutros}, wComOutros},
      {2, {&cOutros, &cPrimeiros, &cPrimeiros}, wComPrimeiros},
      {1, {&cOutros, &cPrimeiros}, wComPrimeiros},
      {2, {&cPrimeiros, &cOutros}, wComOutros},
  };
  int wNumero = 780;
  for (size_t k = 0; k < cPassos.size(); ++k) {
    const TPasso& p = cPassos[k];
    std::vector<TNotaLinhas> wNotas;
    for (const TValores* v : p.Notas) wNotas.push_back(Nota(p.Empresa == 1 ? cEmpresaLinhas : cOutraLinhas, ++wNumero, *v));
    Importa(p.Empresa, wNotas);
    EXPECT_EQ(Registro(p.Empresa), p.Registro) << "passo " << k;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = " + std::to_string(p.Empresa) +
                     " and BDCODPROD is null"),
              std::vector<std::string>{"0"})
        << "passo " << k;
  }
  EXPECT_EQ(Registro(1), wComPrimeiros);
}

// The complementary information of a note is registered once per company and text: its first 255
// characters with the origin 107, merged by the confirmation, while the note's C110 row keeps the
// whole text. A second note of the same text and a second run add no registry row; an exit's text
// is registered too; company 2 gets its own row.
TEST_F(XMLImportNFeLinhas, TheComplementaryInformationIsRegisteredOnceByItsFirst255Characters) {
  std::string wTexto;
  for (int k = 0; CaracteresUtf8(wTexto) < 300; ++k) wTexto += "Informação " + std::to_string(k) + " ";
  wTexto = Trim(CortaTextoUtf8(wTexto, 299)) + "x";
  const std::string wTam = std::to_string(CaracteresUtf8(wTexto));
  const std::vector<TProdutoLinhas> wProdutos = {{"A1", "10.00"}};
  auto Nota = [&](const std::string& prEmit, const std::string& prDest, int prNumero, const std::string& prTexto) {
    TNotaLinhas n{prEmit, prDest, prNumero, wProdutos};
    n.InfCpl = prTexto;
    return n;
  };
  auto Registro = [&](int prEmp) {
    return Linhas("select BDCODTIPO, char_length(BDDESCINFCOM), BDDESCINFCOM from OKA_BASE_TCADINFCOM where BDCODEMP = " +
                  std::to_string(prEmp));
  };
  const std::string wCurto = Trim(CortaTextoUtf8(wTexto, 255));
  const std::string wSaida = "Saída com informação própria";
  auto wLinha = [](const std::string& t) { return "107|" + std::to_string(CaracteresUtf8(t)) + "|" + t; };
  std::vector<std::string> wEsperado = {wLinha(wCurto), wLinha(wSaida)};
  std::sort(wEsperado.begin(), wEsperado.end());
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cFornecedorLinhas, cEmpresaLinhas, 740, wTexto), Nota(cFornecedorLinhas, cEmpresaLinhas, 741, wTexto),
                Nota(cEmpresaLinhas, cClienteLinhas, 742, wSaida)});
    EXPECT_EQ(Registro(1), wEsperado) << wRun;
    EXPECT_EQ(Linhas("select h.BDNUMDOCINI, char_length(c.BDDESCCOMPIC) from OKA_EMP_TMOVENTINFCOM c join OKA_EMP_TMOVENT h "
                     "on h.BDCODEMP = c.BDCODEMP and h.BDCHAVE = c.BDCHAVE where c.BDCODEMP = 1"),
              (std::vector<std::string>{"740|" + wTam, "741|" + wTam}))
        << wRun;
  }
  Importa(2, {Nota(cFornecedorLinhas, cOutraLinhas, 740, wTexto)});
  EXPECT_EQ(Registro(2), std::vector<std::string>{wLinha(wCurto)});
  // Once the import is gone, nothing of the registry stays staged.
  FFachada.reset();
  EXPECT_EQ(Linhas("select count(*) from TMP_OKA_BASE_TCADINFCOM_TEMP"), std::vector<std::string>{"0"});
  EXPECT_EQ(Registro(1), wEsperado);
}

// Each product line of an entry note and of an exit note keeps one row of its taxes as read, under
// the document's final key and naming its line (item order and product order), the rates and values
// the note gave; a second run and another company's run add none and leave the first's rows alone.
TEST_F(XMLImportNFeLinhas, EachLineKeepsOneRowOfItsTaxesAsReadUnderTheDocumentsKey) {
  auto ICMS00 = [](const char* prBase, const char* prAliq, const char* prValor) {
    return std::string("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>") + prBase + "</vBC><pICMS>" +
           prAliq + "</pICMS><vICMS>" + prValor + "</vICMS></ICMS00>";
  };
  const std::vector<TProdutoLinhas> wProdutos = {{"A1", "100.00", "5102", {}, ICMS00("100.00", "18.00", "18.00")},
                                                 {"B2", "50.00", "5102", {}, ICMS00("50.00", "12.00", "6.00")}};
  // Per stored line of a company's side (sorted as texts): number, value, ICMS base, rate and value
  // as read, how many rows as read name the line, and the unit their unit code names.
  auto Lidos = [&](int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, max(o.BDBCICMS), max(o.BDALIQICMS), max(o.BDVLRICMS), "
                  "count(o.BDCHAVE), max(u.BDAPEUNIMED) from OKA_EMP_TMOVPRO" + s + " p join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE left join OKA_EMP_TMOVPRO" + s +
                  "IMPORI o on o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE and o.BDORDEM = p.BDORDEM and "
                  "o.BDORDEMHIST = p.BDORDEMPRO left join TUNIDADEMEDIDA u on u.BDCODUNIMED = o.BDCODUNIMED "
                  "where p.BDCODEMP = " + std::to_string(prEmp) +
                  " group by 1, 2 order by 1, 2");
  };
  // Rows as read of either side that name no stored line.
  auto Soltos = [&] {
    std::vector<std::string> r;
    for (const char* s : {"ENT", "SAI"})
      for (const std::string& l :
           Linhas(std::string("select count(*) from OKA_EMP_TMOVPRO") + s + "IMPORI o where not exists (select 1 "
                  "from OKA_EMP_TMOVPRO" + s + " p where p.BDCODEMP = o.BDCODEMP and p.BDCHAVE = o.BDCHAVE and "
                  "p.BDORDEM = o.BDORDEM and p.BDORDEMPRO = o.BDORDEMHIST)"))
        r.push_back(l);
    return r;
  };
  // The notes' unit "UN" is new in the first run: the rows as read name the code it is stored under.
  const std::vector<std::string> cEntrada = {"750|100|100|18|18|1|UN", "750|50|50|12|6|1|UN"};
  const std::vector<std::string> cSaida = {"751|100|100|18|18|1|UN", "751|50|50|12|6|1|UN"};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {{cFornecedorLinhas, cEmpresaLinhas, 750, wProdutos}, {cEmpresaLinhas, cClienteLinhas, 751, wProdutos}});
    EXPECT_EQ(Lidos(1, false), cEntrada) << wRun;
    EXPECT_EQ(Lidos(1, true), cSaida) << wRun;
    Importa(2, {{cFornecedorLinhas, cOutraLinhas, 750, wProdutos}});
    EXPECT_EQ(Lidos(2, false), cEntrada) << wRun;
    EXPECT_EQ(Lidos(1, false), cEntrada) << wRun;
    EXPECT_EQ(Soltos(), (std::vector<std::string>{"0", "0"})) << wRun;
  }
}

// Lines of one note alternating units, one of them new to the database and given in another case
// further on: each line's row as read and each product name the unit of its own abbreviation (the
// registry's one of that abbreviation in any case), in a second run and for another company.
TEST_F(XMLImportNFeLinhas, EachLineAsReadNamesTheUnitOfItsOwnAbbreviation) {
  SQL("INSERT INTO TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) VALUES (901, 'KG', 'Quilograma')");
  auto Produto = [](const char* prCodigo, const char* prValor, const char* prUnidade) {
    TProdutoLinhas p{prCodigo, prValor};
    p.Unidade = prUnidade;
    return p;
  };
  const std::vector<TProdutoLinhas> wProdutos = {
      Produto("A1", "10.00", "KG"), Produto("A1", "20.00", "KG"), Produto("C3", "30.00", "pct"),
      Produto("B2", "40.00", "kg"), Produto("D4", "50.00", "PCT"), Produto("D4", "60.00", "PCT"),
      Produto("A1", "70.00", "KG")};
  const std::vector<std::string> cUnidades = {"10|901|KG", "20|901|KG", "30|N|PCT", "40|901|KG",
                                              "50|N|PCT", "60|N|PCT", "70|901|KG"};
  // Per line of the company's entries: its value, the unit's code when stored before the runs ("N"
  // for a code the run gave), the unit's abbreviation in capitals.
  auto Lidas = [&](int prEmp) {
    return Linhas("select p.BDVLRITEM, iif(u.BDCODUNIMED = 901, '901', 'N'), upper(u.BDAPEUNIMED) from "
                  "OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVPROENTIMPORI o on o.BDCODEMP = p.BDCODEMP and "
                  "o.BDCHAVE = p.BDCHAVE and o.BDORDEM = p.BDORDEM and o.BDORDEMHIST = p.BDORDEMPRO join "
                  "TUNIDADEMEDIDA u on u.BDCODUNIMED = o.BDCODUNIMED where p.BDCODEMP = " + std::to_string(prEmp) +
                  " order by p.BDVLRITEM");
  };
  // The company's products with their units, as above.
  auto Registro = [&](int prEmp) {
    return Linhas("select v.BDCODSAIDA, iif(u.BDCODUNIMED = 901, '901', 'N'), upper(u.BDAPEUNIMED) from "
                  "TCADPRO_VINC v join TUNIDADEMEDIDA u on u.BDCODUNIMED = v.BDCODUNIMED where v.BDCODEMP = " +
                  std::to_string(prEmp) + " order by 1");
  };
  const std::vector<std::string> cRegistro = {"A1|901|KG", "B2|901|KG", "C3|N|PCT", "D4|N|PCT"};
  const auto wNovas = [&] { return Linhas("select count(*) from TUNIDADEMEDIDA where upper(BDAPEUNIMED) = 'PCT'"); };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {{cFornecedorLinhas, cEmpresaLinhas, 760, wProdutos}});
    EXPECT_EQ(Lidas(1), cUnidades) << wRun;
    EXPECT_EQ(Registro(1), cRegistro) << wRun;
    Importa(2, {{cFornecedorLinhas, cOutraLinhas, 760, wProdutos}});
    EXPECT_EQ(Lidas(2), cUnidades) << wRun;
    EXPECT_EQ(Registro(2), cRegistro) << wRun;
    EXPECT_EQ(Lidas(1), cUnidades) << wRun;
    EXPECT_EQ(wNovas(), std::vector<std::string>{"1"}) << wRun;
  }
}

// Several PIS, COFINS and IPI situations on one note and in the other order on the next note of the
// same run, an issuer of the Simples Nacional among normal ones: each line's row as read names the
// registry rows of its own CSTs and the line the registry row of its own PIS and COFINS CSTs. The
// line of an import declaration keeps its import tax and AFRMM, the others 0 (never empty). Again in
// a second run and for another company.
TEST_F(XMLImportNFeLinhas, EachLineNamesTheRegistryRowsOfItsOwnCSTsAndKeepsItsImportTaxes) {
  // The IPI situations of the registry, under codes that are not their numbers.
  for (auto [wCodigo, wCST] : {std::pair{71, "49"}, std::pair{72, "50"}, std::pair{73, "99"}})
    SQL("INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI, BDDESCSTIPI) VALUES (" + std::to_string(wCodigo) +
        ", '" + wCST + "', 'CST " + wCST + "')");
  auto Impostos = [](const char* prPIS, const char* prCOFINS, const char* prIPI) {
    const std::string p = prPIS, c = prCOFINS;
    return std::string("<IPI><cEnq>999</cEnq><IPITrib><CST>") + prIPI +
           "</CST><vBC>10.00</vBC><pIPI>5.00</pIPI><vIPI>0.50</vIPI></IPITrib></IPI><PIS><PISAliq><CST>" + p +
           "</CST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>" + c +
           "</CST><vBC>10.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.76</vCOFINS></COFINSAliq></COFINS>";
  };
  const std::string cST = "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>20.00</vBC><pICMS>18.00</pICMS>"
                          "<vICMS>3.60</vICMS><modBCST>4</modBCST><vBCST>30.00</vBCST><pICMSST>18.00</pICMSST>"
                          "<vICMSST>1.80</vICMSST></ICMS10>";
  const std::string cSN = "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>";
  const std::string cDI = "<DI><nDI>111</nDI><dDI>2024-03-01</dDI><vAFRMM>2.50</vAFRMM></DI>";
  const std::string cII = "<II><vBC>30.00</vBC><vDespAdu>0.00</vDespAdu><vII>3.00</vII><vIOF>0.00</vIOF></II>";
  const std::string cICMS00 = TProdutoLinhas{}.ICMS;
  // Three lines of distinct situations (ST, freight, insurance and discount on the second, an import
  // declaration on the third), in the given order or the reverse one.
  auto Nota = [&](const char* prEmit, const char* prDest, int prNumero, bool prInverte, const std::string& prICMS) {
    std::vector<TProdutoLinhas> p = {
        {"A1", "10.00", "5102", {}, prICMS, Impostos("01", "01", "50")},
        {"B2", "20.00", "5405", "<vFrete>2.00</vFrete><vSeg>1.00</vSeg><vDesc>0.50</vDesc>",
         prICMS == cSN ? cSN : cST, Impostos("04", "06", "99")},
        {"C3", "30.00", "5102", cDI, prICMS, cII + Impostos("70", "70", "49")}};
    if (prInverte) std::reverse(p.begin(), p.end());
    return TNotaLinhas{prEmit, prDest, prNumero, p};
  };
  // Per stored entry line: number, value, the PIS, COFINS and IPI CSTs its row as read names, the
  // PIS and COFINS CSTs of the registry rows the line names, its import tax and AFRMM.
  auto Lidas = [&](int prEmp) {
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, op.BDCSTPIS, oc.BDCSTCOF, oi.BDCSTIPI, lp.BDCSTPIS, lc.BDCSTCOF, "
                  "p.BDVLRII, p.BDVLRAFRMM from OKA_EMP_TMOVPROENT p join OKA_EMP_TMOVENT h "
                  "on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE left join OKA_EMP_TMOVPROENTIMPORI o on "
                  "o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE and o.BDORDEM = p.BDORDEM and o.BDORDEMHIST = "
                  "p.BDORDEMPRO left join OKA_BASE_TTABCSTPIS op on op.BDCODCSTPIS = o.BDCODCSTPIS left join "
                  "OKA_BASE_TTABCSTCOF oc on oc.BDCODCSTCOF = o.BDCODCSTCOF left join OKA_BASE_TTABCSTIPI oi on "
                  "oi.BDCODCSTIPI = o.BDCODCSTIPI left join OKA_BASE_TTABCSTPIS lp on lp.BDCODCSTPIS = p.BDCODCSTPIS "
                  "left join OKA_BASE_TTABCSTCOF lc on lc.BDCODCSTCOF = p.BDCODCSTCOF where p.BDCODEMP = " +
                  std::to_string(prEmp));
  };
  auto Esperadas = [](const std::vector<int>& prNumeros) {
    std::vector<std::string> w;
    for (int n : prNumeros)
      for (const char* l : {"|10|01|01|50|01|01|0|0", "|20|04|06|99|04|06|0|0", "|30|70|70|49|70|70|3|2,5"})
        w.push_back(std::to_string(n) + l);
    std::sort(w.begin(), w.end());
    return w;
  };
  const char* const cSimples = "33444555000424";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cFornecedorLinhas, cEmpresaLinhas, 760, false, cICMS00),
                Nota(cFornecedorLinhas, cEmpresaLinhas, 761, true, cICMS00),
                Nota(cSimples, cEmpresaLinhas, 762, false, cSN)});
    EXPECT_EQ(Lidas(1), Esperadas({760, 761, 762})) << wRun;
    Importa(2, {Nota(cFornecedorLinhas, cOutraLinhas, 760, true, cICMS00), Nota(cSimples, cOutraLinhas, 762, true, cSN)});
    EXPECT_EQ(Lidas(2), Esperadas({760, 762})) << wRun;
    EXPECT_EQ(Lidas(1), Esperadas({760, 761, 762})) << wRun;
  }
}

// Many products of one run, the file's code meeting the company's product of that code wherever
// the code comes again: later in the note, on later notes in another order, on an exit note; codes
// that read alike as numbers ("1", "01", "001") and a product of another code but the same
// description are products of their own. A second run registers nothing new; another company's
// run of the same codes registers its own products and leaves the first's alone.
TEST_F(XMLImportNFeLinhas, EachLineMeetsTheProductOfItsOwnCodeAmongTheRunsManyProducts) {
  std::vector<std::string> wCodigos;
  for (int k = 1; k <= 24; ++k) wCodigos.push_back("P" + std::to_string(k));
  for (const char* c : {"1", "01", "001", "Q1"}) wCodigos.push_back(c);
  // Each code its own value (the stored lines tell their products by it); Q1 is described as P1.
  std::vector<std::string> wValores;
  for (size_t k = 0; k < wCodigos.size(); ++k) wValores.push_back(std::to_string(100 + k) + ".00");
  auto Produto = [&](size_t k) {
    return TProdutoLinhas{wCodigos[k].c_str(), wValores[k].c_str(), "5102", {}, TProdutoLinhas{}.ICMS, {}, "UN",
                          wCodigos[k] == "Q1" ? "Produto P1" : nullptr};
  };
  // Per note, the positions of the codes its lines give, in order.
  const std::vector<std::vector<size_t>> cEntradas = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24},
      {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 12, 13, 14, 25},
      {27, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 26, 15, 0}};
  const std::vector<size_t> cSaida = {23, 0, 27, 12, 24, 25, 26, 5};
  auto Notas = [&](const char* prEmpresa, int prNumero, const std::vector<std::vector<size_t>>& prEntradas,
                   const std::vector<size_t>* prSaida) {
    std::vector<TNotaLinhas> r;
    for (const auto& e : prEntradas) {
      r.push_back({cFornecedorLinhas, prEmpresa, prNumero++, {}});
      for (size_t k : e) r.back().Produtos.push_back(Produto(k));
    }
    if (prSaida) {
      r.push_back({prEmpresa, cClienteLinhas, prNumero, {}});
      for (size_t k : *prSaida) r.back().Produtos.push_back(Produto(k));
    }
    return r;
  };
  // The stored lines of a side by the code of the product they name, their value and how many.
  auto Ligadas = [&](int prEmp, const char* prLado) {
    return Linhas(std::string("select v.BDCODSAIDA, p.BDVLRITEM, count(*) from OKA_EMP_TMOVPRO") + prLado +
                  " p join TCADPRO_VINC v on v.BDCODEMP = p.BDCODEMP and v.BDCODPROD = p.BDCODPROD where "
                  "p.BDCODEMP = " + std::to_string(prEmp) + " group by v.BDCODSAIDA, p.BDVLRITEM");
  };
  auto Esperadas = [&](const std::vector<std::vector<size_t>>& prNotas, int prRuns) {
    std::map<size_t, int> n;
    for (const auto& e : prNotas)
      for (size_t k : e) n[k] += prRuns;
    std::vector<std::string> r;
    for (const auto& [k, q] : n) r.push_back(wCodigos[k] + "|" + std::to_string(100 + k) + "|" + std::to_string(q));
    std::sort(r.begin(), r.end());
    return r;
  };
  // A company's registry: each code once, with its description, under a product code of its own.
  auto Registro = [&](int prEmp) {
    return Linhas("select BDCODSAIDA, BDDESCPROD, count(*) over (partition by BDCODPROD) from TCADPRO_VINC where "
                  "BDCODEMP = " + std::to_string(prEmp));
  };
  auto RegistroEsperado = [&](const std::vector<size_t>& prPosicoes) {
    std::vector<std::string> r;
    for (size_t k : prPosicoes)
      r.push_back(wCodigos[k] + "|Produto " + (wCodigos[k] == "Q1" ? std::string("P1") : wCodigos[k]) + "|1");
    std::sort(r.begin(), r.end());
    return r;
  };
  std::vector<size_t> wTodos(wCodigos.size());
  for (size_t k = 0; k < wTodos.size(); ++k) wTodos[k] = k;
  const std::vector<std::vector<size_t>> cOutra = {{25, 3, 26, 0, 24, 3}, {27, 0, 25}};
  const std::vector<size_t> wDaOutra = {0, 3, 24, 25, 26, 27};
  auto CodigosProdutos = [&](int prEmp) {
    return Linhas("select BDCODSAIDA, BDCODPROD from TCADPRO_VINC where BDCODEMP = " + std::to_string(prEmp));
  };
  std::vector<std::string> wPrimeiros;
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, Notas(cEmpresaLinhas, 800 + 10 * wRun, cEntradas, &cSaida));
    EXPECT_EQ(Registro(1), RegistroEsperado(wTodos)) << wRun;
    EXPECT_EQ(Ligadas(1, "ENT"), Esperadas(cEntradas, wRun)) << wRun;
    EXPECT_EQ(Ligadas(1, "SAI"), Esperadas({cSaida}, wRun)) << wRun;
    if (wRun == 1) wPrimeiros = CodigosProdutos(1);
    EXPECT_EQ(CodigosProdutos(1), wPrimeiros) << wRun;
    Importa(2, Notas(cOutraLinhas, 800 + 10 * wRun, cOutra, nullptr));
    EXPECT_EQ(Registro(2), RegistroEsperado(wDaOutra)) << wRun;
    EXPECT_EQ(Ligadas(2, "ENT"), Esperadas(cOutra, wRun)) << wRun;
    EXPECT_EQ(CodigosProdutos(1), wPrimeiros) << wRun;
  }
}

// Items of several taxes each, read from their groups as the note gives them: ICMS of several
// situations (own, ST with FCP, Simples Nacional with ST, relieved, deferred with reduction), IPI
// taxed or not, PIS and COFINS by rate or exempt, PIS ST, the destination-share group beside the
// ICMS, a group the item does not carry, an element that comes twice in its group (the first one
// counts) and a batch group that comes twice. The same note written with a namespace prefix on
// every element stores the same lines. Both sides, a second run and another company.
TEST_F(XMLImportNFeLinhas, EachTaxGroupOfAnItemIsReadOnceAsTheNoteGivesIt) {
  const std::string cPIS = "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>";
  const std::string cCOFINS =
      "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
      "</COFINS>";
  const std::vector<TProdutoLinhas> wProdutos = {
      {"T1", "100.00", "5102",
       "<rastro><nLote>L1</nLote><qLote>2</qLote><dFab>2024-01-10</dFab><dVal>2025-01-10</dVal></rastro>"
       "<rastro><nLote>L2</nLote><qLote>3</qLote><dFab>2024-02-10</dFab><dVal>2025-02-10</dVal></rastro>",
       "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><vBC>999.00</vBC><pICMS>18.00</pICMS>"
       "<vICMS>18.00</vICMS><pFCP>2.00</pFCP><vFCP>2.00</vFCP></ICMS00>",
       "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBC>555.00</vBC><pICMSUFDest>18.00</pICMSUFDest>"
       "<vICMSUFDest>6.00</vICMSUFDest></ICMSUFDest><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC>"
       "<pIPI>10.00</pIPI><vIPI>10.00</vIPI></IPITrib></IPI>" + cPIS +
           "<PISST><qBCProd>10.0000</qBCProd><vAliqProd>0.0100</vAliqProd><vPIS>0.10</vPIS></PISST>" + cCOFINS},
      {"T2", "50.00", "5405", {},
       "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>50.00</vBC><pICMS>18.00</pICMS><vICMS>9.00</vICMS>"
       "<modBCST>4</modBCST><vBCST>60.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>1.80</vICMSST>"
       "<vBCFCPST>60.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>1.20</vFCPST></ICMS10>",
       "<PIS><PISNT><CST>07</CST></PISNT></PIS><PISST><vBC>50.00</vBC><pPIS>0.65</pPIS><vPIS>0.33</vPIS></PISST>"
       "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"},
      {"T3", "30.00", "5102", {},
       "<ICMSSN202><orig>1</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><vBCST>30.00</vBCST><pICMSST>18.00</pICMSST>"
       "<vICMSST>5.40</vICMSST></ICMSSN202>",
       "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI><PIS><PISOutr><CST>99</CST><vBC>0.00</vBC>"
       "<pPIS>0.00</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"},
      {"T4", "40.00", "5102", {},
       "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>4.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS40>", {}},
      {"T5", "80.00", "5102", {},
       "<ICMS51><orig>2</orig><CST>51</CST><modBC>3</modBC><pRedBC>20.00</pRedBC><vBC>64.00</vBC><pICMS>12.00</pICMS>"
       "<vICMSOp>7.68</vICMSOp><pDif>100.00</pDif><vICMSDif>7.68</vICMSDif><vICMS>0.00</vICMS></ICMS51>",
       cPIS + cCOFINS}};
  // The same note with every element under the prefix of its namespace.
  auto Prefixada = [](std::string prXML) {
    std::string r;
    for (size_t i = 0; i < prXML.size(); ++i) {
      r += prXML[i];
      if (prXML[i] != '<' || i + 1 >= prXML.size() || prXML[i + 1] == '?') continue;
      if (prXML[i + 1] == '/') r += prXML[++i];
      r += "nfe:";
    }
    const std::string d = "xmlns=\"";
    return r.replace(r.find(d), d.size(), "xmlns:nfe=\"");
  };
  for (auto [wCodigo, wCST] : {std::pair{81, "50"}, std::pair{82, "53"}})
    SQL("INSERT INTO OKA_BASE_TTABCSTIPI (BDCODCSTIPI, BDCSTIPI, BDDESCSTIPI) VALUES (" + std::to_string(wCodigo) +
        ", '" + wCST + "', 'CST " + wCST + "')");
  // Per stored line of a side: number, value, ICMS base, rate and value as read (the booked line of the
  // ST purchase for resale keeps no own ICMS), reduction, ST base, rate and
  // value, FCP rate and value, FCP-ST base and value, IPI base, rate and value as read, PIS base, rate and
  // value, COFINS base and value, relieved ICMS and its reason, the quantity of the batches; the
  // CSTs of ICMS, IPI, PIS and COFINS of the line's row as read.
  auto Lidas = [&](int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, p.BDVLRITEM, o.BDBCICMS, o.BDALIQICMS, o.BDVLRICMS, p.BDREDBCICMS, p.BDBCST, "
                  "p.BDALIQST, p.BDVLRST, p.BDALQFCP, p.BDVLRFCP, p.BDBCFCPRETIDO, p.BDFCPRETIDO, o.BDBCIPI, "
                  "o.BDALIQIPI, o.BDVLRIPI, p.BDBCPIS, p.BDALIQPIS, p.BDVLRPIS, p.BDBCCOFINS, p.BDVLRCOFINS, "
                  "p.BDVLRABATNT, p.BDMOTDESONERACAO, p.BDQTDITEM, oi.BDCSTICMS, op.BDCSTIPI, pp.BDCSTPIS, "
                  "pc.BDCSTCOF from OKA_EMP_TMOVPRO" + s + " p join OKA_EMP_TMOV" + s +
                  " h on h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE left join OKA_EMP_TMOVPRO" + s +
                  "IMPORI o on o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE and o.BDORDEM = p.BDORDEM and "
                  "o.BDORDEMHIST = p.BDORDEMPRO left join OKA_BASE_TTABCSTICMS oi on oi.BDCODCSTICMS = o.BDCODCSTICMS "
                  "left join OKA_BASE_TTABCSTIPI op on op.BDCODCSTIPI = o.BDCODCSTIPI left join OKA_BASE_TTABCSTPIS pp "
                  "on pp.BDCODCSTPIS = o.BDCODCSTPIS left join OKA_BASE_TTABCSTCOF pc on pc.BDCODCSTCOF = "
                  "o.BDCODCSTCOF where p.BDCODEMP = " + std::to_string(prEmp));
  };
  const std::vector<std::string> cLinhas = {
      "100|100|18|18|0|0|0|0|2|2|-|0|100|10|10|100|1,65|1,65|100|7,6|0|0|1|000|50|01|01",
      "30|0|0|0|0|30|18|5,4|0|0|-|0|0|0|0|0|0|0|0|0|0|0|1|202|53|99|-",
      "40|0|0|0|0|0|0|0|0|0|-|0|0|0|0|0|0|0|0|0|4|9|1|040|-|-|-",
      "50|50|18|9|0|60|18|1,8|0|0|-|1,2|0|0|0|0|0|0|0|0|0|0|1|010|-|07|07",
      "80|64|12|0|20|0|0|0|0|0|-|-|0|0|0|100|1,65|1,65|100|7,6|0|0|1|251|-|01|01"};
  auto Esperadas = [&](const std::vector<int>& prNumeros) {
    std::vector<std::string> w;
    for (int n : prNumeros)
      for (const std::string& l : cLinhas) w.push_back(std::to_string(n) + "|" + l);
    std::sort(w.begin(), w.end());
    return w;
  };
  auto Arquivos = [&](const std::vector<TNotaLinhas>& prNotas, bool prPrefixo) {
    std::vector<std::string> r;
    for (const auto& n : prNotas) r.push_back(prPrefixo ? Prefixada(XMLLinhas(n)) : XMLLinhas(n));
    return r;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    ImportaArquivos(1, Arquivos({{cFornecedorLinhas, cEmpresaLinhas, 770, wProdutos},
                                 {cEmpresaLinhas, cClienteLinhas, 771, wProdutos}}, false));
    ImportaArquivos(1, Arquivos({{cFornecedorLinhas, cEmpresaLinhas, 772, wProdutos},
                                 {cEmpresaLinhas, cClienteLinhas, 773, wProdutos}}, true));
    EXPECT_EQ(Lidas(1, false), Esperadas({770, 772})) << wRun;
    EXPECT_EQ(Lidas(1, true), Esperadas({771, 773})) << wRun;
    ImportaArquivos(2, Arquivos({{cFornecedorLinhas, cOutraLinhas, 770, wProdutos}}, true));
    EXPECT_EQ(Lidas(2, false), Esperadas({770})) << wRun;
    EXPECT_EQ(Lidas(1, false), Esperadas({770, 772})) << wRun;
  }
}

// The PIS and COFINS withheld by substitution (groups PISST and COFINSST, by rate or by quantity)
// are the item's ST amounts only: the item's own PIS and COFINS (by rate, by quantity) keep what
// their groups give, the note's ST totals take the ST groups, and an item without any of the groups
// keeps nothing. Both sides, a second run and another company.
TEST_F(XMLImportNFeLinhas, TheSubstitutionGroupsOfPISAndCOFINSStayOutOfTheItemsOwn) {
  auto PIS = [](const char* prBase, const char* prValor) {
    return std::string("<PIS><PISAliq><CST>01</CST><vBC>") + prBase + "</vBC><pPIS>1.65</pPIS><vPIS>" + prValor +
           "</vPIS></PISAliq></PIS>";
  };
  auto COFINS = [](const char* prBase, const char* prValor) {
    return std::string("<COFINS><COFINSAliq><CST>01</CST><vBC>") + prBase + "</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>" +
           prValor + "</vCOFINS></COFINSAliq></COFINS>";
  };
  const std::vector<TProdutoLinhas> wComST = {
      {"S1", "100.00", "5102", {}, ICMS20("0.00"),
       PIS("100.00", "1.65") +
           "<PISST><vBC>100.00</vBC><pPIS>0.65</pPIS><vPIS>0.65</vPIS><indSomaPISST>0</indSomaPISST></PISST>" +
           COFINS("100.00", "7.60")},
      {"S2", "200.00", "5102", {}, ICMS20("0.00"),
       PIS("200.00", "3.30") + COFINS("200.00", "15.20") +
           "<COFINSST><vBC>200.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>6.00</vCOFINS>"
           "<indSomaCOFINSST>0</indSomaCOFINSST></COFINSST>"},
      {"S3", "50.00", "5102", {}, ICMS20("0.00"),
       "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vPIS>1.00</vPIS></PISQtde>"
       "</PIS><PISST><qBCProd>10.0000</qBCProd><vAliqProd>0.0500</vAliqProd><vPIS>0.50</vPIS></PISST>"
       "<COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.4000</vAliqProd><vCOFINS>4.00"
       "</vCOFINS></COFINSQtde></COFINS><COFINSST><qBCProd>10.0000</qBCProd><vAliqProd>0.2000</vAliqProd>"
       "<vCOFINS>2.00</vCOFINS></COFINSST>"}};
  const std::vector<TProdutoLinhas> wSem = {{"S4", "30.00", "5102", {}, ICMS20("0.00")}};
  // The note's totals as the issuer gives them: its items' own PIS and COFINS.
  const std::string cTotais = "<vBC>0.00</vBC><vICMS>0.00</vICMS><vProd>350.00</vProd><vPIS>5.95</vPIS>"
                              "<vCOFINS>26.80</vCOFINS>";
  // Per stored line: PIS base, rate and value, COFINS base, rate and value, by quantity or not.
  const std::string cColunas = "p.BDBCPIS, p.BDALIQPIS, p.BDVLRPIS, p.BDBCCOFINS, p.BDALIQCOFINS, p.BDVLRCOFINS, "
                               "p.BDPISCOFQTD";
  const std::vector<std::string> cLinhas = {"100|100|1,65|1,65|100|7,6|7,6|FALSE", "200|200|1,65|3,3|200|7,6|15,2|FALSE",
                                            "50|10|0,1|1|10|0,4|4|TRUE"};
  const std::string cLinhaSem = "30|0|0|0|0|0|0|FALSE";
  auto Esperadas = [&](int prComST, int prSem) {
    std::vector<std::string> w;
    for (const std::string& l : cLinhas) w.push_back(std::to_string(prComST) + "|" + l);
    w.push_back(std::to_string(prSem) + "|" + cLinhaSem);
    std::sort(w.begin(), w.end());
    return w;
  };
  // The note's totals of PIS and COFINS, its own and by substitution, by number (a note without
  // substitution groups stores 0, as its C100 line does).
  auto TotaisST = [&](int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, c.BDVLRTOTPIS, c.BDVLRTOTCOFINS, c.BDVLRTOTPISST, c.BDVLRTOTCOFINSST "
                  "from OKA_EMP_TMOV" + s +
                  " h left join OKA_EMP_TC100" + s + " c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE where "
                  "h.BDCODEMP = " + std::to_string(prEmp));
  };
  auto TotaisEsperados = [](int prComST, int prSem) {
    std::vector<std::string> w = {std::to_string(prComST) + "|5,95|26,8|1,15|8", std::to_string(prSem) + "|0|0|0|0"};
    std::sort(w.begin(), w.end());
    return w;
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {{cFornecedorLinhas, cEmpresaLinhas, 880, wComST, "SP", "SP", "1", {}, cTotais},
                {cFornecedorLinhas, cEmpresaLinhas, 881, wSem},
                {cEmpresaLinhas, cClienteLinhas, 882, wComST, "SP", "SP", "1", {}, cTotais},
                {cEmpresaLinhas, cClienteLinhas, 883, wSem}});
    EXPECT_EQ(Produtos(1, false, cColunas), Esperadas(880, 881)) << wRun;
    EXPECT_EQ(Produtos(1, true, cColunas), Esperadas(882, 883)) << wRun;
    EXPECT_EQ(TotaisST(1, false), TotaisEsperados(880, 881)) << wRun;
    EXPECT_EQ(TotaisST(1, true), TotaisEsperados(882, 883)) << wRun;
    Importa(2, {{cFornecedorLinhas, cOutraLinhas, 880, wComST, "SP", "SP", "1", {}, cTotais},
                {cFornecedorLinhas, cOutraLinhas, 881, wSem}});
    EXPECT_EQ(Produtos(2, false, cColunas), Esperadas(880, 881)) << wRun;
    EXPECT_EQ(TotaisST(2, false), TotaisEsperados(880, 881)) << wRun;
    EXPECT_EQ(Produtos(1, false, cColunas), Esperadas(880, 881)) << wRun;
  }
}

// A note the company issues to itself, posted as an exit and as an entry: each header gets its own
// C100 complement (freight, insurance, other expenses, PIS and COFINS and their substitution totals
// from its own lines) and its own complementary information; a second run and company 2's own note
// add nothing to company 1's rows.
TEST_F(XMLImportNFeLinhas, AnOwnIssueNoteGivesEachOfItsHeadersItsOwnComplements) {
  FEmissaoPropria = true;
  const std::string cPISST =
      "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
      "<PISST><vBC>100.00</vBC><pPIS>0.65</pPIS><vPIS>0.65</vPIS><indSomaPISST>0</indSomaPISST></PISST>"
      "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
      "</COFINS><COFINSST><vBC>100.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>3.00</vCOFINS>"
      "<indSomaCOFINSST>0</indSomaCOFINSST></COFINSST>";
  const std::vector<TProdutoLinhas> wProdutos = {{"P1", "100.00", "5152", {}, ICMS20("0.00"), cPISST},
                                                 {"P2", "40.00", "5152", {}, ICMS20("0.00")}};
  const std::string cTotais = "<vBC>0.00</vBC><vICMS>0.00</vICMS><vProd>140.00</vProd><vFrete>12.00</vFrete>"
                              "<vSeg>3.00</vSeg><vOutro>2.50</vOutro><vPIS>1.65</vPIS><vCOFINS>7.60</vCOFINS>";
  auto Nota = [&](const char* prEmpresa, int prNumero) {
    TNotaLinhas n{prEmpresa, prEmpresa, prNumero, wProdutos, "SP", "SP", "1", "Transferência entre estoques", cTotais};
    n.VNF = "157.50";  // the products with freight, insurance and other expenses, as the issuer adds them
    return n;
  };
  // Per side: number, then the C100 complement's freight, insurance, other expenses, PIS, COFINS, PIS
  // ST and COFINS ST, and the complementary information's text ("-" where a row is missing).
  auto Complementos = [&](int prEmp, const char* prLado) {
    const std::string s = prLado;
    return Linhas("select h.BDNUMDOCINI, c.BDVLRFRETE, c.BDVLRSEGURO, c.BDVLROUTDESP, c.BDVLRTOTPIS, c.BDVLRTOTCOFINS, "
                  "c.BDVLRTOTPISST, c.BDVLRTOTCOFINSST, i.BDDESCCOMPIC from OKA_EMP_TMOV" + s +
                  " h left join OKA_EMP_TC100" + s + " c on c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE "
                  "left join OKA_EMP_TMOV" + s + "INFCOM i on i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE "
                  "where h.BDCODEMP = " + std::to_string(prEmp));
  };
  auto Esperado = [](int prNumero) {
    return std::vector<std::string>{std::to_string(prNumero) + "|12|3|2,5|1,65|7,6|0,65|3|Transferência entre estoques"};
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cEmpresaLinhas, 960)});
    EXPECT_EQ(Complementos(1, "SAI"), Esperado(960)) << wRun;
    EXPECT_EQ(Complementos(1, "ENT"), Esperado(960)) << wRun;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROENT where BDCODEMP = 1"), std::vector<std::string>{"2"}) << wRun;
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVPROSAI where BDCODEMP = 1"), std::vector<std::string>{"2"}) << wRun;
  }
  Importa(2, {Nota(cOutraLinhas, 961)});
  EXPECT_EQ(Complementos(2, "SAI"), Esperado(961));
  EXPECT_EQ(Complementos(2, "ENT"), Esperado(961));
  EXPECT_EQ(Complementos(1, "ENT"), Esperado(960));
}

// The note's freight, insurance and FCP-ST are spread over its lines as the items give them, the
// last line taking what the note's total leaves over the others (either way); a note's discount
// that no item carries goes to its header and its item lines share it, so they add up to the note's
// value less the discount; an item without IPI, PIS or COFINS keeps none. Both sides, a second run
// and another company, each note read the same.
TEST_F(XMLImportNFeLinhas, TheNotesFreightInsuranceFCPSTAndDiscountAddUpOverItsLines) {
  auto ICMS10 = [](const char* prFCPST) {
    return std::string("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.00</pICMS>"
                       "<vICMS>0.00</vICMS><modBCST>4</modBCST><vBCST>10.00</vBCST><pICMSST>18.00</pICMSST>"
                       "<vICMSST>1.80</vICMSST><vBCFCPST>10.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>") +
           prFCPST + "</vFCPST></ICMS10>";
  };
  const std::string cPISCOFINS =
      "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>0.00</pIPI><vIPI>0.00</vIPI></IPITrib></IPI>"
      "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
      "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
      "</COFINS>";
  auto Prod = [](const char* prFrete, const char* prSeguro, const char* prDesconto) {
    std::string w = std::string("<vFrete>") + prFrete + "</vFrete><vSeg>" + prSeguro + "</vSeg>";
    if (*prDesconto) w += std::string("<vDesc>") + prDesconto + "</vDesc>";
    return w;
  };
  struct TCaso {
    int Numero;
    std::vector<TProdutoLinhas> Produtos;
    std::string Totais;
    std::vector<std::string> Linhas;  // value|freight|insurance|FCP-ST|discount|PIS|COFINS of each line
    std::string Cabecalho;            // the note's value|its discount|the sum of its item lines
  };
  const std::vector<TCaso> cCasos = {
      // The items' freight, insurance and FCP-ST fall a cent short of the note's: the last line's grow.
      {901,
       {{"F1", "100.00", "5102", Prod("3.33", "1.11", ""), ICMS10("0.33"), cPISCOFINS},
        {"F2", "100.00", "5102", Prod("3.33", "1.11", ""), ICMS10("0.33")},
        {"F3", "100.00", "5102", Prod("3.33", "1.11", ""), ICMS10("0.33"), cPISCOFINS}},
       "<vFCPST>1.00</vFCPST><vFrete>10.00</vFrete><vSeg>3.34</vSeg>",
       {"100|3,33|1,11|0,33|0|1,65|7,6", "100|3,33|1,11|0,33|0|0|0", "100|3,34|1,12|0,34|0|1,65|7,6"},
       "309,74|0|309,74"},
      // The items' exceed the note's: the last line's shrink.
      {902,
       {{"G1", "50.00", "5102", Prod("2.50", "0.50", ""), ICMS10("0.20")},
        {"G2", "50.00", "5102", Prod("2.50", "0.50", ""), ICMS10("0.20")}},
       "<vFCPST>0.30</vFCPST><vFrete>4.00</vFrete><vSeg>0.90</vSeg>",
       {"50|2,5|0,5|0,2|0|0|0", "50|1,5|0,4|0,1|0|0|0"},
       "104,8|0|104,8"},
      // No item carries the note's discount: the header keeps it and the item lines share it.
      {903,
       {{"D1", "60.00", "5102", {}, ICMS20("0.00"), cPISCOFINS}, {"D2", "40.00", "5102", {}, ICMS20("0.00")}},
       "<vDesc>10.00</vDesc>",
       {"40|0|0|0|0|0|0", "60|0|0|0|0|1,65|7,6"},
       "90|10|90"},
      // The items carry part of the note's discount: the header keeps the rest.
      {904,
       {{"E1", "60.00", "5102", Prod("0.00", "0.00", "2.00"), ICMS20("0.00")},
        {"E2", "40.00", "5102", Prod("0.00", "0.00", "1.00"), ICMS20("0.00"), cPISCOFINS}},
       "<vDesc>5.00</vDesc>",
       {"40|0|0|0|1|1,65|7,6", "60|0|0|0|2|0|0"},
       "97|2|97"}};
  const std::string cColunas =
      "p.BDVLRFRETE, p.BDVLRSEGURO, p.BDFCPRETIDO, p.BDVLRDESC, p.BDVLRPIS, p.BDVLRCOFINS";
  auto Cabecalhos = [&](int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT";
    return Linhas("select h.BDNUMDOCINI, h.BDVALORNOTA, h.BDDESCONTONOTA, (select sum(i.BDVLRCONTAB) from OKA_EMP_TMOV" +
                  s + "ITENS i where i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOV" + s +
                  " h where h.BDCODEMP = " + std::to_string(prEmp));
  };
  auto Notas = [&](const std::string& prEmit, const std::string& prDest) {
    std::vector<TNotaLinhas> w;
    for (const TCaso& c : cCasos) w.push_back({prEmit, prDest, c.Numero, c.Produtos, "SP", "SP", "1", {}, c.Totais});
    return w;
  };
  std::vector<std::string> wLinhas, wCabecalhos;
  for (const TCaso& c : cCasos) {
    for (const std::string& l : c.Linhas) wLinhas.push_back(std::to_string(c.Numero) + "|" + l);
    wCabecalhos.push_back(std::to_string(c.Numero) + "|" + c.Cabecalho);
  }
  std::sort(wLinhas.begin(), wLinhas.end());
  std::sort(wCabecalhos.begin(), wCabecalhos.end());
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, Notas(cFornecedorLinhas, cEmpresaLinhas));
    Importa(1, Notas(cEmpresaLinhas, cClienteLinhas));
    for (bool wSaida : {false, true}) {
      EXPECT_EQ(Produtos(1, wSaida, cColunas), wLinhas) << wRun << wSaida;
      EXPECT_EQ(Cabecalhos(1, wSaida), wCabecalhos) << wRun << wSaida;
    }
    Importa(2, Notas(cFornecedorLinhas, cOutraLinhas));
    EXPECT_EQ(Produtos(2, false, cColunas), wLinhas) << wRun;
    EXPECT_EQ(Cabecalhos(2, false), wCabecalhos) << wRun;
    EXPECT_EQ(Produtos(1, false, cColunas), wLinhas) << wRun;
  }
}

// The side a line is written on decides what the company's registry adds to it: each side's
// registered ICMS base reduction goes onto its own product and item lines (company 1 reduces only its
// exits, company 2 both sides by other rates), and the row of the line's taxes as read keeps the
// file's product code where its side keeps it (the exits' session under the exit code, entries under
// the file's code with their link order). An entry and an exit of one run, again in a second run and
// for company 2 in another state.
TEST_F(XMLImportNFeLinhas, EachSideTakesItsOwnRegisteredReductionAndKeepsTheFilesCodeWhereItsSideDoes) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 3, BDREDBCICMSENT = 0, BDREDBCICMSSAI = 15 WHERE BDCODEMP = 1");
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 3, BDREDBCICMSENT = 25, BDREDBCICMSSAI = 35 WHERE BDCODEMP = 2");
  Estado(2, "RJ");
  const std::string cICMS18 =
      "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
      "</ICMS00>";
  auto Nota = [&](const std::string& prEmit, const std::string& prDest, int prNumero, const char* prUFEmit,
                  const char* prUFDest) {
    return TNotaLinhas{prEmit, prDest, prNumero,
                       {{"A1", "100.00", "5102", {}, cICMS18}, {"B2", "100.00", "5102", {}, ICMS20("100.00")}},
                       prUFEmit, prUFDest};
  };
  // Per side: the product lines (number|value|reduction|base|ICMS), the item lines
  // (number|accounting value|reduction|base|ICMS) and the rows as read (number|file's code|exit code|
  // link order given).
  auto Lados = [&](int prEmp, bool prSaida) {
    const std::string s = prSaida ? "SAI" : "ENT", e = std::to_string(prEmp);
    std::vector<std::string> w = Produtos(prEmp, prSaida, "p.BDREDBCICMS, p.BDBCICMS, p.BDVLRICMS");
    for (const std::string& l :
         Linhas("select 'item', h.BDNUMDOCINI, i.BDVLRCONTAB, i.BDREDBCICMS, i.BDBASEICMS, i.BDVLRICMS from OKA_EMP_TMOV" +
                s + "ITENS i join OKA_EMP_TMOV" + s + " h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE "
                "where i.BDCODEMP = " + e))
      w.push_back(l);
    for (const std::string& l :
         Linhas("select 'lido', h.BDNUMDOCINI, o.BDCODPRODARQ, o.BDCODSAIDA, case when o.BDORDVINCPRO is null then 0 "
                "else 1 end from OKA_EMP_TMOVPRO" + s + "IMPORI o join OKA_EMP_TMOV" + s +
                " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE where o.BDCODEMP = " + e))
      w.push_back(l);
    return w;
  };
  // The second line's reduction of 10 is the note's: over it the company's own applies to the full
  // base (100 / 0.9); the item line takes the company's reduction over its whole base.
  const std::map<std::pair<int, bool>, std::vector<std::string>> cEsperados = {
      {{1, false},
       {"790|100|0|100|18", "790|100|10|100|0", "item|790|200|10|200|18", "lido|790|A1|-|1", "lido|790|B2|-|1"}},
      {{1, true},
       {"791|100|15|85|15,3", "791|100|15|94,4444|0", "item|791|200|15|179,4444|32,3", "lido|791|-|A1|0",
        "lido|791|-|B2|0"}},
      {{2, false},
       {"790|100|25|75|13,5", "790|100|25|83,3333|0", "item|790|200|25|158,3333|28,5", "lido|790|A1|-|1",
        "lido|790|B2|-|1"}},
      {{2, true},
       {"792|100|35|65|11,7", "792|100|35|72,2222|0", "item|792|200|35|137,2222|24,7", "lido|792|-|A1|0",
        "lido|792|-|B2|0"}}};
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Nota(cFornecedorLinhas, cEmpresaLinhas, 790, "SP", "SP"),
                Nota(cEmpresaLinhas, cClienteLinhas, 791, "SP", "SP")});
    Importa(2, {Nota(cFornecedorLinhas, cOutraLinhas, 790, "SP", "RJ"),
                Nota(cOutraLinhas, cClienteLinhas, 792, "RJ", "SP")});
    for (const auto& [wLado, wEsperado] : cEsperados)
      EXPECT_EQ(Lados(wLado.first, wLado.second), wEsperado) << wRun << " " << wLado.first << " " << wLado.second;
  }
}
