// Utility documents in block C built from their product lines: an energy bill of model 06 the
// company issued, saved on the exit screen with twelve product lines over its two item lines and the
// energy complements of one of them (class, revenue indicator, return mark) through their managers.
// Its C510 lines come numbered 1 to 12 in numeric order, a returned item carries its value as the
// discount, and its C590 totals are summed from the product lines by rate; profile C writes no C510
// but declares the products. A second export is byte-equal and the file passes the structural check.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/uOKA_BASE_TTABCTADBMgr.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "platform/rtl/Currency.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoCUtilidadesItensTest_ {

using C = teste::TCenarioLivros;

class BlocoCUtilidadesItens : public TExportacaoEfdTeste {
protected:
  TComponent FPosse{nullptr};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Reference data and the product registry, as the host loads them.
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (92, 'KWH', 'Quilowatt-hora')");
    for (int p : {2, 3})
      Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
           std::to_string(C::cEmpresa) + ", '" + std::to_string(p) + "', 'Energia " + std::to_string(p) + "', 'E" +
           std::to_string(p) + "', 92)");
  }

  // The bill (exit 25 of model 06) with seven product lines of 100,00 at 18 % on item line 1 and five
  // at 12 % on item line 2; the third of item line 2 returned. The lines of item line 1 name account
  // 7 of the account registry.
  void Conta(C& c, int prParticipante = 0) {
    auto* a = TOKA_BASE_TTABCTAMGR::CreateMgr(&FPosse);
    a->CommandText("select * from OKA_BASE_TTABCTA where 1 = 0");
    a->Append();
    a->FN("BDCODCTA").SetAsInteger(7);
    a->FN("BDCONTACTA").SetAsString("3.1.01");
    a->FN("BDDESCCTA").SetAsString("Receita de energia");
    a->Post();
    auto d = C::SaidaPadrao();
    d.Modelo = 6;
    d.Participante = prParticipante;
    c.Grava(d);
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&FPosse, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    for (const auto& [wItem, wQtd, wProd, wAliq] : std::vector<std::tuple<int, int, int, double>>{{1, 7, 2, 18}, {2, 5, 3, 12}}) {
      for (int i = 1; i <= wQtd; ++i) {
        m->Append();
        m->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
        m->FN("BDCHAVE").SetAsInteger(d.Chave);
        m->FN("BDORDEM").SetAsInteger(wItem);
        m->FN("BDORDEMPRO").SetAsInteger(i);
        m->FN("BDCODPROD").SetAsInteger(wProd);
        m->FN("BDCODCSTICMS").SetAsInteger(1);
        m->FN("BDQTDITEM").SetAsFloat(1);
        m->FN("BDVLRITEM").SetAsCurrency(Currency(100));
        m->FN("BDBCICMS").SetAsCurrency(Currency(100));
        m->FN("BDALIQICMS").SetAsCurrency(Currency(wAliq));
        m->FN("BDVLRICMS").SetAsCurrency(Currency(wAliq));
        if (wItem == 1) m->FN("BDCODCTA").SetAsInteger(7);
        m->Post();
      }
    }
    auto* e = TOKA_EMP_TC510MGR::CreateMgr(&FPosse, true, false, false);
    e->CommandText("select * from OKA_EMP_TENEGAS where 1 = 0");
    e->Append();
    e->FN("BDCODEMP").SetAsInteger(C::cEmpresa);
    e->FN("BDCHAVE").SetAsInteger(d.Chave);
    e->FN("BDORDEM").SetAsInteger(2);
    e->FN("BDORDEMPRO").SetAsInteger(3);
    e->FN("BDCODCLAENETEL").SetAsInteger(101);
    e->FN("BDINDREC").SetAsInteger(0);
    e->SetDEVOLUCAO(true);
    e->Post();
    e->CommitRetanning();
  }
  static std::vector<std::string> Linhas(const std::string& prArquivo, const char* prReg) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.rfind(prReg, 0) == 0) w.push_back(l);
    return w;
  }
  static std::vector<std::string> Campos(const std::string& prLinha) {
    std::vector<std::string> w;
    for (size_t i = 1; i < prLinha.size();) {
      const size_t j = prLinha.find('|', i);
      if (j == std::string::npos) break;
      w.push_back(prLinha.substr(i, j - i));
      i = j + 1;
    }
    return w;
  }
};

