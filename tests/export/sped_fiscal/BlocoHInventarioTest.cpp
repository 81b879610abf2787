// Block H of the EFD ICMS/IPI export on copies of the template database, from inventory rows saved
// through the inventory manager: the February declaration without inventory, a month without
// inventory, one inventory listed under two motives (H020 in RS only under "01", H030 only under
// "06"), the layout's VL_ITEM_IR, the H020 without CST told, February with an inventory but no rows,
// another company and a second export equal to the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"

namespace escrita {
namespace BlocoHInventarioTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cRS = teste::TCenarioLivros::cEmpresaDestino;  // moved to Rio Grande do Sul below

struct TItemInv {
  int Produto;
  double Qtd, Unit;
  int Posse = 1;
  int CST = 0;  // 0: none
  double Base = 0, ICMS = 0;
  int Conta = 0;  // the chart account of the row (0: none)
};

class BlocoHInventario : public TExportacaoEfdTeste {
protected:

  // The inventory of a reference, typed on the inventory screen.
  void Inventario(int prEmp, int prRef, const std::vector<TItemInv>& prItens) {
    std::unique_ptr<TOKA_EMP_TMOVINVMGR> m(TOKA_EMP_TMOVINVMGR::CreateMgr(nullptr, true));
    int wChave = TOKA_EMP_TMOVINVMGR::GetChaveInventario_Integracao(prEmp, static_cast<int>(prItens.size()));
    for (const TItemInv& i : prItens) {
      m->Append();
      m->SetCODEMP(prEmp);
      m->SetCHAVE(wChave++);
      m->SetREFINV(prRef);
      m->SetCODPROD(i.Produto);
      m->SetCODPOSSE(i.Posse);
      m->SetQTDINV(Currency(i.Qtd));
      m->SetVLRUNITINV(i.Unit);
      m->SetVLRITEMIR(Currency(i.Qtd * i.Unit));
      if (i.CST) m->SetCODCSTICMS(i.CST);
      m->SetBASEICMS(Currency(i.Base));
      m->SetVLRICMS(Currency(i.ICMS));
      if (i.Conta) {
        m->SetCODPLAPADRAO(1);
        m->SetCODTPLA(i.Conta);
      }
      m->SetVLRICMSOP(0.5);
      m->SetVLRBCICMSST(1.25);
      m->SetVLRICMSST(0.125);
      m->SetVLRFCP(0);
      m->Post();
    }
  }

