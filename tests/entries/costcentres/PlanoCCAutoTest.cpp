// Automatic cost-centre plans and the cost-centre import record: how the record writes a line
// (sufficient values, value from a percentage, account by name or code, existing lines), the
// percentage queries of the plan screens, the choice of a plan key for a fiscal row and the lines
// and log lines the plan writes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/costcentres/uAplicaPlanoCCAuto.h"
#include "entries/costcentres/uOKA_BASE_TPLANOFILTROSCCAUTO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace plano_cc_auto_test {

class PlanoCCAuto_C32 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVCCSAIMGR* FLinhas = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
  TImportacaoMovCCPadrao* FReg = new TImportacaoMovCCPadrao(FDono.get());
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FPlano = TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(FDono.get());

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) values (1, 'Empresa', 3550308)");
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODCENTROS) values (1, 202301, 5)");
    Exec("insert into OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDCODPLANOCCAUTO) values (1, 202301, 3)");
    Exec("insert into OKA_BASE_TPLANOCCAUTOMATICO (BDCODPLANOCCAUTO, BDCODCENTRO) values (3, 5)");
    for (const char* c : {"(5, 71, 'ADMINISTRATIVO', 1)", "(5, 72, 'VENDAS', 1)", "(5, 73, 'PRODUCAO', 1)",
                          "(5, 70, 'GRUPO', 2)", "(7, 74, 'OUTRO', 1)"})
      Exec(std::string("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA, BDTIPCTA) values ") + c);
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (7, 'Loja', '12.345.678/0001-90')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (8, 'Pessoa', '123.456.789-01')");
    FReg->SetOKA_EMP_TMOVCCMGR(FLinhas);
    FReg->SetConexao(&FBanco.Conexao());
    FReg->SetCodigoPlanoCentroCustos(5);
    FPlano->SetConexao(&FBanco.Conexao());
  }
  // A filter key: its flags ("SAI", "ENT"), extra column values and actions "conta:percent:flags".
  void Chave(int prChave, const std::string& prMov, const std::string& prColunas, const std::string& prValores,
             std::vector<std::string> prAcoes) {
    Exec("insert into OKA_BASE_TPLANOFILTROSCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDMOV" + prMov + "FIL" + prColunas +
         ") values (3, " + std::to_string(prChave) + ", 'TRUE'" + prValores + ")");
    int wOrdem = 0;
    for (const auto& a : prAcoes) {
      const auto p1 = a.find(':'), p2 = a.find(':', p1 + 1);
      const std::string wFlags = a.substr(p2 + 1);
      auto Flag = [&](char c) { return std::string(wFlags.find(c) != std::string::npos ? "'TRUE'" : "'FALSE'"); };
      Exec("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, "
           "BDPERCENT, BDLANCACONFORMEMOV, BDLANCADEB, BDLANCACRED) values (3, " +
           std::to_string(prChave) + ", " + std::to_string(++wOrdem) + ", 5, " + a.substr(0, p1) + ", " +
           a.substr(p1 + 1, p2 - p1 - 1) + ", " + Flag('M') + ", " + Flag('D') + ", " + Flag('C') + ")");
    }
  }
  TDadosNotaPlanoTrocaCC Nota(TTipoMovimento prMov, int prCFOP = 5102000) {
    TDadosNotaPlanoTrocaCC n;
    n.Empresa = 1;
    n.Referencia = 202403;
    n.Chave = 1520;
    n.Ordem = 2;
    n.Natureza = prCFOP;
    n.Terceiro = 7;
    n.CNPJTerceiro = "12.345.678/0001-90";
    n.Movimento = prMov;
    n.ValorContabil = Currency(1000);
    return n;
  }
  void Registro(int prOrdem, const char* prConta, const char* prPerc) {
    FReg->InicializaVariaveis();
    FReg->CODEMPLay = 1;
    FReg->CHAVELay = 9;
    FReg->ORDEMLay = prOrdem;
    FReg->VlrContabil = Currency(1000);
    FReg->NomeContaCC = prConta;
    FReg->PERCENTUALLay = Currency::Parse(prPerc);
  }
  std::vector<std::string> Linhas() {
    std::vector<std::string> w;
    for (const auto& l : FLinhas->Linhas())
      w.push_back(std::to_string(l.BDORDEM) + "." + std::to_string(l.BDORDEMCC) + ":" + std::to_string(l.BDCODCENTRO) +
                  "/" + std::to_string(l.BDCODTPCC) + " " + l.BDNOMCTA + " " + l.BDVALOR.ToFixed(2, '.'));
    return w;
  }
};

