// The RET assessment of a head office and its branch from their real-estate operations typed
// through their managers: the totals and units of the month, the refunds of cancelled contracts
// carried as balances, the recompute question when a later month used a balance, the companies that
// do not opt, and the rows the export's 1800 and 1809 datasets read from the assessment.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TRET1800GERDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "support/OperacoesRET.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace ApuracaoRETTest_ {

class ApuracaoRET : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void Exec(const std::string& s) { Con().ExecSQL(s); }
  double Valor(const std::string& s) {
    const Variant v = Con().ValorSQL(s);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }

  teste::TOperacoesRET FOp{FBanco.Conexao()};

  // Company prCod (branch of prMatriz when given) with its RET option (see TOperacoesRET::OpcaoRET).
  void Empresa(int prCod, int prMatriz, const std::string& prOptante) {
    TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ) values (");
    // A head office keeps no head office of its own (null, as the registry screen leaves it).
    w << prCod << ", 'Incorporadora " << prCod << "', '11.222.333/000" << prCod << "-81', ";
    if (prMatriz)
      w << prMatriz << ")";
    else
      w << "null)";
    Exec(w.Texto());
    FOp.OpcaoRET(prCod, prOptante);
    teste::TCenarioLivros::RegistraCadastroFederal(FBanco.Conexao(), prCod, 4);
  }
  void SetUp() override {
    FOp.CodigoReceitaRET();
    Empresa(1, 0, "TRUE");
    Empresa(2, 1, "TRUE");
    Empresa(3, 0, "");
    for (int e : {1, 2, 3}) FOp.Empreendimento(e);
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  void Operacao(int prEmp, int prChave, int prUnidade, TDateTime prDistrato = TDateTime()) {
    FOp.Operacao(prEmp, prChave, prUnidade, prDistrato);
  }
  void Pagamento(int prEmp, int prChave, int prOrdem, TDateTime prData, const char* prOriginal, const char* prJuros,
                 const char* prDesconto = "0") {
    FOp.Pagamento(prEmp, prChave, prOrdem, prData, prOriginal, prJuros, prDesconto);
  }
  void Devolucao(int prEmp, int prChave, const char* prValor) { FOp.Devolucao(prEmp, prChave, prValor); }
  // The run of the host's assessment screen for companies prEmpresas and the month prRef.
  std::unique_ptr<TOKA_EMP_TRET1800GERMGR> Apura(const std::vector<int>& prEmpresas, int prRef) {
    std::unique_ptr<TOKA_EMP_TRET1800GERMGR> w(TOKA_EMP_TRET1800GERMGR::CreateMgr(nullptr, true));
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRef);
    w->SetRefFim(prRef);
    w->Execute(FDono.get());
    return w;
  }
  std::string Linha(const std::string& prSQL) {
    std::string w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      for (const auto& v : l) w += (v.IsNull() ? std::string("null") : v.AsStringDef()) + ";";
      w += "\n";
    }
    return w;
  }
  std::string Totais(int prEmp) {
    return Linha("select BDREFERENCIA, BDCHAVETOT, BDCNPJINCORP, BDCODREC, BDVLRRECORIGINAL, BDVLRRECFIN, "
                 "BDVLRDESCONTO, BDVLRDISTRADO, BDBASECALCULO, BDALIQUOTA, BDVALOR from OKA_EMP_TRET1800TOT where "
                 "BDCODEMP = " +
                 std::to_string(prEmp) + " order by BDREFERENCIA, BDCHAVETOT");
  }
  std::string Cabecalhos() {
    return Linha("select BDCODEMP, BDREFERENCIA, BDCODMATRIZ, BDCODPERIODO from OKA_EMP_TRET1800GER order by 1, 2");
  }
  std::string Saldos() {
    return Linha("select BDCODEMP, BDREFERENCIA, BDSALDOANT, BDVLRDISTRATO, BDVLRUTILIZADO, BDSALDO from "
                 "OKA_EMP_TRET1800SALDOS order by 1, 2");
  }
  // March: the head office receives 100.00 + 5.00 of interest on a RET unit, its branch 200.00 less
  // 10.00 of discount; a unit outside RET receives 300.00.
  void Marco() {
    Operacao(1, 11, 1);
    Pagamento(1, 11, 1, EncodeDate(2024, 3, 10), "100.00", "5.00");
    Pagamento(1, 11, 2, EncodeDate(2024, 4, 10), "100.00", "0");
    Operacao(1, 12, 2);
    Pagamento(1, 12, 3, EncodeDate(2024, 3, 11), "300.00", "0");
    Operacao(2, 21, 1);
    Pagamento(2, 21, 4, EncodeDate(2024, 3, 12), "200.00", "0", "10.00");
  }
};

