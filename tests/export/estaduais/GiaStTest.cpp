// The GIA-ST as the host runs it: a company's configuration evaluated once per state where it is a
// substitute taxpayer (the EC 87/2015 quadro only with its flag), the E220 adjustments written from its
// adjustment entries with an order each and their links, the compensation of a state, the adjustment
// entries as the host's grid lists them, the conference report's datasets, and the file refused without
// its published layout.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/estaduais/uExportacaoGIASTDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIASTGERDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

class GiaSt : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  Currency Valor(const std::string& s) { return Con().ValorSQL(s).AsCurrency(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 26)");
    // 12: substitute in RJ and MG, no EC 87/2015; 13: in RJ, with it; 14: no registration; 15: does not
    // file the GIA-ST.
    const struct {
      int Emp;
      const char* Apura;
      const char* EC;
    } cEmpresas[] = {{12, "TRUE", "FALSE"}, {13, "TRUE", "TRUE"}, {14, "TRUE", "FALSE"}, {15, "FALSE", "FALSE"}};
    for (const auto& e : cEmpresas) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDAPURAGIAST, BDCODCONFGIAST, "
                  "BDEC8715) values (");
      w << e.Emp << ", ";
      w.Literal("Indústria " + std::to_string(e.Emp));
      w << ", '12.345.678/0001-95', '110.042.490.114', 3550308, ";
      w.Literal(e.Apura);
      w << ", 1, ";
      w.Literal(e.EC);
      w << ")";
      SQL(w.Texto());
    }
    SQL("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (12, 19, '77123456')");
    SQL("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (12, 11, '0012345670011')");
    SQL("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (13, 19, '77123457')");
    SQL("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (15, 19, '77123458')");
    SQL("insert into OKA_BASE_TCONFGIAST (BDCODCONFGIAST, BDDESCCONFGIAST, BDGERAUTOE220) values (1, 'GIA-ST', 'TRUE')");
    for (int q : {1, 2, 3}) {
      TTextoSQL w("insert into OKA_BASE_TCONFGIASTQ (BDCODQGIAST, BDDESCQGIAST, BDCLASSIFICACAO) values (");
      w << q << ", 'Quadro " << q << "', '0" << q << ".01')";
      SQL(w.Texto());
    }
    Formula(1, 13, "100");
    Formula(1, 14, "90");
    Formula(2, 15, "60");
    Formula(2, 18, "1", true);
    Formula(3, 20, "5");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Formula(int prQuadro, int prCampo, const std::string& prFormula, bool prInativo = false) {
    TTextoSQL w("insert into OKA_BASE_TCONFGIASTFORM (BDCODCONFGIAST, BDCODQUADRO, BDNUMCAMPO, BDDESCFORM, BDFORMULA, "
                "BDCAMPOINATIVO) values (1, ");
    w << prQuadro << ", " << prCampo << ", ";
    w.Literal("Campo " + std::to_string(prCampo));
    w << ", ";
    w.Literal(prFormula);
    w << ", ";
    w.Literal(prInativo ? "TRUE" : "FALSE");
    w << ")";
    SQL(w.Texto());
  }
  // An adjustment entry saved through its manager, with a key from the server.
  void Lancamento(int prEmp, int prRef, int prTipo, int prUF, const char* prValor, int prCodAjuste,
                  const char* prEC = nullptr) {
    auto* m = TOKA_EMP_TLANAJUGIASTMGR::CreateMgr(FDono.get(), true);
    m->CommandText("select * from OKA_EMP_TLANAJUGIAST where BDCODEMP is null");
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCHAVE(m->GetChaveServidor(prEmp, 0, 1));
    m->SetREFERENCIA(prRef);
    m->SetTIPOICMS(prTipo);
    m->SetCODUF(prUF);
    m->SetVALOR(Currency::Parse(prValor));
    m->SetCODAJUICMS(prCodAjuste);
    m->SetNUMNF("1234");
    m->SetSERIENF(1);
    m->SetCONTRIBUINTE("Cliente");
    if (prEC) m->SetEC8715(prEC);
    m->Post();
  }
  void Apura(std::vector<int> prEmpresas, int prRef) {
    auto* w = TOKA_EMP_TGIASTGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRef);
    w->SetRefFim(prRef);
    w->SetPerApu(taMensal);
    w->SetInconsistencia(FLista);
    w->SetCodContador(7);
    auto* r = new TCheckBox(FDono.get());
    r->SetChecked(false);
    w->SetRetificadora(r);
    w->Execute(FDono.get());
  }
  std::vector<std::string> E220(int prEmp) {
    std::vector<std::string> w;
    TTextoSQL s("select A.BDCODAJUICMS, A.BDCODUF, A.BDVLRAJU, (select count(*) from TOL_OKA_EMP_TMOVAJUSTE220 T where "
                "T.BDCODEMP = A.BDCODEMP and T.BDCHAVE = A.BDORDEME111220 and T.BDCODPERIODO = 7 and T.BDREFERENCIA = "
                "A.BDREFERENCIA) from OKA_EMP_TAJUICMSSTE220 A where A.BDCODTIPO = 159 and A.BDCODEMP = ");
    s << prEmp << " order by A.BDCODAJUICMS, A.BDCODUF";
    for (const auto& l : Con().ConsultaSQL(s.Texto()))
      w.push_back(l[0].AsStringDef() + " " + l[1].AsStringDef() + " " + l[2].AsCurrency().ToString('.') + " " +
                  l[3].AsStringDef());
    return w;
  }
};