TEST_F(PlanoCCAuto_C32, TheRecordWritesOnlySufficientLinesAndFindsTheAnalyticAccountByNameOrCode) {
  Registro(1, "ADMINISTRATIVO", "0");
  FReg->SetRegistro();
  Registro(1, "#", "10");
  FReg->SetRegistro();
  FReg->SetCodigoPlanoCentroCustos(0);
  Registro(1, "ADMINISTRATIVO", "10");
  FReg->SetRegistro();
  EXPECT_TRUE(FLinhas->Linhas().empty());
  EXPECT_FALSE(FReg->LancamentoInvalido);
  FReg->SetCodigoPlanoCentroCustos(5);
  Registro(1, "vendas", "33.33");  // lower case finds the registry's name
  FReg->SetRegistro();
  Registro(1, "73", "10");  // digits find by code
  FReg->VALORLay = Currency(250);
  FReg->SetRegistro();
  Registro(1, "GRUPO", "10");  // a synthetic account is not taken
  FReg->SetRegistro();
  Registro(1, "OUTRO", "10");  // another plan's account is not looked at, even with its plan given
  FReg->CODCENTROLay = 7;
  FReg->SetRegistro();
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1.1:5/72 VENDAS 333.30", "1.2:5/73 PRODUCAO 250.00",
                                                 "1.3:5/0  100.00", "1.4:7/0  100.00"}));
}

TEST_F(PlanoCCAuto_C32, AnExistingLineIsEditedPerOwningRowAndRefusedToTheFileImport) {
  Registro(1, "VENDAS", "60");
  FReg->SetRegistro();
  Registro(2, "VENDAS", "50");  // another item's line of the same account is a line of its own
  FReg->SetRegistro();
  Registro(1, "VENDAS", "40");  // the same item's is edited
  FReg->SetRegistro();
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1.1:5/72 VENDAS 400.00", "2.1:5/72 VENDAS 500.00"}));
  for (int i = 0; i < 2; ++i) {
    Registro(1, "ADMINISTRATIVO", "10");
    FReg->OrdemCCLay = 2;
    FReg->IntegracaoLayoutKVT = true;
    FReg->SetRegistro();
    EXPECT_EQ(FReg->LancamentoInvalido, i == 1);
  }
  EXPECT_EQ(FLinhas->Linhas().size(), 3u);
}

TEST_F(PlanoCCAuto_C32, ThePlanScreensTotalsCountOnlyTheSidesAndTheAccountsOfThePlan) {
  Chave(1, "SAI", "", "", {"71:60:C", "72:25:M"});
  Exec("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, BDPERCENT, "
       "BDLANCACRED) values (3, 1, 9, 7, 74, 30, 'TRUE')");
  EXPECT_EQ(FPlano->GetPercentualDeb(3, 1, Currency(10)), 0.0);
  EXPECT_EQ(FPlano->GetPercentualCred(3, 1, Currency::Parse("10.5")), 70.5);
  EXPECT_EQ(FPlano->GetPercentualConfMov(3, 1, Currency()), 25.0);
  EXPECT_FALSE(FPlano->GetCCJaLancado(3, 1, false, false, false, 71));
  EXPECT_TRUE(FPlano->GetCCJaLancado(3, 1, false, true, false, 71));
  EXPECT_FALSE(FPlano->GetCCJaLancado(3, 1, true, false, true, 71));
  EXPECT_FALSE(FPlano->GetCCJaLancado(3, 1, false, true, false, 74));  // another cost-centre plan
  EXPECT_EQ(FPlano->GetCGCTerceiroPlano(8), "123.456.789-01");
  EXPECT_EQ(FPlano->GetCGCTerceiroPlano(0), "");
}

TEST_F(PlanoCCAuto_C32, TheBestScoringValidKeyIsChosenTheFirstOnATie) {
  Chave(1, "SAI", "", "", {"71:100:M"});                                // only the movement: 2
  Chave(2, "SAI", ", BDCODNATFIL", ", 5102000", {"72:100:M"});          // CFOP: 3
  Chave(3, "SAI", ", BDCODNATFIL", ", 5102000", {"73:100:M"});          // the same score, read later
  Chave(4, "SAI", ", BDCODNATFIL, BDCONDPGTOFIL", ", 5102000, 1", {"71:90:D"});  // 4, but debits of 90
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmSaidas), true), 2);
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmSaidas, 6102000), true), 1);
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmEntradas), true), 0);
}

