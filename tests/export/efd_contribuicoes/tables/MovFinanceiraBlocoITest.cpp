// Financial-institution revenue entries as their screens keep them: an entry with a cited process
// and its 1010 data saved with it, details whose orders come from the server, the detailed totals,
// the removal of the whole tree, the modes of the child managers, the host screens, and the
// exchange of chart of accounts carried into the details by re-accounting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"
#include "export/efd_contribuicoes/tables/uProcessosBlocoIDBMGR.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace MovFinanceiraBlocoITest_ {

class MovFinanceiraBlocoI : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TComponent FDono{nullptr};

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  double Valor(const std::string& s) {
    const Variant v = Con().ValorSQL(s);
    return v.IsNull() ? 0.0 : v.AsFloat();
  }
  std::string Linhas(const std::string& prSQL) {
    std::string w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      for (const auto& v : l) w += (v.IsNull() ? std::string("null") : v.AsStringDef()) + ";";
      w += "\n";
    }
    return w;
  }
  void SetUp() override {
    for (int e : {1, 2})
      Con().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (" + std::to_string(e) +
                    ", 'Banco', '11.222.333/0001-81')");
    // COFINS CST 01 is the shipped table's row of key 1.
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // An entry of company prEmp at prRef saved through the screen's manager, citing one process with
  // its 1010 data; answers its key.
  int Entrada(int prEmp, int prRef, const char* prReceita, const char* prInformacao = "") {
    auto* m = TOKA_EMP_TMOVFINI100MGR::CreateMgr(&FDono, true, true);
    m->GetConsulta({{prEmp}, prRef, prRef});
    const int wChave = m->GetChaveLancamento(prEmp, 0);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(wChave);
    m->SetREFERENCIA(prRef);
    m->SetVLRREC(Currency::Parse(prReceita));
    m->SetALIQPIS(Currency::Parse("0.65"));
    m->SetALIQCOFINS(Currency::Parse("4"));
    m->SetCODCSTPISCOF(1);
    if (*prInformacao) m->SetINFCOMPLEMENTAR(prInformacao);
    TOKA_EMP_TMOVFINI199MGR* r = m->GetDaoMovI199();
    r->Append();
    r->SetCODEMP(prEmp);
    r->SetCHAVE(wChave);
    r->SetORDEMINDORIG(1);
    r->SetNUMPROC("5001234-56.2024.4.03.6100");
    r->Post();
    // The process data of the citation just posted (its order numbered then).
    auto* d = r->GetDao1010_1020();
    d->Append();
    d->SetCODEMP(prEmp);
    d->SetCHAVE(wChave);
    d->SetORDEMPROC(r->GetORDEMPROC());
    d->SetORDEMINDORIG(1);
    d->SetNUMPROC("5001234-56.2024.4.03.6100");
    d->SetIDVARA("01");
    d->Post();
    m->Post();
    return wChave;
  }
  // A detail of the entry (field prCampo) with account prConta of chart 3, a sub-detail of the same
  // value and, with prProcesso, a cited process with its 1020 data; answers its order.
  int Detalhe(int prEmp, int prChave, int prCampo, const char* prValor, int prConta, const char* prProcesso = "") {
    auto* m = TOKA_EMP_TMOVFIN_I200MGR::CreateMgr(&FDono, true, true);
    m->CommandText("select * from OKA_EMP_TMOVFIN_I200 where 1 = 0");
    const int wOrdem = m->GetOrdemLancamento(prEmp, prChave, 0);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(prChave);
    m->SetORDEMI200(wOrdem);
    m->SetORDEMI100(prCampo);
    m->SetVLRDET(Currency::Parse(prValor));
    m->SetCODPLAPADRAO(3);
    m->SetCODTPLA(prConta);
    auto* s = m->GetDaoMovI300();
    s->Append();
    s->SetCODEMP(prEmp);
    s->SetCHAVE(prChave);
    s->SetORDEMI200(wOrdem);
    s->SetVLRDET(Currency::Parse(prValor));
    s->SetCODPLAPADRAO(3);
    s->SetCODTPLA(prConta);
    s->Post();
    if (*prProcesso) {
      auto* r = m->GetDaoMovI299();
      r->Append();
      r->SetCODEMP(prEmp);
      r->SetCHAVE(prChave);
      r->SetORDEMI200(wOrdem);
      r->SetORDEMINDORIG(2);
      r->SetNUMPROC(prProcesso);
      r->Post();
      auto* d = static_cast<TOKA_EMP_TMOVFINI2991010_20MGR*>(r->GetDao1010_1020());
      d->Append();
      d->SetCODEMP(prEmp);
      d->SetCHAVE(prChave);
      d->SetORDEMI200(wOrdem);
      d->SetORDEMPROC(r->GetORDEMPROC());
      d->SetORDEMINDORIG(2);
      d->SetNUMPROC(prProcesso);
      d->Post();
    }
    m->Post();
    return wOrdem;
  }
};

