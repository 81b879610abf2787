// Documents of an issuer whose CNPJ has letters and digits (its access key carries them in the CNPJ's
// place, and is valid) on a database made by "banco criar", beside documents of an issuer of digits
// only: "escrita importar sped" of the same file twice stores each document once, and a note stored
// first by "escrita importar nfe" is found as stored when the SPED file comes. Ledger and orphan checks
// after each run. "escrita importar padrao" of such a note stores it with its own key and its supplier
// (the registered participant of that CNPJ, letters and all), as its XML does: once, whether the file
// comes again or for another company.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/LeiautePadraoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ChaveEmitenteAlfanumericoComandoTest_ {

namespace nfe = teste::nfe;

const std::string cEmpresa = "11222333000181";
const std::string cFornecedorDigitos = nfe::cFornecedor;
// A CNPJ of the registry's form of letters and digits, with its check digits.
const std::string cFornecedorLetras = teste::ComDigitosCNPJ("12ABC34501DE");

class ChaveEmitenteAlfanumericoComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
    ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(1, "Demo", cEmpresa));
  }
  // The stored documents: side, number and key (its characters without the mask's separators).
  std::vector<std::string> Documentos() {
    return Linhas("select 'E', trim(BDNUMDOCINI), replace(replace(replace(BDCHAVENFE, '-', ''), '.', ''), '/', '') "
                  "from OKA_EMP_TMOVENT where BDCODEMP = 1 union all select 'S', trim(BDNUMDOCINI), "
                  "replace(replace(replace(BDCHAVENFE, '-', ''), '.', ''), '/', '') from OKA_EMP_TMOVSAI "
                  "where BDCODEMP = 1 order by 1, 2");
  }
};

// A SPED file of the company: an entry from the supplier of digits (10), one from the supplier of
// letters (42, the XML note's number), each with its item and analytical lines, and an own exit (20).
std::vector<std::string> ArquivoSped() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + cEmpresa + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR DIGITOS|1058|" + cFornecedorDigitos + "||111|3550308||RUA A|1||CENTRO|",
      "|0150|F2|FORNECEDOR LETRAS|1058|" + cFornecedorLetras + "||112|3550308||RUA B|2||CENTRO|",
      "|0990|4|",
      "|C001|0|"};
  auto wEntrada = [&](const std::string& prPart, int prNumero, const std::string& prChave) {
    w.push_back("|C100|0|1|" + prPart + "|55|00|1|" + std::to_string(prNumero) + "|" + prChave +
                "|05032024|06032024|3734,56|0|0|0|3734,56|9|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C170|1|P1|ITEM 1|1|UN|1234,56|0|0|000|1102||1234,56|18,00|222,22|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C170|2|P2|ITEM 2|1|UN|2500,00|0|0|060|1403||0|0|0|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C190|000|1102|18,00|1234,56|1234,56|222,22|0|0|0|0||");
    w.push_back("|C190|060|1403|0|2500,00|0|0|0|0|0|0||");
  };
  wEntrada("F1", 10, nfe::ChaveAcesso(cFornecedorDigitos, 10));
  wEntrada("F2", 42, nfe::ChaveAcesso(cFornecedorLetras, 42));
  w.push_back("|C100|1|0|F1|55|00|1|20|" + nfe::ChaveAcesso(cEmpresa, 20) +
              "|07032024|07032024|3000,00|0|0|0|3000,00|9|0|0|0|0|0|0|0|0|0|0|0|0|");
  w.push_back("|C190|000|5102|18,00|3000,00|3000,00|540,00|0|0|0|0||");
  w.push_back("|C990|" + std::to_string(w.size() - 4) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

const std::vector<std::string> cDocumentosSped = {
    "E|10|" + nfe::ChaveAcesso(cFornecedorDigitos, 10),
    "E|42|" + nfe::ChaveAcesso(cFornecedorLetras, 42),
    "S|20|" + nfe::ChaveAcesso(cEmpresa, 20),
};

std::string Resumo(int prImportados, int prGravados) {
  return "documentos importados: " + std::to_string(prImportados) + "; já gravados: " + std::to_string(prGravados) + "; ";
}

// The same file twice: the documents of both suppliers are found as stored the second time, each
// told by its key, none stored twice.
TEST_F(ChaveEmitenteAlfanumericoComando, TheSameSpedFileAgainStoresNoDocumentOfEitherIssuerTwice) {
  const std::string wArq = GravaLinhas("sped.txt", ArquivoSped());
  for (const auto& [wVez, wResumo] : std::vector<std::pair<std::string, std::string>>{
           {"first run", Resumo(3, 0)}, {"the same file again", Resumo(0, 3)}}) {
    SCOPED_TRACE(wVez);
    std::string s;
    Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s);
    EXPECT_NE(s.find(wResumo), std::string::npos) << s;
    for (const char* t : {"inválida", "stoi", "SQL", "exception", "Exceção"})
      EXPECT_EQ(s.find(t), std::string::npos) << t << "\n" << s;
    EXPECT_EQ(Documentos(), cDocumentosSped) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wVez);
  }
}