TEST_F(PlanoCCAuto_C32, ParticipantsDocumentKindAndGroupApportionmentDecideTheKey) {
  Chave(1, "SAI", "", "", {"71:60:D", "72:40:D"});  // debits of 60 + 40: valid
  Chave(2, "ENT", "", "", {"71:100:C"});
  Exec("update OKA_BASE_TPLANOFILTROSCCAUTO set BDMOVSAIFIL = 'TRUE' where BDCHAVE = 2");
  Exec("insert into OKA_BASE_TPLANOACOESCCAUTO_TER (BDCODPLANOCCAUTO, BDCHAVE, BDCODTER) values (3, 2, 7)");
  Chave(3, "ENT", ", BDCGCTERFIL", ", 1", {"73:100:D"});
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmSaidas), true), 2);   // participant by document: 3
  auto n = Nota(tmSaidas);
  n.CNPJTerceiro = "12345678000190";  // unformatted
  EXPECT_EQ(FPlano->RetornaChavePlano(3, n, true), 2);
  n.Terceiro = 8;
  EXPECT_EQ(FPlano->RetornaChavePlano(3, n, false), 1);  // typed: by code, 8 is not in the list
  n.Terceiro = 7;
  n.CNPJTerceiro = "";
  EXPECT_EQ(FPlano->RetornaChavePlano(3, n, false), 2);
  // A legal-entity filter rejects an individual, formatted or not.
  for (const char* wDoc : {"123.456.789-01", "12345678901"}) {
    auto e = Nota(tmEntradas);
    e.Terceiro = 8;
    e.CNPJTerceiro = wDoc;
    FPlano->Inicializa();
    EXPECT_EQ(FPlano->RetornaChavePlano(3, e, true), 0) << wDoc;
  }
  // A company that forbids apportionment on group accounts rejects credit actions of entries only.
  Exec("update TEMPRESAS_REF set BDNAOPERMITERATEIOGRUPO = TRUE");
  FPlano->Inicializa();
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmEntradas), true), 3);
  EXPECT_EQ(FPlano->RetornaChavePlano(3, Nota(tmSaidas), true), 2);
}