  // Block H of the company's file for the month, with the options' inventory date (empty: none),
  // motive and list.
  std::vector<std::string> ExportaH(int prEmpresa, int prAno, int prMes, TDateTime prDataInv, int prMotivo,
                                    const std::vector<TInventarioListaTeste>& prLista = {}) {
    TOpcoesExportacaoEfdTeste o;
    o.Empresa = prEmpresa;
    o.Ano = prAno;
    o.Mes = prMes;
    o.DataInventario = prDataInv;
    o.MotivoInventario = prMotivo;
    o.Inventarios = prLista;
    return Bloco(ExportaArquivo(o), 'H');
  }
};

TEST_F(BlocoHInventario, WithoutInventoryFebruaryDeclaresTheYearEndAndOtherMonthsNothing) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  struct TCaso {
    int Mes;
    std::vector<std::string> Esperado;
  };
  const std::vector<TCaso> wCasos{
      {2, {"|H001|0|", "|H005|31122023|0,00|01|", "|H990|3|"}},
      {3, {"|H001|1|", "|H990|2|"}},
  };
  for (const TCaso& k : wCasos) {
    SCOPED_TRACE(k.Mes);
    EXPECT_EQ(ExportaH(cEmp, 2024, k.Mes, TDateTime(), 0), k.Esperado);
  }
  // February with an inventory date but no rows: an H005 without items at that date.
  EXPECT_EQ(ExportaH(cEmp, 2024, 2, EncodeDate(2023, 12, 31), 0),
            (std::vector<std::string>{"|H001|0|", "|H005|31122023|0,00|01|", "|H990|3|"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
}

TEST_F(BlocoHInventario, OneInventoryListedUnderTwoMotivesRepeatsItsItemsWithTheirOwnChildren) {
  teste::TCenarioLivros c(FBanco.Conexao());
  FBanco.Conexao().ExecSQL("update TEMPRESAS set BDCODUF = 23 where BDCODEMP = 9");  // the host's company record
  Parametros(cRS);
  Parametros(cEmp);
  // 2,000 x 1,005 = 2,01; 3,000 x 0,333333 = 0,999999: the total 3,009999 is written 3,01.
  Inventario(cRS, 202312, {{501, 2, 1.005, 1, 0, 100, 18}, {502, 3, 0.333333, 2}});
  Inventario(cEmp, 202312, {{501, 1, 1}});
  const std::vector<TInventarioListaTeste> wLista{{"31/12/2023", "202312", 0}, {"31.12.2023", "202312", 5}};
  const std::vector<std::string> wEsperado{
      "|H001|0|",
      "|H005|31122023|3,01|01|",
      "|H010|501||2,000|1,005000|2,01|0||||2,01|",
      "|H020||100,00|18,00|",
      "|H010|502||3,000|0,333333|1,00|1||||1,00|",
      "|H005|31122023|3,01|06|",
      "|H010|501||2,000|1,005000|2,01|0||||2,01|",
      "|H030|0,500000|1,250000|0,125000|0,000000|",
      "|H010|502||3,000|0,333333|1,00|1||||1,00|",
      "|H030|0,500000|1,250000|0,125000|0,000000|",
      "|H990|11|"};
  const auto wH = ExportaH(cRS, 2024, 2, TDateTime(), 0, wLista);
  EXPECT_EQ(wH, wEsperado);
  // The H020 without CST but with a base is told, once.
  EXPECT_EQ(Mensagens("Registro H020 - Código de CST não informado | CST de ICMS não informado na chave"), 1);
  EXPECT_EQ(ExportaH(cRS, 2024, 2, TDateTime(), 0, wLista), wEsperado);

  // Outside RS the motive 01 has no H020; the other company keeps its own rows.
  const auto wOutra = ExportaH(cEmp, 2024, 2, TDateTime(), 0, wLista);
  EXPECT_EQ(wOutra, (std::vector<std::string>{"|H001|0|", "|H005|31122023|1,00|01|",
                                               "|H010|501||1,000|1,000000|1,00|0||||1,00|",
                                               "|H005|31122023|1,00|06|",
                                               "|H010|501||1,000|1,000000|1,00|0||||1,00|",
                                               "|H030|0,500000|1,250000|0,125000|0,000000|", "|H990|7|"}));
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
}

TEST_F(BlocoHInventario, TheOptionsInventoryByLayoutYearAndMotiveTwo) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Inventario(cEmp, 201412, {{501, 1, 2, 1, 0, 10, 1, 1101}});
  // 2014: no VL_ITEM_IR; motive index 1 (02) asks for the H020, told without CST. The account is the
  // row's chart account (the parameters' account-code mode 0).
  EXPECT_EQ(ExportaH(cEmp, 2014, 12, EncodeDate(2014, 12, 31), 1),
            (std::vector<std::string>{"|H001|0|", "|H005|31122014|2,00|02|", "|H010|501||1,000|2,000000|2,00|0|||1101|",
                                      "|H020||10,00|1,00|", "|H990|5|"}));
  EXPECT_EQ(Mensagens("CST de ICMS não informado"), 1);
  // 2015-01-01: the field is there.
  const auto w2015 = ExportaH(cEmp, 2015, 1, EncodeDate(2014, 12, 31), 0);
  EXPECT_EQ(w2015.at(2), "|H010|501||1,000|2,000000|2,00|0|||1101|2,00|");
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
}

TEST_F(BlocoHInventario, TheChartAccountOfTheItemsIsDeclaredInRegister0500) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cRS);
  // The chart's accounts (the chart registry of the host).
  Exec("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, BDTIPCTA) "
       "values (1, 1101, 'Estoque de mercadorias', 'EST', 0, '1.1.3.01', 1)");
  Exec("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, BDTIPCTA) "
       "values (1, 1102, 'Estoque de terceiros', 'TER', 0, '1.1.3.02', 1)");
  // Two items of one account and one without account; the other company's item of the second account.
  Inventario(cEmp, 201412, {{501, 1, 2, 1, 0, 0, 0, 1101}, {502, 2, 1, 1, 0, 0, 0, 1101}, {503, 1, 1}});
  Inventario(cRS, 201412, {{501, 1, 2, 1, 0, 0, 0, 1102}});
  auto wContas = [&](int prEmp) {
    TOpcoesExportacaoEfdTeste o;
    o.Empresa = prEmp;
    o.Ano = 2015;
    o.Mes = 1;
    o.DataInventario = EncodeDate(2014, 12, 31);
    o.MotivoInventario = 0;
    const std::string wArquivo = ExportaArquivo(o);
    std::vector<std::string> w;
    for (const std::string& l : Bloco(wArquivo, '0'))
      if (l.rfind("|0500|", 0) == 0) w.push_back(l);
    int wH010 = 0;
    for (const std::string& l : Bloco(wArquivo, 'H')) wH010 += l.rfind("|H010|", 0) == 0;
    EXPECT_EQ(wH010, prEmp == cEmp ? 3 : 1);
    return w;
  };
  const std::vector<std::string> wEsperado{"|0500|01012015|01|A|4|1101|Estoque de mercadorias|"};
  EXPECT_EQ(wContas(cEmp), wEsperado);
  EXPECT_EQ(wContas(cEmp), wEsperado);
  EXPECT_EQ(wContas(cRS), (std::vector<std::string>{"|0500|01012015|01|A|4|1102|Estoque de terceiros|"}));

