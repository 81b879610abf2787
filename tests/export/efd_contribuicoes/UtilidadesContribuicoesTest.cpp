// Electricity, water and gas documents and consumer notes of block C of the EFD Contribuições, typed
// on the entry screens with their product lines and their utility complement: an electricity NF-e
// bought with PIS/COFINS on its product lines (a C500, not a C100), a water bill of two items of one
// nature, an electricity sale of three items; the key field of C500 by the layout's version;
// consumer sales notes consolidated into C380 and a consumer note bought in C395/C396.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace UtilidadesContribuicoesTest_ {

using teste::TCenarioLivros;

class ContribuicoesUtilidades : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void Parametros() {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(1);
    m->SetREFERENCIA(201901);
    m->SetINCTRIB(2);
    m->SetCODCRIT(3);
    m->Post();
  }
  // A product line as the product grid keeps it: (table, key, item, line, value, CST, PIS, COFINS).
  void Produto(const char* prTabela, int prChave, int prItem, int prLinha, const char* prValor, int prCst,
               const char* prPis, const char* prCof) {
    Exec(std::string("insert into ") + prTabela +
         " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS,"
         " BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (7, " + std::to_string(prChave) + ", " +
         std::to_string(prItem) + ", " + std::to_string(prLinha) + ", 20, " + prValor + ", " + std::to_string(prCst) +
         ", " + prValor + ", 1.65, " + prPis + ", " + std::to_string(prCst) + ", " + prValor + ", 7.6, " + prCof + ")");
  }
  std::vector<std::string> BlocoC(int prAno, int prMes, std::string* prArquivo = nullptr, bool prExcluiIcms = false) {
    teste_contribuicoes::TPasta wPasta;
    teste_contribuicoes::TTela t(wPasta.Texto(), {7}, EncodeDate(prAno, prMes, 1));
    auto* wExclui = new TCheckBox_Padrao_KVT(&t.Dono);
    wExclui->SetChecked(prExcluiIcms);
    t.Exp->SetckEXBCPISCOF(wExclui);
    t.Exp->Execute();
    char wNome[64];
    snprintf(wNome, sizeof wNome, "SPED_CONTRIBUICOES_000007_%02d%04d.txt", prMes, prAno);
    const std::string a = wPasta.Le(wNome);
    if (prArquivo) *prArquivo = a;
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(a))
      if (l.rfind("|C", 0) == 0 && l.rfind("|C001|", 0) != 0 && l.rfind("|C010|", 0) != 0 && l.rfind("|C990|", 0) != 0)
        w.push_back(l);
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// March 2020: an electricity NF-e of nature 1252 with two product lines of CST 50 (one C500 with
// the lines' PIS/COFINS, one C501/C505 with both lines, the key after VL_COFINS, no C100); a water
// bill of two items of one nature (VL_DOC of both, its document PIS/COFINS once); an electricity
// sale of three items (one C600 of one document, the items' ICMS base in its field).
TEST_F(ContribuicoesUtilidades, BoughtAndSoldUtilityDocuments) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  const std::string wChave = "35200311222333000181550010000000611000000613";
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Chave = 61;
  e.Numero = "61";
  e.Modelo = 55;
  e.Data = EncodeDate(2020, 3, 5);
  e.ChaveNFe = wChave;
  e.Participante = TCenarioLivros::cParticipante;
  e.Itens = {{1, 1252000, "300.00"}};
  c.Grava(e);
  Produto("OKA_EMP_TMOVPROENT", 61, 1, 1, "100", 50, "1.65", "7.60");
  Produto("OKA_EMP_TMOVPROENT", 61, 1, 2, "200", 50, "3.30", "15.20");
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Chave = 62;
  a.Numero = "62";
  a.Modelo = 29;
  a.Data = EncodeDate(2020, 3, 6);
  a.Participante = TCenarioLivros::cParticipante;
  a.Itens = {{1, TCenarioLivros::cNatureza, "80.00"}, {2, TCenarioLivros::cNatureza, "20.00"}};
  c.Grava(a);
  // The bill's utility complement as its screen keeps it: PIS/COFINS of the document.
  Exec("insert into OKA_EMP_TC500ENT (BDCODEMP, BDCHAVE, BDCODCSTPIS, BDVL_BC_PIS, BDALIQ_PIS, BDVLRPIS, BDCODCSTCOF,"
       " BDVL_BC_COF, BDALIQ_COF, BDVLRCOFINS) values (7, 62, 50, 100, 1.65, 1.65, 50, 100, 7.6, 7.60)");
  auto s = TCenarioLivros::SaidaPadrao();
  s.Chave = 63;
  s.Numero = "63";
  s.Modelo = 66;
  s.Data = EncodeDate(2020, 3, 9);
  s.Itens = {{1, TCenarioLivros::cNaturezaSaida, "10.00"}, {2, TCenarioLivros::cNaturezaSaida, "20.00"},
             {3, TCenarioLivros::cNaturezaSaida, "30.00"}};
  c.Grava(s);
  Exec("update OKA_EMP_TMOVSAIITENS set BDBASEICMS = BDVLRCONTAB, BDVLRICMS = BDVLRCONTAB * 0.25 where BDCODEMP = 7 and"
       " BDCHAVE = 63");
  for (int i : {1, 2, 3}) Produto("OKA_EMP_TMOVPROSAI", 63, i, 1, std::to_string(i * 10).c_str(), 1, "0.10", "0.50");
  Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KWH', 'Quilowatt')"
       " matching (BDCODUNIMED)");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Energia', 91)");
  Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (9003, 'Rio Branco', 1, 1200401)");
  Exec("update TEMPRESAS set BDCODCID = 9003, BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  // The issue dates typed on the entries' headers (the scenario kit types the entry date only).
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT - 2 where BDCODEMP = 7");
  ConfereLivros();
  Parametros();
  std::string wArquivo;
  const std::vector<std::string> wC = BlocoC(2020, 3, &wArquivo);
  const std::vector<std::string> wEsperado{
      "|C500|45|55|00|||61|03032020|05032020|300,00|0,00||4,95|22,80|" + wChave + "|",
      "|C501|50|300,00||300,00|1,6500|4,95||",
      "|C505|50|300,00||300,00|7,6000|22,80||",
      "|C500|45|29|00|||62|04032020|06032020|100,00|0,00||1,65|7,60||",
      "|C501|50|100,00||100,00|1,6500|1,65||",
      "|C505|50|100,00||100,00|7,6000|7,60||",
      "|C600|66|1200401||||1|0|09032020|60,00|0,00||0,00|0,00|0,00|0,00|60,00|15,00|0,00|0,00|0,30|1,50|",
      "|C601|01|60,00|60,00|1,6500|0,30||",
      "|C605|01|60,00|60,00|7,6000|1,50||"};
  EXPECT_EQ(wC, wEsperado) << wArquivo;
  ConfereLivros();
}