TEST_F(ApuracaoRET, TheMonthsReceiptsOfRETUnitsOfTheHeadOfficeAndItsBranchesMakeOneTotalPerDevelopmentAndCode) {
  Marco();
  TRespondedorRoteiro wSemPerguntas;  // no balance anywhere: no question
  TInstalaRespondedor wInstala(wSemPerguntas);
  Apura({1}, 202403);
  EXPECT_EQ(Totais(1), "202403;1;12.345.678/0001-95;41;300;5;10;0;295;4;11,8;\n");
  EXPECT_EQ(Linha("select BDCODEMP, BDCHAVE, BDCODREC, BDVLRRECORIG, BDVLRRECFIN, BDVLRDESC, BDVLRDISTCONS from "
                  "OKA_EMP_TRET1800UNID where BDCODMATRIZ = 1 order by 1, 2"),
            "1;11;41;100;5;0;0;\n2;21;41;200;0;10;0;\n");
  EXPECT_EQ(Cabecalhos(), "1;202403;1;7;\n");
  EXPECT_TRUE(wSemPerguntas.Dialogos().empty());

  // A second run replaces the first; company 3 (no option recorded) is never assessed.
  Apura({1, 3}, 202403);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TRET1800TOT"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TRET1800UNID"), 2);
  EXPECT_EQ(Cabecalhos(), "1;202403;1;7;\n");
}

TEST_F(ApuracaoRET, RefundsOfACancelledContractAreDeductedUpToTheRevenueAndTheRestCarriedToLaterMonths) {
  Marco();
  // Cancelled in April with 250.00 refunded: April's 100.00 takes 100.00, May's 40.00 takes 40.00.
  Operacao(1, 13, 1, EncodeDate(2024, 4, 20));
  Devolucao(1, 13, "250.00");
  Pagamento(1, 11, 5, EncodeDate(2024, 5, 10), "40.00", "0");
  for (int r : {202403, 202404, 202405}) Apura({1}, r);
  EXPECT_EQ(Totais(1),
            "202403;1;12.345.678/0001-95;41;300;5;10;0;295;4;11,8;\n"
            "202404;1;12.345.678/0001-95;41;100;0;0;100;0;4;0;\n"
            "202405;1;12.345.678/0001-95;41;40;0;0;40;0;4;0;\n");
  EXPECT_EQ(Saldos(), "1;202404;0;250;100;150;\n1;202405;150;0;40;110;\n");
}

TEST_F(ApuracaoRET, ABalanceUsedLaterIsRecomputedOnlyOnYesAndRemovesTheHeadsAndLaterBalancesOfTheGroup) {
  Marco();
  Operacao(1, 13, 1, EncodeDate(2024, 3, 20));
  Devolucao(1, 13, "500.00");
  for (int r : {202403, 202404}) Apura({1, 2}, r);
  // The branch opts too and is assessed on its own: its heads of both months.
  ASSERT_EQ(Cabecalhos(), "1;202403;1;7;\n1;202404;1;7;\n2;202403;2;7;\n2;202404;2;7;\n");
  ASSERT_EQ(Saldos(), "1;202403;0;500;295;205;\n1;202404;205;0;100;105;\n");
  const std::string wTotais = Totais(1);

  // Unattended (no responder): "Não", everything kept.
  {
    auto w = Apura({1}, 202403);
    EXPECT_EQ(w->GetRespostaRecalcular(), mrNo);
  }
  EXPECT_EQ(Totais(1), wTotais);
  EXPECT_EQ(Cabecalhos(), "1;202403;1;7;\n1;202404;1;7;\n2;202403;2;7;\n2;202404;2;7;\n");

  // "Não" on the screen keeps it too; "Sim" removes the heads of 202403 of the head office and its
  // branch and every balance from 202403 on, then recomputes the head office's month.
  TRespondedorRoteiro wRespostas{mrNo, mrYes};
  TInstalaRespondedor wInstala(wRespostas);
  Apura({1}, 202403);
  EXPECT_EQ(Totais(1), wTotais);
  Exec("update OKA_EMP_TMOV_OP_IMOB_DIST_PGTO set BDVALORPGTO = 600 where BDCODEMP = 1 and BDCHAVE = 13");
  Apura({1}, 202403);
  ASSERT_EQ(wRespostas.Dialogos().size(), 2u);
  EXPECT_EQ(wRespostas.Dialogos()[1].FMensagem,
            "Existe saldo de distrato utilizado em referência posterior.\rDeseja recalcular? Todas as demais "
            "referências deverão ser recalculadas.");
  EXPECT_EQ(wRespostas.Dialogos()[1].FCaptions, (std::vector<std::string>{"Sim", "Não"}));
  EXPECT_EQ(Cabecalhos(), "1;202403;1;7;\n1;202404;1;7;\n2;202404;2;7;\n");
  EXPECT_EQ(Saldos(), "1;202403;0;600;295;305;\n");
}