// The supplier's note of letters read from its XML first: the SPED file's C100 of it is found as
// stored; the entry of digits beside it and the exit are stored.
TEST_F(ChaveEmitenteAlfanumericoComando, ANoteStoredFromItsXmlIsFoundAsStoredByTheSpedFile) {
  nfe::TNota t;
  t.Numero = 42;
  t.Emit = cFornecedorLetras.c_str();
  t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5405", .Prod = 250000, .Frete = 1500}};
  Grava(FPasta / "notas" / "nota.xml", nfe::TextoNota(t));
  std::string s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  const std::vector<std::string> wXml = {"E|42|" + nfe::ChaveAcesso(cFornecedorLetras, 42)};
  ASSERT_EQ(Documentos(), wXml) << s;
  ConfereLivros("nfe");
  const std::string wEntrada42 =
      "select count(*) || ' ' || cast(sum(i.BDVLRCONTAB) as numeric(18,2)) from OKA_EMP_TMOVENTITENS i join "
      "OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where h.BDCODEMP = 1 and "
      "trim(h.BDNUMDOCINI) = '42'";
  const std::vector<std::string> wItensXml = Linhas(wEntrada42);

  const std::string wArq = GravaLinhas("sped.txt", ArquivoSped());
  Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s);
  EXPECT_NE(s.find(Resumo(2, 1)), std::string::npos) << s;
  EXPECT_EQ(Documentos(), cDocumentosSped) << s;
  // The XML's entry kept as it was: the file's lines are not added to it.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and trim(BDNUMDOCINI) = '42' and "
                  "BDCODTIPO = 107"),
            1);
  EXPECT_EQ(Linhas(wEntrada42), wItensXml);
  EXPECT_EQ(Encenados(), 0);
  ConfereLivros("sped");
}

// The purchase of the XML test above as the entry layout's lines another system writes of it: the
// supplier, the days, number, species and series, CFOP, value and ICMS, the model, the company's CNPJ
// and the note's key.
std::vector<std::string> LinhasEntradaPadrao(const std::string& prEmpresa) {
  std::vector<std::string> w;
  for (const auto& [wCFOP, wValor, wBase, wAliq, wICMS] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
           {"1102", "1234.56", "1234.56", "18", "222.22"}, {"1403", "2515.00", "2500.00", "18", "450.00"}})
    w.push_back(teste::LinhaLeiaute({{2, cFornecedorLetras}, {3, "SP"}, {4, "20240306"}, {5, "20240305"}, {6, "42"},
                                     {7, "NFE"}, {8, "1"}, {9, wCFOP}, {10, wValor}, {14, wBase}, {15, wAliq},
                                     {16, wICMS}, {58, "P"}, {61, "55"}, {134, prEmpresa},
                                     {171, nfe::ChaveAcesso(cFornecedorLetras, 42)}},
                                    254));
  return w;
}