// Consumer sales notes (model 02) numbered 10 to 12, 5 to 7 and 20 to 25 on the 3rd, 1st and 9th:
// one C380 from the 1st to the 9th, numbers 5 to 25, no cancelled value; one item code at CST 01 and
// 0,65 in two notes: one C381 summed, quantity fields empty. A consumer note bought with eleven
// product lines: one C395 with its C396 in the order of their running numbers as text.
TEST_F(ContribuicoesUtilidades, ConsumerNotesSoldAndBought) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  struct TNota {
    int Ini, Fim, Dia;
  };
  for (const TNota& t : {TNota{10, 12, 3}, TNota{5, 7, 1}, TNota{20, 25, 9}}) {
    auto d = TCenarioLivros::SaidaPadrao();
    d.Chave = 300 + t.Ini;
    d.Numero = std::to_string(t.Ini);
    d.Modelo = 2;
    d.Data = EncodeDate(2024, 3, t.Dia);
    d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
    c.Grava(d);
    Exec("update OKA_EMP_TMOVSAI set BDNUMDOCFIM = '" + std::to_string(t.Fim) + "' where BDCODEMP = 7 and BDCHAVE = " +
         std::to_string(d.Chave));
    if (t.Ini != 20)
      Exec("insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDCODCSTPIS,"
           " BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (7, " +
           std::to_string(d.Chave) + ", 1, 1, 20, 100, 1, 100, 0.65, 0.65, 1, 100, 3, 3)");
  }
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Chave = 400;
  e.Numero = "400";
  e.Modelo = 2;
  e.Participante = TCenarioLivros::cParticipante;
  e.Itens = {{1, TCenarioLivros::cNatureza, "110.00"}};
  c.Grava(e);
  for (int i = 1; i <= 11; ++i)
    Exec("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDVLRITEM, BDCODCSTPIS,"
         " BDBCPIS, BDALIQPIS, BDVLRPIS, BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (7, 400, 1, " +
         std::to_string(i) + ", 20, " + std::to_string(i) + ", 50, " + std::to_string(i) + ", 1.65, 0, 50, " +
         std::to_string(i) + ", 7.6, 0)");
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT where BDCODEMP = 7");
  Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')"
       " matching (BDCODUNIMED)");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Produto', 91)");
  ConfereLivros();
  Parametros();
  std::string wArquivo;
  const std::vector<std::string> wC = BlocoC(2024, 3, &wArquivo);
  ASSERT_EQ(wC.size(), 15u) << wArquivo;
  EXPECT_EQ(wC[0], "|C380|02|01032024|09032024|5|25|300,00|0,00|");
  EXPECT_EQ(wC[1], "|C381|01|20|200,00|200,00|0,6500|||1,30||");
  EXPECT_EQ(wC[2], "|C385|01|20|200,00|200,00|3,0000|||6,00||");
  EXPECT_EQ(wC[3], "|C395|02|45|||400|05032024|110,00|");
  std::vector<std::string> wValores;
  for (size_t i = 4; i < wC.size(); ++i) wValores.push_back(teste::CamposEfd(wC[i])[3]);
  EXPECT_EQ(wValores, (std::vector<std::string>{"1,00", "10,00", "11,00", "2,00", "3,00", "4,00", "5,00", "6,00", "7,00",
                                                "8,00", "9,00"}));
  EXPECT_EQ(wC[4], "|C396|20|1,00|0,00||50|1,00|1,6500|0,00|50|1,00|7,6000|0,00||");
}

