// "escrita importar padrao" of incoming notes whose supplier is in no registry, on a database made by
// "banco criar": the entry is stored without participant, and the same file again (with or without
// the note's access key, the supplier's CNPJ of digits or of letters and digits) finds it as stored
// and stores nothing twice; another company stores its own entry once; the note's XML read after the
// layout by "escrita importar nfe", and the company's SPED file with it read by "escrita importar
// sped", find it as stored, while notes of another number, day or company are stored. Ledger and
// orphan checks after each run.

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

// The purchase of LinhasNota as the supplier's XML writes it, issued on prData.
std::string XmlNota(const std::string& prFornecedor, int prNumero, const char* prData = "2024-03-05") {
  nfe::TNota t;
  t.Numero = prNumero;
  t.Emit = prFornecedor.c_str();
  t.Data = prData;
  t.DataSaiEnt = "2024-03-06";
  t.Linhas = {{.CFOP = "5102", .Prod = 123456}, {.CFOP = "5403", .Prod = 250000, .Frete = 1500}};
  return nfe::TextoNota(t);
}

// The company's SPED file of March with the purchases of LinhasNota of those numbers: the supplier in
// 0150, each C100 with its access key or without it, its two C170 and two C190.
std::vector<std::string> ArquivoSped(const std::string& prFornecedor, const std::vector<int>& prNumeros,
                                     bool prComChave) {
  std::vector<std::string> w = {"|0000|017|0|01032024|31032024|EMPRESA|" + cEmpresa + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0150|F1|FORNECEDOR|1058|" + prFornecedor + "||111|3550308||RUA A|1||CENTRO|",
                                "|0990|4|",
                                "|C001|0|"};
  for (const int n : prNumeros) {
    w.push_back("|C100|0|1|F1|55|00|1|" + std::to_string(n) + "|" +
                (prComChave ? nfe::ChaveAcesso(prFornecedor, n) : std::string()) +
                "|05032024|06032024|3749,56|0|0|0|3749,56|9|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C170|1|P1|ITEM 1|1|UN|1234,56|0|0|000|1102||1234,56|18,00|222,22|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C170|2|P2|ITEM 2|1|UN|2515,00|0|0|060|1403||2500,00|18,00|450,00|0|0|0|0||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|");
    w.push_back("|C190|000|1102|18,00|1234,56|1234,56|222,22|0|0|0|0||");
    w.push_back("|C190|060|1403|18,00|2515,00|2500,00|450,00|0|0|0|0||");
  }
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

std::string Resumo(int prImportados, int prGravados) {
  return "documentos importados: " + std::to_string(prImportados) + "; já gravados: " + std::to_string(prGravados) + "; ";
}

// The note stored by the layout without participant (with its key or without it), then its XML, then
// the company's SPED file with it (with its key or without it, the supplier then registered): each
// finds it as stored and stores nothing new, its entry kept as the layout wrote it. Beside it are
// stored: the XML of another supplier's note of that number issued another day, the XML of a note
// whose twin without participant is another company's, and the SPED file's document of another
// number. That other company's entries are untouched.
TEST_F(LeiautePadraoParticipanteNovoComando, TheXmlAndTheSpedFileOfANoteStoredByTheLayoutFindItAsStored) {
  int wCaso = 0;
  for (const auto& [wLeiauteComChave, wSpedComChave] :
       std::vector<std::pair<bool, bool>>{{false, true}, {false, false}, {true, false}, {true, true}}) {
    SCOPED_TRACE(std::string("layout ") + (wLeiauteComChave ? "with" : "without") + " key, SPED file " +
                 (wSpedComChave ? "with" : "without") + " key");
    // Each case its own suppliers (the runs register them) and numbers.
    ++wCaso;
    const std::string wFornecedor = teste::ComDigitosCNPJ("5566677700" + std::to_string(10 + wCaso));
    const std::string wOutroFornecedor = teste::ComDigitosCNPJ("6677788800" + std::to_string(10 + wCaso));
    const int n = 100 * wCaso, wDaOutra = n + 2;
    const std::string e = " and trim(BDNUMDOCINI) = ";
    auto wQtd = [&](int prEmp, int prNumero) {
      return Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(prEmp) + e + "'" +
                   std::to_string(prNumero) + "'");
    };
    std::string s;
    std::vector<std::string> wOutra = LinhasNota(wFornecedor, n, cOutra, wLeiauteComChave);
    for (const std::string& l : LinhasNota(wFornecedor, wDaOutra, cOutra, wLeiauteComChave)) wOutra.push_back(l);
    ASSERT_EQ(ImportaPadrao(2, wOutra, s), 0) << s;
    const std::vector<std::string> wOutraGravada = Entradas(2, n), wOutraGravada2 = Entradas(2, wDaOutra);
    ASSERT_EQ(ImportaPadrao(1, LinhasNota(wFornecedor, n, cEmpresa, wLeiauteComChave), s), 0) << s;
    const std::vector<std::string> wGravada = Entradas(1, n);
    ASSERT_EQ(wGravada.size(), 3u);
    ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 1 and BDCODTER is null and "
                    "coalesce(BDCHAVENFE, '') <> ''" + e + "'" + std::to_string(n) + "'"),
              wLeiauteComChave ? 1 : 0)
        << wGravada[0];
    ConfereLivros("layout");

    const auto wPasta = FPasta / ("notas" + std::to_string(wCaso));
    for (const auto& [wPassoNome, wFornecedorXml, wNumero, wData, wImportados, wTotal] :
         std::vector<std::tuple<std::string, std::string, int, const char*, int, int>>{
             {"the note's XML", wFornecedor, n, "2024-03-05", 0, 1},
             {"another supplier's XML of that number, another day", wOutroFornecedor, n, "2024-03-07", 1, 2},
             {"the XML of the other company's note", wFornecedor, wDaOutra, "2024-03-05", 1, 1}}) {
      SCOPED_TRACE(wPassoNome);
      std::filesystem::remove_all(wPasta);
      Grava(wPasta / "nota.xml", XmlNota(wFornecedorXml, wNumero, wData));
      EXPECT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
      EXPECT_NE(s.find(Resumo(wImportados, 1 - wImportados)), std::string::npos) << s;
      for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
      EXPECT_EQ(wQtd(1, wNumero), wTotal) << s;
      if (wImportados == 0) EXPECT_EQ(Entradas(1, n), wGravada);
      EXPECT_EQ(Encenados(), 0);
      ConfereLivros(wPassoNome);
    }

    const std::string wArq = GravaLinhas("sped" + std::to_string(wCaso) + ".txt",
                                         ArquivoSped(wFornecedor, {n, n + 1}, wSpedComChave));
    Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArq), s);
    for (const char* x : {"stoi", "SQL", "exception", "Exceção"}) EXPECT_EQ(s.find(x), std::string::npos) << x << "\n" << s;
    EXPECT_NE(s.find(Resumo(1, 1)), std::string::npos) << s;
    EXPECT_EQ(wQtd(1, n + 1), 1) << s;
    EXPECT_EQ(Encenados(), 0);
    ConfereLivros("sped");

    const std::vector<std::string> wTodas = Entradas(1, n);
    EXPECT_EQ(std::count(wTodas.begin(), wTodas.end(), wGravada[0]), 1);
    EXPECT_EQ(wQtd(1, n), 2);
    EXPECT_EQ(Entradas(2, n), wOutraGravada);
    EXPECT_EQ(Entradas(2, wDaOutra), wOutraGravada2);
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 2"), 2 * wCaso);
  }
}

}  // namespace LeiautePadraoParticipanteNovoComandoTest_
}  // namespace escrita