// The note read from its XML by company 1 (which registers its supplier) and from the entry layout
// by company 2, twice, then by company 3: the layout's entry keeps the note's key and gets no finding
// of an invalid key nor of a missing participant; its header, items and participant agree with the
// XML's; the second run stores no second entry and no run registers the supplier again.
TEST_F(ChaveEmitenteAlfanumericoComando, TheLayoutStoresTheNoteWithItsOwnKeyAndSupplierAsItsXmlDoes) {
  ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(2, "Outra", "11444777000161"));
  ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(3, "Terceira", "11222333000262"));
  std::string s;
  nfe::TNota t;
  t.Numero = 42;
  t.Emit = cFornecedorLetras.c_str();
  t.DataSaiEnt = "2024-03-06";
  t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5403", .Prod = 250000, .Frete = 1500}};
  Grava(FPasta / "notas" / "nota.xml", nfe::TextoNota(t));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  ConfereLivros("nfe");
  // Header, participant and items of each company's entry, row by row.
  auto wEntrada = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    std::vector<std::string> w = Linhas(
        "select trim(h.BDNUMDOCINI), replace(replace(replace(h.BDCHAVENFE, '-', ''), '.', ''), '/', ''), "
        "h.BDMODELO, h.BDSERIE, h.BDDATAEMISSAO, cast(h.BDVALORNOTA as numeric(18,2)), h.BDCODTER, t.BDCGCTER, "
        "t.BDNOMETER from OKA_EMP_TMOVENT h left join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = " + e);
    for (const std::string& l :
         Linhas("select i.BDCODNAT, cast(i.BDVLRCONTAB as numeric(18,2)), cast(i.BDBASEICMS as numeric(18,2)), "
                "cast(i.BDVLRICMS as numeric(18,2)) from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = " + e + " order by 1, 2"))
      w.push_back(l);
    return w;
  };
  const std::vector<std::string> wXml = wEntrada(1);
  ASSERT_FALSE(wXml.empty());
  EXPECT_NE(wXml[0].find(nfe::ChaveAcesso(cFornecedorLetras, 42)), std::string::npos) << wXml[0];
  EXPECT_NE(wXml[0].find("|12.ABC.345/01DE-"), std::string::npos) << wXml[0];
  const std::string wFornecedores =
      "select count(*) from TTERCEIRO where replace(replace(replace(BDCGCTER, '-', ''), '.', ''), '/', '') = '" +
      cFornecedorLetras + "'";
  ASSERT_EQ(Valor(wFornecedores), 1);
  for (const auto& [wVez, wEmp, wCNPJ] : std::vector<std::tuple<std::string, int, std::string>>{
           {"first run", 2, "11.444.777/0001-61"},
           {"the same file again", 2, "11.444.777/0001-61"},
           {"another company", 3, "11222333000262"}}) {
    SCOPED_TRACE(wVez);
    const std::string wArq = GravaLinhas("entradas.txt", LinhasEntradaPadrao(wCNPJ));
    EXPECT_EQ(Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa " + std::to_string(wEmp) +
                          " --tipo entradas " + teste::EmAspasShell(wArq),
                      s),
              0)
        << s;
    for (const char* x : {"inválida", "participante", "stoi", "SQL", "exception", "Exceção"})
      EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(wEmp)), 1) << s;
    EXPECT_EQ(wEntrada(wEmp), wXml);
    EXPECT_EQ(Valor(wFornecedores), 1);
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wVez);
  }
}