// A consumer sales note (model 02) whose product line is of CST 06 and nature of revenue 999: its
// C381/C385, and its revenue once in M400/M410 and M800/M810.
TEST_F(ContribuicoesUtilidades, ConsumerNoteWithoutContributionFeedsBlockM) {
  Exec("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDDESCRICAO) values (41, 999, 'Outras')");
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto d = TCenarioLivros::SaidaPadrao();
  d.Chave = 310;
  d.Numero = "10";
  d.Modelo = 2;
  d.Itens = {{1, TCenarioLivros::cNaturezaSaida, "100.00"}};
  c.Grava(d);
  Produto("OKA_EMP_TMOVPROSAI", 310, 1, 1, "100", 6, "0", "0");
  Exec("update OKA_EMP_TMOVPROSAI set BDALIQPIS = 0, BDALIQCOFINS = 0, BDCODNATREC = 41 where BDCODEMP = 7");
  Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')"
       " matching (BDCODUNIMED)");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Produto', 91)");
  ConfereLivros();
  Parametros();
  std::string wArquivo;
  const std::vector<std::string> wC = BlocoC(2024, 3, &wArquivo);
  EXPECT_EQ(wC, (std::vector<std::string>{"|C380|02|05032024|05032024|10|10|100,00|0,00|",
                                          "|C381|06|20|100,00|100,00|0,0000|||0,00||",
                                          "|C385|06|20|100,00|100,00|0,0000|||0,00||"}))
      << wArquivo;
  std::vector<std::string> wM;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|M4", 0) == 0 || l.rfind("|M8", 0) == 0) wM.push_back(l);
  EXPECT_EQ(wM, (std::vector<std::string>{"|M400|06|100,00|||", "|M410|999|100,00|||", "|M800|06|100,00|||",
                                          "|M810|999|100,00|||"}))
      << wArquivo;
  ConfereLivros();
}