TEST_F(MovFinanceiraBlocoI, AnEntryIsSavedWithItsCitationsAndDetailsAndTheDetailedTotalsAreExact) {
  const int k = Entrada(1, 202403, "13.00");
  const int o1 = Detalhe(1, k, 1, "12.34", 101);
  const int o2 = Detalhe(1, k, 1, "0.66", 101);
  Detalhe(1, k, 4, "500.00", 101);
  EXPECT_NE(o1, o2);
  EXPECT_EQ(Linhas("select BDORDEMPROC, BDNUMPROC from OKA_EMP_TMOVFINI199 where BDCODEMP = 1"),
            "1;5001234-56.2024.4.03.6100;\n");
  EXPECT_EQ(Linhas("select BDORDEMPROC, BDORDEM1020, BDIDVARA from OKA_EMP_TMOVFINI1991010_20 where BDCODEMP = 1"),
            "1;1;01;\n");
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVFIN_I300 where BDCODEMP = 1"), 3);

  TComponent wDono(nullptr);
  auto* d = TOKA_EMP_TMOVFIN_I200MGR::CreateMgr(&wDono, false, false);
  Currency wRec, wGer, wEsp;
  d->GetSaldoValores(1, k, wRec, wGer, wEsp);
  EXPECT_EQ(wRec, Currency::Parse("13.00"));  // 12.34 + 0.66; field 4 counts nowhere
  EXPECT_EQ(wGer, Currency());
  EXPECT_EQ(wEsp, Currency());
  d->GetSaldoValores(1, k + 1000, wRec, wGer, wEsp);
  EXPECT_EQ(wRec, Currency());

  d->GetConsultaItens({{1}, 202403, 202403});
  EXPECT_EQ(d->RecordCount(), 3);
  EXPECT_EQ(d->FN("bddesci100").AsString(), "02 - Valor da receita bruta");
  d->GetConsultaItens({{2}, 0, 0});
  EXPECT_TRUE(d->IsEmpty());

  // Deleting the entry takes every row of its tree (TearDown's orphan check).
  auto* m = TOKA_EMP_TMOVFINI100MGR::CreateMgr(&wDono, true, true);
  m->GetConsulta({{1}, 202403, 0});
  ASSERT_EQ(m->RecordCount(), 1);
  m->Delete();
  for (const char* t : {"OKA_EMP_TMOVFINI100", "OKA_EMP_TMOVFINI199", "OKA_EMP_TMOVFINI1991010_20",
                        "OKA_EMP_TMOVFIN_I200", "OKA_EMP_TMOVFIN_I300"})
    EXPECT_EQ(Valor(std::string("select count(*) from ") + t), 0) << t;
}