TEST_F(GiaSt, EachFieldIsEvaluatedOncePerStateOfTheCompanysSubstituteRegistrations) {
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12, 13, 14, 15}, 202403);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGER where BDCODPERIODO = 7 and BDREFERENCIA = 202403 and "
                  "BDCODCONFGIAST = 1 and BDCODCONTADOR = 7 and BDRETIFICADORA = 'FALSE'"),
              3);
    // 12: fields 13, 14 and 15 for RJ and for MG, never the inactive 18 nor quadro 3 (no EC 87/2015).
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 12"), 6);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 12 and BDCODUF = 19"), 3);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 12 and BDCODUF = 11"), 3);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 12 and (BDCODQUADRO = 3 or BDNUMCAMPO = "
                  "18)"),
              0);
    // 13: with the EC 87/2015 quadro, one state.
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 13 and BDCODUF = 19"), 4);
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIASTGERREG where BDCODEMP = 13 and BDCODQUADRO = 3 and BDNUMCAMPO = "
                    "20"),
              Currency::Parse("5"));
    // 14: no registration, no values; 15 does not file the GIA-ST.
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGERREG where BDCODEMP = 14"), 0);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIASTGER where BDCODEMP = 15"), 0);
  }
  // Debits 100 (field 13), credits 150 (fields 14 and 15): compensation 100 in each state.
  auto* g = TOKA_EMP_TGIASTGERMGR::CreateMgr(FDono.get(), false);
  EXPECT_EQ(g->GetValorCompensacao(12, 202403, 19), Currency::Parse("100"));
  EXPECT_EQ(g->GetValorCompensacao(12, 202403, 11), Currency::Parse("100"));
  EXPECT_EQ(g->GetValorCompensacao(14, 202403, 19), Currency());
  const struct {
    const char* Debitos;
    const char* Creditos;
    const char* Compensacao;
  } cCasos[] = {{"100", "150", "100"}, {"150", "100", "100"}, {"80", "80", "80"}, {"0", "50", "0"}};
  for (const auto& c : cCasos)
    EXPECT_EQ(TOKA_EMP_TGIASTGERMGR::Compensacao(Currency::Parse(c.Debitos), Currency::Parse(c.Creditos)),
              Currency::Parse(c.Compensacao))
        << c.Debitos << " / " << c.Creditos;
}