TEST_F(PlanoCCAuto_C32, AnImportGetsTheKeysLinesAndEveryDecisionIsLogged) {
  Chave(1, "SAI", ", BDCODNATFIL", ", 5102000", {"71:33.33:M", "72:33.33:M", "73:33.34:M"});
  FLinhas->Linhas().push_back({});  // an old line of the item goes
  FLinhas->Linhas().back().BDCODEMP = 1;
  FLinhas->Linhas().back().BDCHAVE = 1520;
  FLinhas->Linhas().back().BDORDEM = 2;
  EXPECT_TRUE(FPlano->AplicaPlanoCCImportacoes(Nota(tmSaidas), FReg, false, false));  // would apply
  EXPECT_EQ(FLinhas->Linhas().size(), 1u);
  EXPECT_TRUE(FPlano->GetLog().empty());
  EXPECT_TRUE(FPlano->AplicaPlanoCCImportacoes(Nota(tmSaidas), FReg, false, true));
  std::vector<std::string> w;
  for (const auto& l : FLinhas->Linhas())
    w.push_back(std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.') + ":" + l.BDDEBCRED);
  EXPECT_EQ(w, (std::vector<std::string>{"71:333.30:C", "72:333.30:C", "73:333.40:C"}));
  EXPECT_FALSE(FPlano->AplicaPlanoCCImportacoes(Nota(tmSaidas, 6102000), FReg, false, true));
  TDadosNotaPlanoTrocaCC wSemPlano = Nota(tmSaidas);
  wSemPlano.Referencia = 202212;  // before the company's plan
  EXPECT_FALSE(FPlano->AplicaPlanoCCImportacoes(wSemPlano, FReg, false, true));
  EXPECT_EQ(FPlano->GetLog(),
            (std::vector<std::string>{
                "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 5102000, ordem: 2) - Chave de troca aplicada: 1",
                "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 6102000, ordem: 2) - Nenhuma chave aplicada"}));
  // A typed entry gets its lines in the manager, numbered from 1.
  TOKA_EMP_TMOVCCSAIMGR* wDigitado = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
  EXPECT_TRUE(FPlano->AplicaPlanoCCLancManual(Nota(tmSaidas), wDigitado));
  ASSERT_EQ(wDigitado->Linhas().size(), 3u);
  EXPECT_EQ(wDigitado->Linhas()[2].BDORDEMCC, 3);
  EXPECT_EQ(wDigitado->Linhas()[2].BDVALOR, Currency::Parse("333.40"));
}

TEST_F(PlanoCCAuto_C32, TheLogLineNamesPlanMovementKeyCFOPOrderAndTheKeyApplied) {
  FPlano->AddTroca(3, 4, Nota(tmSaidas));
  auto r = Nota(tmReducaoZ);
  FPlano->AddTroca(3, 0, r);
  EXPECT_EQ(FPlano->GetLog(),
            (std::vector<std::string>{
                "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 5102000, ordem: 2) - Chave de troca aplicada: 4",
                "Plano: 3 - Lançamento de redução z: Chave 1520 (Ordem: 2) - Nenhuma chave aplicada"}));
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

TEST_F(PlanoCCAuto_C32, TheDatabaseAppliesThePlanToASessionsExitsAndReturnsTheLogLines) {
  Chave(1, "SAI", ", BDCODNATFIL", ", 5102000", {"71:33.33:M", "72:33.33:M", "73:33.34:M"});
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODTER, BDCONDPGTO) "
       "values (77, 1, 1520, 7, 0)");
  for (const char* i : {"(77, 1, 1520, 1, '5102000', 1000)", "(77, 1, 1520, 2, '6102000', 500)"})
    Exec(std::string("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, "
                     "BDVLRCONTAB) values ") + i);
  // A line typed before for item 2, which no key applies to, goes when asked to.
  Exec("insert into TMP_OKA_EMP_TMOVCCSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODCENTRO, "
       "BDCODTPCC, BDVALOR, BDPERCENTUAL, BDDEBCRED) values (77, 1, 1520, 2, 1, 5, 71, 500, 100, 1)");
  const auto wLog = AplicaPlanoCCAutoPeloBanco(FBanco.Conexao(), "SAI", 1, 202403, 77, 0, 0, true, FPlano);
  EXPECT_EQ(wLog, (std::vector<std::string>{
                      "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 5102000, ordem: 1) - Chave de troca aplicada: 1",
                      "Plano: 3 - Lançamento de saída: Chave 1520 (CFOP: 6102000, ordem: 2) - Nenhuma chave aplicada"}));
  EXPECT_EQ(FPlano->GetLog(), wLog);
  std::vector<std::string> w;
  for (auto& r : FBanco.Conexao().ConsultaSQL("select BDORDEM, BDORDEMCC, BDCODTPCC, BDVALOR, BDDEBCRED from "
                                              "TMP_OKA_EMP_TMOVCCSAI_TEMP where BDSESSAO = 77 order by 1, 2"))
    w.push_back(r[0].AsStringDef() + "." + r[1].AsStringDef() + ":" + r[2].AsStringDef() + ":" +
                r[3].AsCurrency().ToFixed(2, '.') + ":" + r[4].AsStringDef());
  EXPECT_EQ(w, (std::vector<std::string>{"1.1:71:333.30:1", "1.2:72:333.30:1", "1.3:73:333.40:1"}));
  // No plan for the reference: nothing is applied and nothing logged.
  EXPECT_TRUE(AplicaPlanoCCAutoPeloBanco(FBanco.Conexao(), "SAI", 1, 202212, 77, 0, 0, true, nullptr).empty());
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

TEST_F(PlanoCCAuto_C32, AKeysParticipantsAreReplacedAndItsActionsListedWithTheirAccounts) {
  Chave(1, "SAI", "", "", {"71:60:C", "72:40:C"});
  Exec("insert into OKA_BASE_TPLANOACOESCCAUTO (BDCODPLANOCCAUTO, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, BDPERCENT) "
       "values (3, 1, 9, 7, 74, 30)");
  const auto wAcoes = FPlano->Select_Consulta(3, 1);
  ASSERT_EQ(wAcoes.size(), 2u);  // the account of another cost-centre plan is left out
  EXPECT_EQ(wAcoes[1][1], "72 - VENDAS");
  EXPECT_EQ(FPlano->Select_Edit(3).size(), 3u);

  TOKA_BASE_TPLANOACOESCCAUTO_TERMGR wTer(FDono.get(), FBanco.Conexao());
  wTer.save(3, 1, 0, {8, 7});
  EXPECT_EQ(wTer.load(3, 1), (std::vector<int>{7, 8}));
  wTer.save(3, 1, 8, {7});  // the edit's participant wins over the selection
  EXPECT_EQ(wTer.load(3, 1), (std::vector<int>{8}));
  wTer.save(3, 1, 0, {});
  EXPECT_TRUE(wTer.load(3, 1).empty());

  // Keys and orders come from the server, one after another.
  const int k1 = FPlano->GetChaveFiltroServidor(3, 0, 1);
  EXPECT_EQ(FPlano->GetChaveFiltroServidor(3, 0, 1), k1 + 1);
  EXPECT_GT(FPlano->GetChaveServidor(3, 1, 1, 0), 9);  // above every stored order
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

TEST_F(PlanoCCAuto_C32, TheCommitOfAnExitSessionStoresItsStagedCostCentreLinesUnderTheExitsKey) {
  Exec("insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) values (1, 40)");
  Exec("insert into OKA_EMP_TMOVCCSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, BDCODTPCC) values (1, 40, 1, 1, 70)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDEDITCHAVE) values (81, 1, 900, 40)");
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (81, 1, 6, 1)");
  for (const char* v : {"(81, 1, 900, 1, 1, 71, 600)", "(81, 1, 900, 1, 2, 72, 400)", "(81, 1, 6, 1, 1, 73, 10)"})
    Exec(std::string("insert into TMP_OKA_EMP_TMOVCCSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC, "
                     "BDCODTPCC, BDVALOR) values ") + v);
  Exec("execute procedure SP_COMMIT_IMP_SAIDA(81, 0, 0)");
  std::vector<std::string> w;
  for (auto& r : FBanco.Conexao().ConsultaSQL("select BDCHAVE, BDCODTPCC from OKA_EMP_TMOVCCSAI order by 1, 2"))
    w.push_back(r[0].AsStringDef() + ":" + r[1].AsStringDef());
  // The edited exit's former line goes; the inconsistent exit's line is not stored.
  EXPECT_EQ(w, (std::vector<std::string>{"40:71", "40:72"}));
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TMP_OKA_EMP_TMOVCCSAI_TEMP where BDSESSAO = 81").AsInt64Def(),
            0);
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

TEST_F(PlanoCCAuto_C32, ThePlanKeysAreListedWithTheirLookupsAndNewKeysComeFromTheServer) {
  Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO) values (4, 'Aluguel')");
  Exec("insert into OKA_BASE_TTABTIPOOPF200 (BDCODTIPOOPER, BDDESCRICAO) values (2, 'Venda a prazo')");
  Exec("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (11, 'Consultoria')");
  Chave(2, "ENT", ", BDCODTIPODOCFIL, BDTIPOOPERIMOBFIL, BDCODCIDFIL, BDCODATVMFIL, BDCONDPGTOFIL, BDCGCTERFIL",
        ", 4, 2, 3550308, 11, 2, 1", {"71:100:D"});
  Chave(1, "SAI", ", BDCODTIPODOCFIL, BDTIPOOPERIMOBFIL", ", 99, 98", {});  // lookups that find nothing
  auto* wFiltros = TOKA_BASE_TPLANOFILTROSCCAUTOMGR::CreateMgr(FDono.get(), FBanco.Conexao());
  ASSERT_NE(wFiltros->GetAcoes(), nullptr);
  ASSERT_NE(wFiltros->GetParticipantes(), nullptr);
  const auto wChaves = wFiltros->Select_Consulta(3);
  ASSERT_EQ(wChaves.size(), 2u);
  EXPECT_EQ(wChaves[0], (std::vector<std::string>{"3", "1", "", "", "", "", "", "", "", "TRUE", "", "", "", "", "", "",
                                                  ""}));  // flags not given are null
  const bool wTemCidade = !FBanco.Conexao().ConsultaSQL("select 1 from TCIDADE where BDCODCID = 3550308").empty();
  EXPECT_EQ(wChaves[1], (std::vector<std::string>{"3", "2", "1", "Aluguel", "Venda a prazo", "2",
                                                  wTemCidade ? wChaves[1][6] : "", "Consultoria", "TRUE", "", "", "",
                                                  "", "", "", "", ""}));
  const auto wEdit = wFiltros->Select_Edit(3);
  ASSERT_EQ(wEdit.size(), 2u);
  EXPECT_EQ(wEdit[1].size(), 19u);
  EXPECT_EQ(wEdit[1][5], "4");
  EXPECT_TRUE(wFiltros->ExistePlano(3));
  EXPECT_FALSE(wFiltros->ExistePlano(4));
  EXPECT_TRUE(wFiltros->Select_Consulta(4).empty());
  const int k1 = wFiltros->GetChaveServidor(3, 0, 1);
  EXPECT_EQ(wFiltros->GetChaveServidor(3, 0, 1), k1 + 1);
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

// A one-row manager with the given columns.
TDAOFactory* LinhaSQL_C32(TComponent* prDono, const std::string& prColunas) {
  auto* w = TSQLMGR::CreateMgr(prDono);
  w->CommandText("select " + prColunas + " from RDB$DATABASE");
  return w;
}

TEST_F(PlanoCCAuto_C32, TheReviewAppliesThePlanToTheItemOrPerCFOPLineUnderTheCursor) {
  Chave(1, "ENT", "", "", {"71:60:M", "72:40:M"});
  auto* wLinhas = TOKA_EMP_TMOVCCENTMGR::CreateMgr(FDono.get());
  TDAOFactory* wEntrada = LinhaSQL_C32(FDono.get(), "cast('2024-03-05' as date) BDDATAEMISSAO, "
                                                    "cast('2024-03-06' as date) BDDATAENTRADAENT, 7 BDCODTER");
  TDAOFactory* wItem = LinhaSQL_C32(FDono.get(), "1 BDCODEMP, 1520 BDCHAVE, 3 BDORDEM, cast('1102000' as varchar(7)) "
                                                 "BDCODNAT, cast(250 as double precision) BDVLRCONTAB");
  EXPECT_TRUE(FReg->AplicaPlanoCCAuto(FDono.get(), "E", false, wEntrada, wItem, wLinhas));
  EXPECT_EQ(FReg->GetOKA_EMP_TMOVCCMGR(), wLinhas);
  std::vector<std::string> w;
  for (const auto& l : wLinhas->Linhas())
    w.push_back(std::to_string(l.BDORDEM) + ":" + std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.') + ":" +
                l.BDDEBCRED);
  EXPECT_EQ(w, (std::vector<std::string>{"3:71:150.00:D", "3:72:100.00:D"}));
  // No item under the cursor (none aggregated, or an empty one): nothing.
  EXPECT_FALSE(FReg->AplicaPlanoCCAuto(FDono.get(), "E", false, wEntrada, wLinhas));
  auto* wVazio = TSQLMGR::CreateMgr(FDono.get());
  wVazio->CommandText("select 1 BDCODEMP from RDB$DATABASE where 1 = 0");
  EXPECT_FALSE(FReg->AplicaPlanoCCAuto(FDono.get(), "E", false, wEntrada, wVazio, wLinhas));

  // Redução Z: only the per-CFOP line under the cursor of the reading's session.
  Chave(2, "SAI", "", "", {"73:100:M"});
  Exec("update OKA_BASE_TPLANOFILTROSCCAUTO set BDREDZFIL = 'TRUE', BDMOVSAIFIL = null where BDCHAVE = 2");
  Exec("insert into TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (77, 1, 30)");
  for (const char* v : {"(77, 1, 30, 1, 5102000, 80)", "(77, 1, 30, 2, 5405000, 20)"})
    Exec(std::string("insert into TMP_OKA_EMP_TREDZVARCFOP_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, "
                     "BDCODNAT, BDVLRCONTAB) values ") + v);
  TDAOFactory* wLeitura = LinhaSQL_C32(FDono.get(), "1 BDCODEMP, 30 BDCHAVE, cast('2024-03-05' as date) BDDATAREDZ");
  wLeitura->SetSessaoImp(77);
  TDAOFactory* wVarCFOP = LinhaSQL_C32(FDono.get(), "30 BDCHAVE, 2 BDORDEMVARCFOP");
  EXPECT_FALSE(FReg->AplicaPlanoCCAutoRedZ(FDono.get(), wLeitura, false));  // no per-CFOP manager
  EXPECT_TRUE(FReg->AplicaPlanoCCAutoRedZ(FDono.get(), wLeitura, false, wVarCFOP));
  std::vector<std::string> wRedZ;
  for (auto& r : FBanco.Conexao().ConsultaSQL("select BDORDEMVARCFOP, BDCODTPCC, BDVALOR from "
                                              "TMP_OKA_EMP_TMOVCCREDZ_TEMP where BDSESSAO = 77 order by 1, 2"))
    wRedZ.push_back(r[0].AsStringDef() + ":" + r[1].AsStringDef() + ":" + r[2].AsCurrency().ToFixed(2, '.'));
  EXPECT_EQ(wRedZ, (std::vector<std::string>{"2:73:20.00"}));
}

}  // namespace plano_cc_auto_test
}  // namespace escrita

