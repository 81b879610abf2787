// The writers of a reading's totals by CFOP and of its analytic rows driven as the importers drive
// them: the reading staged on the bulk header manager, the lines through the writers, the session
// committed: lines merged by nature and rate, the exempt/other balance by CST, ISS rate apart, and
// C490 rows appended with a 0 written and an unregistered CST left out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeiturasImportadas.h"
#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "import/writers/uImportacaoRedZC425.h"
#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZC425DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

using namespace escrita;

namespace ImportacaoTotaisCFOPRedZTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

struct TLinhaCFOP {
  int Nat;
  const char* Aliq;
  const char* Contab;
  const char* Base;
  const char* CST = "#";
  const char* VlrISS = "-1";
  const char* BaseISS = "-1";
};

class TotaisCFOPRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
    Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (1, 3, 7, 'S1')");
    for (const char* n : {"5102000, '5102'", "5405000, '5405'", "5403000, '5403'", "5933000, '5933'"})
      Exec(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ")");
  }

  std::vector<std::string> Linhas(const std::string& prSQL) { return teste::LinhasConsulta(FBanco.Conexao(), prSQL); }
};

TEST_F(TotaisCFOPRedZ, LinesMergedByNatureAndRateBalancedAndC490RowsAppended) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  teste::LeituraImportada(h, 1, 10, 1);
  TImportacaoRedZVARCFOP w(FDono.get());
  w.SetDaoRedZ(h);
  const TLinhaCFOP wLinhas[] = {
      {5102000, "18", "100", "100"},          {5102000, "18", "50", "50"},
      {5102000, "-1", "10", "10"},            // no rate: added to the nature's row
      {5405000, "-1", "100", "60", "040"},    {5403000, "-1", "100", "60", "041"},
      {5933000, "2", "100", "-1", "#", "2", "100"},
  };
  int wOrdem = 0;
  for (const auto& l : wLinhas) {
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(1);
    w.SetCHAVE_Lay(10);
    w.SetORDEMVARCFOP_Lay(++wOrdem);
    w.SetCODNAT_Lay(l.Nat);
    w.SetCONDPGTO_Lay(0);
    w.SetALIQICMS_Lay(M(l.Aliq));
    w.SetVLRCONTAB_Lay(M(l.Contab));
    w.SetBASEICMS_Lay(M(l.Base));
    w.SetCSTICMS_Lay(l.CST);
    w.SetVLRISS_Lay(M(l.VlrISS));
    w.SetBASEISS_Lay(M(l.BaseISS));
    w.SetRegistro();
  }
  TImportacaoRedZ490 c(FDono.get());
  c.SetDaoRedZ(h);
  for (const char* cst : {"000", "999"}) {
    c.InicializaVariaveis();
    c.SetCODEMP(1);
    c.SetCHAVE(10);
    c.SetORDEMTOT(cst[0] == '0' ? 1 : 2);
    c.SetCSTICMS(cst);
    c.SetCODNAT(5102000);
    c.SetALIQTOT(M("18"));
    c.SetBASEICMS(M("100"));
    c.SetVLRICMS(M("18"));
    c.SetVLROPER(M("0"));
    c.SetRegistro();
  }
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();
  EXPECT_EQ(Linhas("select BDCODNAT, BDALIQICMS, BDALIQISS, BDVLRCONTAB, BDBASEICMS, BDISENTASICMS, BDOUTRASICMS "
                   "from OKA_EMP_TREDZVARCFOP where BDCHAVE = 10 order by BDORDEMVARCFOP"),
            (std::vector<std::string>{"5102000|18|-|160|160|-|-", "5405000|-|-|100|60|40|-",
                                      "5403000|-|-|100|60|-|40", "5933000|-|2|100|-|0|-"}));
  EXPECT_EQ(Linhas("select BDORDEMTOT, BDCODCSTICMS, BDVLROPER, BDBASEICMS from OKA_EMP_TREDZC490 where BDCHAVE = 10 "
                   "order by BDORDEMTOT"),
            (std::vector<std::string>{"1|1|0|100", "2|-|0|100"}));
  teste::ConfereLivrosLeituras(FBanco.Conexao());
}

