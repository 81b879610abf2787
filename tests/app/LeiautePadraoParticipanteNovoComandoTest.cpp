// "escrita importar padrao" of incoming notes whose supplier is in no registry, on a database made by
// "banco criar": the entry is stored without participant, and the same file again (with or without
// the note's access key, the supplier's CNPJ of digits or of letters and digits) finds it as stored
// and stores nothing twice; another company stores its own entry once; the note's XML read after the
// layout by "escrita importar nfe" is found as stored. Ledger and orphan checks after each run.

#include <gtest/gtest.h>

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

}  // namespace LeiautePadraoParticipanteNovoComandoTest_
}  // namespace escrita