TEST_F(BlocoCUtilidadesItens, ProductLinesGiveNumberedItemsAndTheirTotals) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Conta(c);
  Conferir();
  EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty())
      << teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao()));

  const std::string a = Exporta(C::cEmpresa, 2024, 3);
  const std::vector<std::string> wC510 = Linhas(a, "|C510|");
  ASSERT_EQ(wC510.size(), 12u) << a;
  std::vector<std::string> wNumeros;
  for (const auto& l : wC510) wNumeros.push_back(Campos(l)[1]);
  EXPECT_EQ(wNumeros, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  const std::vector<std::string> f1 = Campos(wC510[0]);
  ASSERT_EQ(f1.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(f1.begin() + 2, f1.begin() + 16),
            (std::vector<std::string>{"E2", "", "1,000", "KWH", "100,00", "0,00", "000", "5102", "100,00", "18,00",
                                      "18,00", "0,00", "0,00", "0,00"}));
  // COD_CTA: the product line's account, empty where the line names none.
  EXPECT_EQ(f1[20], "7");
  EXPECT_EQ(Campos(wC510[7])[20], "");
  // The returned item: value 0,00, its value as the discount, with its class and revenue indicator.
  const std::vector<std::string> f10 = Campos(wC510[9]);
  EXPECT_EQ(f10[2], "E3");
  EXPECT_EQ(f10[3], "0101");
  EXPECT_EQ(f10[6], "0,00");
  EXPECT_EQ(f10[7], "100,00");
  EXPECT_EQ(f10[16], "0");
  EXPECT_EQ(Linhas(a, "|C590|"), (std::vector<std::string>{"|C590|000|5102|12,00|500,00|500,00|60,00|0,00|0,00|0,00||",
                                                           "|C590|000|5102|18,00|700,00|700,00|126,00|0,00|0,00|0,00||"}))
      << a;
  EXPECT_EQ(Exporta(C::cEmpresa, 2024, 3), a);

  // Profile C: no C510, the products still declared.
  Exec("update TEMPRESAS set BDPERFILSPED = 2 where BDCODEMP = " + std::to_string(C::cEmpresa));
  const std::string b = Exporta(C::cEmpresa, 2024, 3);
  EXPECT_TRUE(Linhas(b, "|C510|").empty());
  EXPECT_EQ(Linhas(b, "|C590|").size(), 2u);
  EXPECT_NE(b.find("|0200|E3|"), std::string::npos);
  Conferir();
}

TEST_F(BlocoCUtilidadesItens, ItemsNameTheBillsParticipantByTheFilesCodeMode) {
  C c(FBanco.Conexao());
  Parametros(C::cEmpresa);
  Conta(c, C::cParticipante);
  Conferir();
  // The bill of March 2024 exported under mode 0 (participant code, from 2010), then mode 2
  // (CNPJ/CPF, from February 2024), then mode 1 (CNPJ/CPF and IE, from March 2024).
  std::vector<std::string> wCodigos;
  for (const auto& [wRef, wModo] : std::vector<std::pair<int, int>>{{0, 0}, {202402, 2}, {202403, 1}}) {
    SCOPED_TRACE("modo " + std::to_string(wModo));
    if (wRef > 0) ParametrosCom(C::cEmpresa, wRef, [wModo](TOKA_INT_TSPEDICMSMGR& m) { m.SetTIPOEXPCODPART(wModo); });
    const std::string a = Exporta(C::cEmpresa, 2024, 3);
    const auto wC500 = Linhas(a, "|C500|");
    ASSERT_EQ(wC500.size(), 1u) << a;
    const std::string wCodPart = Campos(wC500[0])[3];
    ASSERT_FALSE(wCodPart.empty()) << a;
    wCodigos.push_back(wCodPart);
    // Every item of the bill names the participant as its C500 does, and 0150 declares it.
    const auto wC510 = Linhas(a, "|C510|");
    ASSERT_FALSE(wC510.empty()) << a;
    for (const auto& l : wC510) EXPECT_EQ(Campos(l)[17], wCodPart) << l;
    EXPECT_EQ(Linhas(a, ("|0150|" + wCodPart + "|").c_str()).size(), 1u) << a;
  }
  // The participant's code, then its CNPJ.
  EXPECT_NE(wCodigos[0], wCodigos[1]);
  Conferir();
}

}  // namespace BlocoCUtilidadesItensTest_
}  // namespace escrita