// The PIS and COFINS of a reading's items: from the rows in memory, and from the session table once
// the rows were flushed; nothing found keeps the caller's values.
TEST_F(TotaisCFOPRedZ, PisCofinsOfAReadingInMemoryAndAfterTheFlush) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  teste::LeituraImportada(h, 1, 10, 1);
  TImportacaoRedZC425 i(FDono.get());
  auto* c = h->GetDAORedZC425();
  i.SetDAOC425(c);
  for (const char* p : {"1.5", "2.25"}) {
    i.InicializaVariaveis();
    i.SetCodEmpLay(1);
    i.SetChaveLay(10);
    i.SetOrdemTotLay(6);
    i.SetVlrAcuLay(M("10"));
    i.SetVlrPISLay(M(p));
    i.SetVlrCofinsLay(M("3"));
    i.SetRegistro();
  }
  TImportacaoRedZVARCFOP w(FDono.get());
  w.SetDaoRedZ(h);
  Currency wPIS = M("-1"), wCOFINS = M("-1");
  w.preenchePisCofins(wPIS, wCOFINS, 10, 1, nullptr, c);
  EXPECT_EQ(wPIS, M("3.75"));
  EXPECT_EQ(wCOFINS, M("6"));
  c->CommitRetanning();
  c->pLimparDao();
  wPIS = wCOFINS = M("-1");
  w.preenchePisCofins(wPIS, wCOFINS, 10, 1, nullptr, c);
  EXPECT_EQ(wPIS, M("3.75"));
  EXPECT_EQ(wCOFINS, M("6"));
  wPIS = wCOFINS = M("7");
  w.preenchePisCofins(wPIS, wCOFINS, 11, 1, nullptr, c);
  EXPECT_EQ(wPIS, M("7"));
  EXPECT_EQ(wCOFINS, M("7"));
}

}  // namespace ImportacaoTotaisCFOPRedZTest_

namespace ImportacaoTotaisCFOPRedZTest_ {

// The automatic cost-centre plan of a by-CFOP line reads the line the reading's by-CFOP manager
// stands on: company, key and month of the reading, the line's order, participant, payment
// condition and value, movement 21 and the import session.
TEST_F(TotaisCFOPRedZ, CostCentrePlanDataOfALine) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  teste::LeituraImportada(h, 1, 10, 1);
  TImportacaoRedZVARCFOP w(FDono.get());
  w.SetDaoRedZ(h);
  for (int n : {1, 2}) {
    w.InicializaVariaveis();
    w.SetCODEMP_Lay(1);
    w.SetCHAVE_Lay(10);
    w.SetORDEMVARCFOP_Lay(n);
    w.SetCODNAT_Lay(n == 1 ? 5102000 : 5405000);
    w.SetCONDPGTO_Lay(n);
    w.SetCODTER_Lay(0);
    w.SetALIQICMS_Lay(M("18"));
    w.SetVLRCONTAB_Lay(M(n == 1 ? "100" : "40.5"));
    w.SetBASEICMS_Lay(M("10"));
    w.SetRegistro();
  }
  const TDadosNotaPlanoTrocaCC d = TImportacaoRedZVARCFOP::DadosPlanoCCAuto(h);
  EXPECT_EQ(d.Empresa, 1);
  EXPECT_EQ(d.Chave, 10);
  EXPECT_EQ(d.Ordem, 2);
  EXPECT_EQ(d.CondPgto, 2);
  EXPECT_EQ(d.ValorContabil, M("40.5"));
  EXPECT_EQ(d.Movimento, tmReducaoZ);
  EXPECT_EQ(d.Sessao, h->GetOKA_EMP_TREDZVARCFOP()->GetSessaoImp());
  EXPECT_GT(d.Referencia, 190000);
  // No plan of the company: nothing written, nothing fails.
  TImportacaoMovCCPadrao wMovCC(FDono.get());
  TImportacaoRedZVARCFOP::AplicaPlanoCCAuto(FDono.get(), h, nullptr, &wMovCC);
  TImportacaoRedZVARCFOP::AplicaPlanoCCAuto(FDono.get(), nullptr, nullptr, &wMovCC);
}

}  // namespace ImportacaoTotaisCFOPRedZTest_