TEST_F(GiaSt, TheAdjustmentEntriesGiveOneE220PerCodeAndStateEachWithItsOrderAndLink) {
  Lancamento(12, 202403, 0, 19, "100.00", 5);
  Lancamento(12, 202403, 0, 19, "50.00", 5);
  Lancamento(12, 202403, 1, 11, "30.00", 7);
  Lancamento(12, 202403, 2, 11, "99.00", 0);
  Lancamento(12, 202402, 0, 19, "10.00", 5);
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403);
    EXPECT_EQ(E220(12), (std::vector<std::string>{"5 19 150 1", "7 11 30 1"}));
    EXPECT_EQ(Num("select count(distinct BDORDEME111220) from OKA_EMP_TAJUICMSSTE220 where BDCODEMP = 12"), 2);
    EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TMOVAJUSTE220 where BDCODEMP = 12"), 2);
  }
  // A deleted link takes its adjustment with it.
  SQL("delete from TOL_OKA_EMP_TMOVAJUSTE220 where BDCODEMP = 12 and BDCHAVE = (select min(BDORDEME111220) from "
      "OKA_EMP_TAJUICMSSTE220 where BDCODEMP = 12)");
  EXPECT_EQ(E220(12), (std::vector<std::string>{"7 11 30 1"}));
  // A configuration that does not generate them leaves the adjustments as they are.
  SQL("update OKA_BASE_TCONFGIAST set BDGERAUTOE220 = 'FALSE'");
  Lancamento(12, 202403, 0, 11, "40.00", 7);
  Apura({12}, 202403);
  EXPECT_EQ(E220(12), (std::vector<std::string>{"7 11 30 1"}));
}

TEST_F(GiaSt, AFailingLinkIsReportedAndLeavesTheEarlierAdjustments) {
  Lancamento(12, 202403, 0, 19, "100.00", 5);
  Apura({12}, 202403);
  ASSERT_EQ(E220(12), (std::vector<std::string>{"5 19 100 1"}));
  Lancamento(12, 202403, 1, 11, "30.00", 7);
  SQL("create exception E_TESTE_VINCULO_E220 'vínculo recusado'");
  SQL("create trigger TBI_TESTE_VINCULO_E220 for TOL_OKA_EMP_TMOVAJUSTE220 active before insert position 0 as begin "
      "exception E_TESTE_VINCULO_E220; end");
  try {
    Apura({12}, 202403);
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("Ajustes E220 da GIA-ST da empresa 12, referência 202403 não gerados: "),
              std::string::npos)
        << e.Message();
  }
  EXPECT_EQ(FLista->CountErros(), 1);
  SQL("drop trigger TBI_TESTE_VINCULO_E220");
  EXPECT_EQ(E220(12), (std::vector<std::string>{"5 19 100 1"}));
}

TEST_F(GiaSt, TheEntryListGivesTheKindAndTheEcFlagAsTexts) {
  Lancamento(12, 202403, 0, 19, "100.00", 5, "TRUE");
  Lancamento(12, 202403, 1, 19, "10.00", 0, "FALSE");
  Lancamento(12, 202403, 2, 11, "20.00", 0);
  Lancamento(12, 202403, 5, 11, "30.00", 0);
  Lancamento(13, 202403, 0, 19, "40.00", 0);
  auto* m = TOKA_EMP_TLANAJUGIASTMGR::CreateMgr(FDono.get(), false);
  m->GetConsulta(12);
  std::vector<std::string> w;
  for (m->First(); !m->Eof(); m->Next())
    w.push_back((m->FN("BDTIPOICMS").IsNull() ? std::string("(nulo)") : m->FN("BDTIPOICMS").AsString()) + " " +
                m->FN("BDEC8715").AsString() + " " + m->FN("BDDESCUF").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"Ressarcimento Sim Rio de Janeiro", "Antecipação Não Rio de Janeiro",
                                         "Devolução Não Minas Gerais", "(nulo) Não Minas Gerais"}));
}

