// The C170 lines of the EFD Contribuições file, which the export writes from the values of the
// product lines the block C procedure kept by their key: an entry and an exit saved through the
// product lines' manager with values between the file's places, negative and empty ones, products
// with and without an exit code, a product repeated on an item with another account, an item of
// a nature kept out; each field as the layout writes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace C170ValoresContribuicoesTest_ {

using teste::TCenarioLivros;

// One product line as the entry screen's product grid saves it (null texts: not given).
struct TLinhaProdutoC170 {
  int Item, Ordem, Prod;
  double Qtd;
  const char *VlItem, *VlDesc, *MovFis;
  int CstIcms;  // -1: not given (the item's)
  const char *Bc, *Aliq, *Icms, *BcSt, *St;
  int CstIpi;  // -1: not given
  const char* Ipi;
  int CstPis;
  const char *BcPis, *AliqPis, *Pis, *AliqCof, *Cof;
  int Conta;  // the line's account of the company's plan (0: none)
};

class C170Valores : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void Parametros() {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(TCenarioLivros::cEmpresa, 1);
    if (m->IsEmpty()) {
      m->Append();
      m->SetCODEMP(TCenarioLivros::cEmpresa);
      m->SetCODIGO(1);
      m->SetREFERENCIA(202401);
      m->SetINCTRIB(2);
      m->SetCODCRIT(3);
      m->Post();
    }
  }
  template <class TMgr>
  void Grava(TMgr* m, int prChave, const std::vector<TLinhaProdutoC170>& prLinhas) {
    auto Valor = [&](const char* c, const char* v) {
      if (v) m->FN(c).SetAsCurrency(Currency::Parse(v));
    };
    for (const TLinhaProdutoC170& x : prLinhas) {
      m->Append();
      m->FN("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
      m->FN("BDCHAVE").SetAsInteger(prChave);
      m->FN("BDORDEM").SetAsInteger(x.Item);
      m->FN("BDORDEMPRO").SetAsInteger(x.Ordem);
      m->FN("BDCODPROD").SetAsInteger(x.Prod);
      m->FN("BDQTDITEM").SetAsFloat(x.Qtd);
      Valor("BDVLRITEM", x.VlItem);
      Valor("BDVLRDESC", x.VlDesc);
      if (x.MovFis) m->FN("BDMOVFISICO").SetAsString(x.MovFis);
      if (x.CstIcms >= 0) m->FN("BDCODCSTICMS").SetAsInteger(x.CstIcms);
      Valor("BDBCICMS", x.Bc);
      Valor("BDALIQICMS", x.Aliq);
      Valor("BDVLRICMS", x.Icms);
      Valor("BDBCST", x.BcSt);
      Valor("BDVLRST", x.St);
      if (x.CstIpi >= 0) m->FN("BDCODCSTIPI").SetAsInteger(x.CstIpi);
      Valor("BDVLRIPI", x.Ipi);
      m->FN("BDCODCSTPIS").SetAsInteger(x.CstPis);
      m->FN("BDCODCSTCOF").SetAsInteger(x.CstPis);
      Valor("BDBCPIS", x.BcPis);
      Valor("BDALIQPIS", x.AliqPis);
      Valor("BDVLRPIS", x.Pis);
      Valor("BDBCCOFINS", x.BcPis);
      Valor("BDALIQCOFINS", x.AliqCof);
      Valor("BDVLRCOFINS", x.Cof);
      if (x.Conta) {
        m->FN("BDCODTPLA").SetAsInteger(x.Conta);
        m->FN("BDCODPLAPADRAO").SetAsInteger(3);
      }
      m->Post();
    }
  }
  // The accounts 5001 to 5004 of the company's plan (3), long codes 1.1.1 to 1.1.4, with their
  // referential ones.
  void Contas() {
    auto& db = FBanco.Conexao();
    db.ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 1 where BDCODEMP = " +
               std::to_string(TCenarioLivros::cEmpresa));
    for (int k = 1; k <= 4; ++k) {
      const std::string n = std::to_string(k), wConta = std::to_string(5000 + k), wRef = std::to_string(9000 + k);
      db.ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, " + wConta +
                 ", 'Conta " + n + "', '1.1." + n + "')");
      db.ExecSQL("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values"
                 " (2024, 3, " + wConta + ", 1, " + wRef + ")");
      db.ExecSQL("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) values"
                 " (1, " + wRef + ", 'Referencial " + n + "', 1, '1.01.03." + n + "')");
    }
  }
  void ConfereLivrosEOrfaos() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  // The C100 (as "C100") and C170 lines of the company's file for March 2024.
  std::vector<std::string> C170() {
    std::vector<std::string> w;
    const auto wArquivos = teste_contribuicoes::Exporta({TCenarioLivros::cEmpresa}, EncodeDate(2024, 3, 1));
    EXPECT_EQ(wArquivos.size(), 1u);
    if (wArquivos.empty()) return w;
    for (const std::string& l : wArquivos.front())
      if (l.rfind("|C170|", 0) == 0 || l.rfind("|C100|", 0) == 0) w.push_back(l.substr(0, 6) == "|C100|" ? "C100" : l);
    return w;
  }
};