TEST_F(MovFinanceiraBlocoI, ChildManagersFollowTheirModeAndOpenTheirScreens) {
  // In memory for an import: no numbered order; its process data, never in import mode, numbered.
  auto* r = TOKA_EMP_TMOVFINI299MGR::CreateMgr(&FDono, true, true, tpMemory);
  EXPECT_EQ(r->GetTypePost(), tpIntegracao);
  EXPECT_EQ(r->GetOrderField(), "");
  EXPECT_EQ(r->GetDao1010_1020()->GetTypePost(), tpMemory);
  EXPECT_EQ(r->GetDao1010_1020()->GetOrderField(), "BDORDEM1020");
  auto* t = TOKA_EMP_TMOVFINI399MGR::CreateMgr(&FDono, false, false, tpTable);
  EXPECT_EQ(t->GetTypePost(), tpTable);
  auto* s = TOKA_EMP_TMOVFIN_I300MGR::CreateMgr(&FDono, true, false, tpMemory);
  EXPECT_EQ(s->GetOrderField(), "BDORDEMI300");

  std::vector<std::string> wTelas;
  for (const char* n : {"TfrLancamentoProcRefI1991010_1020", "TfrLancamentoProcRefI300", "TfrLancamentoProcRefI199"})
    TPackagesUtil::RegistraTela(n, [&wTelas, n](const TPedidoTela&) { wTelas.push_back(n); });
  TOKA_EMP_TMOVFINI1991010_20MGR::CreateMgr(&FDono, false, false, tpTable)->Show(&FDono);
  s->Show(&FDono);
  TOKA_EMP_TMOVFINI199MGR::CreateMgr(&FDono, false, false, tpTable)->Show(&FDono);
  for (const char* n : {"TfrLancamentoProcRefI1991010_1020", "TfrLancamentoProcRefI300", "TfrLancamentoProcRefI199"})
    TPackagesUtil::RegistraTela(n, nullptr);
  EXPECT_EQ(wTelas, (std::vector<std::string>{"TfrLancamentoProcRefI1991010_1020", "TfrLancamentoProcRefI300",
                                               "TfrLancamentoProcRefI199"}));

  // The bases name no screen.
  auto* b = CriaMgrTabela<TOKA_EMP_TPROCREFERENCIADOMGR>(&FDono, LigacaoTabela("OKA_EMP_TMOVFINI199", false));
  try {
    b->Show(&FDono);
    ADD_FAILURE() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Tela de lançamento não informado no dao TOKA_EMP_TPROCREFERENCIADOMGR");
  }
  auto* p = CriaMgrTabela<TOKA_EMP_TMOVFINIPADRAO1010_20MGR>(&FDono, LigacaoTabela("OKA_EMP_TMOVFINI1991010_20", false));
  EXPECT_THROW(p->Show(&FDono), Exception);
}

TEST_F(MovFinanceiraBlocoI, AChangeOfChartMovesEachAccountOnceAndNamesTheUnmappedOnes) {
  const int k1 = Entrada(1, 202402, "1.00");
  const int k2 = Entrada(1, 202404, "1.00");
  const int k3 = Entrada(2, 202404, "1.00");
  Detalhe(1, k1, 1, "1.00", 101);  // before the run's start: kept
  Detalhe(1, k2, 1, "1.00", 101);
  Detalhe(1, k2, 1, "2.00", 102);
  Detalhe(1, k2, 1, "3.00", 109);
  Detalhe(1, k2, 1, "4.00", 109);
  Detalhe(2, k3, 1, "5.00", 101);  // another company: kept
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVFINI100MGR::CreateMgr(&wDono, false, false);
  TGORT_BASE_TINTCONFCONTASONLINEMGR wTroca(&wDono, &Con());
  TInconsistencias_KVT wLista(&wDono);

  // No change of chart: one empty line.
  EXPECT_EQ(m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), TDateTime(), 0, 1, &wLista, wTroca),
            std::vector<std::string>{""});

  // 101 -> 102 and 102 -> 103 on chart 3 (a chain), 109 not mapped.
  Con().ExecSQL("insert into TINTCONF_CONTAS_TROCA_CONTA (BDCODPLAPADRAODE, BDCODTPLADE, BDCODPLAPADRAOPARA, "
                "BDCODTPLAPARA) values (3, 101, 3, 102)");
  Con().ExecSQL("insert into TINTCONF_CONTAS_TROCA_CONTA (BDCODPLAPADRAODE, BDCODTPLADE, BDCODPLAPADRAOPARA, "
                "BDCODTPLAPARA) values (3, 102, 3, 103)");
  const auto wScript = m->GetScriptDeleteIntermediarios(EncodeDate(2024, 3, 1), TDateTime(), 0, 1, &wLista, wTroca);
  ASSERT_EQ(wScript.size(), 3u);  // the empty line, I200, I300
  EXPECT_EQ(wScript[0], "");
  for (size_t i = 1; i < wScript.size(); ++i) Con().ExecSQL(wScript[i]);
  EXPECT_EQ(Linhas("select BDCHAVE = " + std::to_string(k2) +
                   ", cast(BDVLRDET as numeric(18,2)), BDCODTPLA from OKA_EMP_TMOVFIN_I200 where BDCODEMP = 1 "
                   "order by 1, 2"),
            "False;1;101;\nTrue;1;102;\nTrue;2;103;\nTrue;3;109;\nTrue;4;109;\n");
  EXPECT_EQ(Linhas("select BDCODTPLA, count(*) from OKA_EMP_TMOVFIN_I300 group by 1 order by 1"),
            "101;2;\n102;1;\n103;1;\n109;2;\n");
  // 109 named once per table.
  ASSERT_EQ(wLista.Count(), 2);
  for (int i = 0; i < wLista.Count(); ++i)
    EXPECT_EQ(wLista.Items(i).FMensagem, "Conta 109 não configurada no plano de troca.");
}