TEST_F(GiaSt, TheConferenceReportOpensTheWorksheetAndTheEntriesOfTheSubstituteStates) {
  Apura({12}, 202403);
  // A header without values.
  SQL("insert into OKA_EMP_TGIASTGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODCONFGIAST) values (12, 7, 202404, 1)");
  Lancamento(12, 202403, 0, 19, "100.00", 0);
  Lancamento(12, 202403, 1, 11, "30.00", 0);
  Lancamento(12, 202403, 0, 18, "70.00", 0);
  Lancamento(12, 202403, 1, 18, "80.00", 0);
  TSQLRelatorioConfGIAST r(FDono.get());
  r.SetEmpresas({12});
  r.SetReferencias(202403, 202404);
  r.Execute();
  EXPECT_EQ(r.DaoGIASTRess(), nullptr);
  EXPECT_EQ(r.DaoGIASTAntec(), nullptr);
  std::vector<std::string> w;
  for (r.DaoGIAST()->First(); !r.DaoGIAST()->Eof(); r.DaoGIAST()->Next())
    w.push_back(r.DaoGIAST()->FN("BDREFERENCIA").AsString() + " " + r.DaoGIAST()->FN("BDSIGLAUF").AsString() + " " +
                r.DaoGIAST()->FN("BDNUMCAMPO").AsString() + " " + r.DaoGIAST()->FN("BDDESCFORM").AsString());
  EXPECT_EQ(w, (std::vector<std::string>{"202403 MG 13 Campo 13", "202403 MG 14 Campo 14", "202403 MG 15 Campo 15",
                                         "202403 RJ 13 Campo 13", "202403 RJ 14 Campo 14", "202403 RJ 15 Campo 15",
                                         "202404   "}));
  // With both boxes: the entries of RJ and MG, never those of PR, where the company is no substitute.
  r.SetApuracaoICMSRess(true);
  r.SetApuracaoICMSAntec(true);
  r.Execute();
  auto Lista = [](TSQLMGR* d) {
    std::vector<std::string> v;
    for (d->First(); !d->Eof(); d->Next()) v.push_back(d->FN("BDSIGLAUF").AsString() + " " + d->FN("BDVALOR").AsString());
    return v;
  };
  EXPECT_EQ(Lista(r.DaoGIASTRess()), std::vector<std::string>{"RJ 100"});
  EXPECT_EQ(Lista(r.DaoGIASTAntec()), std::vector<std::string>{"MG 30"});
}

TEST_F(GiaSt, TheServerIssuesKeysOfTheEntriesAndFieldNumbersOfTheFormulas) {
  auto* f = TOKA_BASE_TCONFGIASTFORMMGR::CreateMgr(FDono.get(), true);
  const int a = f->GetChaveServidor(0, 1, 2, 1);
  EXPECT_EQ(f->GetChaveServidor(0, 2, 1, 1), a + 1);
  auto* l = TOKA_EMP_TLANAJUGIASTMGR::CreateMgr(FDono.get(), true);
  const int b = l->GetChaveServidor(12, 0, 3);
  EXPECT_EQ(l->GetChaveServidor(12, 0, 1), b + 1);
  f->GetConsulta(1);
  int n = 0;
  for (f->First(); !f->Eof(); f->Next()) ++n;
  EXPECT_EQ(n, 5);
}

TEST_F(GiaSt, TheFileIsNamedByCompanyAndMonthAndRefusedWithoutThePublishedLayout) {
  EXPECT_EQ(TExportacaoGIASTDBMGR::NomeArquivo(12, 202403), "GIAST000012_032024.txt");
  EXPECT_EQ(TExportacaoGIASTDBMGR::NomeArquivo(123456, 202312), "GIAST123456_122023.txt");
  Apura({12}, 202403);
  try {
    TExportacaoGIASTDBMGR::Exportar({12}, 202403, 202403, ".");
    ADD_FAILURE() << "sem recusa";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Leiaute da GIA-ST indisponível");
  }
}

