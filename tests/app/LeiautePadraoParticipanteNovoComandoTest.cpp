// "escrita importar padrao" of incoming notes whose supplier is in no registry, on a database made by
// "banco criar": the entry is stored without participant, and the same file again (with or without
// the note's access key, the supplier's CNPJ of digits or of letters and digits) finds it as stored
// and stores nothing twice; another company stores its own entry once; the note's XML read after the
// layout by "escrita importar nfe" is found as stored. Ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/other/LeiautePadraoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace LeiautePadraoParticipanteNovoComandoTest_ {

namespace nfe = teste::nfe;

const std::string cEmpresa = "11222333000181";
const std::string cOutra = "11444777000161";
// Suppliers that no command has registered: one of digits, one of letters and digits.
const std::string cFornecedorDigitos = nfe::cFornecedor;
const std::string cFornecedorLetras = teste::ComDigitosCNPJ("34XYZ56701AB");

class LeiautePadraoParticipanteNovoComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
    ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(1, "Demo", cEmpresa));
    ASSERT_NO_FATAL_FAILURE(CriaEmpresaSP(2, "Outra", cOutra));
  }
  // Header and items of a company's entries, row by row.
  std::vector<std::string> Entradas(int prEmp, int prNumero) {
    const std::string e = std::to_string(prEmp) + " and h.BDNUMDOCINI = '" + std::to_string(prNumero) + "'";
    std::vector<std::string> w = Linhas(
        "select trim(h.BDNUMDOCINI), coalesce(h.BDCHAVENFE, ''), h.BDMODELO, h.BDSERIE, h.BDDATAEMISSAO, "
        "cast(h.BDVALORNOTA as numeric(18,2)), coalesce(h.BDCODTER, 0) from OKA_EMP_TMOVENT h where h.BDCODEMP = " +
        e + " order by 1");
    for (const std::string& l :
         Linhas("select i.BDCODNAT, cast(i.BDVLRCONTAB as numeric(18,2)), cast(i.BDBASEICMS as numeric(18,2)), "
                "cast(i.BDVLRICMS as numeric(18,2)) from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = "
                "i.BDCODEMP and h.BDCHAVE = i.BDCHAVE where h.BDCODEMP = " + e + " order by 1, 2"))
      w.push_back(l);
    return w;
  }
  int ImportaPadrao(int prEmp, const std::vector<std::string>& prLinhas, std::string& s) {
    const std::string wArq = GravaLinhas("entradas.txt", prLinhas);
    return Escrita("importar padrao --inicio 2024-03-01 --fim 2024-03-31 --empresa " + std::to_string(prEmp) +
                       " --tipo entradas " + teste::EmAspasShell(wArq),
                   s);
  }
};

// The purchase of 3.749,56 (two items, ICMS on the first, ST on the second) as the layout's lines of
// the supplier, for the company of that CNPJ, with the note's access key or without it.
std::vector<std::string> LinhasNota(const std::string& prFornecedor, int prNumero, const std::string& prEmpresa,
                                    bool prComChave) {
  std::vector<std::string> w;
  for (const auto& [wCFOP, wValor, wBase, wAliq, wICMS] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
           {"1102", "1234.56", "1234.56", "18", "222.22"}, {"1403", "2515.00", "2500.00", "18", "450.00"}}) {
    std::map<int, std::string> v = {{2, prFornecedor}, {3, "SP"},   {4, "20240306"}, {5, "20240305"},
                                    {6, std::to_string(prNumero)},        {7, "NFE"},  {8, "1"},        {9, wCFOP},
                                    {10, wValor},      {14, wBase}, {15, wAliq},     {16, wICMS},
                                    {58, "P"},         {61, "55"},  {134, prEmpresa}};
    if (prComChave) v[171] = nfe::ChaveAcesso(prFornecedor, prNumero);
    w.push_back(teste::LinhaLeiaute(v, 254));
  }
  return w;
}

// The layout's file twice for company 1 and once for company 2: one entry each, alike row by row,
// the supplier left unregistered, nothing staged.
TEST_F(LeiautePadraoParticipanteNovoComando, TheSameFileAgainStoresTheNoteOfAnUnregisteredSupplierOnce) {
  for (const auto& [wFornecedor, wNumero, wComChave] : std::vector<std::tuple<std::string, int, bool>>{
           {cFornecedorDigitos, 77, false},
           {cFornecedorDigitos, 78, true},
           {cFornecedorLetras, 79, false},
           {cFornecedorLetras, 80, true}}) {
    SCOPED_TRACE(wFornecedor + (wComChave ? " with key" : " without key"));
    const std::string wNota = " and trim(BDNUMDOCINI) = '" + std::to_string(wNumero) + "'";
    std::vector<std::string> wPrimeira;
    for (const auto& [wVez, wEmp, wCNPJ] : std::vector<std::tuple<std::string, int, std::string>>{
             {"first run", 1, cEmpresa}, {"the same file again", 1, cEmpresa}, {"another company", 2, cOutra}}) {
      SCOPED_TRACE(wVez);
      std::string s;
      EXPECT_EQ(ImportaPadrao(wEmp, LinhasNota(wFornecedor, wNumero, wCNPJ, wComChave), s), 0) << s;
      for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
      EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(wEmp) + wNota), 1) << s;
      if (wPrimeira.empty()) wPrimeira = Entradas(1, wNumero);
      EXPECT_EQ(Entradas(wEmp, wNumero), wPrimeira) << s;
      EXPECT_EQ(Encenados(), 0);
      ConfereLivros(wVez);
    }
  }
}

