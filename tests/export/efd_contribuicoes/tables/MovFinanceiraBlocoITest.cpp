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
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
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
  }
  void TearDown() override {
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // An entry of company prEmp at prRef saved through the screen's manager, citing one process with
  // its 1010 data; answers its key.
  int Entrada(int prEmp, int prRef, const char* prReceita) {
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
  // A detail of the entry (field prCampo) with account prConta of chart 3; answers its order.
  int Detalhe(int prEmp, int prChave, int prCampo, const char* prValor, int prConta) {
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

}  // namespace MovFinanceiraBlocoITest_
}  // namespace escrita::contribuicoes