  // In the other account-code modes the code of H010 is the code of 0500: the chart's long code
  // (mode 1), the referential account (mode 3, the rows given a referential account).
  Exec("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) "
       "values (10, 77, 'Estoques (referencial)', 1, '1.01.03.01')");
  auto wCampo = [](const std::string& prLinha, size_t prCampo) {
    std::vector<std::string> w;
    std::stringstream ss(prLinha);
    for (std::string f; std::getline(ss, f, '|');) w.push_back(f);
    return prCampo < w.size() ? w[prCampo] : std::string();
  };
  for (const auto& [wModo, wCodigo] : std::vector<std::pair<std::string, std::string>>{{"1", "1.1.3.01"}, {"3", "1.01.03.01"}}) {
    SCOPED_TRACE("modo " + wModo);
    std::unique_ptr<TOKA_INT_TSPEDICMSMGR> p(TOKA_INT_TSPEDICMSMGR::CreateMgr(nullptr, true));
    p->CommandText("select * from OKA_INT_TSPEDICMS where BDCODEMP = " + std::to_string(cEmp));
    p->Edit();
    p->FN("BDTIPOEXPCONTA").SetAsString(wModo);
    p->Post();
    if (wModo == "3") {
      std::unique_ptr<TOKA_EMP_TMOVINVMGR> m(TOKA_EMP_TMOVINVMGR::CreateMgr(nullptr, true));
      m->CommandText("select * from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(cEmp) + " and BDCODTPLA = 1101");
      for (m->First(); !m->Eof(); m->Next()) {
        m->Edit();
        m->FN("BDCODPLAPADRAOREF").SetAsInteger(10);
        m->FN("BDCODTPLAREF").SetAsInteger(77);
        m->Post();
      }
    }
    const auto w0500 = wContas(cEmp);
    ASSERT_EQ(w0500.size(), 1u);
    EXPECT_EQ(wCampo(w0500[0], 6), wCodigo) << w0500[0];
    TOpcoesExportacaoEfdTeste o;
    o.Empresa = cEmp;
    o.Ano = 2015;
    o.Mes = 1;
    o.DataInventario = EncodeDate(2014, 12, 31);
    o.MotivoInventario = 0;
    std::vector<std::string> wContasH010;
    for (const std::string& l : Bloco(ExportaArquivo(o), 'H'))
      if (l.rfind("|H010|", 0) == 0) wContasH010.push_back(wCampo(l, 10));
    EXPECT_EQ(wContasH010, (std::vector<std::string>{wCodigo, wCodigo, ""}));
  }
  EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
}

}  // namespace BlocoHInventarioTest_
}  // namespace escrita