// A company whose CNPJ has letters takes the layout's file that carries its own CNPJ (masked or not)
// and refuses one of another company whose CNPJ differs from its own only in letters, the digits
// and check digits the same: nothing of it is stored. The supplier is registered by company 1's XML.
TEST_F(ChaveEmitenteAlfanumericoComando, TheLayoutOfAnotherCompanyOfLettersIsRefusedEvenWithTheSameDigits) {
  const std::string wEmpresa = teste::ComDigitosCNPJ("12ABN34501DE");
  ASSERT_EQ(wEmpresa.substr(12), cFornecedorLetras.substr(12));
  ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(2, "Letras", wEmpresa));
  std::string s;
  nfe::TNota t;
  t.Numero = 42;
  t.Emit = cFornecedorLetras.c_str();
  t.Linhas = {{.CFOP = "5102", .Prod = 123456}};
  Grava(FPasta / "notas" / "nota.xml", nfe::TextoNota(t));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "notas").string()), s), 0) << s;
  auto wImporta = [&](const std::string& prCNPJ) {
    const std::string wArq = GravaLinhas("entradas.txt", LinhasEntradaPadrao(prCNPJ));
    return Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa 2 --tipo entradas " +
                       teste::EmAspasShell(wArq),
                   s);
  };
  EXPECT_NE(wImporta("12.ABC.345/01DE-" + cFornecedorLetras.substr(12)), 0) << s;
  EXPECT_NE(s.find("CNPJ da empresa lançada no arquivo diferente da empresa selecionada"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 2"), 0) << s;
  EXPECT_EQ(Encenados(), 0);
  for (const std::string& wProprio : {wEmpresa, "12.abn.345/01de-" + wEmpresa.substr(12)}) {
    SCOPED_TRACE(wProprio);
    EXPECT_EQ(wImporta(wProprio), 0) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 2"), 1) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wProprio);
  }
}

// A company whose CNPJ has letters, and a supplier whose CNPJ has its digits and check digits with
// other letters: "escrita importar nfe" for the company takes its own sale as its exit and the
// supplier's sale to it as its entry (of that supplier), and refuses the supplier's sale to another
// company, nothing stored (the digits alone would take the supplier's notes for the company's own
// exits). The same notes again: found as stored, or refused again.
TEST_F(ChaveEmitenteAlfanumericoComando, TheXmlImportTellsACompanyOfLettersFromAnIssuerOfTheSameDigits) {
  const std::string wEmpresa = teste::ComDigitosCNPJ("12ABN34501DE");
  ASSERT_EQ(wEmpresa.substr(12), cFornecedorLetras.substr(12));
  ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(2, "Letras", wEmpresa));
  // The company's documents of a number: side, participant's CNPJ without punctuation, value.
  auto wDocumentos = [&](int prNumero) {
    std::string q;
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI"})
      q += std::string(q.empty() ? "" : " union all ") + "select '" + (t[12] == 'E' ? "E" : "S") +
           "', replace(replace(replace(t.BDCGCTER, '.', ''), '/', ''), '-', ''), cast(h.BDVALORNOTA as numeric(18,2)) "
           "from " + t + " h left join TTERCEIRO t on t.BDCODTER = h.BDCODTER where h.BDCODEMP = 2 and "
           "trim(h.BDNUMDOCINI) = '" + std::to_string(prNumero) + "'";
    return Linhas(q + " order by 1");
  };
  const std::string wSaida = "S|" + cFornecedorDigitos + "|3749,56", wEntrada = "E|" + cFornecedorLetras + "|3749,56";
  for (const auto& [wCaso, wEmit, wDest, wNumero, wGravado] :
       std::vector<std::tuple<std::string, std::string, std::string, int, std::string>>{
           {"the company's own sale", wEmpresa, cFornecedorDigitos, 51, wSaida},
           {"the supplier's sale to the company", cFornecedorLetras, wEmpresa, 52, wEntrada},
           {"the supplier's sale to another company", cFornecedorLetras, cEmpresa, 53, ""}}) {
    SCOPED_TRACE(wCaso);
    nfe::TNota t;
    t.Numero = wNumero;
    t.Emit = wEmit.c_str();
    t.Dest = wDest.c_str();
    t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5403", .Prod = 250000, .Frete = 1500}};
    const auto wPasta = FPasta / ("notas" + std::to_string(wNumero));
    Grava(wPasta / "nota.xml", nfe::TextoNota(t));
    for (const std::string wVez : {"first run", "again"}) {
      SCOPED_TRACE(wVez);
      std::string s;
      const int r = Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(wPasta.string()), s);
      for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
      if (wGravado.empty()) {
        EXPECT_EQ(r, 1) << s;
        EXPECT_NE(s.find("diferente do CNPJ da empresa"), std::string::npos) << s;
        EXPECT_TRUE(wDocumentos(wNumero).empty()) << s;
      } else {
        EXPECT_EQ(r, 0) << s;
        EXPECT_NE(s.find(wVez == "again" ? Resumo(0, 1) : Resumo(1, 0)), std::string::npos) << s;
        EXPECT_EQ(wDocumentos(wNumero), std::vector<std::string>{wGravado}) << s;
      }
      EXPECT_EQ(Encenados(), 0);
      ConfereLivros(wCaso + ", " + wVez);
    }
  }
}

}  // namespace ChaveEmitenteAlfanumericoComandoTest_
}  // namespace escrita