// Other notes of the same number beside the stored one of no participant are not taken for it: of
// another day, or with another key (another supplier's), each is stored; the stored one is kept.
TEST_F(LeiautePadraoParticipanteNovoComando, ANoteOfAnotherDayOrKeyIsNotTakenForTheStoredOne) {
  std::string s;
  ASSERT_EQ(ImportaPadrao(1, LinhasNota(cFornecedorDigitos, 77, cEmpresa, true), s), 0) << s;
  const std::vector<std::string> wGravada = Entradas(1, 77);
  auto wTrocaData = [](std::vector<std::string> w) {
    for (std::string& l : w) l.replace(l.find("\"20240305\""), 10, "\"20240307\"");
    return w;
  };
  for (const auto& [wCaso, wLinhas, wTotal] : std::vector<std::tuple<std::string, std::vector<std::string>, int>>{
           {"another day, no key", wTrocaData(LinhasNota(cFornecedorLetras, 77, cEmpresa, false)), 2},
           {"another supplier's key, the same day", LinhasNota(cFornecedorLetras, 77, cEmpresa, true), 3}}) {
    SCOPED_TRACE(wCaso);
    EXPECT_EQ(ImportaPadrao(1, wLinhas, s), 0) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '77'"), wTotal) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTITENS where BDCODEMP = 1"), 2 * wTotal) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros(wCaso);
  }
  const std::vector<std::string> wTodas = Entradas(1, 77);
  EXPECT_NE(std::find(wTodas.begin(), wTodas.end(), wGravada[0]), wTodas.end());
}

// The note's XML read by "escrita importar nfe" after the layout stored it without participant
// (with its key, or without it): found as stored, no second entry.
TEST_F(LeiautePadraoParticipanteNovoComando, TheXmlOfANoteStoredByTheLayoutIsFoundAsStored) {
  for (const auto& [wNumero, wComChave] : std::vector<std::pair<int, bool>>{{81, true}, {82, false}}) {
    SCOPED_TRACE(wComChave ? "with key" : "without key");
    std::string s;
    ASSERT_EQ(ImportaPadrao(1, LinhasNota(cFornecedorDigitos, wNumero, cEmpresa, wComChave), s), 0) << s;
    const std::vector<std::string> wLeiaute = Entradas(1, wNumero);
    nfe::TNota t;
    t.Numero = wNumero;
    t.DataSaiEnt = "2024-03-06";
    t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5403", .Prod = 250000, .Frete = 1500}};
    const auto wPasta = FPasta / ("notas" + std::to_string(wNumero));
    Grava(wPasta / "nota.xml", nfe::TextoNota(t));
    Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s);
    EXPECT_NE(s.find("já lançada nas entradas da empresa"), std::string::npos) << s;
    for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '" +
                    std::to_string(wNumero) + "'"),
              1)
        << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros("nfe");
  }
}

// The company's SPED file of March with the note (its supplier in 0150, its key in C100): read by
// "escrita importar sped" after the layout stored the note without participant (with its key, or
// without it), the note is found as stored, no second entry.
TEST_F(LeiautePadraoParticipanteNovoComando, TheSpedFileOfANoteStoredByTheLayoutFindsItAsStored) {
  for (const auto& [wNumero, wComChave] : std::vector<std::pair<int, bool>>{{83, true}, {84, false}}) {
    SCOPED_TRACE(wComChave ? "with key" : "without key");
    std::string s;
    ASSERT_EQ(ImportaPadrao(1, LinhasNota(cFornecedorDigitos, wNumero, cEmpresa, wComChave), s), 0) << s;
    std::vector<std::string> w = {
        "|0000|017|0|01032024|31032024|EMPRESA|" + cEmpresa + "||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0150|F1|FORNECEDOR|1058|" + cFornecedorDigitos + "||111|3550308||RUA A|1||CENTRO|",
        "|0990|4|",
        "|C001|0|",
        "|C100|0|1|F1|55|00|1|" + std::to_string(wNumero) + "|" + nfe::ChaveAcesso(cFornecedorDigitos, wNumero) +
            "|05032024|06032024|3749,56|0|0|0|3749,56|9|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C170|1|P1|ITEM 1|1|UN|1234,56|0|0|000|1102||1234,56|18,00|222,22|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C170|2|P2|ITEM 2|1|UN|2515,00|0|0|060|1403||2500,00|18,00|450,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C190|000|1102|18,00|1234,56|1234,56|222,22|0|0|0|0||",
        "|C190|060|1403|18,00|2515,00|2500,00|450,00|0|0|0|0||",
        "|C990|7|"};
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    const std::string wArq = GravaLinhas("sped" + std::to_string(wNumero) + ".txt", w);
    Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s);
    for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
    EXPECT_NE(s.find("já gravados: 1"), std::string::npos) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDNUMDOCINI = '" +
                    std::to_string(wNumero) + "'"),
              1)
        << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros("sped");
  }
}

}  // namespace LeiautePadraoParticipanteNovoComandoTest_
}  // namespace escrita
