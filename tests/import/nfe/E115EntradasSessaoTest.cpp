// The E115 values the item lines of imported entries generate (companies of Rio Grande do Sul whose
// E115 plan has actions for the lines' natures), by the paths the host runs: an entry imported and
// held in memory until its confirmation, and one staged in its import session and stored at the
// session's commit (the NF-e facade's unattended run, the bulk import). The stored values and their
// links are the same by every path, once per line however often the notes come again, for each
// company apart, with no value or link left without its line.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/FachadaNFeTeste.h"
#include "import/nfe/NotasEnergiaTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/Desassistido.h"

using namespace escrita;

namespace E115EntradasSessaoTest_ {

const char* const cFornecedor = "12345678000438";
struct TEmpresaE115 {
  int Codigo;
  const char* CNPJ;
};
constexpr TEmpresaE115 cEmpresas[] = {{teste::TCenarioLivros::cEmpresa, teste::cCNPJCenarioNFe},
                                      {teste::TCenarioLivros::cEmpresaDestino, teste::cCNPJDestinoCenarioNFe}};
constexpr int cNaturezaE115 = teste::TCenarioLivros::cNatureza;

// One line of a purchase: the supplier's CFOP, the value and the ICMS ("base|rate|value", "" for none).
struct TLinhaCompra {
  const char* CFOP;
  const char* Valor;
  const char* ICMS;
};

// A purchase from the supplier to prDest issued on prEmissao and entered on prEntrada (dates
// "yyyy-mm-dd").
std::string NotaCompra(const std::string& prDest, int prNumero, const std::vector<TLinhaCompra>& prLinhas,
                       const char* prValorNota, const char* prEmissao, const char* prEntrada) {
  const std::string k = teste::ChaveModelo(cFornecedor, "55", prNumero);
  // Both parties in Rio Grande do Sul: the lines' natures are the state's own (1xxx).
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>4314902</cMun><xMun>Porto Alegre</xMun>"
           "<UF>RS</UF><CEP>90010000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDet;
  int n = 0;
  for (const TLinhaCompra& l : prLinhas) {
    ++n;
    wDet += "<det nItem=\"" + std::to_string(n) + "\"><prod><cProd>P" + std::to_string(n) + "</cProd><xProd>Produto " +
            std::to_string(n) + "</xProd><NCM>22021000</NCM><CFOP>" + l.CFOP + "</CFOP><uCom>UN</uCom><qCom>1</qCom>"
            "<vProd>" + l.Valor + "</vProd></prod><imposto>";
    const std::string i = l.ICMS;
    if (!i.empty()) {
      const auto a = i.find('|'), b = i.rfind('|');
      wDet += "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>" + i.substr(0, a) + "</vBC><pICMS>" +
              i.substr(a + 1, b - a - 1) + "</pICMS><vICMS>" + i.substr(b + 1) + "</vICMS></ICMS00></ICMS>";
    }
    wDet += "</imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>43</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>" + prEmissao + "T10:00:00-03:00</dhEmi>"
         "<dhSaiEnt>" + prEntrada + "T10:00:00-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>2</idDest><finNFe>1</finNFe>"
         "<indFinal>0</indFinal></ide>" + parte("emit", "enderEmit", cFornecedor) + parte("dest", "enderDest", prDest) +
         wDet + "<total><ICMSTot><vNF>" + prValorNota + "</vNF></ICMSTot></total></infNFe></NFe><protNFe><infProt>"
         "<chNFe>" + k + "</chNFe><dhRecbto>" + prEmissao + "T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt>"
         "</protNFe></nfeProc>";
}

// The actions of plan 5 (registered by the scenario) for the purchases of the scenario's nature: the
// accounting value (code 1002, the scenario's) and the exempt ICMS.
void AcoesCompra(TConexaoBanco& prCon) {
  prCon.ExecSQL("INSERT INTO OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) VALUES "
                "(1003, 3, 'RS000003', 'Isentas')");
  for (const auto& [wChave, wCodigo, wTexto] : {std::tuple{2, 1002, "compra"}, std::tuple{3, 1003, "isenta"}})
    prCon.ExecSQL("INSERT INTO OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, "
                  "BDINFCOMP) VALUES (5, " + std::to_string(wChave) + ", " + std::to_string(wCodigo) + ", 23, " +
                  std::to_string(cNaturezaE115) + ", '" + wTexto + "')");
}

// The company's stored entries: number, then per item line its order, nature, value and its linked
// E115 values (value, reference, code, type, description); then the company's values without a
// stored line (of entries or exits) and its links without a value or a line.
std::vector<std::string> EntradasE115(TConexaoBanco& prCon, int prEmp) {
  const std::string E = std::to_string(prEmp);
  auto Linhas = [&](const std::string& prSQL) { return teste::LinhasSpedTeste(prCon, prSQL); };
  std::vector<std::string> r = Linhas(
      "SELECT H.BDNUMDOCINI, I.BDORDEM, I.BDCODNAT, CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), "
      "CAST(A.BDVLRINFADI AS NUMERIC(18,2)), A.BDREFERENCIA, A.BDORDEM52, A.BDCODTIPO, A.BDDESCINFADI FROM "
      "OKA_EMP_TMOVENT H JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE) LEFT "
      "JOIN TOL_OKA_EMP_TMOVENTE115 T ON (T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE AND T.BDORDEM = "
      "I.BDORDEM) LEFT JOIN OKA_EMP_TAJUICMSE115 A ON (A.BDCODEMP = T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115) "
      "WHERE H.BDCODEMP = " + E + " ORDER BY 1, 2, 7");
  for (const std::string& l : Linhas(
           "SELECT 'valor solto', CAST(A.BDVLRINFADI AS NUMERIC(18,2)) FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = " +
           E + " AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVENTE115 T JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = "
           "T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = A.BDCODEMP AND "
           "T.BDORDEME115 = A.BDORDEME115) AND NOT EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVSAIE115 S JOIN "
           "OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE AND I.BDORDEM = S.BDORDEM) "
           "WHERE S.BDCODEMP = A.BDCODEMP AND S.BDORDEME115 = A.BDORDEME115) UNION ALL SELECT 'vínculo solto', "
           "T.BDORDEM FROM TOL_OKA_EMP_TMOVENTE115 T WHERE T.BDCODEMP = " + E + " AND (NOT EXISTS (SELECT 1 FROM "
           "OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = T.BDCODEMP AND A.BDORDEME115 = T.BDORDEME115) OR NOT EXISTS "
           "(SELECT 1 FROM OKA_EMP_TMOVENTITENS I WHERE I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND "
           "I.BDORDEM = T.BDORDEM))"))
    r.push_back(l);
  return r;
}

class E115EntradasSessao : public teste::TCenarioNFeTeste {
protected:
  void SetUp() override {
    TCenarioNFeTeste::SetUp();
    // Plan 5 of both companies (moved to Rio Grande do Sul), as the registration screens give it
    // (its action for the sale's nature), and two actions for the purchases.
    FCenario->RegistraPlanoE115();
    AcoesCompra(Con());
    for (const TEmpresaE115& e : cEmpresas)
      SQL("UPDATE TEMPRESAS SET BDCODUF = 23, BDCODPLAE115 = 5 WHERE BDCODEMP = " + std::to_string(e.Codigo));
  }

  // The unattended run of the facade for the company over the notes (as the command line runs it:
  // the entries staged in the run's session); the importer that ran.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prNotas) {
    TImportacaoPadraoYK* f = nullptr;
    {
      teste::TExecucaoDesassistida wDesassistida;
      f = &ImportaNFe(prEmp, prNotas);
    }
    auto* i = dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
    EXPECT_TRUE(i && i->GetEntradasNaSessao());
    return i;
  }

  int Encenados() {
    return Con()
        .ValorSQL("SELECT (SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVENT_TEMP) + (SELECT COUNT(*) FROM "
                  "TMP_OKA_EMP_TMOVENTITENS_TEMP) + (SELECT COUNT(*) FROM TMP_OKA_EMP_TAJUICMSE115_TEMP) FROM "
                  "RDB$DATABASE")
        .AsInteger();
  }

};

}  // namespace E115EntradasSessaoTest_