TEST_F(ApuracaoRET, TheExportReadsOneRowPerTotalWithTheFirstPaymentOfItsDARFAndTheProcessReferencesOfItsUnits) {
  Marco();
  Apura({1}, 202403);
  Exec("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1, 'Justiça Federal')");
  Exec("insert into OKA_BASE_TNATACAO_1010_1020 (BDORDEMINDORIG, BDORDEMACAO, BDCODNATACAO) values (1, 2, '02')");
  Exec("insert into OKA_EMP_TMOVOPIMOB_PROREF_F211 (BDCODEMP, BDCHAVE, BDORDEMPROCREF, BDORDEMACAO, BDORDEMINDORIG, "
       "BDNUMPROC) values (2, 21, 1, 2, 1, '5001234-56.2024.4.03.6100')");

  TDaoAgregado wDados(FDono.get(), {1, 2}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  wDados.FWhereEmp = TFiltroEmpresas::Empresas({1, 2});
  auto Linhas = [&](TDAOFactory& d, const std::vector<std::string>& prColunas) {
    std::string w;
    for (d.First(); !d.Eof(); d.Next()) {
      for (const auto& c : prColunas) w += d.FN(c).AsString() + ";";
      w += "\n";
    }
    return w;
  };
  const std::vector<std::string> w1800{"BDCODEMP",     "BDCODMATRIZ",   "BDCNPJ",  "BDCODRECOF", "BDDATAPGTO",
                                       "BDVLRRECORIG", "BDVLRRECFIN",   "BDBASECALCULO", "BDALIQUOTA", "BDVALOR"};
  wDados.SetDaoRET1800();
  // Without a paid DARF the payment date is empty.
  EXPECT_EQ(Linhas(*wDados.FDAORET1800, w1800), "1;1;12.345.678/0001-95;4095;;300;5;295;4;11,8;\n");

  Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODREC, BDCNPJDARF) values "
       "(1, 9, 202403, 11.80, 41, '12.345.678/0001-95')");
  Exec("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDDATAPGTO, BDVALORPGTO) values (1, 9, 1, "
       "'2024-04-22', 5.80)");
  Exec("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDDATAPGTO, BDVALORPGTO) values (1, 9, 2, "
       "'2024-04-19', 6.00)");
  wDados.SetDaoRET1800();
  EXPECT_EQ(Linhas(*wDados.FDAORET1800, w1800), "1;1;12.345.678/0001-95;4095;19042024;300;5;295;4;11,8;\n");

  wDados.SetDaoRET1809();
  std::string w1809;
  for (wDados.FDaoRET1809->First(); !wDados.FDaoRET1809->Eof(); wDados.FDaoRET1809->Next())
    if (!wDados.FDaoRET1809->FN("BDNUMPROC").IsNull())
      w1809 += wDados.FDaoRET1809->FN("BDNUMPROC").AsString() + ";" + wDados.FDaoRET1809->FN("BDINDORIG").AsString() +
               ";" + wDados.FDaoRET1809->FN("BDCODNATACAO").AsString() + ";" +
               wDados.FDaoRET1809->FN("BDCODRECOF").AsString() + ";\n";
  EXPECT_EQ(w1809, "5001234-56.2024.4.03.6100;1;02;4095;\n");

  // Another head office's filter has none.
  TDaoAgregado wOutra(FDono.get(), {3}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  wOutra.FWhereEmp = TFiltroEmpresas::Empresas({3});
  wOutra.SetDaoRET1800();
  EXPECT_TRUE(wOutra.FDAORET1800->IsEmpty());
}