TEST_F(C170Valores, FieldsOfEachLineAreWrittenFromItsProductLinesValues) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto& db = FBanco.Conexao();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  auto wSai = TCenarioLivros::SaidaPadrao();
  wSai.Modelo = 55;
  wSai.Participante = TCenarioLivros::cParticipante;
  c.Grava(wSai);
  const std::string e = std::to_string(TCenarioLivros::cEmpresa);
  // Units and products of the company: one with an exit code, one without (its code stands for it),
  // and another with an exit code.
  db.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (94, 'KG', 'Quilo')");
  db.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (95, 'UN', 'Unidade')");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" + e +
             ", '2', 'Parafuso | sextavado', 'P2', 94)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (" + e +
             ", '7', 'Porca', 95)");
  db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" + e +
             ", '99', 'Arruela', 'A99', 95)");
  Contas();
  // An item of a nature kept out of the file: its line gives no C170 and takes no number.
  db.ExecSQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT, BDNAOEXPEFDCONT) values (5949000, 'Outra', 'TRUE')");
  db.ExecSQL("update OKA_EMP_TMOVSAIITENS set BDCODNAT = 5949000 where BDCODEMP = " + e + " and BDCHAVE = " +
             std::to_string(wSai.Chave) + " and BDORDEM = 2");
  Parametros();
  ConfereLivrosEOrfaos();
  {
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&FDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    Grava(m, wEnt.Chave,
          {// between places: 1000,0050 up, 0,0049 down, a quantity of six places, rates of four
           {1, 1, 2, 1.234565, "1000.0050", "0.0049", "false", 0, "1000.0050", "18.0000", "180.0049", "10.0050",
            "1.8050", 50, "5.0050", 50, "1000.0050", "1.6500", "16.5001", "7.6000", "76.0050", 5001},
           // negative amounts round away from zero; nothing of IPI and ST given; 'True' in the stock
           {1, 2, 7, 0.5, "-0.0050", "-0.0049", "True", -1, "-10.1250", "12.0000", "-1.2150", nullptr, nullptr, -1,
            nullptr, 70, nullptr, "0.6500", "-0.0050", "3.0000", "-0.0150", 0},
           // the product of the item's first line again, with another account: the first line's
           {1, 3, 2, 3, "1.0000", nullptr, nullptr, 20, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 73,
            nullptr, nullptr, nullptr, nullptr, nullptr, 5002},
           // the second item
           {2, 1, 99, 12345.678901, "123456.7850", "0", "FALSE", 0, "0", "0", "0", "0", "0", 49, "0.9999", 50, "2.0000",
            "1.6500", "0.0330", "7.6000", "0.1520", 5003}});
  }
  {
    auto* m = TOKA_EMP_TMOVPROSAIMGR::CreateMGR(&FDono, true, false, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    Grava(m, wSai.Chave,
          {{1, 1, 7, 2, "250.5050", "0.5050", nullptr, 0, "250.5050", "18.0000", "45.0909", "0", "0", 50, "0", 1,
            "250.5050", "1.6500", "4.1333", "7.6000", "19.0384", 5004},
           {2, 1, 2, 1, "80.0000", "0", nullptr, 0, "0", "0", "0", "0", "0", 53, "0", 1, "80.0000", "1.6500", "1.3200",
            "7.6000", "6.0800", 5004}});
  }
  const std::vector<std::string> wEsperado{
      "C100",
      "|C170|1|P2||1,23457|KG|1000,01|0,00|1|000|1102|1102000|1000,01|18,00|180,00|10,01|0,00|1,81||50||0,00|0,00|"
      "5,01|50|1000,01|1,6500|||16,50|50|1000,01|7,6000|||76,01|1.1.1|",
      "|C170|2|7||0,50000|UN|-0,01|0,00|0||1102|1102000|-10,13|12,00|-1,22|0,00|0,00|0,00||||0,00|0,00|0,00|70|"
      "0,00|0,6500|||-0,01|70|0,00|3,0000|||-0,02||",
      "|C170|3|P2||3,00000|KG|1,00|0,00|0|160|1102|1102000|0,00|0,00|0,00|0,00|0,00|0,00||00||0,00|0,00|0,00|73|0,00|"
      "0,0000|||0,00|73|0,00|0,0000|||0,00|1.1.1|",
      "|C170|4|A99||12345,67890|UN|123456,79|0,00|1|000|1102|1102000|0,00|0,00|0,00|0,00|0,00|0,00||49||0,00|0,00|1,00|"
      "50|2,00|1,6500|||0,03|50|2,00|7,6000|||0,15|1.1.3|",
      "C100",
      "|C170|1|7||2,00000|UN|250,51|0,51|0|000|5102|5102000|250,51|18,00|45,09|0,00|0,00|0,00||50||0,00|0,00|0,00|01|"
      "250,51|1,6500|||4,13|01|250,51|7,6000|||19,04|1.1.4|"};
  const std::vector<std::string> wC170 = C170();
  EXPECT_EQ(wC170, wEsperado);
  // A second run writes the same.
  EXPECT_EQ(C170(), wC170);
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivrosEOrfaos();
}