// Before 2020 (layout 005) the C500 has no key field.
TEST_F(ContribuicoesUtilidades, C500Of2019HasNoKeyField) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto a = TCenarioLivros::DocumentoPadrao();
  a.Chave = 64;
  a.Numero = "64";
  a.Modelo = 29;
  a.Data = EncodeDate(2019, 3, 6);
  a.Participante = TCenarioLivros::cParticipante;
  a.Itens = {{1, TCenarioLivros::cNatureza, "100.00"}};
  c.Grava(a);
  Exec("insert into OKA_EMP_TC500ENT (BDCODEMP, BDCHAVE, BDCODCSTPIS, BDVL_BC_PIS, BDALIQ_PIS, BDVLRPIS, BDCODCSTCOF,"
       " BDVL_BC_COF, BDALIQ_COF, BDVLRCOFINS) values (7, 64, 50, 100, 1.65, 1.65, 50, 100, 7.6, 7.60)");
  Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT where BDCODEMP = 7");
  Parametros();
  const std::vector<std::string> wC = BlocoC(2019, 3);
  ASSERT_EQ(wC.size(), 3u) << ::testing::PrintToString(wC);
  EXPECT_EQ(wC[0], "|C500|45|29|00|||64|06032019|06032019|100,00|0,00||1,65|7,60|");
}

// An electricity NF-e of nature 1252 whose product lines carry no PIS/COFINS is not a utility
// document: it goes the goods way (C100 with its C170), never a C500.
TEST_F(ContribuicoesUtilidades, ElectricityNoteWithoutProductPisGoesTheGoodsWay) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Chave = 61;
  e.Numero = "61";
  e.Modelo = 55;
  e.Data = EncodeDate(2020, 3, 5);
  e.ChaveNFe = "35200311222333000181550010000000611000000613";
  e.Participante = TCenarioLivros::cParticipante;
  e.Itens = {{1, 1252000, "300.00"}};
  c.Grava(e);
  Produto("OKA_EMP_TMOVPROENT", 61, 1, 1, "300", 50, "0", "0");
  Exec("update OKA_EMP_TMOVPROENT set BDALIQPIS = 0, BDALIQCOFINS = 0 where BDCODEMP = 7");
  Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KWH', 'Quilowatt')"
       " matching (BDCODUNIMED)");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Energia', 91)");
  Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT where BDCODEMP = 7");
  ConfereLivros();
  Parametros();
  std::string wArquivo;
  const std::vector<std::string> wC = BlocoC(2020, 3, &wArquivo);
  ASSERT_FALSE(wC.empty()) << wArquivo;
  for (const std::string& l : wC) EXPECT_NE(l.rfind("|C50", 0), 0u) << l;
  EXPECT_EQ(wC[0].rfind("|C100|0|1|45|55|00|", 0), 0u) << wArquivo;
  ConfereLivros();
}

// A consumer note bought whose product line has a discount of 5.00 and ICMS of 18.00: its C396
// carries the discount alone, and with the ICMS taken out of the PIS/COFINS base the discount plus
// the ICMS.
TEST_F(ContribuicoesUtilidades, IcmsOutOfThePisCofinsBaseGoesIntoTheC396Discount) {
  TCenarioLivros c(FBanco.Conexao());
  c.RegistraCadastroFederal();
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Chave = 400;
  e.Numero = "400";
  e.Modelo = 2;
  e.Participante = TCenarioLivros::cParticipante;
  e.Itens = {{1, TCenarioLivros::cNatureza, "100.00"}};
  c.Grava(e);
  Produto("OKA_EMP_TMOVPROENT", 400, 1, 1, "100", 50, "1.65", "7.60");
  Exec("update OKA_EMP_TMOVPROENT set BDVLRDESC = 5, BDBCICMS = 100, BDVLRICMS = 18 where BDCODEMP = 7");
  Exec("update OKA_EMP_TMOVENT set BDDATAEMISSAO = BDDATAENTRADAENT where BDCODEMP = 7");
  Exec("update TEMPRESAS set BDCNPJEMP = '11.222.333/0001-81' where BDCODEMP = 7");
  Exec("update or insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')"
       " matching (BDCODUNIMED)");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '20', 'Produto', 91)");
  ConfereLivros();
  Parametros();
  for (const bool wExclui : {false, true}) {
    SCOPED_TRACE(wExclui);
    std::string wArquivo;
    const std::vector<std::string> wC = BlocoC(2024, 3, &wArquivo, wExclui);
    ASSERT_EQ(wC.size(), 2u) << wArquivo;
    EXPECT_EQ(wC[1], std::string("|C396|20|100,00|") + (wExclui ? "23,00" : "5,00") +
                         "||50|100,00|1,6500|1,65|50|100,00|7,6000|7,60||");
  }
}

}  // namespace UtilidadesContribuicoesTest_
}  // namespace escrita::contribuicoes