// Every row of the block I datasets of the data source, one line per row, dataset by dataset.
std::string DadosBlocoI(TDaoAgregado& prDados) {
  TDAOFactory* wI100 = prDados.FDaoI100;
  TOKA_EMP_TMOVFIN_I200MGR* wI200 = prDados.FDaoI200;
  const std::vector<std::pair<TDAOFactory*, std::vector<std::string>>> wConjuntos = {
      {wI100, {"BDCHAVEREG", "BDCNPJEMP", "BDCSTCOF", "bdVLRREC", "bdALIQPIS", "bdALIQCOFINS"}},
      {prDados.FDaoI100->GetDaoMovI199(), {"BDCHAVEREG", "bdindorig", "BDNUMPROC"}},
      {prDados.FDaoI100->GetDaoMovI199()->GetDao1010_1020(), {"BDCHAVEREG", "BDNUMPROC", "BDIDVARA"}},
      {wI200, {"BDCHAVEREG", "BDCHAVEREGI200", "BDNUMCAMPO", "COD_CTA", "BDVLRDET"}},
      {wI200->GetDaoMovI299(), {"BDCHAVEREG", "BDCHAVEREGI200", "BDNUMPROC"}},
      {wI200->GetDaoMovI299()->GetDao1010_1020(), {"BDCHAVEREG", "BDCHAVEREGI200", "BDNUMPROC"}},
      {wI200->GetDaoMovI300(), {"BDCHAVEREG", "BDCHAVEREGI200", "BDCHAVEREGI300", "BDVLRDET"}},
  };
  std::string w;
  for (const auto& [d, wColunas] : wConjuntos) {
    w += "--\n";
    for (d->First(); !d->Eof(); d->Next()) {
      for (const auto& c : wColunas) w += d->FN(c).AsString() + ";";
      w += "\n";
    }
  }
  return w;
}

TEST_F(MovFinanceiraBlocoI, TheExportGroupsTheEntriesByRegisterAndEveryChildFindsItsParent) {
  const int k1 = Entrada(1, 202403, "100.00");
  const int k2 = Entrada(1, 202403, "50.00");
  const int k3 = Entrada(1, 202403, "7.00", "Tarifas");
  Entrada(2, 202403, "999.00");
  Detalhe(1, k1, 1, "60.00", 101, "0001234-11.2024.1.00.0000");
  Detalhe(1, k2, 1, "40.00", 101);
  // An account missing from the chart still carries its citation and process data.
  Detalhe(1, k3, 2, "7.00", 999, "0005678-22.2024.1.00.0000");
  Con().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) values (3, 101, 'Receitas')");

  auto Exporta = [&](std::vector<int> prEmpresas) {
    TComponent wDono(nullptr);
    TDaoAgregado wDados(&wDono, prEmpresas, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    wDados.FWhereEmp = TFiltroEmpresas::Empresas(prEmpresas);
    wDados.SetDAOLancamentoMovFinI100_I200();
    return DadosBlocoI(wDados);
  };
  const std::string wArquivo = Exporta({1});
  const std::string g1 = "I100.1.01.0.6500.4.0000.", g2 = "I100.1.01.0.6500.4.0000.Tarifas";
  EXPECT_EQ(wArquivo,
            "--\n" + g1 + ";11.222.333/0001-81;01;150;0,65;4;\n" + g2 + ";11.222.333/0001-81;01;7;0,65;4;\n"
            "--\n" + g1 + ";;5001234-56.2024.4.03.6100;\n" + g1 + ";;5001234-56.2024.4.03.6100;\n" + g2 +
            ";;5001234-56.2024.4.03.6100;\n"
            "--\n" + g1 + ";5001234-56.2024.4.03.6100;01;\n" + g1 + ";5001234-56.2024.4.03.6100;01;\n" + g2 +
            ";5001234-56.2024.4.03.6100;01;\n"
            "--\n" + g1 + ";I200.02..3-101.;02;101;100;\n" + g2 + ";I200.03..3-999.;03;;7;\n"
            "--\n" + g1 + ";I200.02..3-101.;0001234-11.2024.1.00.0000;\n" + g2 +
            ";I200.03..3-999.;0005678-22.2024.1.00.0000;\n"
            "--\n" + g1 + ";I200.02..3-101.;0001234-11.2024.1.00.0000;\n" + g2 +
            ";I200.03..3-999.;0005678-22.2024.1.00.0000;\n"
            "--\n" + g1 + ";I200.02..3-101.;I300..3-101.;100;\n" + g2 + ";I200.03..3-999.;I300..3-999.;7;\n");

  // Saved again through its manager, the entry gives the same rows; another company's have none of them.
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVFINI100MGR::CreateMgr(&wDono, true, true);
    m->CommandText("select * from OKA_EMP_TMOVFINI100 where BDCODEMP = 1 and BDCHAVE = " + std::to_string(k1));
    m->Edit();
    m->SetVLRREC(Currency::Parse("100.00"));
    m->Post();
  }
  EXPECT_EQ(Exporta({1}), wArquivo);
  EXPECT_EQ(Exporta({2}).find("I100.1."), std::string::npos);
  EXPECT_NE(Exporta({2}).find("I100.2.01.0.6500.4.0000.;11.222.333/0001-81;01;999;"), std::string::npos);
}