// The account of each C170 is that of the first line of its item with the same product: the products
// of an item in any order (a product between two the item showed that is new to it, one below them,
// one repeated after others), each item on its own (a product of the first item new to the second).
TEST_F(C170Valores, EachLineTakesTheAccountOfTheFirstLineOfItsItemWithTheSameProduct) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto wEnt = TCenarioLivros::DocumentoPadrao();
  wEnt.Modelo = 55;
  wEnt.Participante = TCenarioLivros::cParticipante;
  c.Grava(wEnt);
  auto& db = FBanco.Conexao();
  db.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (95, 'UN', 'Unidade')");
  for (const char* p : {"2", "7", "50", "99"})
    db.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values (" +
               std::to_string(TCenarioLivros::cEmpresa) + ", '" + p + "', 'Produto " + p + "', 'P" + p + "', 95)");
  Contas();
  Parametros();
  ConfereLivrosEOrfaos();
  struct TCaso {
    int Item, Ordem, Prod, Conta;
    const char* Esperada;  // the account the C170 names
  };
  const TCaso cCasos[] = {{1, 1, 7, 5001, "1.1.1"},   // the item's first line
                          {1, 2, 99, 5002, "1.1.2"},  // above the products so far
                          {1, 3, 2, 5003, "1.1.3"},   // below them
                          {1, 4, 50, 5004, "1.1.4"},  // between them, new to the item
                          {1, 5, 99, 5001, "1.1.2"},  // repeated: the item's second line's
                          {1, 6, 2, 5004, "1.1.3"},   // repeated: the third line's
                          {2, 1, 99, 5003, "1.1.3"},  // the second item: new to it
                          {2, 2, 7, 5002, "1.1.2"},
                          {2, 3, 99, 5004, "1.1.3"}};
  {
    auto* m = TOKA_EMP_TMOVPROENTMGR::CreateMGR(&FDono, true, false, false);
    m->CommandText("select * from OKA_EMP_TMOVPROENT where 1 = 0");
    std::vector<TLinhaProdutoC170> wLinhas;
    for (const TCaso& x : cCasos)
      wLinhas.push_back({x.Item, x.Ordem, x.Prod, 1, "1000.0000", nullptr, nullptr, 0, "1000.0000", "18.0000",
                         "180.0000", nullptr, nullptr, -1, nullptr, 50, "1000.0000", "1.6500", "16.5000", "7.6000",
                         "76.0000", x.Conta});
    Grava(m, wEnt.Chave, wLinhas);
  }
  std::vector<std::string> wEsperadas, wContas;
  for (const TCaso& x : cCasos) wEsperadas.push_back("P" + std::to_string(x.Prod) + " " + x.Esperada);
  const std::vector<std::string> wC170 = C170();
  for (const std::string& l : wC170) {
    if (l == "C100") continue;
    const std::vector<std::string> f = teste::CamposEfd(l);
    wContas.push_back(f[3] + " " + f[f.size() - 2]);
  }
  EXPECT_EQ(wContas, wEsperadas);
  EXPECT_EQ(C170(), wC170);
  EXPECT_EQ(db.ConsultaSQL("select count(*) from TEXPORTACAO_SPED")[0][0].AsInteger(), 0);
  ConfereLivrosEOrfaos();
}

}  // namespace C170ValoresContribuicoesTest_
}  // namespace escrita::contribuicoes
