// The declaration rows (DAPI) of a Minas Gerais company's NF-e entries, on a database made by
// "escrita banco criar": each item declares as exempt or other amounts what its value holds beyond
// its ICMS base, a taxed line's freight outside the base (less its discount) included, also when the
// item has no IPI nor ST; a company of another state keeps no such rows. Imported twice, nothing
// changes; the month read back from the company's EFD ICMS/IPI ("escrita importar sped") gives the
// same rows; ledger and orphan checks after each run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace ImportarNFeDapiMgComandoTest_ {

using namespace teste::nfe;

class ImportarNFeDapiMg : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("dapi.fdb");
  }
  // Per item of the company's entries: note, item, accounting value, ICMS base, exempt and other
  // amounts, other taxes, and the sum of its declaration rows.
  std::vector<std::string> Itens(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto t = [](const std::string& x) { return "cast(cast(coalesce(" + x + ", 0) as numeric(18, 2)) as varchar(24))"; };
    return Linhas("select h.BDNUMDOCINI, i.BDORDEM, " + t("i.BDVLRCONTAB") + ", " + t("i.BDBASEICMS") + ", " +
                  t("i.BDISENTASICMS + i.BDOUTRASICMS") + ", " + t("i.BDOUTROSIMP") + ", " +
                  t("(select sum(d.BDVALOR) from OKA_EMP_TMOVENTSTDAPI d where d.BDCODEMP = i.BDCODEMP and "
                    "d.BDCHAVE = i.BDCHAVE and d.BDORDEM = i.BDORDEM)") +
                  " from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT h on h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = "
                  "i.BDCHAVE where i.BDCODEMP = " + e + " order by 1, 2");
  }
  // The declaration rows of the company's entries: note, item, exempt (0) or other (1), type and value.
  std::vector<std::string> LinhasDapi(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, d.BDORDEM, d.BDTIPOISEOUT, d.BDCODTIPODAPI, cast(cast(d.BDVALOR as numeric(18, 2))"
                  " as varchar(24)) from OKA_EMP_TMOVENTSTDAPI d join OKA_EMP_TMOVENT h on h.BDCODEMP = d.BDCODEMP and"
                  " h.BDCHAVE = d.BDCHAVE where d.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3, 4, 5");
  }
};

// From a supplier of São Paulo: a taxed line alone, 1.876,50 with 93,20 of freight outside its base
// and 15,00 of discount; and the same line beside one with 50,00 of IPI (which a company outside the
// IPI keeps among its other taxes).
TEST_F(ImportarNFeDapiMg, ATaxedItemDeclaresItsFreightOutsideTheBaseWithOrWithoutIpi) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Mineira --cnpj " + std::string(cEmpresa) +
                        " --uf MG --municipio 3106200",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Paulista --cnpj " + std::string(cOutra) +
                        " --uf SP --municipio 3550308",
                    s),
            0)
      << s;
  for (int wEmp : {1, 2}) {
    const auto p = FPasta / ("nfe" + std::to_string(wEmp));
    TNota a;
    a.Numero = 5121;
    a.Dest = wEmp == 1 ? cEmpresa : cOutra;
    if (wEmp == 1) {
      a.UFDest = "MG";
      a.CMunDest = "3106200";
      a.XMunDest = "Belo Horizonte";
    }
    a.Linhas = {{"6102", 187650, 9320, 0, 0, 1500}};
    a.Linhas[0].Aliq = wEmp == 1 ? 12 : 18;
    TNota b = a;
    b.Numero = 5122;
    b.Linhas.push_back({"6102", 50000, 0, 0, 0, 0, 5000, 0});
    b.Linhas[1].Aliq = a.Linhas[0].Aliq;
    b.Linhas[1].NCM = "84713012";
    Grava(p / "a.xml", TextoNota(a));
    Grava(p / "b.xml", TextoNota(b));
  }
  // The MG company's items: their rows total their value less their base (78,20 of freight less
  // discount; with the IPI another 50,00); the SP company's none.
  const std::vector<std::string> wMG = {"5121|1|1954.70|1876.50|78.20|0.00|78.20",
                                        "5122|1|2504.70|2376.50|78.20|50.00|128.20"};
  for (int wVez : {1, 2}) {
    for (int wEmp : {1, 2}) {
      const std::string e = std::to_string(wEmp);
      ASSERT_EQ(Escrita("importar nfe --empresa " + e + " " + teste::EmAspasShell((FPasta / ("nfe" + e)).string()), s),
                0)
          << s;
      EXPECT_NE(s.find(wVez == 1 ? "documentos importados: 2; " : "documentos importados: 0; "), std::string::npos)
          << s;
      ConfereLivros("empresa " + e + ", vez " + std::to_string(wVez));
    }
    EXPECT_EQ(Itens(1), wMG) << "vez " << wVez;
    for (const auto& l : Itens(2)) EXPECT_EQ(l.substr(l.rfind('|')), "|0.00") << l;
  }

  // The same month read back from the MG company's EFD ICMS/IPI into a database of its own: the
  // items' value and base and their declaration rows are those of the NF-e road (what the value
  // holds beyond the base: the file keeps no other taxes of a company outside the IPI, so the
  // split between exempt and other amounts and other taxes is not compared); imported twice,
  // nothing changes.
  const std::vector<std::string> wDapiNFe = LinhasDapi(1);
  auto wSemIsentasOutras = [](std::vector<std::string> prItens) {
    for (std::string& l : prItens) {
      std::vector<std::string> c;
      std::stringstream t(l);
      for (std::string x; std::getline(t, x, '|');) c.push_back(x);
      l = c.size() == 7 ? c[0] + "|" + c[1] + "|" + c[2] + "|" + c[3] + "|" + c[6] : l;
    }
    return prItens;
  };
  ASSERT_FALSE(wDapiNFe.empty());
  const std::string wArquivo = (FPasta / "efd-mg.txt").string();
  ASSERT_EQ(Escrita("empresa sped-icms-ipi --codigo 1 --desde 202401", s), 0) << s;
  ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  ASSERT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                        teste::EmAspasShell(wArquivo),
                    s),
            0)
      << s;
  CriaBanco("sped.fdb");
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Mineira --cnpj " + std::string(cEmpresa) +
                        " --uf MG --municipio 3106200",
                    s),
            0)
      << s;
  for (int wVez : {1, 2}) {
    SCOPED_TRACE("sped, vez " + std::to_string(wVez));
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wArquivo), s), 0) << s;
    ConfereLivros("importar sped, vez " + std::to_string(wVez));
    EXPECT_EQ(wSemIsentasOutras(Itens(1)), wSemIsentasOutras(wMG));
    EXPECT_EQ(LinhasDapi(1), wDapiNFe);
  }
}

}  // namespace ImportarNFeDapiMgComandoTest_
}  // namespace escrita