using namespace E115EntradasSessaoTest_;

// Two purchases: 701 issued in March and entered in April, two lines of the purchase nature (100.00
// with ICMS, 30.00 without) and one of another nature; 702 of March. The unattended run of each
// company stages them and stores them at its commit: every line of the purchase nature gets its
// accounting value of its entry's month (not the issue's) linked to it, the line of the other
// nature nothing; the same note again leaves one value per line (none doubled, none loose); the
// other company's run gets its own and leaves the first company's as they were. Nothing is left
// staged; ledger and orphan checks after each run.
TEST_F(E115EntradasSessao, StagedEntriesTakeTheE115ValuesOfTheirLinesOnceByEveryRunInEachCompany) {
  auto Notas = [](const char* prDest) {
    return std::vector<std::string>{
        NotaCompra(prDest, 701, {{"5102", "100.00", "100.00|18.00|18.00"}, {"5102", "30.00", ""}, {"5910", "12.00", ""}},
                   "142.00", "2024-03-28", "2024-04-02"),
        NotaCompra(prDest, 702, {{"5102", "55.00", ""}}, "55.00", "2024-03-10", "2024-03-12")};
  };
  // The run gathers the lines of a nature into one item line (701: 130.00, of which the 30.00
  // without ICMS exempt).
  const std::vector<std::string> wEsperado = {
      "701|1|1102000|130|130|202404|1002|100|1102, documento 701 compra",
      "701|1|1102000|130|30|202404|1003|100|1102, documento 701 isenta",
      "701|2|1910000|12|null|null|null|null|null",
      "702|1|1102000|55|55|202403|1002|100|1102, documento 702 compra",
      "702|1|1102000|55|55|202403|1003|100|1102, documento 702 isenta"};
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    for (const TEmpresaE115& e : cEmpresas) {
      SCOPED_TRACE(e.Codigo);
      ASSERT_NE(Importa(e.Codigo, Notas(e.CNPJ)), nullptr);
      EXPECT_EQ(Encenados(), 0);
      EXPECT_EQ(EntradasE115(Con(), e.Codigo), wEsperado);
      teste::ConfereLivrosSped(Con());
    }
    EXPECT_EQ(EntradasE115(Con(), cEmpresas[0].Codigo), wEsperado);
  }
}