// The export of a RET company with a stored block M assessment: one 1800 per development, revenue
// code and rate with the date of the DARF's first payment, its process (1809) and the process's
// 1010; without the assessment, no 1800 and the notice that the assessment is missing.
TEST_F(ApuracaoRET, TheExportWritesTheRETTotalsWithTheirProcessesWhenBlockMIsAssessed) {
  Marco();
  Apura({1}, 202403);
  Exec("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1, 'Justiça Federal')");
  Exec("insert into OKA_BASE_TNATACAO_1010_1020 (BDORDEMINDORIG, BDORDEMACAO, BDCODNATACAO) values (1, 2, '02')");
  Exec("insert into OKA_EMP_TMOVOPIMOB_PROREF_F211 (BDCODEMP, BDCHAVE, BDORDEMPROCREF, BDORDEMACAO, BDORDEMINDORIG, "
       "BDNUMPROC) values (2, 21, 1, 2, 1, '5001234-56.2024.4.03')");
  Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODREC, BDCNPJDARF) values "
       "(1, 9, 202403, 11.80, 41, '12.345.678/0001-95')");
  Exec("insert into TDARFGERPGTO (BDCODEMP, BDCHAVEDARF, BDORDEM, BDDATAPGTO, BDVALORPGTO) values (1, 9, 1, "
       "'2024-04-19', 11.80)");
  {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(FDono.get(), true);
    m->getSelect_Edit(1, 1);
    m->Append();
    m->SetCODEMP(1);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(2);
    m->Post();
  }
  using teste_contribuicoes::Registros;
  std::vector<std::string> wMensagens;
  auto w = teste_contribuicoes::Exporta({1}, EncodeDate(2024, 3, 1), &wMensagens)[0];
  const std::string wAviso = "Empresa 1 possui lançamento de operações imobiliárias RET e não foi realizado a apuração "
                             "do Bloco M.";
  EXPECT_EQ(Registros(w, "1800"), std::vector<std::string>{});
  EXPECT_NE(std::find(wMensagens.begin(), wMensagens.end(), wAviso), wMensagens.end());

  Exec("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDREFERENCIA, BDCODQUADRO, BDNUMCAMPO, BDVALOR) "
       "values (7, 1, 202403, 15, 1, 0)");
  w = teste_contribuicoes::Exporta({1}, EncodeDate(2024, 3, 1), &wMensagens)[0];
  EXPECT_EQ(std::find(wMensagens.begin(), wMensagens.end(), wAviso), wMensagens.end());
  EXPECT_EQ(Registros(w, "1800"),
            std::vector<std::string>{"|1800|12345678000195|300,00|5,00|295,00|4,00|11,80|19042024|4095|"});
  EXPECT_EQ(Registros(w, "1809"), std::vector<std::string>{"|1809|5001234-56.2024.4.03|1|"});
  EXPECT_EQ(Registros(w, "1010"), std::vector<std::string>{"|1010|5001234-56.2024.4.03|||02|||"});
  EXPECT_EQ(Registros(w, "1001"), std::vector<std::string>{"|1001|0|"});
  // The unit outside RET is an F200 of block F: paid 300,00 in March, without a unit value (told).
  const auto f200 = Registros(w, "F200");
  ASSERT_EQ(f200.size(), 1u);
  EXPECT_NE(f200[0].find("|C-12|"), std::string::npos) << f200[0];
  EXPECT_NE(f200[0].find("|300|"), std::string::npos) << f200[0];
  EXPECT_NE(std::find(wMensagens.begin(), wMensagens.end(),
                      "Empresa: 1 Operação Imobiliária chave: 12. Valor total da unidade imobiliária vendida deve ser "
                      "maior que zero"),
            wMensagens.end());

  // An administrative process of that operation: its F211 and a 1020 in block 1.
  Exec("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (2, 3, 'Receita Federal')");
  Exec("insert into OKA_EMP_TMOVOPIMOB_PROREF_F211 (BDCODEMP, BDCHAVE, BDORDEMPROCREF, BDORDEMACAO, BDORDEMINDORIG, "
       "BDNUMPROC) values (1, 12, 1, 2, 2, '10880.123456/2024')");
  w = teste_contribuicoes::Exporta({1}, EncodeDate(2024, 3, 1))[0];
  EXPECT_EQ(Registros(w, "F211"), std::vector<std::string>{"|F211|10880.123456/2024|3|"});
  EXPECT_EQ(Registros(w, "1020"), std::vector<std::string>{"|1020|10880.123456/2024|||"});
}

}  // namespace ApuracaoRETTest_
}  // namespace escrita::contribuicoes