TEST_F(MovFinanceiraBlocoI, IssuedServicesReachBlockIOnlyWhenAskedEachA170RowOnce) {
  // An issued service of 300 in two items (100 and 200) with an A170 row each; a service taken.
  for (int k : {1, 2}) {
    Con().ExecSQL("insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDDATAEMISSAO, BDVALORNOTA, BDREFLAN)"
                  " values (1, " + std::to_string(k) + ", " + std::to_string(k - 1) + ", '2024-03-05', 300, 202403)");
    for (int o : {1, 2}) {
      Con().ExecSQL("insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) values (1, " +
                    std::to_string(k) + ", " + std::to_string(o) + ", " + (o == 1 ? "100" : "200") + ")");
      Con().ExecSQL("insert into OKA_EMP_TA170 (BDCODEMP, BDCHAVE, BDORDEM, BDNUM_ITEM, BDCODCSTPIS, BDCODCSTCOF,"
                    " BDVL_ITEM, BDVL_BC_PIS, BDALIQ_PIS, BDVL_PIS, BDVL_BC_COFINS, BDALIQ_COFINS, BDVL_COFINS,"
                    " BDCODPLAPADRAO, BDCODTPLA) values (1, " + std::to_string(k) + ", " + std::to_string(o) + ", " +
                    std::to_string(o) + ", 1, 1, " + (o == 1 ? "100, 100" : "200, 200") + ", 0.65, 0, 0, 4, 0, 3, 301)");
    }
  }
  Con().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) values (3, 301, 'Receita de serviços')");
  auto Exporta = [&](bool prServicos) {
    TComponent wDono(nullptr);
    TDaoAgregado wDados(&wDono, {1}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
    wDados.FWhereEmp = TFiltroEmpresas::Empresas({1});
    wDados.FExportaServicos = prServicos;
    wDados.SetDAOLancamentoMovFinI100_I200();
    return DadosBlocoI(wDados);
  };
  EXPECT_EQ(Exporta(false), "--\n--\n--\n--\n--\n--\n--\n");
  const std::string g = "I100.1.01.0.6500.4.0000.";
  EXPECT_EQ(Exporta(true), "--\n" + g + ";11.222.333/0001-81;01;300;0,65;4;\n--\n--\n--\n" + g +
                               ";I200.02.R0602.3-301.;02;301;300;\n--\n--\n--\n" + g +
                               ";I200.02.R0602.3-301.;I300.R0602010.3-301.;300;\n");
}