TEST_F(GiaSt, EachStateIsPostedWithItsValuesAndCompensationAndRepostedFromTheStoredRows) {
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (12, 202401, 2)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTGIAST) values (2, 1, 1)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTGIAST) values (6, 1, 1)");
  SQL("update OKA_BASE_TCONFGIASTFORM set BDCODITEMONLINE = 293 where BDNUMCAMPO = 13");
  SQL("update OKA_BASE_TCONFGIASTFORM set BDCODITEMONLINE = 294 where BDNUMCAMPO = 14");
  SQL("update OKA_BASE_TCONFGIASTFORM set BDCODITEMONLINE = 295 where BDNUMCAMPO = 15");
  int wChave = 40;
  for (int wPlano : {2, 6})
    for (const char* f : {"GIASTICMSRETST(1)", "GIASTICMSDEVST(1)", "GIASTICMSRESS(1)", "GIASTCOMPENS(1)"}) {
      TTextoSQL w("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, "
                  "BDCONTACREDPROV, BDCLASSIFBUSCA) values (");
      w << ++wChave << ", " << wPlano << ", ";
      w.Literal(f);
      w << ", " << (wPlano == 2 ? 1130 : 1140) << ", 2130, '03.002.000000012.000000001')";
      SQL(w.Texto());
    }
  auto Lancados = [&](int prConta) {
    std::vector<std::string> w;
    TTextoSQL s("select L.BDVALOR from QNAB_EMPRESAS_TLAN L join TOL_OKA_EMP_TGIASTGER V on (V.BDCODEMP = L.BDCODEMP "
                "and V.BDCHAVE = L.BDCHAVE) where V.BDCODPERIODO = 7 and V.BDREFERENCIA = 202403 and L.BDDEBITO = ");
    s << prConta << " order by L.BDVALOR";
    for (const auto& l : Con().ConsultaSQL(s.Texto())) w.push_back(l[0].AsCurrency().ToString('.'));
    return w;
  };
  // Per state: withheld 100, returns 90, ressarcimento 60, compensation 100 (debits 100, credits 150).
  const std::vector<std::string> cPorEstado{"60", "60", "90", "90", "100", "100", "100", "100"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403);
    EXPECT_EQ(FLista->CountErrosContabeis(), 0);
    EXPECT_EQ(Lancados(1130), cPorEstado);
  }
  // The history names the state of each posting.
  std::vector<std::string> wHistoricos;
  for (const auto& l : Con().ConsultaSQL("select BDCOMPL from QNAB_EMPRESAS_TLAN where BDCODEMP = 12 and BDVALOR = 90 "
                                         "order by BDCOMPL"))
    wHistoricos.push_back(l[0].AsStringDef());
  EXPECT_EQ(wHistoricos, (std::vector<std::string>{"ICMS ST de devoluções - UF: MG - Ref: 03/2024",
                                                   "ICMS ST de devoluções - UF: RJ - Ref: 03/2024"}));
  auto* r = TOKA_EMP_TGIASTGERMGR::CreateMgr(FDono.get(), true);
  TProcessoRecontabilizacaoMGR wProcesso(FDono.get(), &Con());
  wProcesso.AddDAO(r, [r](TDateTime i, TDateTime f, int p, int e) { return r->GetScriptDeleteIntermediarios(i, f, p, e); });
  EXPECT_TRUE(wProcesso.Executa(12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 6, FLista));
  EXPECT_EQ(FLista->CountErrosContabeis(), 0);
  EXPECT_EQ(Lancados(1130), std::vector<std::string>{});
  EXPECT_EQ(Lancados(1140), cPorEstado);
}