// The scenario's entry (4711 of March 2024, items 1000.00 and 500.00 of the purchase nature, in a
// company of Rio Grande do Sul under plan 5) by the paths the host runs: imported and confirmed in
// memory, confirmed by the import's review run, imported in bulk (staged, written by its manager or
// by the review), and imported in bulk again replacing the stored one. Every path stores the same
// values: per item its accounting value, linked to it, none loose; after each the ledger and orphan
// checks.
TEST(E115EntradasSessaoCaminhos, AnImportedEntryTakesTheSameE115ValuesInMemoryAndStaged) {
  using teste::TCenarioLivros;
  using teste::TDocumentoCenario;
  struct TCaminhoE115 {
    const char* Nome;
    std::function<void(TCenarioLivros&, const TDocumentoCenario&)> Roda;
  };
  const TCaminhoE115 cCaminhos[] = {
      {"in memory", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d); }},
      {"in memory, by the review run", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEConfirma(d, true); }},
      {"staged", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d); }},
      {"staged, by the review run", [](TCenarioLivros& c, const TDocumentoCenario& d) { c.ImportaEmLote(d, false, true); }},
      {"staged, then again", [](TCenarioLivros& c, const TDocumentoCenario& d) {
         c.ImportaEmLote(d);
         c.ImportaEmLote(d, true);
       }},
  };
  const std::vector<std::string> wEsperado = {
      "4711|1|1102000|1000|1000|202403|1002|100|1102, documento 4711 compra",
      "4711|2|1102000|500|500|202403|1002|100|1102, documento 4711 compra"};
  for (const TCaminhoE115& k : cCaminhos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    TCenarioLivros c(wBanco.Conexao());
    c.RegistraPlanoE115();
    // Only the accounting value: the scenario's items carry no exempt ICMS.
    AcoesCompra(wBanco.Conexao());
    k.Roda(c, TCenarioLivros::DocumentoPadrao());
    EXPECT_EQ(EntradasE115(wBanco.Conexao(), TCenarioLivros::cEmpresa), wEsperado);
    teste::ConfereLivrosSped(wBanco.Conexao());
  }
}