// The export of a financial institution: block I from its entries (I010 to I399) and their
// processes in block 1, no document blocks; another company's file has none of them; the same
// lines after the entry is saved again.
TEST_F(MovFinanceiraBlocoI, AFinancialInstitutionsFileHasBlockIWithItsProcessesInBlock1) {
  Con().ExecSQL("insert into OKA_BASE_TEMPPARFED (BDCODEMP, BDREFEMP, BDINDATIV) values (1, 202301, 3)");
  // The bank (financial activity) and the other company (commerce).
  teste::TCenarioLivros::RegistraCadastroFederal(Con(), 1, 3);
  teste::TCenarioLivros::RegistraCadastroFederal(Con(), 2, 2);
  for (int e : {1, 2}) {
    auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&FDono, true);
    m->getSelect_Edit(e, 1);
    m->Append();
    m->SetCODEMP(e);
    m->SetCODIGO(1);
    m->SetREFERENCIA(202401);
    m->SetINCTRIB(2);
    m->Post();
  }
  Con().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (1, 1, "
                "'Justiça Federal')");
  Con().ExecSQL("insert into OKA_BASE_TTABINDORIG (BDORDEMINDORIG, BDINDORIG, BDDESCRICAOORIG) values (2, 3, "
                "'Secretaria da Receita Federal do Brasil')");
  Con().ExecSQL("insert into OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED) values (1, 1, "
                "'R0101')");
  Con().ExecSQL("insert into OKA_BASE_TTABRECDEDI200 (BDORDEMRECDEDI200, BDORDEMI100, BDCODRECDED) values (2, 1, "
                "'R0202')");
  const int k1 = Entrada(1, 202403, "100.00");
  const int o1 = Detalhe(1, k1, 1, "60.00", 101, "0001234-11.2024.1.00.0000");
  Con().ExecSQL("update OKA_EMP_TMOVFIN_I200 set BDORDEMRECDEDI200 = 1 where BDCODEMP = 1 and BDORDEMI200 = " +
                std::to_string(o1));
  Con().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA) values (3, 101, 'Receitas')");
  Entrada(2, 202403, "999.00");
  using teste_contribuicoes::Registros;
  const auto wArquivos = teste_contribuicoes::Exporta({1, 2}, EncodeDate(2024, 3, 1));
  ASSERT_EQ(wArquivos.size(), 2u);
  const auto& w = wArquivos[0];
  EXPECT_EQ(Registros(w, "I010"), std::vector<std::string>{"|I010|11222333000181|01||"});
  EXPECT_EQ(Registros(w, "I100"), std::vector<std::string>{"|I100|100,00|01|0,00|0,00|0,00|0,65|0,00|0,00|4,00|0,00||"});
  // Judicial numbers typed with their punctuation, written as their 20 digits (the layout's size).
  EXPECT_EQ(Registros(w, "I199"), std::vector<std::string>{"|I199|50012345620244036100|1|"});
  EXPECT_EQ(Registros(w, "I200"), std::vector<std::string>{"|I200|02|R0101|60,00|||"});
  EXPECT_EQ(Registros(w, "I299"), std::vector<std::string>{"|I299|00012341120241000000|3|"});
  EXPECT_EQ(Registros(w, "I300").size(), 1u);
  EXPECT_EQ(Registros(w, "1010"), std::vector<std::string>{"|1010|50012345620244036100||01||||"});
  EXPECT_EQ(Registros(w, "1020"), std::vector<std::string>{"|1020|00012341120241000000|||"});
  // A financial institution has no document blocks' data.
  for (const char* b : {"A001", "C001", "D001"}) EXPECT_EQ(Registros(w, b), std::vector<std::string>{"|" + std::string(b) + "|1|"});
  // Company 2 is no financial institution: its file has no block I.
  EXPECT_EQ(Registros(wArquivos[1], "I001"), std::vector<std::string>{"|I001|1|"});
  EXPECT_EQ(Registros(wArquivos[1], "I990"), std::vector<std::string>{"|I990|2|"});

  // A second detail of another kind of activity: the establishment's activity is "06".
  const int o2 = Detalhe(1, k1, 1, "40.00", 101);
  Con().ExecSQL("update OKA_EMP_TMOVFIN_I200 set BDORDEMRECDEDI200 = 2 where BDCODEMP = 1 and BDORDEMI200 = " +
                std::to_string(o2));
  const auto w2 = teste_contribuicoes::Exporta({1}, EncodeDate(2024, 3, 1))[0];
  EXPECT_EQ(Registros(w2, "I010"), std::vector<std::string>{"|I010|11222333000181|06||"});
  EXPECT_EQ(Registros(w2, "I200").size(), 2u);
  // Saved again through its manager, the entry gives the same file.
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TMOVFINI100MGR::CreateMgr(&wDono, true, true);
    m->CommandText("select * from OKA_EMP_TMOVFINI100 where BDCODEMP = 1 and BDCHAVE = " + std::to_string(k1));
    m->Edit();
    m->SetVLRREC(Currency::Parse("100.00"));
    m->Post();
  }
  EXPECT_EQ(teste_contribuicoes::Exporta({1}, EncodeDate(2024, 3, 1))[0], w2);
  EXPECT_TRUE(teste::LivrosConferem(Con()));
}

}  // namespace MovFinanceiraBlocoITest_
}  // namespace escrita::contribuicoes
