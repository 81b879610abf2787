// The writers of blocks F, 1 and P on the rows their datasets give: order of the keyed lists, the
// value formats, the sums of each register, what is left out, and the tables of the CPRB
// generation the export reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/blocop/uTabelasCPRB.h"
#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uBlocoP.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"

namespace escrita::contribuicoes {
namespace EscritoresBlocosF1PTest_ {

// The driver's side the writers ask: the option to take the ICMS out of the bases.
class TDonoExclusaoICMS : public TComponent, public TDonoBlocos {
public:
  explicit TDonoExclusaoICMS(bool prExclusao) : TComponent(nullptr), FExclusao(prExclusao) {}
  TInconsistencias_KVT* GetInconsistencias() override { return &FLista; }
  TInconsistencias_KVT FLista{this};
  bool GetExclusaoICMS() const override { return FExclusao; }

private:
  bool FExclusao;
};

class EscritoresBlocos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  TSQLMGR& Linhas(const std::string& prSQL) {
    TSQLMGR* q = TSQLMGR::CreateMgr(&FDono);
    q->CommandText(prSQL);
    return *q;
  }
  static std::vector<std::string> Texto(const TStringListWriter& l) {
    std::vector<std::string> w;
    for (int i = 0; i < l.Count(); ++i) w.emplace_back(l.Strings(i));
    return w;
  }
};

// Revenue rows of the consolidated dataset: CSTs 01, model 55, nature 5102000, the rates, values.
std::string Receita(const char* prAliqPIS, const char* prItem, const char* prBase, const char* prICMS,
                    const char* prDesc = "0") {
  return std::string("select cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMP, 7 BDCODEMP, cast('01' as varchar(2))"
                     " BDCSTPIS, cast('01' as varchar(2)) BDCSTCOF, 55 BDMODELO, 5102000 BDCODNAT, cast(") +
         prAliqPIS + " as numeric(18,4)) BDALIQPIS, cast(3 as numeric(18,4)) BDALIQCOFINS, cast(" + prItem +
         " as numeric(18,4)) BDVLRITEM, cast(" + prBase + " as numeric(18,4)) BDBCPIS, cast(" + prBase +
         " as numeric(18,4)) BDBCCOFINS, cast(" + prICMS + " as numeric(18,4)) BDVLRICMS, cast(" + prDesc +
         " as numeric(18,4)) BDVLRDESC, cast(1 as numeric(18,4)) BDVLRPIS, cast(0 as numeric(18,4)) BDVLRCOFINS,"
         " cast('00.000.000/0000-00' as varchar(20)) BDCGCTER from rdb$database";
}

TEST_F(EscritoresBlocos, F550SumsItsBasesAndComputesTheContributionOnTheSumWithTheICMSExcludedWhenAsked) {
  for (bool wExclusao : {false, true}) {
    TDonoExclusaoICMS wDriver(wExclusao);
    TBloco wBloco(&wDriver, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    TBlocoF& f = *wBloco.BlocoF();
    for (const std::string& s : {Receita("1.65", "100", "100", "10", "2"), Receita("1.65", "200", "200", "0"),
                                 Receita("0.65", "50", "50", "0")}) {
      TSQLMGR& q = Linhas(s);
      f.SetDadosF550(q);
    }
    f.GetRegF010(false, false);
    const auto w = Texto(f.GetListaBlocoPrinc());
    ASSERT_EQ(w.size(), 3u);
    // Another PIS rate is another record; 1,65 % over 100 and 200 is 4,95 over 300,00.
    EXPECT_EQ(w[1].substr(0, 30), "|F550|50,00|01|0,00|50,00|0,65");
    if (!wExclusao) {
      EXPECT_EQ(w[2], "|F550|300,00|01|2,00|300,00|1,6500|4,95|01|2,00|300,00|3,0000|9,00|55|5102|||");
    } else {
      EXPECT_EQ(w[2].rfind("|F550|300,00|01|12,00|300,00|1,6500|4,95|01|12,00|300,00|3,0000|9,00|55|5102||Valor ", 0), 0u)
          << w[2];
      EXPECT_NE(w[2].find("Valor 10,00 refer"), std::string::npos) << w[2];
    }
  }
}

TEST_F(EscritoresBlocos, F500AddsEqualRowsF525TakesTheCompanyForNoParticipantAndAFinancialInstitutionWritesNeither) {
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoF& f = *wBloco.BlocoF();
  for (const std::string& s : {Receita("0.65", "100", "100", "18"), Receita("0.65", "40", "40", "7")}) {
    TSQLMGR& q = Linhas(s);
    f.SetDadosF500(q);
    f.SetDadosF525(q, nullptr);
  }
  TBloco wOutro(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  {
    TSQLMGR& q = Linhas(Receita("0.65", "100", "100", "18"));
    wOutro.BlocoF()->SetDadosF500(q);
  }
  f.GetRegF010(false, false);
  // Without the exclusion option the discounts are 0 whatever the rows hold.
  EXPECT_EQ(Texto(f.GetListaBlocoPrinc()),
            (std::vector<std::string>{"|F010|99888777000166|",
                                      "|F500|140,00|01|0,00|140,00|0,6500|2,00|01|0,00|140,00|3,0000|0,00|55|5102|||",
                                      "|F525|140,00|01|99888777000166|||140,00|01|01|||"}));
  wOutro.BlocoF()->GetRegF010(true, false);
  EXPECT_EQ(Texto(wOutro.BlocoF()->GetListaBlocoPrinc()), std::vector<std::string>{"|F010|99888777000166|"});
  // A block without data.
  TBloco wVazio(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TStringListWriter wArquivo;
  wVazio.BlocoF()->GetRegF010(false, false);
  wVazio.BlocoF()->SetDadosBlocoPrincipal(wArquivo);
  EXPECT_EQ(Texto(wArquivo), (std::vector<std::string>{"|F001|1|", "|F990|2|"}));
}

TEST_F(EscritoresBlocos, F120KeepsTheOrderOfItsKeysAsTextAndComputesOnTheDepreciationLessTheExclusion) {
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  for (int i = 1; i <= 11; ++i) {
    TSQLMGR& q = Linhas("select 7 BDCODEMP, cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMP, '01' NAT_BC_CRED,"
                        " '01' IDENT_BEM_IMOB, '0' IND_ORIG_CRED, '1' IND_UTIL_BEM_IMOB, cast(1000 as numeric(18,4))"
                        " VL_OPER_DEP, cast(100 as numeric(18,4)) PARC_OPER_NAO_BC_CRED, '50' CST_PIS,"
                        " cast(1.65 as numeric(18,4)) ALIQ_PIS, '50' CST_COFINS, cast(7.6 as numeric(18,4)) ALIQ_COFINS,"
                        " cast('Bem " + std::to_string(i) + "' as varchar(20)) DESC_BEM_IMOB,"
                        " cast(null as varchar(10)) COD_CCUS from rdb$database");
    wBloco.BlocoF()->SetDadosF120(q);
  }
  wBloco.BlocoF()->GetRegF010(false, false);
  const auto w = Texto(wBloco.BlocoF()->GetListaBlocoPrinc());
  ASSERT_EQ(w.size(), 12u);
  EXPECT_EQ(w[1], "|F120|01|01|0|1|1000|100|50|900|1,65|14,85|50|900|7,6|68,4|||Bem 1|");
  std::vector<std::string> wOrdem;
  for (size_t i = 1; i < w.size(); ++i) wOrdem.push_back(w[i].substr(w[i].rfind("Bem ") + 4, 2));
  EXPECT_EQ(wOrdem, (std::vector<std::string>{"1|", "10", "11", "2|", "3|", "4|", "5|", "6|", "7|", "8|", "9|"}));
}

TEST_F(EscritoresBlocos, Block1CountsEachDocumentOnceAndLeavesOutOtherSituations) {
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBloco1& b = *wBloco.Bloco1();
  const std::string wLinha =
      "select cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMP, 7 BDCODEMP, 55 BDMODELO, '1' BDSERIE, '' BDSUBSERIE,"
      " %SIT% BDCODSITNF, '01' BDCSTPIS, '01' BDCSTCOF, 5102000 BDCODNAT, cast(%VAL% as numeric(18,4)) BDVLRITEM,"
      " '%INI%' BDNUMDOCINI, '%FIM%' BDNUMDOCFIM from rdb$database";
  auto Linha = [&](const char* prSit, const char* prValor, const char* prIni, const char* prFim) {
    std::string s = wLinha;
    for (auto [de, para] : {std::pair<std::string, std::string>{"%SIT%", prSit}, {"%VAL%", prValor}, {"%INI%", prIni},
                            {"%FIM%", prFim}})
      s.replace(s.find(de), de.size(), para);
    b.SetReg1900(Linhas(s));
  };
  Linha("0", "100", "10", "19");  // numbers 10 to 19: ten documents
  Linha("0", "30", "10", "19");   // the same documents at another rate
  Linha("0", "5", "20", "20");
  Linha("5", "999", "30", "30");  // situation 5 never reaches 1900
  // RET at rate 0: an empty rate.
  b.SetReg1800(Linhas("select '12.345.678/0001-95' BDCNPJ, 1 BDCODEMP, 4095 BDCODRECOF, cast(0 as numeric(18,4))"
                      " BDALIQUOTA, '19042024' BDDATAPGTO, 3 BDCHAVETOT, cast(295 as numeric(18,4)) BDBASECALCULO,"
                      " cast(300 as numeric(18,4)) BDVLRRECORIG, cast(5 as numeric(18,4)) BDVLRRECFIN,"
                      " cast(0 as numeric(18,4)) BDVALOR from rdb$database"));
  b.GetReg1000(false);
  EXPECT_EQ(Texto(b.GetListaBlocoPrinc()),
            (std::vector<std::string>{"|1800|12345678000195|300,00|5,00|295,00||0,00|19042024|4095|",
                                      "|1900|99888777000166|55|1||00|135,00|11|01|01|5102|||"}));
}

TEST_F(EscritoresBlocos, TheStoredControlOfBlock1) {
  Exec("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO, BDVALOR) "
       "values (7, 7, 202403, 15, 1, 0)");
  Exec("insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE, BDDESCRICAO) values (1, '101', 'Alíquota básica')");
  // Withholdings of February with a stored balance of 0: the balance is what is left to deduct.
  Exec("insert into OKA_EMP_TBLOCOM1300_1700 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,"
       " BDPR_REC_RET, BDCODIND_NAT_RET, BDVL_RET_APU, BDVL_RET_DED, BDVL_RET_PER, BDVL_RET_DCOMP, BDSLD_RET) values"
       " (7, 7, 7, 49, 202403, 1, 202402, null, 50, 20, 0, 0, 0)");
  // A credit of the month, and one of January without rows of its month but an opening balance.
  Exec("insert into OKA_EMP_TBLOCOM1100_1500 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,"
       " BDPER_APU_CRED, BDORIG_CRED, BDCODCRE_4_3_6, BDVL_CRED_APU, BDVL_CRED_DESC_EFD, BDSLD_CRED_FIM) values"
       " (7, 7, 7, 52, 202403, 1, 202403, 0, 1, 80, 30, 50)");
  Exec("insert into OKA_EMP_TBLOCOM1100_1500 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,"
       " BDPER_APU_CRED, BDORIG_CRED, BDCODCRE_4_3_6, BDVL_CRED_APU, BDVL_CRED_DESC_EFD, BDSLD_CRED_FIM) values"
       " (7, 7, 7, 52, 202403, 2, 202401, 0, 1, 0, 10, 190)");
  Exec("insert into OKA_EMP_TSALDOSBLOCOM (BDCODEMP, BDCHAVE, BDREFERENCIA, BDREFAPUSALDO, BDCODCRE_4_3_6,"
       " BDCREDFISCAL, BDVLRCREPIS) values (7, 1, 202401, 202401, 1, 'TRUE', 200)");
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBloco1& b = *wBloco.Bloco1();
  bool wRetificadora = false;
  ASSERT_TRUE(b.ExisteApuracaoBlocoM(wRetificadora, {7}, EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1)));
  b.ExportaRegistrosBlocoM_1XXX(false);
  b.GetReg1000(false);
  EXPECT_EQ(Texto(b.GetListaBlocoPrinc()),
            (std::vector<std::string>{
                "|1100|012024|01||101|200,00|0,00|200,00|0,00|0,00|0,00|200,00|10,00|0,00|0,00|0,00|0,00|190,00|",
                "|1100|032024|01||101|80,00|0,00|80,00|0,00|0,00|0,00|80,00|30,00|0,00|0,00|0,00|0,00|50,00|",
                "|1300||022024|50,00|20,00|0,00|0,00|30,00|"}));
}

// Register rows of the block P generation: company, head office, CNPJ, type, field, value, share.
std::string RegistroP(int prEmp, int prMatriz, int prTipo, int prCampo, const char* prValor, const char* prPerc) {
  return "select " + std::to_string(prEmp) + " BDCODEMP, " + std::to_string(prMatriz) +
         " BDCODMATRIZ, cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMP, 202403 BDREFERENCIA, " +
         std::to_string(prTipo) + " BDCODTIPO, " + std::to_string(prCampo) + " BDNUMCAMPO, cast(" + prValor +
         " as numeric(18,4)) BDVALOR, cast(" + prPerc + " as numeric(18,4)) BDPERCDESONERA from rdb$database";
}

TEST_F(EscritoresBlocos, BlockPWritesOneP200PerCodeWithTheCompanysAdjustmentsOnceAndLeavesOutBranchesBelow5Percent) {
  const std::string wFilial =
      "select 7 BDCODMATRIZ, 7 BDCODEMP, cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMPFILIAL, 73 BDCODTIPO,"
      " 0 BDNUMCAMPO, cast(1000 as numeric(18,4)) BDVALOR, cast('12345678' as varchar(10)) BDCODIGOATVPREV from"
      " rdb$database union all select 7, 7, '99.888.777/0001-66', 74, 1, 600, '12345678' from rdb$database"
      " union all select 7, 7, '99.888.777/0001-66', 74, 4, 2.5, '12345678' from rdb$database";
  std::string wAjustes = "select 7 BDCODEMP, 1 BDTIPOAJUSTE, cast(1 as numeric(18,4)) BDVALOR, cast('X' as varchar(5))"
                         " BDCODAJUEXP, cast('1' as varchar(5)) BDNUMDOC, cast('Ajuste' as varchar(20)) BDDESCAJUSTE,"
                         " cast('2024-03-10' as date) BDDATAREF from rdb$database";
  for (int i = 2; i <= 12; ++i)
    wAjustes += " union all select 7, 1, " + std::to_string(i) + ", 'X', '" + std::to_string(i) +
                "', 'Ajuste', cast('2024-03-10' as date) from rdb$database";
  auto Exporta = [&](const std::string& prRegistros) {
    TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    TBlocoP& p = *wBloco.BlocoP();
    p.SetDadosP100(Linhas(wFilial));
    TSQLMGR& r = Linhas(prRegistros);
    r.First();
    p.SetDadosP200(r, &Linhas(wAjustes));
    p.GetRegP010();
    return Texto(p.GetListaBlocoPrinc());
  };
  // Types 86 and 87 under one code (type 71 never), 85 another.
  const auto w = Exporta(RegistroP(7, 7, 71, 1, "1000", "60") + " union all " + RegistroP(7, 7, 85, 1, "4", "60") +
                         " union all " + RegistroP(7, 7, 86, 1, "10", "60") + " union all " +
                         RegistroP(7, 7, 87, 1, "5", "60") + " union all " + RegistroP(7, 7, 85, 2, "3", "60"));
  ASSERT_EQ(w.size(), 16u);
  EXPECT_EQ(w[0], "|P010|99888777000166|");
  EXPECT_EQ(w[1], "|P100|01032024|31032024|1000,00|12345678|600,00|0,00|0,00|2,5000|0,00|||");
  EXPECT_EQ(w[2], "|P200|032024|4,00|3,00|0,00|0,00|298501|");
  EXPECT_EQ(w[15], "|P200|032024|15,00|0,00|0,00|0,00|299101|");
  // The company's twelve adjustments once (not under each P200), in the text order of their numbers.
  std::vector<std::string> wNumeros;
  for (size_t i = 3; i < 15; ++i) wNumeros.push_back(w[i].substr(0, w[i].find("|X|")));
  EXPECT_EQ(wNumeros, (std::vector<std::string>{"|P210|1|1,00", "|P210|1|10,00", "|P210|1|11,00", "|P210|1|12,00",
                                                "|P210|1|2,00", "|P210|1|3,00", "|P210|1|4,00", "|P210|1|5,00",
                                                "|P210|1|6,00", "|P210|1|7,00", "|P210|1|8,00", "|P210|1|9,00"}));
  // A P200 of 0,00 is left out with its adjustments.
  EXPECT_EQ(Exporta(RegistroP(7, 7, 71, 1, "1000", "60") + " union all " + RegistroP(7, 7, 85, 1, "0", "60")).size(),
            2u);
  // A branch below 5 %: no P200.
  EXPECT_EQ(Exporta(RegistroP(8, 7, 71, 1, "1000", "4") + " union all " + RegistroP(8, 7, 86, 1, "10", "4")).size(), 2u);
}

// A head office below 5 % whose activities are all in its branches: its P200 comes without P010,
// and P001 still tells the block has data.
TEST_F(EscritoresBlocos, BlockPWithOnlyAP200OpensWithData) {
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoP& p = *wBloco.BlocoP();
  p.SetDadosP100(Linhas("select 7 BDCODMATRIZ, 7 BDCODEMP, cast('99.888.777/0001-66' as varchar(20)) BDCNPJEMPFILIAL,"
                        " 73 BDCODTIPO, 1 BDNUMCAMPO, cast(1000 as numeric(18,4)) BDVALOR from rdb$database"));
  TSQLMGR& r = Linhas(RegistroP(7, 7, 71, 1, "1000", "3") + " union all " + RegistroP(7, 7, 85, 1, "4", "3"));
  r.First();
  p.SetDadosP200(r, nullptr);
  p.GetRegP010();
  TStringListWriter wArquivo;
  p.SetDadosBlocoPrincipal(wArquivo);
  EXPECT_EQ(Texto(wArquivo),
            (std::vector<std::string>{"|P001|0|", "|P200|032024|4,00|0,00|0,00|0,00|298501|", "|P990|3|"}));
}

TEST_F(EscritoresBlocos, TheCPRBTablesTellTheGeneratedAdjustmentsAndKeepOnePercentagePerGeneration) {
  std::unique_ptr<TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR> m(TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::CreateMgr(nullptr, true));
  EXPECT_FALSE(m->ExisteTol(7, 12));
  Exec("INSERT INTO TOL_OKA_EMP_TBLOCOPGER_CPRB (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA, BDCODCONFBLOCOP) "
       "VALUES (7, 12, 7, 202403, 1)");
  EXPECT_TRUE(m->ExisteTol(7, 12));
  EXPECT_FALSE(m->ExisteTol(8, 12));
  Exec("update or insert into TIPOS_LANCAMENTOS_PADRAO (BDCODTIPO, BDNOMETIPO, BDDESCRICAO) values (157, 'CPRB',"
       " 'Ajuste gerado pelo bloco P') matching (BDCODTIPO)");
  EXPECT_EQ(TTOL_OKA_EMP_TBLOCOPGER_CPRBMGR::GetMsgAjuste(), "Ajuste gerado pelo bloco P");
  // The percentage of a generation: a second one of the same key replaces it.
  for (const char* p : {"4.5", "6.25"})
    Exec(std::string("UPDATE OR INSERT INTO OKA_EMP_TBLOCOP_PERCDES (BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODEMP,"
                     " BDPERCDESONERA, BDCODCONFBLOCOP) VALUES (7, 7, 202403, 8, ") + p +
         ", 1) MATCHING (BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODEMP, BDCODCONFBLOCOP)");
  std::unique_ptr<TOKA_EMP_TBLOCOP_PERCDESMGR> pc(TOKA_EMP_TBLOCOP_PERCDESMGR::CreateMgr(nullptr, false));
  pc->CommandText("select * from OKA_EMP_TBLOCOP_PERCDES");
  ASSERT_EQ(pc->RecordCount(), 1);
  EXPECT_EQ(pc->GetPERCDESONERA(), Currency::Parse("6.25"));
  EXPECT_EQ(pc->GetCODEMP(), 8);
}

TEST_F(EscritoresBlocos, RealEstateOperationsTakeTheirOwnCompanysCostsAndOneF211PerProcess) {
  TDonoExclusaoICMS wDriver(false);
  TBloco wBloco(&wDriver, {7, 8}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoF& f = *wBloco.BlocoF();
  // Operation 12 of company 7 with three process references, operation 12 of company 8 with none
  // and a unit value of zero.
  auto Operacao = [&](int prEmp, const char* prUnidade, const char* prRef, const char* prProc) {
    return "select " + std::to_string(prEmp) + " BDCODEMP, 12 BDCHAVE, cast('99.888.777/0001-66' as varchar(20))"
           " BDCNPJEMP, '1' BDTIPOOPEREXP, '01' BDTIPOEMPREENDEXP, cast('Residencial' as varchar(20)) BDNOMEEMPRE,"
           " cast('Apto 1' as varchar(20)) BDDESCRICAO, cast('C-12' as varchar(10)) BDNRCONTRATO,"
           " cast('123.456.789-09' as varchar(20)) BDCGCTER, cast('2023-05-01' as date) BDDATACONTRATO, cast(" +
           std::string(prUnidade) + " as numeric(18,4)) BDVLRATUALUNIDADE, cast(2000 as numeric(18,4)) BDVL_REC_ACUM,"
           " cast(1000 as numeric(18,4)) BDVLRTOTRECPAR, '01' BDCSTPIS, cast(1000 as numeric(18,4)) BDBASEPIS,"
           " cast(0.65 as numeric(18,4)) BDALIQPIS, cast(6.5 as numeric(18,4)) BDVLRPIS, '01' BDCSTCOF,"
           " cast(1000 as numeric(18,4)) BDBASECOFINS, cast(3 as numeric(18,4)) BDALIQCOFINS, cast(30 as numeric(18,4))"
           " BDVLRCOFINS, cast(33.3333 as numeric(18,4)) BDPERC_REC_RECEB, 1 BDCODNATEMPREXP, cast('' as varchar(5))"
           " BDINFCOMPLEMENTAR, " + prRef + " BDORDEMPROCREF, cast('" + prProc + "' as varchar(30)) BDNUMPROC,"
           " cast('1' as varchar(2)) BDINDORIG from rdb$database";
  };
  TSQLMGR& wCustos = Linhas(
      "select 7 BDCODEMP, 12 BDCHAVE, cast(100 as numeric(18,4)) BDVL_CUS_INC_PER_ESC, '01' BDCST_PIS, '01'"
      " BDCST_COFINS from rdb$database union all select 8, 12, 555, '01', '01' from rdb$database");
  TSQLMGR& wOrcados = Linhas("select 7 BDCODEMP, 12 BDCHAVE, cast(900 as numeric(18,4)) BDVLRCUSTO, '01' BDCSTPIS,"
                             " '01' BDCSTCOF from rdb$database");
  std::string wAnterior;
  for (const std::string& s : {Operacao(7, "90000", "1", "P1"), Operacao(7, "90000", "2", "P2"),
                               Operacao(7, "90000", "3", "P3"), Operacao(8, "0", "null", "")}) {
    TSQLMGR& q = Linhas(s);
    f.SetDadosF200(q, wAnterior, &wCustos, &wOrcados);
    wAnterior = q.FN("BDCODEMP").AsString() + "|" + q.FN("BDCHAVE").AsString();
  }
  f.GetRegF010(false, false);
  const auto w = Texto(f.GetListaBlocoPrinc());
  ASSERT_EQ(w.size(), 9u);
  EXPECT_EQ(w[1], "|F200|1|01|Residencial|Apto 1|C-12|12345678909|01052023|90000|2000|1000|01|1000|0,65|6,5|01|1000|3|"
                  "30|33,33|1||");
  EXPECT_EQ(w[2].substr(0, 30), "|F205|0,00|100,00|0,00|0,00|0,");
  EXPECT_EQ(w[3].substr(0, 18), "|F210|900,00|0,00|");
  EXPECT_EQ((std::vector<std::string>{w[4], w[5], w[6]}),
            (std::vector<std::string>{"|F211|P1|1|", "|F211|P2|1|", "|F211|P3|1|"}));
  // Company 8's operation of the same key: its own costs only, no budget.
  EXPECT_EQ(w[7].substr(0, 14), "|F200|1|01|Res");
  EXPECT_EQ(w[8].substr(0, 20), "|F205|0,00|555,00|0,");
  ASSERT_EQ(wDriver.FLista.Itens().size(), 1u);
  EXPECT_EQ(wDriver.FLista.Itens()[0].FMensagem,
            "Empresa: 8 Operação Imobiliária chave: 12. Valor total da unidade imobiliária vendida deve ser maior que zero");
}

// The fixed-asset credits of the asset register in the file: the month's depreciation of an asset
// not yet depreciated (F120), the instalment of an acquisition value (F130, with its cost centre),
// nothing for an asset depreciated long ago or not giving credit.
TEST_F(EscritoresBlocos, TheAssetRegistersCreditsComeOutAsF120AndF130) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (7, 'Indústria', '99.888.777/0001-66')");
  teste::TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), 7, 0);
  {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(7, 1);
    m->Append();
    m->SetCODEMP(7);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(2);
    m->Post();
  }
  auto Bem = [&](int prCod, const char* prNome, const char* prNat, const char* prData, const char* prValor,
                 const char* prTaxa, const char* prParc, const char* prCentro, const char* prCredito) {
    Exec(std::string("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDDATORIAQUIBEM, BDVALAQUIBEM,"
                     " BDCREDPISCOF, BDNATBCCREDBEM, BDIDENTBEMIMOB, BDINDORIGCRED, BDINDUTILBEMIMOB,"
                     " BDTAXADEPRECANUAL, BDINDNRPARC, BDPERCNAOBCCRED, BDCODCSTPISBEM, BDCODCSTCOFBEM, BDALIQPISBEM,"
                     " BDALIQCOFINSBEM, BDCODCCUSBEM) values (7, ") +
         std::to_string(prCod) + ", '" + prNome + "', '" + prData + "', " + prValor + ", '" + prCredito + "', '" +
         prNat + "', '01', '0', '1', " + prTaxa + ", " + prParc + ", 10, 50, 50, 1.65, 7.6, " + prCentro + ")");
  };
  Bem(1, "Maquina", "09", "2023-06-15", "12000", "10", "null", "null", "TRUE");
  Bem(2, "Galpao", "10", "2024-01-10", "4800", "null", "'4'", "'i1'", "TRUE");
  Bem(3, "Torno", "09", "2010-01-10", "5000", "10", "null", "null", "TRUE");    // depreciated
  Bem(4, "Veiculo", "09", "2023-06-15", "9000", "20", "null", "null", "FALSE");  // no credit
  using teste_contribuicoes::Registros;
  const auto w = teste_contribuicoes::Exporta({7}, EncodeDate(2024, 3, 1))[0];
  // 12000 x 10 % / 12 = 100 of depreciation, 10 % of it no credit base: base 90, PIS 1,485 -> 1,49.
  EXPECT_EQ(Registros(w, "F120"),
            std::vector<std::string>{"|F120|09|01|0|1|100|10|50|90|1,65|1,49|50|90|7,6|6,84|||Maquina|"});
  // (4800 - 480) / 48 = 90 a month.
  EXPECT_EQ(Registros(w, "F130"),
            std::vector<std::string>{"|F130|10|01|0|1|012024|4800|480|90|4|50|90|1,65|1,49|50|90|7,6|6,84||1|Galpao|"});
  EXPECT_EQ(Registros(w, "0600").size(), 1u);
}

// With a stored block M assessment block F copies its F600 (quadro 48) and writes the deductions
// kept (F700); the entries' withholdings do not count then.
TEST_F(EscritoresBlocos, WithAStoredAssessmentF600ComesFromQuadro48AndF700FromTheDeductions) {
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (7, 'Prestadora', '99.888.777/0001-66')");
  teste::TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), 7, 1);
  Exec("insert into OKA_BASE_TIND_NAT_RET (BDCODIND_NAT_RET, BDDESCRICAO, BDREGEXP) values (1, 'Órgão público', '01')");
  Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF) values (5, 'Retenção', '5952')");
  Exec("insert into OKA_BASE_TTABINDNATDED (BDINDNATDED, BDINDNATDEDEXP, BDDESCRICAO) values (1, '2', 'Dedução')");
  Exec("insert into OKA_BASE_TTABINDORIDED (BDORIGEMDED, BDCODORIGDED, BDDESCRICAODED) values (1, '01', 'Origem')");
  Exec("insert into OKA_EMP_TBLOCOMF600 (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE,"
       " BDCODIND_NAT_RET, BDDT_RET, BDVL_BC_RET, BDVL_RET, BDCODREC, BDIND_NAT_REC, BDCNPJPART, BDVL_RET_PIS,"
       " BDVL_RET_COFINS, BDIND_DEC) values (7, 7, 7, 48, 202403, 1, 1, '2024-03-05', 1000, 46.5, 5, 0,"
       " '11.222.333/0001-81', 6.5, 40, 0)");
  Exec("insert into OKA_EMP_TORIDEDF700 (BDCODEMP, BDCHAVE, BDREFERENCIA, BDORIGEMDED, BDINDNATDED, BDVLRPIS,"
       " BDVLRCOFINS, BDBASEDEDUCAO, BDCNPJPJRELACIONADA, BDINFCOMP) values (7, 3, 202403, 1, 1, 1.5, 7, 100,"
       " '11.222.333/0001-81', 'Deducao')");
  Exec("insert into OKA_EMP_TORIDEDF700 (BDCODEMP, BDCHAVE, BDREFERENCIA, BDORIGEMDED, BDINDNATDED, BDVLRPIS,"
       " BDVLRCOFINS, BDBASEDEDUCAO) values (7, 4, 202404, 1, 1, 9, 9, 9)");  // another month
  TBloco wBloco(&FDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoF& f = *wBloco.BlocoF();
  bool wRetificadora = false;
  EXPECT_FALSE(f.ExisteApuracaoBlocoM(wRetificadora, {7}, EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1)));
  f.ExportaRegistrosBlocoM_FXXX(false);
  f.GetRegF010(false, false);
  EXPECT_EQ(Texto(f.GetListaBlocoPrinc()),
            (std::vector<std::string>{"|F010|99888777000166|",
                                      "|F600|01|05032024|1000,00|46,50|5952|0|11222333000181|6,50|40,00|0|",
                                      "|F700|01|2|1,50|7,00|100,00|11222333000181|Deducao|"}));
}

}  // namespace EscritoresBlocosF1PTest_
}  // namespace escrita::contribuicoes