namespace escrita {
namespace plano_cc_auto_test {

// The values of one key's lines for one row, by every path that applies a plan: a typed exit, an
// imported exit through the import record, and the database's application to a session's exits.
// Each share is rounded halves away from zero and each group of the key (following the movement,
// debit, credit) adds up to the row's value, the remainder going to the group's last action of
// that group alone.
TEST_F(PlanoCCAuto_C32, EveryPathGivesTheSameValuesAndEachGroupAddsUpToTheWhole) {
  struct TCaso {
    const char* Valor;
    std::vector<std::string> Acoes;  // "account:percentage:flags" in order
    std::vector<std::string> Esperados;  // "account:value" of the lines; none: no key applies
  };
  const std::vector<TCaso> wCasos = {
      // 5.025 rounds up; the last takes what is left
      {"10.05", {"71:50:M", "72:50:M"}, {"71:5.03", "72:5.02"}},
      // three-way split of 100.00
      {"100", {"71:33.3333:M", "72:33.3333:M", "73:33.3334:M"}, {"71:33.33", "72:33.33", "73:33.34"}},
      {"1000", {"71:33.33:M", "72:33.33:M", "73:33.34:M"}, {"71:333.30", "72:333.30", "73:333.40"}},
      // 0.025 rounds up to 0.03, the exact 0.225 of the last is not what it gets
      {"0.25", {"71:10:M", "72:90:M"}, {"71:0.03", "72:0.22"}},
      // the exact share 0.00499995 is below the half: a product rounded on the way would make it a tie
      {"0.03", {"71:16.6665:M", "72:83.3335:M"}, {"71:0.00", "72:0.03"}},
      // debit and credit groups each add up
      {"10.05", {"71:50:D", "72:50:D", "73:100:C"}, {"71:5.03", "72:5.02", "73:10.05"}},
      // an action on both sides keeps its share; the actions of one group alone take the remainders,
      // also when the shared action comes last
      {"10.05", {"71:50:DC", "72:50:D", "73:50:C"}, {"71:5.03", "72:5.02", "73:5.02"}},
      {"10.05", {"72:50:D", "73:50:C", "71:50:DC"}, {"72:5.02", "73:5.02", "71:5.03"}},
      // every action on both sides: the last takes the remainder of both groups
      {"10.05", {"71:50:DC", "72:50:DC"}, {"71:5.03", "72:5.02"}},
      // shares that do not make the whole: the key is never applied
      {"100", {"71:33.33:M", "72:33.33:M", "73:33.33:M"}, {}},
  };
  int wSessao = 100;
  for (const auto& k : wCasos) {
    std::string wNome = k.Valor;
    for (const auto& a : k.Acoes) wNome += " " + a;
    SCOPED_TRACE(wNome);
    Exec("delete from OKA_BASE_TPLANOACOESCCAUTO");
    Exec("delete from OKA_BASE_TPLANOFILTROSCCAUTO");
    Chave(1, "SAI", "", "", k.Acoes);
    FPlano->Inicializa();
    auto n = Nota(tmSaidas);
    n.ValorContabil = Currency::Parse(k.Valor);

    // typed
    TOKA_EMP_TMOVCCSAIMGR* wDigitado = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(FDono.get());
    FPlano->AplicaPlanoCCLancManual(n, wDigitado);
    std::vector<std::string> w;
    for (const auto& l : wDigitado->Linhas()) w.push_back(std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.'));
    EXPECT_EQ(w, k.Esperados) << "digitado";

    // imported through the record
    FLinhas->Linhas().clear();
    FPlano->AplicaPlanoCCImportacoes(n, FReg, false, true);
    w.clear();
    for (const auto& l : FLinhas->Linhas()) w.push_back(std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.'));
    EXPECT_EQ(w, k.Esperados) << "importado";

    // a session's exits applied by the database
    ++wSessao;
    const std::string s = std::to_string(wSessao);
    Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODTER, BDCONDPGTO) values (" + s +
         ", 1, 1520, 7, 0)");
    Exec("insert into TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
         "values (" + s + ", 1, 1520, 2, '5102000', " + k.Valor + ")");
    AplicaPlanoCCAutoPeloBanco(FBanco.Conexao(), "SAI", 1, 202403, wSessao, 0, 0, true, nullptr);
    w.clear();
    for (auto& r : FBanco.Conexao().ConsultaSQL("select BDCODTPCC, BDVALOR from TMP_OKA_EMP_TMOVCCSAI_TEMP where "
                                                "BDSESSAO = " + s + " order by BDORDEMCC"))
      w.push_back(r[0].AsStringDef() + ":" + r[1].AsCurrency().ToFixed(2, '.'));
    EXPECT_EQ(w, k.Esperados) << "banco";
  }
}

// A Redução Z per-CFOP line is matched on its own CFOP by the import writer (which hands the plan
// no CFOP) as by the database: a key that filters a CFOP applies to that line only, and the lines
// written carry the line's CFOP.
TEST_F(PlanoCCAuto_C32, APerCFOPLineOfAReadingIsMatchedOnItsOwnCFOPByEveryPath) {
  Chave(1, "SAI", ", BDCODNATFIL", ", 5405000", {"73:100:M"});
  Exec("update OKA_BASE_TPLANOFILTROSCCAUTO set BDREDZFIL = 'TRUE', BDMOVSAIFIL = null where BDCHAVE = 1");
  for (const int wSessao : {77, 78}) {
    const std::string s = std::to_string(wSessao);
    Exec("insert into TMP_OKA_EMP_TREDZ_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (" + s + ", 1, 30)");
    for (const char* v : {"1, 5102000, 80", "2, 5405000, 20.05"})
      Exec("insert into TMP_OKA_EMP_TREDZVARCFOP_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, "
           "BDVLRCONTAB) values (" + s + ", 1, 30, " + v + ")");
  }
  // The import writer, line by line of session 77.
  TOKA_EMP_TMOVCCREDZMGR* wRedZ = TOKA_EMP_TMOVCCREDZMGR::CreateMgr(FDono.get());
  FReg->SetOKA_EMP_TMOVCCMGR(wRedZ);
  for (const int wOrdem : {1, 2}) {
    TDadosNotaPlanoTrocaCC n = Nota(tmReducaoZ, 0);
    n.Chave = 30;
    n.Ordem = wOrdem;
    n.Sessao = 77;
    n.ValorContabil = Currency::Parse(wOrdem == 1 ? "80" : "20.05");
    EXPECT_EQ(FPlano->AplicaPlanoCCImportacoes(n, FReg, false, true), wOrdem == 2) << wOrdem;
  }
  std::vector<std::string> w;
  for (const auto& l : wRedZ->Linhas())
    w.push_back(std::to_string(l.BDORDEM) + ":" + std::to_string(l.BDCODTPCC) + ":" + l.BDVALOR.ToFixed(2, '.') + ":" +
                std::to_string(l.BDCODNAT));
  EXPECT_EQ(w, (std::vector<std::string>{"2:73:20.05:5405000"}));
  // The database, for the whole of session 78.
  AplicaPlanoCCAutoPeloBanco(FBanco.Conexao(), "REDZ", 1, 202403, 78, 0, 0, false, nullptr);
  w.clear();
  for (auto& r : FBanco.Conexao().ConsultaSQL("select BDORDEMVARCFOP, BDCODTPCC, BDVALOR, BDCODNAT from "
                                              "TMP_OKA_EMP_TMOVCCREDZ_TEMP where BDSESSAO = 78 order by 1"))
    w.push_back(r[0].AsStringDef() + ":" + r[1].AsStringDef() + ":" + r[2].AsCurrency().ToFixed(2, '.') + ":" +
                r[3].AsStringDef());
  EXPECT_EQ(w, (std::vector<std::string>{"2:73:20.05:5405000"}));
}

}  // namespace plano_cc_auto_test
}  // namespace escrita