// The keys of the E115 values come from one reservation whichever path writes them: in one company
// (the scenario's, of Rio Grande do Sul under plan 5) the exit saved on the screen (the server's
// keys), the entry imported in bulk (the commit's) and the exit saved again (the server's), a value
// typed under the sequence's next key before each of the last two (rows brought in by other means).
// Every value stays whole and linked to its line, the typed ones untouched (a key taken twice would
// overwrite one or refuse the write), none loose; ledger and orphan checks after each step.
TEST(E115EntradasSessaoChaves, TheCommitAndTheServerNeverHandTheSameE115KeyTwice) {
  using teste::TCenarioLivros;
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  TCenarioLivros c(C);
  c.RegistraPlanoE115();
  AcoesCompra(C);
  const auto wEntrada = TCenarioLivros::DocumentoPadrao();
  const auto wSaida = TCenarioLivros::SaidaPadrao();
  const std::string E = std::to_string(TCenarioLivros::cEmpresa);
  // Every value of the company: the side it is linked to, value, type and description.
  auto Valores = [&]() {
    return teste::LinhasSpedTeste(
        C, "SELECT CASE WHEN EXISTS (SELECT 1 FROM TOL_OKA_EMP_TMOVENTE115 T JOIN OKA_EMP_TMOVENTITENS I ON "
           "(I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = T.BDCHAVE AND I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = "
           "A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115) THEN 'entrada' WHEN EXISTS (SELECT 1 FROM "
           "TOL_OKA_EMP_TMOVSAIE115 T JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = T.BDCODEMP AND I.BDCHAVE = "
           "T.BDCHAVE AND I.BDORDEM = T.BDORDEM) WHERE T.BDCODEMP = A.BDCODEMP AND T.BDORDEME115 = A.BDORDEME115) "
           "THEN 'saída' ELSE 'sem vínculo' END, CAST(A.BDVLRINFADI AS NUMERIC(18,2)), A.BDCODTIPO, A.BDDESCINFADI "
           "FROM OKA_EMP_TAJUICMSE115 A WHERE A.BDCODEMP = " + E + " ORDER BY 1, 4, 2");
  };
  const std::vector<std::string> wEntradaValores = {"entrada|500|100|1102, documento 4711 compra",
                                                    "entrada|1000|100|1102, documento 4711 compra"};
  auto Junta = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A value typed under the very key the sequence hands out next (brought in by other means), before
  // the commit's keys and again before the server's.
  auto Digita = [&](const char* prTexto) {
    const int64_t k = C.ValorSQL("SELECT GEN_ID(GEN_CHAVE_OKA_EMP_TAJUICMSE115, 0) + 1 FROM RDB$DATABASE").AsInt64();
    C.ExecSQL("INSERT INTO OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDDESCINFADI, "
              "BDCODTIPO) VALUES (" + E + ", " + std::to_string(k) + ", 202403, 77, '" + prTexto + "', 0)");
    return k;
  };
  c.Grava(wSaida);
  const auto wSaidaValores = Valores();
  ASSERT_EQ(wSaidaValores.size(), 2u) << ::testing::PrintToString(wSaidaValores);
  for (const std::string& l : wSaidaValores) EXPECT_EQ(l.rfind("saída|", 0), 0u) << l;
  teste::ConfereLivrosSped(C);
  const int64_t wAntesCommit = Digita("antes do commit");
  c.ImportaEmLote(wEntrada);
  teste::ConfereLivrosSped(C);
  const int64_t wAntesServidor = Digita("antes do servidor");
  c.GravaDeNovo(wSaida);
  const std::vector<std::string> wDigitados = {"sem vínculo|77|0|antes do commit", "sem vínculo|77|0|antes do servidor"};
  EXPECT_EQ(Valores(), Junta(Junta(wEntradaValores, wSaidaValores), wDigitados));
  for (const auto& [k, t] : {std::pair{wAntesCommit, "antes do commit"}, std::pair{wAntesServidor, "antes do servidor"}})
    EXPECT_EQ(C.ValorSQL("SELECT BDDESCINFADI FROM OKA_EMP_TAJUICMSE115 WHERE BDCODEMP = " + E + " AND BDORDEME115 = " +
                         std::to_string(k)).AsString(),
              t);
  teste::ConfereLivrosSped(C);
}
